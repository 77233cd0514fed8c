#pragma once
// Running counts and sums of the band loop, per scope: the report ("") and each group.
// Sums are exact money (platform::Money), so a total of amounts is exact.

#include "platform/text/Money.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace platform::report {

class Report;

class Totals {
public:
    // Collects the scopes and summed columns the layout's summary fields name.
    explicit Totals(Report& report);

    void reset(const QString& scope);
    // Adds the current row of the report to every scope.
    void addRow(const Report& report);
    // Adds one formatted detail without a row (unbound layouts count their details).
    void addDetail();

    qint64 count(const QString& scope) const { return m_counts.value(scope); }
    platform::Money sum(const QString& scope, const QString& column) const;

private:
    struct SumKey {
        QString scope;
        QString column;
    };
    QHash<QString, qint64> m_counts;
    std::vector<SumKey> m_summed;
    QHash<QString, platform::Money> m_sums; // scope + '\x1f' + column
};

} // namespace platform::report
