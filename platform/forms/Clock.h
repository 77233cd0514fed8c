#pragma once
// Every "today" of the program comes from here, so tests can pin the date.

#include <QDate>
#include <QDateTime>
#include <optional>

namespace platform {

QDate today();
QDateTime now();
void setFixedNow(std::optional<QDateTime>);

} // namespace platform
