/*
 * now() gives the pinned time while one is set, else the system clock; setFixedNow(std::nullopt)
 * unpins it.
 */
#include "platform/forms/Clock.h"

namespace platform {

namespace {
    std::optional<QDateTime> fixed;
}

QDateTime now() { return fixed ? *fixed : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
void setFixedNow(std::optional<QDateTime> value) { fixed = std::move(value); }

} // namespace platform
