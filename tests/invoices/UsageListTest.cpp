/*
 * Tests the invoice usage list: filling it fills a temp report table with a row per number of each
 * invoice book in a period, plus per-book sum lists, and laying it out gives ten A4 sheets per
 * book. UsageListTest seeds one book for period 1000304 holding two used invoices and one voided
 * one. rows() counts rows in the temp table, and layOut() feeds the fill's rows into the report's
 * layout. UsageListWindowTest drives the same fill through frm統一發票明細, with previews caught by a
 * FakePreview.
 */
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "invoices/InvoiceTestData.h"
#include "invoices/UsageList.h"
#include "invoices/frm統一發票明細.h"
#include "invoices/rpt統一發票明細.h"
#include "platform/forms/Windows.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace platform::report;
using testing_support::addBook;
using testing_support::FakePreview;

namespace {

// Inserts one printed invoice row dated '100-03-05' for customer C01; voided defaults to "N" and
// the period to 1000304. The bound values follow the column order, so period and voided sit
// between number and tax class even though the parameters come in a different order.
void addUsed(platform::Db& db, const QString& number, const QString& taxClass, const QVariant& total,
    const QVariant& tax, const QVariant& grand, const QString& voided = "N", const QString& period = "1000304")
{
    db.exec(QStringLiteral("INSERT INTO 發票列印作業 (發票號碼, 建檔日期, 建檔時間, 發票月份, 客戶代號, 統一編號, 課稅別, "
                           "作廢, 內稅, 合計, 稅額, 總計, 列印) VALUES (?, '100-03-05', '09:00', ?, 'C01', '12345678', ?, ?, "
                           "'0', ?, ?, ?, 'Y')"),
        { number, period, taxClass, voided, total, tax, grand });
}

// Gathers what sum lists 1 to 10 hold for one book, 0-based, and puts -1 where a list has no entry
// for that book, so a too-short list shows up in the compared vector.
std::vector<double> sumsOfBook(size_t book)
{
    std::vector<double> v;
    for (int n = 1; n <= 10; ++n)
        v.push_back(book < invoices::InvoiceListSums(n).size() ? invoices::InvoiceListSums(n)[book] : -1);
    return v;
}

class UsageListTest : public testing_support::DatabaseTest {
protected:
    // One book starting at AB00000001 with AB00000001 and AB00000002 used and AB00000003 voided,
    // all in period 1000304.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addBook(db(), "1000304", "AB00000001");
        addUsed(db(), "AB00000001", "應稅", 1000, 50, 1050);
        addUsed(db(), "AB00000002", "應稅", 100.5, 5.02, 105.52);
        addUsed(db(), "AB00000003", "應稅", 300, 15, 315, "Y");
    }
    // The where text is pasted into the SQL as it stands; the default "1" counts every row.
    int rows(const char* where = "1")
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM temp.發票列印作業報表 WHERE ") + QString::fromUtf8(where))
            ->toInt();
    }
    // The printed date 2011-04-13 is expected on the sheet as "100年4月13日". The check query's
    // columns are handed to the layout before run(), which relies on the layout being an
    // ArrayReport.
    PageModel layOut()
    {
        invoices::LoadInvoiceListRows(db());
        core::PrintJob job = invoices::usageListJob(invoices::rocLongDate(QDate(2011, 4, 13)));
        const RowSet r = RowSet::fromQuery(db(), job.checkSql);
        auto layout = job.layout();
        auto* fed = dynamic_cast<ArrayReport*>(layout.get());
        fed->取得欲列印陣列資料(r.byColumn());
        return layout->run();
    }
};

TEST_F(UsageListTest, aBookListsItsTwoHundredFiftyNumbersWithItsCountsAndWholeUnitSums)
{
    // A return of 0 marks a fill that found its book. 247 blank numbers carry 建檔日期 '9999999'; that
    // is 250 less the three invoices.
    ASSERT_EQ(invoices::FillUsageList(db(), "1000304", ""), 0);
    EXPECT_EQ(rows(), 250);
    EXPECT_EQ(rows("建檔日期 = '9999999' AND 發票月份 = '1000304'"), 247);
    EXPECT_EQ(rows("發票號碼 = 'AB00000250'"), 1) << "the book's last number";
    // 1000 + 100.5 → 101, 50 + 5.02 → 5, 1050 + 105.52 → 106.
    EXPECT_EQ(sumsOfBook(0), (std::vector<double> { 2, 0, 0, 1, 247, 1156, 1101, 55, 0, 0 }));
    const auto year = db().scalar(QStringLiteral("SELECT 年 || '/' || 月份 FROM temp.發票明細表"));
    // The period 1000304 splits into year 100 and months "03-04".
    EXPECT_EQ(year->toString(), "100/03-04");
}

TEST_F(UsageListTest, noBookEmptiesTheTablesAndASecondFillShrinksTheSums)
{
    // A second book for the same period with no used invoices, so its blank count is the full 250.
    addBook(db(), "1000304", "AB00000251");
    ASSERT_EQ(invoices::FillUsageList(db(), "1000304", ""), 0);
    EXPECT_EQ(rows(), 500);
    EXPECT_EQ(invoices::InvoiceListSums5.size(), 2u);
    EXPECT_EQ(invoices::InvoiceListSums5[1], 250);

    // Naming one book's first number limits the fill to that book, and every sum list is rebuilt
    // with one entry rather than appended to.
    ASSERT_EQ(invoices::FillUsageList(db(), "1000304", "AB00000251"), 0) << "one chosen book";
    EXPECT_EQ(rows(), 250);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(invoices::InvoiceListSums(n).size(), 1u) << "sums " << n;
    EXPECT_EQ(invoices::InvoiceListSums5[0], 250);

    // A period without a book returns 1 and leaves the report table empty, yet the heading table
    // still gets the period: "100" and "05-06" give "10005-06".
    EXPECT_EQ(invoices::FillUsageList(db(), "1000506", ""), 1);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT 年 || 月份 FROM temp.發票明細表"))->toString(), "10005-06");
}

TEST_F(UsageListTest, aSixDigitPeriodIsPaddedAndAFailedFillKeepsTheFormerRows)
{
    // A book stored under the seven-digit period 0990102; the fill is given the six-digit "990102"
    // and still finds it.
    db().exec(QStringLiteral("INSERT INTO 發票月份資料 (發票月份, 發票號碼) VALUES ('0990102', 'CD00000001')"));
    ASSERT_EQ(invoices::FillUsageList(db(), "990102", ""), 0);
    EXPECT_EQ(rows("發票號碼 LIKE 'CD%'"), 250);

    // The trigger aborts the insert of the 100th number, halfway through the fill's inserts.
    db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON 發票列印作業報表 WHEN NEW.發票號碼 = 'AB00000100' "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The failed fill returns 9 and shows a "查詢錯誤" message. The temp table still holds the CD rows
    // from the earlier fill, and list 1 still has that fill's single entry.
    EXPECT_EQ(invoices::FillUsageList(db(), "1000304", ""), 9);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().title, QStringLiteral("查詢錯誤"));
    EXPECT_EQ(rows("發票號碼 LIKE 'CD%'"), 250) << "rolled back";
    EXPECT_EQ(invoices::InvoiceListSums1.size(), 1u);
}

TEST_F(UsageListTest, tenSheetsABookWithItsOwnTotalsAndNumbering)
{
    // Book 2 (AB00000251 onward) gets one zero-rated invoice of 800.
    addBook(db(), "1000304", "AB00000251");
    addUsed(db(), "AB00000252", "零稅率", 800, 0, 800);
    ASSERT_EQ(invoices::FillUsageList(db(), "1000304", ""), 0);
    // Two books at ten sheets each give 20 pages.
    const PageModel m = layOut();
    ASSERT_EQ(m.pages.size(), 20u);
    EXPECT_EQ(m.pages[0].paperCode, PaperCode::A4);
    // The sheet number is told apart from other texts by its left edge and width.
    const auto sheetNumber = [](const Page& p) {
        for (const PageText& t : p.texts)
            if (t.rect.left == Twips(500 + 9090) && t.rect.width == Twips(630))
                return t.text;
        return QString();
    };
    EXPECT_EQ(sheetNumber(m.pages[0]), "1");
    EXPECT_EQ(sheetNumber(m.pages[9]), "10");
    EXPECT_EQ(sheetNumber(m.pages[10]), "1") << "the second book starts again";
    const Page& first = m.pages[0];
    EXPECT_TRUE(first.hasText("100年4月13日"));
    EXPECT_TRUE(first.hasText("03-04"));
    EXPECT_TRUE(first.hasText("空白"));
    EXPECT_TRUE(first.hasText("作廢"));
    // Amounts print with thousands separators; "1,156" is book 1's total from list 6.
    EXPECT_TRUE(first.hasText("1,000"));
    EXPECT_TRUE(first.hasText("1,156")) << "the book's invoice totals";
    EXPECT_TRUE(m.pages[10].hasText("800")) << "book 2's zero-rated sales";
    // The last sheet of book 1 lacks the 800, so each book's totals print only on its own sheets.
    EXPECT_FALSE(m.pages[9].hasText("800"));
    // Exactly one "V" mark on book 2's first sheet, for the zero-rated invoice, in the 零稅率 column.
    int marks = 0;
    for (const PageText& t : m.pages[10].texts)
        if (t.text == u"V") {
            ++marks;
            EXPECT_EQ(t.rect.left, Twips(500 + 6210)) << "under 零稅率";
        }
    EXPECT_EQ(marks, 1);
}

TEST_F(UsageListTest, anInvoiceOfAnotherPeriodKeepsItsPlaceAndTheYearPrintsWithoutZeros)
{
    // Every invoice moves to period 1001112 except AB00000002, which goes to 1000102. The book
    // table is then rebuilt with two books for 1001112.
    db().exec(QStringLiteral("UPDATE 發票列印作業 SET 發票月份 = '1001112'"));
    db().exec(QStringLiteral("UPDATE 發票列印作業 SET 發票月份 = '1000102' WHERE 發票號碼 = 'AB00000002'"));
    db().exec(QStringLiteral("DELETE FROM 發票月份資料"));
    addBook(db(), "1001112", "AB00000001");
    addBook(db(), "1001112", "AB00000251");
    ASSERT_EQ(invoices::FillUsageList(db(), "1001112", ""), 0);
    const PageModel m = layOut();
    ASSERT_EQ(m.pages.size(), 20u);
    EXPECT_TRUE(m.pages[0].hasText("11-12"));
    EXPECT_TRUE(m.pages[0].hasText("100"));
    // AB00000002 stays in its number's place even though its period differs. Book 2 still starts
    // on page 10 and book 1 still ends on page 9.
    EXPECT_TRUE(m.pages[10].hasText("AB00000251")) << "book 2 still starts its own sheet";
    EXPECT_TRUE(m.pages[9].hasText("AB00000250"));
}

TEST_F(UsageListTest, goldenOneBook)
{
    // Company fields are saved before the fill so the golden sheet carries them; a tax-exempt
    // invoice is added as a fourth used number.
    core::CompanyData company;
    company.公司名稱 = QStringLiteral("金泰燙金");
    company.統一編號 = QStringLiteral("87654321");
    company.稅籍編號 = QStringLiteral("A12345");
    core::saveCompanyData(db(), company);
    addUsed(db(), "AB00000004", "免稅", 200, 0, 200);
    ASSERT_EQ(invoices::FillUsageList(db(), "1000304", ""), 0);
    PageModel m = layOut();
    // Only the first sheet is compared with the stored golden page model.
    m.pages.resize(1);
    testing_support::expectGolden(QStringLiteral("usage_list_first_sheet"), m);
}

// ---------------------------------------------------------------- window

class UsageListWindowTest : public UsageListTest {
protected:
    // The window is shown and must become active before a test types into it.
    void SetUp() override
    {
        UsageListTest::SetUp();
        window = std::make_unique<frm統一發票明細>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        platform::registerAllWindows();
        UsageListTest::TearDown();
    }
    QLineEdit* box(const char* name) { return window->box(QString::fromUtf8(name)); }
    std::unique_ptr<frm統一發票明細> window;
    // Catches every preview the window asks for, so tests can count previews and their pages.
    FakePreview preview;
};

TEST_F(UsageListWindowTest, opensOnThisPeriodAndPrintsAfterTheFill)
{
    // The period box opens on the current invoice period.
    EXPECT_EQ(box("txt發票月份")->text(), mod一般::InvoicePeriod());
    box("txt發票月份")->setText("1000304");
    // The -1 argument yields a preview; one book gives one preview of ten pages.
    EXPECT_EQ(window->printOrPreview(-1), core::PrintOutcome::Previewed);
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(preview.shown[0].pages.size(), 10u);

    // A period with no book returns an empty outcome and shows an Information message. No second
    // preview is made.
    box("txt發票月份")->setText("1000506");
    EXPECT_FALSE(window->printOrPreview(-1).has_value());
    EXPECT_EQ(messages.last().text, QStringLiteral("查無任何符合資料!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("訊息"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
    EXPECT_EQ(preview.shown.size(), 1u);
}

TEST_F(UsageListWindowTest, aPickedBookSetsThePeriodThenTheNumberAndATypedPeriodClearsIt)
{
    platform::registerWindow(QStringLiteral("frm發票月份輔助視窗"), [] {
        return new testing_support::StandIn([] {
            mod一般::PickResult[0] = QStringLiteral("1000304 ");
            mod一般::PickResult[1] = QStringLiteral(" AB00000001");
        });
    });
    box("txt發票月份")->setText("1000102");
    window->findChild<QPushButton*>(QStringLiteral("scmd發票號碼"))->click();
    // The period typed before the button press is kept in ReportFrom, then replaced in the box by
    // the picked period.
    EXPECT_EQ(mod一般::ReportFrom, "1000102");
    EXPECT_EQ(box("txt發票月份")->text(), "1000304");
    EXPECT_EQ(box("txt發票號碼")->text(), "AB00000001");

    // Deleting one character from the end of the period clears the number box. Typing "a6" then
    // leaves "100030" plus "6", because the letter is refused.
    QLineEdit* period = box("txt發票月份");
    period->setFocus();
    period->end(false);
    QTest::keyClick(period, Qt::Key_Backspace);
    EXPECT_TRUE(box("txt發票號碼")->text().isEmpty());
    QTest::keyClicks(period, "a6");
    EXPECT_EQ(period->text(), "1000306") << "letters refused";
}

} // namespace
