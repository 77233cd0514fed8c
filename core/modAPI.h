#pragma once
// What the program asks of its platform: its own version and the single-instance test.

#include <QString>

namespace modAPI {

int VersionMajor();
int VersionMinor();
int VersionRevision();
// "100.4.13": major, minor and revision without leading zeros.
QString VersionText();

} // namespace modAPI
