#pragma once
// Work the main screen runs once, at its first activation after the login (the repair of
// derived order fields registers itself here when the orders exist).

#include <functional>

namespace core {

void registerFirstActivationTask(std::function<void()> task);
void runFirstActivationTasks();

} // namespace core
