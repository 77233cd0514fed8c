// The monthly billing summary and the receivables by billing month, on their page models, and
// the saved queries they read.

#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/report/RowSet.h"
#include "receivables/BillingTestData.h"
#include "receivables/frm應收帳齡分析.h"
#include "receivables/frm每月請款總表.h"
#include "receivables/rpt應收帳齡分析.h"
#include "support/Fixtures.h"
#include "support/Golden.h"

#include <QRadioButton>
#include <gtest/gtest.h>

using namespace platform::report;
using namespace testing_support;

namespace {

// Fixture on a fresh database for each test; its SetUp saves one company record before any test
// body runs, and the derived ReceivablesPrintTest inherits both that record and the helpers
// addTotals and after.
class BillingSummaryTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, before anything is written through db().
        DatabaseTest::SetUp();
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
    }
    // Adds an order billed in `month`, with net, tax and total given as decimal text. Its date is
    // the month followed by day "05", so month "10012" gives the date "1001205".
    void addTotals(const QString& number, const QString& customer, const QString& month, const QString& net,
        const QString& tax, const QString& total)
    {
        addOrder(db(), number, month + QStringLiteral("05"), customer,
            { { "請款年月", month }, { "合計", net }, { "稅額", tax }, { "總計", total } });
    }
    static QString after(const QStringList& texts, const QString& caption)
    {
        const qsizetype i = texts.indexOf(caption);
        return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QStringLiteral("<none>");
    }
};

TEST_F(BillingSummaryTest, theMonthlyViewSumsEveryOrderOfACustomersMonthExactly)
{
    addCustomer(db(), "C01", "大華");
    addTotals("100120001", "C01", "10012", "1000.1", "50", "1050.1");
    addTotals("100120002", "C01", "10012", "0.2", "0", "0.2");
    addTotals("100120003", "C01", "10101", "7", "0", "7");
    // This order sets no 請款年月, so the view leaves it out even though its date falls in month
    // 10012. Its 合計 of 999 would otherwise change the first row's sum.
    addOrder(db(), "100120004", "1001205", "C01", { { "合計", "999" } }); // not billed
    // Rows come ordered by month: first 10012 (orders 1 and 2), then 10101 (order 3), and no third
    // row.
    auto q = db().exec("SELECT 請款年月, 客戶代號, 客戶簡稱, 合計, 稅額, 總計 FROM 每月請款 ORDER BY 請款年月");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "10012");
    EXPECT_EQ(q.value(2).toString(), "大華");
    EXPECT_EQ(q.value(3).toString(), "1000.3"); // a number, summed without binary drift
    EXPECT_EQ(q.value(5).toString(), "1050.3");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "10101");
    EXPECT_FALSE(q.next());
}

// Months 09912, 10001 and 10002 each start their own page, numbered 1, with exactly one 合計
// caption. In 10001 the two customers sum to 100 + 200 = 300, and no total is printed across
// months.
TEST_F(BillingSummaryTest, eachMonthIsAGroupOnItsOwnPagesWithItsOwnSumsAndNoGrandTotal)
{
    addCustomer(db(), "C01", "大華");
    addCustomer(db(), "C02", "東亞");
    addTotals("099120001", "C01", "09912", "1234567", "61728", "1296295");
    addTotals("100010001", "C01", "10001", "100", "5", "105");
    addTotals("100010002", "C02", "10001", "200", "10", "210");
    addTotals("100020001", "C02", "10002", "300", "15", "315");
    auto w = openCriteriaWindow<frm每月請款總表>();
    // The start month is typed as "9912", and the next expectation checks that the window pads it
    // to the five-digit "09912".
    const PageModel m = previewMonths(*w, "9912", "10002");
    EXPECT_EQ(w->text("txt年月_起"), "09912");
    ASSERT_EQ(m.pages.size(), 3u);
    // A heading shows year and month without leading zeros: 09912 prints as "99 年 12 月" and 10001
    // as "100 年 1 月".
    const QString heads[] = { "99 年 12 月", "100 年 1 月", "100 年 2 月" };
    // Sums print with thousands separators, so 1234567 appears as "1,234,567".
    const QString sums[] = { "1,234,567", "300", "300" };
    for (size_t i = 0; i < 3; ++i) {
        const QStringList texts = pageTexts(m.pages[i]);
        EXPECT_EQ(after(texts, "請款年月："), heads[i]) << i;
        EXPECT_EQ(after(texts, "頁　　次："), "1") << i;
        EXPECT_EQ(texts.count("合　　計："), 1) << i;
        EXPECT_EQ(after(texts, "合　　計："), sums[i]) << i;
    }
    // The first month's 總計 of 1296295 is printed with separators as well.
    EXPECT_TRUE(m.pages[0].hasText("1,296,295"));
}

// Forty customers billed in 10012 need two pages, and both are headed 100 年 12 月 with page numbers
// 1 and 2. Month 10101 then restarts the page count at 1 on the third page.
TEST_F(BillingSummaryTest, aLongMonthRepeatsItsHeadingWithPagesCountedWithinTheMonth)
{
    for (int i = 1; i <= 40; ++i) {
        // Codes C01 to C40, zero-padded to two digits, also serve as the short names.
        const QString code = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        addCustomer(db(), code, code);
        // The same padding makes order numbers 100120001 to 100120040, all billed 1 in month
        // 10012.
        addTotals(QStringLiteral("1001200%1").arg(i, 2, 10, QLatin1Char('0')), code, "10012", "1", "0", "1");
    }
    addCustomer(db(), "D01", "D01");
    addTotals("101010001", "D01", "10101", "1", "0", "1");
    auto w = openCriteriaWindow<frm每月請款總表>();
    const PageModel m = previewMonths(*w, "10012", "10101");
    ASSERT_EQ(m.pages.size(), 3u);
    const QString pages[] = { "1", "2", "1" };
    const QString heads[] = { "100 年 12 月", "100 年 12 月", "101 年 1 月" };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(after(pageTexts(m.pages[i]), "頁　　次："), pages[i]) << i;
        EXPECT_EQ(after(pageTexts(m.pages[i]), "請款年月："), heads[i]) << i;
    }
}

// The window opens with 10004 in both month boxes. Month 13, month 00, empty text and the
// three-digit "999" are each refused with exactly one message and no preview, and a wrong end
// month is refused the same way.
TEST_F(BillingSummaryTest, wrongOrEmptyMonthsAreRefused)
{
    auto w = openCriteriaWindow<frm每月請款總表>();
    EXPECT_EQ(w->text("txt年月_起"), "10004");
    EXPECT_EQ(w->text("txt年月_末"), "10004");
    for (const char* wrong : { "10013", "10000", "", "999" }) {
        // The messages are cleared on each round, so the count of one checks that each refusal
        // shows a single message.
        messages.shown.clear();
        EXPECT_TRUE(previewMonths(*w, wrong, "10012").pages.empty()) << wrong;
        ASSERT_EQ(messages.shown.size(), 1u) << wrong;
        EXPECT_EQ(messages.last().text, "「請款年月」輸入錯誤!");
    }
    messages.shown.clear();
    EXPECT_TRUE(previewMonths(*w, "10012", "10013").pages.empty());
    EXPECT_EQ(messages.last().text, "「請款年月」輸入錯誤!");
}

// ---------------------------------------------------------------- receivables

class ReceivablesPrintTest : public BillingSummaryTest {
protected:
    // A10 and A11 both begin with the code prefix A1, while B20 carries A1 only inside its name
    // 丙A1行, which the filter test relies on. The comments below give billed amounts: a priced line
    // of 100 is billed as 105.
    void SetUp() override
    {
        BillingSummaryTest::SetUp();
        addCustomer(db(), "A10", "甲公司");
        addCustomer(db(), "A11", "乙公司");
        addCustomer(db(), "B20", "丙A1行");
        // A10: 09912 billed 105, paid 105; 10001 billed 210, paid 100 + 10 allowed; 10003 billed 315 open.
        addBilledOrder(db(), "099120001", "A10", "09912", { "100" });
        addAccount(db(), "A10", "09912", 105);
        addBilledOrder(db(), "100010001", "A10", "10001", { "200" });
        addAccount(db(), "A10", "10001", 110);
        addWriteOff(db(), "1000115001", "A10", "10001", "100", "10");
        addBilledOrder(db(), "100030001", "A10", "10003", { "300" });
        // A11: 10002 billed 42 open.
        addBilledOrder(db(), "100020001", "A11", "10002", { "40" });
        // B20: 10003 billed 21 open; outside the range 10004.
        addBilledOrder(db(), "100030002", "B20", "10003", { "20" });
        // Month 10004 lies after the printed range 9912 to 10003, so this order must not appear in
        // any printout.
        addBilledOrder(db(), "100040001", "B20", "10004", { "20" });
    }
    // Opens the aging window and chooses the 收款 state and the 選擇報表 layout only when the argument
    // is not negative, so -1 leaves the window's own choice. It then previews months 9912 to 10003
    // with the optional customer filter.
    PageModel print(int state, int layout, const QString& customer = {})
    {
        auto w = openCriteriaWindow<frm應收帳齡分析>();
        if (state >= 0)
            w->choose("sopt收款", state);
        if (layout >= 0)
            w->choose("sopt選擇報表", layout);
        return previewMonths(*w, "9912", "10003", customer);
    }
    static std::vector<QStringList> detailLines(const Page& page)
    {
        std::map<int, std::vector<std::pair<int, QString>>> rows;
        for (const PageText& t : page.texts)
            if (t.rect.top.value() > 400 + 2280 - 1 && t.text != u"合　　計：")
                rows[t.rect.top.value()].push_back({ t.rect.left.value(), t.text });
        std::vector<QStringList> out;
        for (auto& [top, texts] : rows) {
            // The pairs sort by left first and then by text, so two texts at the same left still
            // come out in a fixed order.
            std::sort(texts.begin(), texts.end());
            QStringList l;
            for (auto& [left, text] : texts)
                l << text;
            out.push_back(l);
        }
        return out;
    }
};

// For A10 in 10001, 應收金額 210 less 已收金額 110 leaves 未收金額 100, and the write-off's allowance of 10
// shows as 折讓. The second field of the row must be 客戶代號.
TEST_F(ReceivablesPrintTest, theViewKeepsBilledLessReceivedOpenWithAllowancesShown)
{
    auto q = db().exec("SELECT * FROM 應收帳齡分析 WHERE 客戶代號 = 'A10' AND 請款年月 = '10001'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.record().fieldName(1), "客戶代號");
    EXPECT_EQ(q.value("應收金額").toInt(), 210);
    EXPECT_EQ(q.value("已收金額").toInt(), 110);
    EXPECT_EQ(q.value("未收金額").toInt(), 100);
    EXPECT_EQ(q.value("折讓").toInt(), 10);
    EXPECT_EQ(q.value("客戶簡稱").toString(), "甲公司");
}

// The one-pass view has the rows and figures of 訂單未銷明細, also for an account row without
// orders, and adds no month that only an allowance names.
TEST_F(ReceivablesPrintTest, theViewHasTheOpenMonthsRowsAndFigures)
{
    // An account row for a month without orders must show 0 billed, 30 received and -30 open. A
    // write-off that names only 09910 must add no row.
    addAccount(db(), "A11", "09911", 30);
    addWriteOff(db(), "1000116001", "A11", "09910", "0", "5");
    // Turns each row's first five columns into one "|"-joined string, so the two views compare as
    // plain string lists.
    const auto rows = [this](const char* sql) {
        QStringList out;
        auto q = db().exec(QString::fromUtf8(sql));
        while (q.next())
            out << QStringList { q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       q.value(3).toString(), q.value(4).toString() }
                       .join(u'|');
        return out;
    };
    const QStringList view = rows("SELECT 客戶代號, 請款年月, 應收金額, 已收金額, 未收金額 FROM 應收帳齡分析 "
                                  "ORDER BY 客戶代號, 請款年月");
    EXPECT_EQ(view, rows("SELECT 客戶代號, 請款年月, 應收金額, 已收金額, 未收金額 FROM 訂單未銷明細 "
                         "ORDER BY 客戶代號, 請款年月"));
    EXPECT_TRUE(view.contains("A11|09911|0|30|-30"));
    EXPECT_FALSE(view.join(u',').contains("09910"));
}

// State 1 with layout 0 prints open lines by customer, and A10's fully paid 09912 drops out. A10's
// second line (10003, open 315) ends with the subtotal 100 + 315 = 415, while A11 and B20 repeat
// their single open amount. The last line gives billed 210 + 315 + 42 + 21 = 588, received 110,
// open 478, allowance 10, and 478 again.
TEST_F(ReceivablesPrintTest, openLinesByCustomerCarryEachCustomersSubtotalOnItsLastLine)
{
    const PageModel m = print(1, 0);
    ASSERT_EQ(m.pages.size(), 1u);
    const auto lines = detailLines(m.pages[0]);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (QStringList { "100/01", "A10", "甲公司", "210", "110", "100", "10" }));
    EXPECT_EQ(lines[1], (QStringList { "100/03", "315", "315", "415" }));
    EXPECT_EQ(lines[2], (QStringList { "100/02", "A11", "乙公司", "42", "42", "42" }));
    EXPECT_EQ(lines[3], (QStringList { "100/03", "B20", "丙A1行", "21", "21", "21" }));
    EXPECT_EQ(lines[4], (QStringList { "588", "110", "478", "10", "478" }));
    EXPECT_TRUE(m.pages[0].hasText("未收款"));
}

TEST_F(ReceivablesPrintTest, theStateChoosesTheLinesBeforeTheyAreSummedByMonth)
{
    // State 0 with layout 1 keeps only the lines that have received money, 09912 and A10's 10001,
    // and then sums by month. The final line is 105 + 210 = 315 billed, 105 + 110 = 215 received,
    // 100 open and 10 allowance.
    const PageModel received = print(0, 1);
    const auto lines = detailLines(received.pages.at(0));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (QStringList { "99/12", "105", "105", "0" }));
    EXPECT_EQ(lines[1], (QStringList { "100/01", "210", "110", "100", "10" }));
    EXPECT_EQ(lines[2], (QStringList { "315", "215", "100", "10" }));
}

TEST_F(ReceivablesPrintTest, nothingChosenPrintsEveryLineByMonth)
{
    // With neither option chosen, all four months in range print, followed by the total line. In
    // 10003, A10's 315 and B20's 21 combine into 336, both billed and open.
    const PageModel m = print(-1, -1);
    const auto lines = detailLines(m.pages.at(0));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], (QStringList { "100/03", "336", "336" }));
    EXPECT_TRUE(m.pages[0].hasText("全部"));
}

TEST_F(ReceivablesPrintTest, theFilterMatchesCodesFromTheirStartAndNamesAnywhere)
{
    const PageModel m = print(2, 0, "A1");
    QStringList codes = columnAt(m.pages.at(0), 400 + 945);
    codes.removeAll("客　　戶");
    EXPECT_EQ(codes, (QStringList { "A10", "A11", "B20" }));
    const PageModel none = print(2, 0, "10");
    EXPECT_TRUE(none.pages.empty());
    EXPECT_EQ(messages.last().text, "查無任何資料!");
}

// Compares a one-month summary's page model with the stored golden "rpt每月請款總表".
TEST_F(BillingSummaryTest, goldenPageModelsOfTheSummary)
{
    addCustomer(db(), "C01", "大華");
    addTotals("100120001", "C01", "10012", "1000", "50", "1050");
    auto w = openCriteriaWindow<frm每月請款總表>();
    expectGolden("rpt每月請款總表", previewMonths(*w, "10012", "10012"));
}

// The print routine hands the rows over as read; a caller with a table hands them by column.
// Both lay out the same pages, and the same lines as the window's print.
TEST_F(ReceivablesPrintTest, rowsHandedAsReadOrAsATableLayOutTheSamePages)
{
    const PageModel printed = print(2, 0); // leaves the criteria the statement reads
    // The statement's rows are handed to two separate report objects, once as read and once by
    // column.
    const receivables::BillingStatement q = receivables::receivablesStatement(true);
    const RowSet rows = RowSet::fromQuery(db(), q.sql, q.params);
    ASSERT_GT(rows.rowCount(), 1);
    // Both reports get the same print-date text, so their page models can match exactly.
    rpt應收帳齡分析 asRead(QStringLiteral("100/04/13")), asTable(QStringLiteral("100/04/13"));
    asRead.takeRows(rows);
    asTable.setArrayColumns(rows.columns());
    asTable.取得欲列印陣列資料(rows.byColumn());
    // lastRow counts from zero, so n rows end at n - 1, and both ways of handing rows must give
    // the same lastColumn.
    EXPECT_EQ(asRead.lastRow(), rows.rowCount() - 1);
    EXPECT_EQ(asTable.lastRow(), rows.rowCount() - 1);
    EXPECT_EQ(asRead.lastColumn(), asTable.lastColumn());
    const PageModel a = asRead.run(), b = asTable.run();
    ASSERT_EQ(a.pages.size(), b.pages.size());
    ASSERT_EQ(a.pages.size(), printed.pages.size());
    for (size_t i = 0; i < a.pages.size(); ++i) {
        EXPECT_EQ(a.pages[i].texts, b.pages[i].texts);
        EXPECT_EQ(a.pages[i].lines, b.pages[i].lines);
        // Each page's detail lines must also equal those of the window's own print for the same
        // criteria.
        EXPECT_EQ(detailLines(a.pages[i]), detailLines(printed.pages[i]));
    }
}

// Each layout under state 2 is compared with its own golden.
TEST_F(ReceivablesPrintTest, goldenPageModelsOfBothLayouts)
{
    expectGolden("rpt應收帳齡分析", print(2, 0));
    expectGolden("rpt應收帳齡分析_依年月", print(2, 1));
}

} // namespace
