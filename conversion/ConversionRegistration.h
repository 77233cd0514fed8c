#pragma once
// What data conversion adds to the window registry.

namespace conversion {

void registerWindows();

} // namespace conversion
