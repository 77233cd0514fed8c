#pragma once
// Every printed layout of the program, each built as its print routine builds it (with a
// database and a print date where it takes them), for tests that look at all of them.

#include "platform/report/Report.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Db;
}

namespace testing_support {

struct LayoutEntry {
    QString unit;
    std::function<std::unique_ptr<platform::report::Report>(platform::Db&)> make;
};

std::vector<LayoutEntry> allLayouts();

// The layout units the program's sources declare (classes named rpt…), read from the tree.
QStringList declaredLayoutUnits();

} // namespace testing_support
