// The receivables by month (the view 應收帳齡分析, its prints and the owing-customers picker)
// read month by month along indexes; they must give what summing the whole history first
// gives. The reference below is that reading: every price line, account row and allowance
// summed per customer and month, then joined and filtered.

#include "core/mod一般.h"
#include "receivables/BillingPrints.h"
#include "receivables/BillingTestData.h"
#include "receivables/BillingViews.h"
#include "receivables/OpenMonths.h"
#include "support/Fixtures.h"
#include "support/Rows.h"

#include <QRegularExpression>

using namespace testing_support;

namespace {

const QString wholeHistorySums = QStringLiteral(
    "SELECT 客戶代號, 請款年月, sum(小計) AS 小計, sum(已收) AS 已收, sum(折讓) AS 折讓 FROM ("
    "SELECT o.客戶代號 AS 客戶代號, o.請款年月 AS 請款年月, money_micros(l.小計) AS 小計, 0 AS 已收, 0 AS 折讓, "
    "1 AS 有帳 FROM 訂單資料 AS o INNER JOIN 訂單批價 AS l ON l.訂單單號 = o.訂單單號 WHERE o.請款年月 <> '' "
    "UNION ALL SELECT 客戶代號, 請款年月, 0, money_micros(已收金額), 0, 1 FROM 客戶帳款 "
    "UNION ALL SELECT h.客戶代號, l.請款年月, 0, 0, money_micros(l.折讓金額), 0 FROM 收款銷帳明細 AS l "
    "INNER JOIN 收款銷帳資料 AS h ON h.銷帳單號 = l.銷帳單號) "
    "GROUP BY 客戶代號, 請款年月 HAVING max(有帳) = 1");
const QString billed = QStringLiteral("(合.小計 + money_percent(合.小計, ifnull(客戶資料.發票稅率, 0), 0))");
const QString wholeHistoryView
    = QStringLiteral("SELECT 合.請款年月 AS 請款年月, 合.客戶代號 AS 客戶代號, 客戶資料.客戶簡稱 AS 客戶簡稱, "
                     "客戶資料.電話1 AS 電話1, money_value(%1) AS 應收金額, money_value(合.已收) AS 已收金額, "
                     "money_value(%1 - 合.已收) AS 未收金額, money_value(合.折讓) AS 折讓 "
                     "FROM (%2) AS 合 LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 合.客戶代號")
          .arg(billed, wholeHistorySums);
const QString wholeHistoryOwing = QStringLiteral(
    "SELECT DISTINCT 合.客戶代號 FROM (%1) AS 合 INNER JOIN 客戶資料 ON 客戶資料.客戶代號 = 合.客戶代號 "
    "WHERE %2 - 合.已收 <> 0")
                                      .arg(wholeHistorySums, billed);

class ReceivablesMonthsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A01: an open month (lines with a half, its tax rounded), a later month paid in full,
        // a month named only by allowances.
        addCustomer(db(), "A01", "甲", 5);
        addBilledOrder(db(), "110010001", "A01", "11001", { "100", "50.5" });
        addAccount(db(), "A01", "11001", 58.5);
        addBilledOrder(db(), "110020001", "A01", "11002", { "200" });
        addAccount(db(), "A01", "11002", 210);
        addWriteOff(db(), "W1", "A01", "11001", "0", "10");
        addWriteOff(db(), "W2", "A01", "11003", "0", "5");
        // B02 without a rate: a month paid by two account rows of that month, an order month
        // without lines or account row (no month), a priced one without an account row.
        addCustomer(db(), "B02", "乙", 0);
        db().exec("UPDATE 客戶資料 SET 發票稅率 = NULL WHERE 客戶代號 = 'B02'");
        addBilledOrder(db(), "110010002", "B02", "11001", { "100" });
        addAccount(db(), "B02", "11001", 30);
        addAccount(db(), "B02", "11001", 70);
        addBilledOrder(db(), "110020002", "B02", "11002", {});
        addBilledOrder(db(), "110040002", "B02", "11004", { "40" });
        // C03: account rows without a month (Null, and '' beside an unbilled order and an
        // allowance), and an overpaid month.
        addCustomer(db(), "C03", "丙", 5);
        addAccount(db(), "C03", "", 40);
        db().exec("UPDATE 客戶帳款 SET 請款年月 = NULL WHERE 客戶代號 = 'C03'");
        addAccount(db(), "C03", "", 20);
        addBilledOrder(db(), "110000003", "C03", "", { "999" });
        addWriteOff(db(), "W3", "C03", "", "0", "3");
        addBilledOrder(db(), "110020003", "C03", "11002", { "300" });
        addAccount(db(), "C03", "11002", 400);
        // Z99 is no customer of the master: its months still show, without a name.
        addBilledOrder(db(), "110010099", "Z99", "11001", { "70" });
        addAccount(db(), "Z99", "11001", 0);
        // An order and an account row without a customer: one more customer, without a code.
        addBilledOrder(db(), "110010098", "", "11001", { "20" });
        addAccount(db(), "", "11001", 5);
        addWriteOff(db(), "W4", "", "11001", "0", "1");
        for (const char* table : { "訂單資料", "客戶帳款", "收款銷帳資料" })
            db().exec(QString("UPDATE %1 SET 客戶代號 = NULL WHERE 客戶代號 = ''").arg(table));
    }

    // The print's statement as it runs, run on the view and run on the whole-history reading.
    void expectSameRows(const core::QueryStatement& statement)
    {
        QString onView = statement.sql;
        onView.replace("(" + receivables::receivablesFromWholeHistorySql() + ") AS 應收帳齡分析", "應收帳齡分析");
        QString reference = onView;
        reference.replace("FROM 應收帳齡分析", "FROM (" + wholeHistoryView + ") AS 應收帳齡分析");
        ASSERT_NE(reference, onView);
        const QStringList expected = rowsOf(db(), reference, statement.params);
        EXPECT_EQ(rowsOf(db(), statement.sql, statement.params), expected) << statement.sql.toStdString();
        EXPECT_EQ(rowsOf(db(), onView, statement.params), expected);
    }
};

TEST_F(ReceivablesMonthsTest, theViewHasTheRowsAndFiguresOfTheWholeHistoryReading)
{
    const QString all = "SELECT * FROM %1 ORDER BY 客戶代號, 請款年月";
    const QStringList rows = rowsOf(db(), all.arg("應收帳齡分析"));
    EXPECT_EQ(rows,
        QStringList({ "11001||||20|5|15|1", "11001|A01|甲||158.5|58.5|100|10", "11002|A01|甲||210|210|0|0", "11001|B02|乙||100|100|0|0",
            "11004|B02|乙||40|0|40|0", "|C03|丙||0|40|-40|0", "|C03|丙||0|20|-20|3", "11002|C03|丙||315|400|-85|0",
            "11001|Z99|||70|0|70|0" }));
    EXPECT_EQ(rows, rowsOf(db(), all.arg("(" + wholeHistoryView + ")")));
}

TEST_F(ReceivablesMonthsTest, thePrintsPickTheSameRowsAsTheWholeHistoryReading)
{
    struct Case {
        const char *from, *to, *customer, *state;
    };
    const Case cases[] = {
        { "", "", "", "全部" }, { "", "zzzzz", "", "全部" }, // every month
        { "10001", "11004", "", "全部" }, // years: one grouped pass
        { "11001", "11001", "", "全部" }, { "11002", "11004", "", "全部" },
        { "11001", "11004", "0", "全部" }, // a part of the code
        { "11001", "11004", "丙", "全部" }, // a part of the short name
        { "11001", "11004", "", "已收款" }, { "11001", "11004", "", "未收款" },
        { "11003", "11003", "", "全部" }, // a month only allowances name
    };
    for (const Case& c : cases) {
        mod一般::ReportDateFrom = c.from;
        mod一般::ReportDateTo = c.to;
        mod一般::ReportFrom = c.customer;
        mod一般::ReportOption = c.state;
        for (bool byCustomer : { true, false }) {
            SCOPED_TRACE(QString("%1-%2 %3 %4 %5")
                             .arg(c.from, c.to, c.customer, c.state, byCustomer ? "by customer" : "by month")
                             .toStdString());
            expectSameRows(receivables::receivablesStatement(byCustomer));
        }
    }
}

// A month range reads the months, the orders, their lines and the account rows along indexes:
// the print of a year costs what a year costs, however long the history.
TEST_F(ReceivablesMonthsTest, aRangeOfMonthsIsReadAlongIndexes)
{
    mod一般::ReportDateFrom = "11001";
    mod一般::ReportDateTo = "11012";
    mod一般::ReportFrom = "";
    mod一般::ReportOption = "全部";
    const core::QueryStatement s = receivables::receivablesStatement(true);
    QSqlQuery q = db().exec("EXPLAIN QUERY PLAN " + s.sql, s.params);
    QStringList steps;
    while (q.next())
        steps << q.value(3).toString();
    const QString plan = steps.join(" | ");
    EXPECT_FALSE(plan.contains(QRegularExpression("SCAN (訂單資料|訂單批價|客戶帳款|月|單月|單|價|收|帳|有價)( |$)")))
        << plan.toStdString();
}

// The picker's customers are the master's customers with an open month, whichever month it
// is: an older one than a paid month, one without an account row, the one without a month.
TEST_F(ReceivablesMonthsTest, theOwingCustomersAreThoseOfTheWholeHistoryReading)
{
    struct Step {
        const char* change;
        QStringList owing;
    };
    const Step steps[] = {
        { "", { "A01", "B02", "C03" } },
        { "UPDATE 客戶帳款 SET 已收金額 = 158.5 WHERE 客戶代號 = 'A01' AND 請款年月 = '11001'", { "B02", "C03" } },
        { "DELETE FROM 訂單批價 WHERE 訂單單號 = '110040002'", { "C03" } },
        { "UPDATE 客戶帳款 SET 已收金額 = 315 WHERE 客戶代號 = 'C03' AND 請款年月 = '11002'", { "C03" } },
        { "UPDATE 客戶帳款 SET 已收金額 = 0 WHERE 客戶代號 = 'C03' AND 請款年月 IS NULL", { "C03" } },
        { "UPDATE 客戶帳款 SET 已收金額 = 0 WHERE 客戶代號 = 'C03' AND 請款年月 = ''", {} },
        { "INSERT INTO 訂單批價 (項目, 小計, 訂單單號, 序) VALUES ('燙金', '-5', '110020002', 1)", { "B02" } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        if (*step.change)
            db().exec(step.change);
        const QStringList owing = rowsOf(db(), receivables::owingCustomersSql() + " ORDER BY 1");
        EXPECT_EQ(owing, step.owing);
        EXPECT_EQ(owing, rowsOf(db(), wholeHistoryOwing + " ORDER BY 1"));
    }
}

} // namespace
