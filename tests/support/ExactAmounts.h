#pragma once
// Amounts a double gets wrong, for the stores that keep money: each case's parts, added as
// money wherever the store or the window adds them, must come back as `exact`. The stores'
// amount columns are REAL, which hold any amount of up to fifteen significant digits exactly
// when it reaches them as its decimal text; a twelve-digit total taken through a count of
// millionths in a double arrives one ten-thousandth off.

#include "platform/db/Db.h"
#include "platform/text/Money.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <ostream>
#include <vector>

namespace testing_support {

struct ExactAmountCase {
    const char* name;
    QStringList parts;
    QString exact;
};
inline void PrintTo(const ExactAmountCase& c, std::ostream* os) { *os << c.name; }

inline const std::vector<ExactAmountCase>& exactAmountCases()
{
    static const std::vector<ExactAmountCase> cases {
        { "tenthAndFifth", { "0.1", "0.2" }, "0.3" }, // 0.30000000000000004 in doubles
        { "largestABoxTakes", { "9999999999" }, "9999999999" },
        { "twoOfTheLargest", { "9999999999", "9999999999" }, "19999999998" },
        { "fifteenDigitsSixDecimals", { "123456789.123456", "0.000001" }, "123456789.123457" },
        { "twelveNines", { "999999999999" }, "999999999999" }, // 999999999999.0001 through a double
        { "twelveDigitsAndCents", { "596665038423.5", "0.08" }, "596665038423.58" },
        { "negativeMillionths", { "-0.000001", "-0.000002" }, "-0.000003" },
    };
    return cases;
}

// The parts added as money: what a store or window that adds them should store.
inline QString exactSum(const QStringList& parts)
{
    platform::Money sum;
    for (const QString& p : parts)
        sum += platform::Money::fromText(p);
    return sum.toString();
}

// A stored amount as the program reads it back.
inline QString storedMoney(const QVariant& value) { return platform::Money::fromVariant(value).toString(); }

// Every value of every row `sql` gives, read back as money, joined by blanks.
inline QString storedAmounts(platform::Db& db, const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q = db.exec(sql, params);
    QStringList out;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out << storedMoney(q.value(i));
    return out.join(QLatin1Char(' '));
}

} // namespace testing_support
