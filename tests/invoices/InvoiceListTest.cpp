/*
 * Drives the two invoice list windows, one sorted by customer and one by invoice number, against a
 * database seeded with three customers and four invoices. One invoice is void and one falls in
 * May. open() replaces any earlier window, and previewed() expects the FakePreview to receive
 * exactly one page model per run. The tests cover the default ranges and whether void invoices are
 * left out or only counted. They also cover how a customer box turns a short name or a code into a
 * code, the "nothing found" message, and golden pages of both windows.
 */
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "invoices/InvoiceTestData.h"
#include "invoices/frm依單號排發票明細.h"
#include "invoices/frm依客戶排發票明細.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"
#include "platform/forms/Windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace platform::report;
using testing_support::addInvoice;
using testing_support::addInvoiceCustomer;
using testing_support::FakePreview;

namespace {

class InvoiceListTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("金泰燙金");
        core::saveCompanyData(db(), company);
        addInvoiceCustomer(db(), "C01", "大華");
        addInvoiceCustomer(db(), "C02", "小明");
        addInvoiceCustomer(db(), "C03", "永豐");
        // This month is April of ROC year 100.
        addInvoice(db(), { .number = "AB00000003", .date = "100-04-02", .customer = "C02", .total = 300 });
        // AB00000001 and the void AB00000002 share a date and customer. The void invoice's 5000
        // therefore shows up in the totals only if it is not excluded: valid totals are 1000 + 300
        // = 1,300.
        addInvoice(db(), { .number = "AB00000001", .date = "100-04-01", .customer = "C01", .total = 1000 });
        addInvoice(db(), { .number = "AB00000002", .date = "100-04-01", .customer = "C01", .voided = "Y",
            .total = 5000 });
        // This invoice lies outside the default range, which ends 100-04-30. It appears only when
        // a test clears the end date.
        addInvoice(db(), { .number = "AB00000004", .date = "100-05-02", .customer = "C03", .total = 70 });
    }
    void TearDown() override
    {
        // The window is released before the base fixture's TearDown runs, so it is gone before the
        // fixture is torn down.
        window.reset();
        DatabaseTest::TearDown();
    }
    template <class Window> void open()
    {
        // Assigning destroys any window opened earlier in the same test, so a test can switch from
        // one window type to the other.
        window = std::make_unique<Window>();
        window->show();
        // An ASSERT inside a void helper returns only from open(), not from the test. The test
        // then goes on with whatever window was created.
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QLineEdit* box(const char* name) { return window->box(QString::fromUtf8(name)); }
    QCheckBox* voidCheck() { return window->findChild<QCheckBox*>(QStringLiteral("chk作廢要列印")); }
    // The one page model previewed.
    Page previewed()
    {
        preview.shown.clear();
        // The argument -1 asks for a preview, which is why the expected outcome is Previewed.
        EXPECT_EQ(window->printOrPreview(-1), core::PrintOutcome::Previewed);
        EXPECT_EQ(preview.shown.size(), 1u);
        // Returns an empty Page when no model or page was shown. Callers can then keep checking
        // text without indexing an empty vector.
        return preview.shown.empty() || preview.shown[0].pages.empty() ? Page {} : preview.shown[0].pages[0];
    }
    std::unique_ptr<core::CriteriaWindow> window;
    FakePreview preview;
};

TEST_F(InvoiceListTest, theWindowsOpenOnThisMonthAndEveryCustomer)
{
    open<frm依客戶排發票明細>();
    // The date boxes default to the first and last day of the current month, April of year 100.
    EXPECT_EQ(box("txt建檔日期_起")->text(), "100-04-01");
    EXPECT_EQ(box("txt建檔日期_末")->text(), "100-04-30");
    // The customer boxes default to the lowest and highest codes, C01 and C03, and their labels
    // show the matching short names.
    EXPECT_EQ(box("txt客戶代號0")->text(), "C01");
    EXPECT_EQ(box("txt客戶代號1")->text(), "C03");
    EXPECT_EQ(window->label("txt客戶代號0"), "大華");
    EXPECT_EQ(window->label("txt客戶代號1"), "永豐");
    EXPECT_FALSE(voidCheck()->isChecked());
    open<frm依單號排發票明細>();
    EXPECT_TRUE(box("txt發票號碼_起")->text().isEmpty());
    // The upper end is ten letters. The box upper-cases it, so the text is lowered before
    // comparing.
    EXPECT_EQ(box("txt發票號碼_末")->text().toLower(), QString(10, QLatin1Char('z'))) << "the box upper-cases";
    EXPECT_TRUE(voidCheck()->isChecked());
}

TEST_F(InvoiceListTest, byCustomerLeavesVoidInvoicesOutAndByNumberCountsThemOutsideTheTotals)
{
    open<frm依客戶排發票明細>();
    Page p = previewed();
    EXPECT_FALSE(p.hasText("AB00000002"));
    EXPECT_FALSE(p.hasText("AB00000004")) << "May is outside the range";
    // "1,300" is 1000 + 300 with the void 5000 left out. "2" is the count of listed lines.
    EXPECT_TRUE(p.hasText("1,300"));
    EXPECT_TRUE(p.hasText("2"));

    open<frm依單號排發票明細>();
    p = previewed();
    // By number, the void invoice is listed and shows its "Y" flag. Its amount stays out of the
    // totals.
    EXPECT_TRUE(p.hasText("AB00000002"));
    EXPECT_TRUE(p.hasText("Y"));
    EXPECT_TRUE(p.hasText("1,300")) << "the void invoice's 5,000 stays out of the totals";
    EXPECT_TRUE(p.hasText("3")) << "but counts as a line";
}

TEST_F(InvoiceListTest, enterTurnsAShortNameIntoItsCodeAndAnUnknownCodeOpensThePicker)
{
    QStringList searched;
    platform::registerWindow(QStringLiteral("frm客戶輔助視窗"), [&searched] {
        return new testing_support::StandIn([&searched] {
            searched << QStringLiteral("asked");
            mod一般::PickResult.fill(QString());
        });
    });
    open<frm依客戶排發票明細>();
    QLineEdit* lower = box("txt客戶代號0");
    lower->setText("小明");
    // Enter on a known short name puts its code in the box without opening the picker.
    QTest::keyClick(lower, Qt::Key_Return);
    EXPECT_EQ(lower->text(), "C02");
    EXPECT_EQ(window->label("txt客戶代號0"), "小明");
    EXPECT_TRUE(searched.isEmpty());

    lower->setText("C0X");
    QTest::keyClick(lower, Qt::Key_Return);
    EXPECT_EQ(searched.size(), 1) << "an unknown code opens the picker";
    EXPECT_TRUE(lower->text().isEmpty()) << "cancelled without a name shown";
    platform::registerAllWindows();
}

TEST_F(InvoiceListTest, noCustomerAsksForCustomersAndFillsNoDefaults)
{
    // With no customers at all, opening the window shows a message and leaves the date boxes
    // empty.
    db().exec(QStringLiteral("DELETE FROM 客戶資料"));
    open<frm依客戶排發票明細>();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("請先新增「客戶資料」!"));
    EXPECT_TRUE(box("txt建檔日期_起")->text().isEmpty());
}

TEST_F(InvoiceListTest, anEmptiedEndDateHeadsTenNinesAndOpensTheRange)
{
    open<frm依單號排發票明細>();
    box("txt建檔日期_末")->clear();
    const Page p = previewed();
    // A cleared end date is printed as ten nines in the heading. The range is then open, so the
    // May invoice is listed.
    EXPECT_TRUE(p.hasText(QString(10, QLatin1Char('9'))));
    EXPECT_TRUE(p.hasText("AB00000004"));
}

TEST_F(InvoiceListTest, customerBoxesResolveAgainstTheCustomersStoredAtPrint)
{
    open<frm依客戶排發票明細>();
    box("txt客戶代號0")->setText("小明");
    box("txt客戶代號1")->setText("C09");
    box("txt建檔日期_末")->clear();
    Page p = previewed();
    // The boxes are resolved when the preview runs, not when they are typed: 小明 becomes C02, and
    // the unknown C09 empties its box.
    EXPECT_EQ(box("txt客戶代號0")->text(), "C02") << "a short name becomes its code";
    EXPECT_TRUE(box("txt客戶代號1")->text().isEmpty()) << "an unknown code empties its box";
    EXPECT_FALSE(p.hasText("AB00000001"));
    EXPECT_TRUE(p.hasText("AB00000004")) << "the open upper end";

    // A customer added after the window opened.
    addInvoiceCustomer(db(), "C09", "新客");
    // C09 is added after the window opened, yet it is found at print because the lookup reads the
    // database at that time. The C09..C09 range then leaves out AB00000004.
    addInvoice(db(), { .number = "AB00000009", .date = "100-04-09", .customer = "C09", .total = 9 });
    box("txt客戶代號0")->setText("C09");
    box("txt客戶代號1")->setText("C09");
    p = previewed();
    EXPECT_EQ(box("txt客戶代號0")->text(), "C09");
    EXPECT_TRUE(p.hasText("AB00000009"));
    EXPECT_FALSE(p.hasText("AB00000004"));
}

TEST_F(InvoiceListTest, aQuoteInABoxOrNoRowsSaysNothingFound)
{
    open<frm依單號排發票明細>();
    // Quotes in the number boxes give the NoRows outcome and its message, with nothing previewed.
    box("txt發票號碼_起")->setText("A'B");
    box("txt發票號碼_末")->setText("A'C");
    EXPECT_EQ(window->printOrPreview(-1), core::PrintOutcome::NoRows);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("查無任何資料!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("訊息"));
    EXPECT_TRUE(preview.shown.empty());
}

TEST_F(InvoiceListTest, goldenByCustomerAndByNumber)
{
    open<frm依客戶排發票明細>();
    box("txt建檔日期_末")->clear();
    // With the end date cleared and void invoices included, the by-customer golden covers all four
    // invoices.
    voidCheck()->setChecked(true);
    testing_support::expectGolden(QStringLiteral("invoice_list_by_customer"), { .pages = { previewed() } });
    open<frm依單號排發票明細>();
    testing_support::expectGolden(QStringLiteral("invoice_list_by_number"), { .pages = { previewed() } });
}

} // namespace
