#pragma once
// Ending the program at once (the old End statement). Tests replace the handler.

#include <functional>

namespace platform {

void endProgram();
void setEndProgramHandler(std::function<void()> handler); // empty = quit the event loop

} // namespace platform
