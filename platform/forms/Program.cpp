/*
 * endProgram runs the installed handler when one is set; otherwise it quits the event loop with
 * code 0.
 */
#include "platform/forms/Program.h"

#include <QCoreApplication>

namespace platform {

namespace {
    std::function<void()> handler;
}

void endProgram()
{
    if (handler)
        handler();
    else
        QCoreApplication::exit(0);
}

void setEndProgramHandler(std::function<void()> h) { handler = std::move(h); }

} // namespace platform
