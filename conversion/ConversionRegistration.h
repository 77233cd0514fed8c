#pragma once
// What data conversion adds to the window registry (it owns no table).

namespace conversion {

void registerWindows();

} // namespace conversion
