/*
 * Keeps registered tasks in a function-local static list and runs all of them, in registration
 * order, on each runFirstActivationTasks call.
 */
#include "core/StartupTasks.h"

#include <vector>

namespace core {

namespace {
    std::vector<std::function<void()>>& tasks()
    {
        static std::vector<std::function<void()>> list;
        return list;
    }
} // namespace

void registerFirstActivationTask(std::function<void()> task) { tasks().push_back(std::move(task)); }

void runFirstActivationTasks()
{
    for (const auto& task : tasks())
        task();
}

} // namespace core
