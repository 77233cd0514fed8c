// The bulk-mail window: filling the sheet, flags, contacts, duplicates, the list of the flagged
// rows, the two printouts, and each connection's own list.

#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/grids/SheetGrid.h"
#include "receivables/BillingTestData.h"
#include "receivables/frm大宗郵件明細.h"
#include "receivables/大宗郵件.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/GridKeys.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"
#include "platform/forms/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::report;
using namespace testing_support;

namespace {

// Fixture that saves a company's name, address and phone, then adds customers C001 to C004 named
// 客1 to 客4, each with a 通訊地址 of "地址" followed by its code. Tests drive frm大宗郵件明細 directly and read
// its grid.
class BulkMailTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        company.公司地址 = QStringLiteral("台北市中山路1號");
        company.電話 = QStringLiteral("02-1234");
        core::saveCompanyData(db(), company);
        for (const char* code : { "C001", "C002", "C003", "C004" }) {
            // right(1) keeps the last digit, so C003 is named 客3.
            addCustomer(db(), code, QStringLiteral("客") + QString(code).right(1));
            db().exec("UPDATE 客戶資料 SET 通訊地址 = ? WHERE 客戶代號 = ?", { QStringLiteral("地址") + code, code });
        }
    }
    // Shows the window, waits until it is active, and only then calls activate. After opening, the
    // code boxes hold C001 and C004.
    std::unique_ptr<frm大宗郵件明細> open()
    {
        auto w = std::make_unique<frm大宗郵件明細>();
        w->show();
        EXPECT_TRUE(testing_support::waitActive(w.get()));
        w->activate();
        return w;
    }
    // Sets 請款年月 (empty by default) and both code boxes, then rebuilds the rows with
    // FillFromCriteria.
    void fill(frm大宗郵件明細& w, const QString& from, const QString& to, const QString& month = {})
    {
        w.findChild<QLineEdit*>("txt請款年月")->setText(month);
        w.findChild<QLineEdit*>("txt客戶代號0")->setText(from);
        w.findChild<QLineEdit*>("txt客戶代號1")->setText(to);
        w.FillFromCriteria();
    }
    // Grid rows count from 1, and only rows 1 to LineCount are read.
    static QStringList column(frm大宗郵件明細& w, int c)
    {
        QStringList out;
        for (int r = 1; r <= w.LineCount; ++r)
            out << w.lines().grid()->cellText(r, c);
        return out;
    }
    // Makes the cell active, then emits cellClicked as a mouse click would, so the window's click
    // handling runs on that cell.
    static void click(frm大宗郵件明細& w, int row, int c)
    {
        w.lines().grid()->setActiveCell(row, c);
        emit w.lines().grid()->cellClicked(row, c);
    }
    // Runs PrintBulkMail under a FakePreview and returns the first previewed model, or an empty
    // one when nothing was shown.
    PageModel printed(frm大宗郵件明細& w, const QString& kind)
    {
        FakePreview shown;
        w.PrintBulkMail(kind);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // Reads this connection's saved list as "code/column 4"; column 4 holds the contact, as
    // "C001/王" shows.
    QStringList listed()
    {
        QStringList out;
        auto q = db().exec(receivables::bulkMailListSql());
        while (q.next())
            out << q.value(0).toString() + "/" + q.value(4).toString();
        return out;
    }
};

// Filling C001 to C003 flags each row Y in column 5. A click on row 2 turns its flag to N, so the
// saved list and the printout carry only C001 and C003, numbered 1 and 2, with a total of 2 件.
TEST_F(BulkMailTest, aCodeRangeFillsFlaggedRowsAndAToggledRowIsLeftOutOfTheList)
{
    auto w = open();
    EXPECT_EQ(w->findChild<QLineEdit*>("txt客戶代號0")->text(), "C001");
    EXPECT_EQ(w->findChild<QLineEdit*>("txt客戶代號1")->text(), "C004");
    fill(*w, "C001", "C003");
    EXPECT_EQ(column(*w, 1), (QStringList { "C001", "C002", "C003" }));
    EXPECT_EQ(column(*w, 5), (QStringList { "Y", "Y", "Y" }));
    click(*w, 2, 5);
    EXPECT_EQ(column(*w, 5), (QStringList { "Y", "N", "Y" }));
    // Row 5 lies past LineCount 3, so the click leaves its flag cell empty.
    click(*w, 5, 5); // a row without a code changes nothing
    EXPECT_TRUE(w->lines().grid()->cellText(5, 5).isEmpty());

    const PageModel list = printed(*w, "郵件明細");
    EXPECT_EQ(listed(), (QStringList { "C001/", "C003/" }));
    ASSERT_EQ(list.pages.size(), 1u);
    const Page& p = list.pages[0];
    // mid(1) skips the column's heading at the top of left 400 + 1620.
    EXPECT_EQ(columnAt(p, 400 + 1620).mid(1), (QStringList { "C001 客1", "C003 客3" }));
    // Only the purely numeric texts at left 400 + 90, the serial numbers, are kept.
    EXPECT_EQ(columnAt(p, 400 + 90).filter(QRegularExpression("^[0-9]+$")), (QStringList { "1", "2" }));
    const QStringList texts = pageTexts(p);
    const qsizetype total = texts.indexOf("合　　計：");
    ASSERT_GE(total, 0);
    EXPECT_EQ(texts.mid(total, 3), (QStringList { "合　　計：", "2", "件" }));
    EXPECT_TRUE(p.hasText("燙金工作室"));
}

TEST_F(BulkMailTest, labelsStandTwoAcrossWithTheFullNameAndTheThirdStartsTheSecondRow)
{
    auto w = open();
    fill(*w, "C001", "C003");
    const PageModel labels = printed(*w, "橫式標籤");
    ASSERT_EQ(labels.pages.size(), 1u);
    std::vector<std::pair<int, int>> at;
    for (const PageText& t : labels.pages[0].texts)
        if (t.text.endsWith(QStringLiteral("　收")))
            at.push_back({ t.rect.left.value(), t.rect.top.value() });
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], (std::pair { 300 + 270, 400 + 990 }));
    EXPECT_EQ(at[1], (std::pair { 300 + 5685 + 270, 400 + 990 }));
    EXPECT_EQ(at[2], (std::pair { 300 + 270, 400 + 2070 + 990 }));
    EXPECT_TRUE(labels.pages[0].hasText("客1公司　收"));
}

// Typing C001 into row 3 while C001 is already listed raises the 警告 message and clears the cell,
// while C003 fills its name and a Y flag. The contact limit counts each of these CJK characters as
// two bytes, so ten of them make 20 and fit. Adding "A" makes 21, so the entry is refused and the
// first ten are kept.
TEST_F(BulkMailTest, aCustomerAlreadyListedIsRefusedAndAContactIsCutAtTwentyBytes)
{
    auto w = open();
    fill(*w, "C001", "C002");
    QWidget* grid = w->lines().grid();
    w->lines().grid()->setActiveCell(3, 1);
    typeText(grid, "C001");
    pressEnter(grid);
    EXPECT_EQ(messages.last().text, "此筆客戶資料重複! 請重新點選資料!");
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_TRUE(w->lines().grid()->cellText(3, 1).isEmpty());

    w->lines().grid()->setActiveCell(3, 1);
    typeText(grid, "C003");
    pressEnter(grid);
    EXPECT_EQ(w->lines().grid()->cellText(3, 2), "客3");
    EXPECT_EQ(w->lines().grid()->cellText(3, 5), "Y");

    // The messages are cleared here, so the ten-character entry is shown to raise nothing.
    messages.shown.clear();
    w->lines().grid()->setActiveCell(1, 4);
    typeText(grid, QStringLiteral("一二三四五六七八九十"));
    pressEnter(grid);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w->lines().grid()->cellText(1, 4), "一二三四五六七八九十");
    w->lines().grid()->setActiveCell(2, 4);
    typeText(grid, QStringLiteral("一二三四五六七八九十A"));
    pressEnter(grid);
    EXPECT_EQ(messages.last().text, "最多只可輸入20個字元!");
    EXPECT_EQ(w->lines().grid()->cellText(2, 4), "一二三四五六七八九十");
}

// The StandIn registered as frm客戶輔助視窗 sets PickResult to C004 and 客4. cmd輔助 on empty row 3 adds
// them as a flagged third row, and cmd刪除 on row 1 removes C001, leaving two rows.
TEST_F(BulkMailTest, theHelperPicksACustomerIntoTheRowAndLineDeleteTakesARowOut)
{
    platform::registerWindow("frm客戶輔助視窗", [] {
        return new StandIn([] {
            mod一般::PickResult[0] = QStringLiteral("C004");
            mod一般::PickResult[1] = QStringLiteral("客4");
        });
    });
    auto w = open();
    fill(*w, "C001", "C002");
    ASSERT_EQ(w->LineCount, 2);
    w->lines().grid()->setActiveCell(3, 1);
    w->findChild<QPushButton*>("cmd輔助")->click();
    EXPECT_EQ(w->LineCount, 3);
    EXPECT_EQ(column(*w, 1), QStringList({ "C001", "C002", "C004" }));
    EXPECT_EQ(w->lines().grid()->cellText(3, 5), "Y");

    w->lines().grid()->setActiveCell(1, 1);
    w->findChild<QPushButton*>("cmd刪除")->click();
    EXPECT_EQ(w->LineCount, 2);
    EXPECT_EQ(column(*w, 1), QStringList({ "C002", "C004" }));
}

// Esc is bound to nothing here: in an open cell edit it abandons that edit, and the window,
// its boxes and the rows typed before stay as they were.
TEST_F(BulkMailTest, escAbandonsOnlyTheCellEditInProgressAndKeepsTheTypedRows)
{
    // C002 is typed and committed in row 1, and then a partial "C0" is left open in row 2's
    // editor.
    auto w = open();
    QWidget* grid = w->lines().grid();
    grid->setFocus();
    w->lines().grid()->setActiveCell(1, 1);
    typeText(grid, "C002");
    pressEnter(grid);
    ASSERT_EQ(column(*w, 2), QStringList({ "客2" }));
    w->lines().grid()->setActiveCell(2, 1);
    typeText(grid, "C0");
    ASSERT_NE(openEditor(grid), nullptr);
    messages.shown.clear();

    QTest::keyClick(openEditor(grid), Qt::Key_Escape);
    EXPECT_EQ(openEditor(grid), nullptr) << "the cell edit is abandoned";
    EXPECT_TRUE(w->lines().grid()->cellText(2, 1).isEmpty());
    // Further Esc presses on the grid and on the month box must neither close the window nor show
    // a message.
    QTest::keyClick(grid, Qt::Key_Escape);
    QTest::keyClick(w->findChild<QLineEdit*>("txt請款年月"), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w->LineCount, 1);
    EXPECT_EQ(column(*w, 1), QStringList({ "C002" }));
    EXPECT_EQ(w->findChild<QLineEdit*>("txt客戶代號1")->text(), "C004");
}

// With no customers stored, opening shows the prompt to add 客戶資料 and leaves no rows.
TEST_F(BulkMailTest, anEmptyCustomerMasterAsksForCustomersFirst)
{
    db().exec("DELETE FROM 客戶資料");
    auto w = open();
    EXPECT_EQ(messages.last().text, "請先新增「客戶資料」!");
    EXPECT_EQ(w->LineCount, 0);
}

// The range C003 to C001 is inverted and finds nothing. A single row whose flag is clicked off
// prints nothing, shows the same no-data message and saves an empty list.
TEST_F(BulkMailTest, nothingFoundAndNothingFlaggedBothSayNoData)
{
    auto w = open();
    fill(*w, "C003", "C001");
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    EXPECT_EQ(w->LineCount, 0);
    fill(*w, "C001", "C001");
    click(*w, 1, 5);
    messages.shown.clear();
    EXPECT_TRUE(printed(*w, "郵件明細").pages.empty());
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    EXPECT_TRUE(listed().isEmpty());
}

// With month 10012 and range C001 to C003, only C002 is listed, once despite its two orders. C004
// is outside the range and C001 was billed in 10011. Month 13 is refused with its own message.
TEST_F(BulkMailTest, aMonthListsEachBilledCustomerOnceAndAWrongMonthIsRefused)
{
    addBilledOrder(db(), "100120001", "C002", "10012", { "10" });
    addBilledOrder(db(), "100120002", "C002", "10012", { "10" });
    addBilledOrder(db(), "100120003", "C004", "10012", { "10" });
    addBilledOrder(db(), "100110001", "C001", "10011", { "10" });
    auto w = open();
    fill(*w, "C001", "C003", "10012");
    EXPECT_EQ(column(*w, 1), (QStringList { "C002" }));
    fill(*w, "C001", "C003", "10013");
    EXPECT_EQ(messages.last().text, "「請款年月」日期輸入錯誤!");
}

// Two connections to the same database file each read back only their own saved list, and C003's N
// flag keeps it off the other list.
TEST_F(BulkMailTest, twoConnectionsPrintingAtOnceEachKeepTheirOwnList)
{
    platform::Db other(databasePath());
    receivables::saveBulkMail(db(), { { "C001", "", "", "王", "Y" } });
    receivables::saveBulkMail(other, { { "C002", "", "", "", "Y" }, { "C003", "", "", "", "N" } });
    EXPECT_EQ(listed(), (QStringList { "C001/王" }));
    QStringList theirs;
    auto q = other.exec(receivables::bulkMailListSql());
    while (q.next())
        theirs << q.value(0).toString();
    EXPECT_EQ(theirs, (QStringList { "C002" }));
}

// The list and the label printout are each compared with their own golden.
TEST_F(BulkMailTest, goldenPageModelsOfTheListAndTheLabels)
{
    auto w = open();
    fill(*w, "C001", "C003");
    expectGolden("rpt大宗郵件明細", printed(*w, "郵件明細"));
    expectGolden("rpt橫式標籤", printed(*w, "橫式標籤"));
}

} // namespace
