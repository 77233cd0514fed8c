/*
 * Checks that Money keeps exact amounts as counts of millionths. It covers reading text and
 * doubles, the SQL functions money_micros, money_value and money_percent on a Db, and rounding
 * half away from zero. Each case is a named lambda whose string result is compared with the
 * expected text. A null expectation means the call must throw DbError. The cases run as a
 * parameterised suite on the DatabaseTest fixture, which supplies db().
 */
#include "platform/text/Money.h"
#include "platform/db/Db.h"
#include "support/Fixtures.h"

#include <charconv>
#include <functional>

using platform::Db;
using platform::Money;

namespace {

Money m(const char* text) { return Money::fromText(QString::fromUtf8(text)); }

// An amount column of each storage kind the tables use.
void amounts(Db& db, const char* type, const QVariantList& values)
{
    // The caller picks the column's type, so the same amounts can be stored as TEXT or as REAL;
    // each case calls this at most once, since the table name is fixed.
    db.exec(QStringLiteral("CREATE TEMP TABLE t (a %1)").arg(QLatin1String(type)));
    for (const QVariant& v : values)
        db.exec(QStringLiteral("INSERT INTO t VALUES (?)"), { v });
}

QString sqlSum(Db& db)
{
    // Adds the amounts as integer millionths in SQL, turns the total back into an amount with
    // money_value, and reads it through fromVariant, so the text is Money's own.
    return Money::fromVariant(*db.scalar(QStringLiteral("SELECT money_value(sum(money_micros(a))) FROM t"))).toString();
}

struct MoneyCase {
    const char* name;
    std::function<QString(Db&)> compute;
    const char* expected; // nullptr: refused with MoneyError (a DbError)
};

// Makes gtest print the case's name instead of the raw bytes of the struct.
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }
class MoneyTest : public testing_support::DatabaseTest, public ::testing::WithParamInterface<MoneyCase> { };

TEST_P(MoneyTest, isExact)
{
    const MoneyCase& c = GetParam();
    // The early return skips the text comparison for a case that must be refused.
    if (!c.expected) {
        EXPECT_THROW(c.compute(db()), platform::DbError);
        return;
    }
    EXPECT_EQ(c.compute(db()), QString::fromUtf8(c.expected));
}

// Worked values: in exponentAndHex, 1.5e3 + &H1F + -.5 is 1500 + 31 - 0.5 = 1530.5. In
// seventhDecimalHalfAway, 0.0000005 rounds to 0.000001 and -1.2345675 rounds to -1.234568. In
// shortestPlainText, -000.000100 prints as -0.0001 and fromMicros(1) as 0.000001, with no trailing
// zeros.
const MoneyCase cases[] = {
    // Read by val()'s rule, never through a double.
    { "secondPointEndsTheNumber", [](Db&) { return m("12.5.3").toString(); }, "12.5" },
    { "leadingZeros", [](Db&) { return m("0050").toString(); }, "50" },
    { "emptyIsZero", [](Db&) { return m("").toString(); }, "0" },
    { "blanksSkippedUnitCut", [](Db&) { return m(" 1 2.50 kg").toString(); }, "12.5" },
    { "exponentAndHex", [](Db&) { return (m("1.5e3") + m("&H1F") + m("-.5")).toString(); }, "1530.5" },
    { "seventhDecimalHalfAway", [](Db&) { return (m("0.0000005").toString() + m("-1.2345675").toString()); },
        "0.000001-1.234568" },
    { "shortestPlainText", [](Db&) { return m("-000.000100").toString() + Money::fromMicros(1).toString(); },
        "-0.00010.000001" },
    // A REAL reads through its shortest decimal text.
    { "storedRealReadsAsItsDecimal", [](Db&) { return Money::fromVariant(QVariant(0.1)).toString(); }, "0.1" },
    { "realsAgreeWithTheirShortestText", // a REAL's value never depends on the path it takes
        [](Db&) {
            QStringList differ;
            // Each differing value is collected, so the expected empty string means that every
            // listed double agrees with its text.
            for (const double d : { 350.5, -2.675, 0.1 + 0.2, 1e-7, 5e-7, 4294967295.5, 4294967296.25, 12345678901.123,
                     -0.000001, 1234.5678905 }) {
                char buf[64];
                // Without a format, std::to_chars writes the shortest text that reads back as the
                // same double.
                const auto end = std::to_chars(buf, buf + sizeof buf, d).ptr;
                if (Money::fromDouble(d) != Money::fromText(QString::fromLatin1(buf, int(end - buf))))
                    differ << QString::fromLatin1(buf, int(end - buf));
            }
            return differ.join(u',');
        },
        "" },
    { "largeAmountsBecomeTheirNearestDouble", // a count of millionths past 2^53 is no exact double
        [](Db&) {
            QStringList differ;
            for (const char* t :
                { "999999999999", "596665038423.58", "-8253710928636.7", "123456789.123457", "-0.000001" })
                if (Money::fromDouble(m(t).toDouble()) != m(t))
                    differ << QString::fromUtf8(t);
            return differ.join(u',');
        },
        "" },
    { "sqlSumOverALargeText",
        [](Db& db) {
            // 596665038423.5 + 0.08 = 596665038423.58, a sum whose digits would not all survive a
            // double.
            amounts(db, "TEXT", { QStringLiteral("596665038423.5"), QStringLiteral("0.08") });
            return sqlSum(db);
        },
        "596665038423.58" },
    { "sumIsExact",
        [](Db&) {
            const Money sum = Money::fromDouble(0.1) + Money::fromDouble(0.2);
            // The doubles 0.1 and 0.2 do not add to 0.3, but as amounts they do. The result is "1"
            // for the equality followed by "0.3".
            return QString::number(sum == m("0.3")) + sum.toString();
        },
        "10.3" },
    { "comparisons", [](Db&) { return QString::number(m("-1") < m("0.000001") && m("0.30") >= m(".3")); }, "1" },
    { "sqlSumOverReal",
        [](Db& db) {
            amounts(db, "REAL", { 0.1, 0.2 });
            return sqlSum(db);
        },
        "0.3" },
    { "sqlSumOverText",
        [](Db& db) {
            // The empty text and the NULL add nothing: SQL's sum skips NULL, and the expected 0.3
            // shows that the empty text counts as zero.
            amounts(db, "TEXT", { QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral(""), QVariant() });
            return sqlSum(db);
        },
        "0.3" },
    { "sqlTaxOfAMonth", // 1230 at 5 percent: 61.5 gives 62
        [](Db& db) {
            // 1000 + 230 = 1230, and 5 percent of that is 61.5, which rounds at 0 places to 62,
            // for a total of 1292.
            amounts(db, "TEXT", { QStringLiteral("1000"), QStringLiteral("230") });
            return db
                .scalar(QStringLiteral("SELECT money_value(s + money_percent(s, ?, 0)) "
                                       "FROM (SELECT sum(money_micros(a)) AS s FROM t)"),
                    { 5.0 })
                ->toString();
        },
        "1292" },
    // Rounded half away from zero.
    { "halfAwayUp", [](Db&) { return Money::fromDouble(2.675).round(2).toString(); }, "2.68" },
    { "halfAwayNegative", [](Db&) { return m("-7.5").round(0).toString(); }, "-8" },
    { "productRoundedFromItsExactValue", // 0.4999995, not 0.5 then 1
        [](Db&) {
            // 0.999999 × 0.5 = 0.4999995 rounds to 0, and 2.675 × 100 = 267.5 rounds away from
            // zero to 268.
            return m("0.999999").times(m("0.5"), 0).toString() + "|" + m("2.675").times(m("100"), 0).toString();
        },
        "0|268" },
    { "quotientRoundedFromItsExactValue",
        [](Db&) {
            // 0.999999 / 2 = 0.4999995 gives 0, 10 / 3 at 2 places gives 3.33, and -2 / 3 ≈ -0.667
            // gives -1.
            return m("0.999999").dividedBy(m("2"), 0).toString() + "|" + m("10").dividedBy(m("3"), 2).toString() + "|"
                + m("-2").dividedBy(m("3"), 0).toString();
        },
        "0|3.33|-1" },
    { "taxAtARate", [](Db&) { return m("1234").percent(m("5"), 0).toString(); }, "62" },
    // Refused.
    { "overflowingSum", [](Db&) { return (Money(9'000'000'000'000) + Money(300'000'000'000)).toString(); }, nullptr },
    { "overflowingProduct", [](Db&) { return m("9999999999").times(m("9999999999"), 0).toString(); }, nullptr },
    { "overflowingText", [](Db&) { return m("1e20").toString(); }, nullptr },
    { "divisionByZero", [](Db&) { return m("1").dividedBy(Money(), 2).toString(); }, nullptr },
    { "overflowingSqlAmount",
        [](Db& db) {
            // The stored REAL must be refused when SQL turns it into millionths, not wrapped
            // around.
            amounts(db, "REAL", { 1e20 });
            return sqlSum(db);
        },
        nullptr },
};

// Test names come from the case names, so those must be unique and valid as gtest names.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyTest, ::testing::ValuesIn(cases), [](const auto& info) { return std::string(info.param.name); });

} // namespace
