// 明細刪除 and 輔助(F9) follow the active cell in every sheet that has them. Moved with arrow keys,
// Tab, Enter, a click and PgDn, 明細刪除 is enabled exactly while the active row is one of the
// lines and 輔助(F9) while the active column is one that offers a picker; a move onto a row below
// a blank row does to the buttons what the window's own rules say. And right after a save shows
// the document, the active cell is the first cell and 輔助(F9) is enabled there.

#include "accounting/frm傳票輸入作業.h"
#include "accounting/frm現金支出傳票.h"
#include "core/DocumentWindowBase.h"
#include "core/LinesSheet.h"
#include "core/mod一般.h"
#include "invoices/frm發票列印作業.h"
#include "invoices/frm發票月份資料.h"
#include "masters/frm客戶銀行資料.h"
#include "payables/frm付款銷帳作業.h"
#include "personnel/DetailGridDialog.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "purchasing/PurchaseTestData.h"
#include "purchasing/frm採購作業系統.h"
#include "quotations/frm報價作業系統.h"
#include "receivables/frm大宗郵件明細.h"
#include "receivables/frm收款銷帳作業.h"
#include "sales/OrderTestData.h"
#include "sales/frm訂單批價.h"
#include "sales/frm送貨作業系統.h"
#include "stock/StockTestData.h"
#include "stock/frm物料入庫作業.h"
#include "stock/frm物料出庫作業.h"
#include "support/Deadlines.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"
#include "support/StandIn.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace testing_support;

namespace {

// A window shown and active, its sheet holding two lines.
struct Opened {
    // Owns the window; resetting it destroys the window.
    std::unique_ptr<QWidget> window;
    platform::SheetGrid* grid = nullptr;
    QPushButton* remove = nullptr; // 明細刪除
    QPushButton* helper = nullptr; // 輔助(F9); none in some windows
    // Reads the line count from wherever the window keeps it. The lambdas refer into the window,
    // so they are valid only while window lives.
    std::function<int()> lineCount;
};

// Shows the window and waits until it is active, so later key presses and clicks go to it.
void showActive(QWidget* w)
{
    w->show();
    EXPECT_TRUE(waitActive(w));
}

// One value per grid column, with columns counted from 1, so every cell of a shown line holds 1
// and neither line looks blank to rowBlank.
QStringList filledRow(const core::LinesSheet& lines)
{
    QStringList row;
    for (int c = 1; c <= lines.grid()->columnCount(); ++c)
        row << QStringLiteral("1");
    return row;
}

// A window whose sheet is a LinesSheet: two lines shown in it as a document's display does.
template <class W> Opened withLines(std::unique_ptr<W> w)
{
    core::LinesSheet& lines = w->lines();
    // Two filled rows: rows 1 and 2 are the lines, and row 3 is the first row below them, as the
    // tests assume.
    lines.showRows({ filledRow(lines), filledRow(lines) });
    Opened o;
    o.grid = lines.grid();
    o.remove = lines.deleteButton();
    o.helper = lines.helperButton();
    // Captures the sheet by reference; the window it lives in stays alive because the Opened takes
    // ownership in the next step.
    o.lineCount = [&lines] { return int(lines.lineCount()); };
    o.window = std::move(w);
    return o;
}

// For windows that start on an empty document: clicking add first, then showing the lines.
template <class W> Opened adding()
{
    auto w = std::make_unique<W>();
    showActive(w.get());
    w->clickButton(QStringLiteral("add"));
    return withLines(std::move(w));
}

// For windows whose sheet takes lines without an add step.
template <class W> Opened shown()
{
    auto w = std::make_unique<W>();
    showActive(w.get());
    return withLines(std::move(w));
}

Opened bulkMail()
{
    auto w = std::make_unique<frm大宗郵件明細>();
    showActive(w.get());
    // activate() runs after the window is shown and before the lines are put in.
    w->activate();
    return withLines(std::move(w));
}

// The two windows that keep their sheet themselves: their lines come from the database.
Opened customerBanks()
{
    // A customer with two bank rows, and ParentKey set to its code before the window is built, so
    // the window loads those two rows as its lines.
    platform::database().exec("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜) VALUES ('A1', '甲', '甲公司')");
    platform::database().exec("INSERT INTO 客戶銀行資料 VALUES ('台灣銀行', 'A1', 1), ('土地銀行', 'A1', 2)");
    mod一般::ParentKey = QStringLiteral("A1");
    auto w = std::make_unique<frm客戶銀行資料>();
    showActive(w.get());
    Opened o;
    o.grid = w->sheet();
    o.remove = w->findChild<QPushButton*>(QStringLiteral("cmd刪除"));
    o.helper = w->findChild<QPushButton*>(QStringLiteral("cmd輔助"));
    o.lineCount = [d = w.get()] { return int(d->DetailRowCount); };
    o.window = std::move(w);
    return o;
}

Opened pricing()
{
    addCustomer(platform::database(), "A01", "甲公司");
    addOrder(platform::database(), "100040001", "1000410", "A01");
    addPriceLine(platform::database(), "100040001", 1);
    addPriceLine(platform::database(), "100040001", 2);
    // ParentKey names the order with the two price lines, so the window opens on them.
    mod一般::ParentKey = QStringLiteral("100040001");
    auto w = std::make_unique<frm訂單批價>(frm訂單批價::OrderBoxes {});
    // The unique_ptr in Opened deletes the window, so it must not also delete itself when closed.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(w.get());
    Opened o;
    o.grid = w->grid();
    o.remove = w->button(QStringLiteral("cmd刪除"));
    o.helper = w->button(QStringLiteral("cmd輔助"));
    o.lineCount = [d = w.get()] { return int(d->LineCount); };
    o.window = std::move(w);
    return o;
}

// When 輔助(F9) is on in a column, as the window's rules say.
enum class When {
    Always,
    RowAboveFilled, // and only while the row above the active cell holds something (or it is row 1)
    CellEmpty, // and only while the active cell is empty
};
struct HelperColumn {
    const char* heading;
    When when;
};

// What a move onto a row below a blank row does to the buttons.
enum class BelowBlank { Follows, KeepsBoth, KeepsDelete, DisablesBoth };

// One sheet: how to open it with two lines, the columns whose picker turns on 輔助(F9) and under
// which rule, and what a move below a blank row does.
struct ButtonCase {
    const char* name;
    std::function<Opened()> open;
    std::vector<HelperColumn> helperColumns;
    BelowBlank below;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

// Cases with no helper columns expect 輔助(F9) off everywhere. A window without a helper button
// always counts as off.
const ButtonCase buttonCases[] = {
    { "customerBanks", customerBanks, {}, BelowBlank::Follows },
    { "pricing", pricing, { { "工作內容", When::Always }, { "單位", When::Always } }, BelowBlank::KeepsDelete },
    { "delivery", adding<frm送貨作業系統>, { { "訂單單號", When::CellEmpty } }, BelowBlank::KeepsDelete },
    { "collection", adding<frm收款銷帳作業>, {}, BelowBlank::Follows },
    { "bulkMail", bulkMail, { { "客戶代號", When::RowAboveFilled } }, BelowBlank::KeepsBoth },
    { "invoice", adding<frm發票列印作業>, { { "品名代號", When::Always } }, BelowBlank::DisablesBoth },
    { "invoiceBooks", shown<frm發票月份資料>, {}, BelowBlank::Follows },
    { "quotation", adding<frm報價作業系統>, { { "內容", When::RowAboveFilled } }, BelowBlank::KeepsBoth },
    { "stockIssue", adding<frm物料出庫作業>, { { "物料代號", When::Always }, { "單位", When::Always } },
        BelowBlank::Follows },
    { "stockReceipt", adding<frm物料入庫作業>, { { "物料代號", When::Always }, { "單位", When::Always } },
        BelowBlank::Follows },
    { "purchase", adding<frm採購作業系統>, { { "物料代號", When::RowAboveFilled }, { "單位", When::RowAboveFilled } },
        BelowBlank::Follows },
    { "payment", adding<frm付款銷帳作業>, {}, BelowBlank::Follows },
    { "transferVoucher", adding<frm傳票輸入作業>,
        { { "代號", When::RowAboveFilled }, { "借方科目", When::RowAboveFilled }, { "貸方科目", When::RowAboveFilled },
            { "借方說明", When::RowAboveFilled }, { "貸方說明", When::RowAboveFilled } },
        BelowBlank::KeepsBoth },
    { "cashPayment", adding<frm現金支出傳票>, { { "代號", When::RowAboveFilled }, { "說明", When::RowAboveFilled } },
        BelowBlank::KeepsBoth },
    { "cashReceipt", adding<frm現金收入傳票>, { { "代號", When::RowAboveFilled }, { "說明", When::RowAboveFilled } },
        BelowBlank::KeepsBoth },
    { "family", shown<frm人事家庭>, {}, BelowBlank::Follows },
    { "experience", shown<frm人事經歷>, {}, BelowBlank::Follows },
    { "education", shown<frm人事學歷>, {}, BelowBlank::Follows },
    { "annualLeave", shown<frm人事特休>, {}, BelowBlank::Follows },
    { "salaryChange", shown<frm人事調薪>, {}, BelowBlank::Follows },
};

class ActiveCellButtonsTest : public DatabaseTest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    // ParentKey is set to A001 first; the cases that load from the database replace it with their
    // own key. The two-line check makes every case start from the same sheet.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        mod一般::ParentKey = QStringLiteral("A001");
        opened = GetParam().open();
        ASSERT_NE(opened.grid, nullptr);
        ASSERT_NE(opened.remove, nullptr);
        ASSERT_EQ(opened.lineCount(), 2);
        // With focus on the grid, arrow keys, Tab and Enter move its active cell.
        grid()->setFocus();
    }
    void TearDown() override
    {
        // The window goes before the database fixture is torn down.
        opened.window.reset();
        DatabaseTest::TearDown();
    }
    platform::SheetGrid* grid() const { return opened.grid; }

    // A row is blank when every cell, trimmed, is empty.
    bool rowBlank(int row) const
    {
        for (int c = 1; c <= grid()->columnCount(); ++c)
            if (!grid()->cellText(row, c).trimmed().isEmpty())
                return false;
        return true;
    }
    // Returns the first listed helper column that exists and is shown. columnOf is compared as
    // 1-based while isColumnHidden takes c - 1. Falls back to column 1 when a case lists none.
    int firstHelperColumn() const
    {
        for (const HelperColumn& h : GetParam().helperColumns)
            if (const int c = grid()->columnOf(QString::fromUtf8(h.heading)); c > 0 && !grid()->isColumnHidden(c - 1))
                return c;
        return 1;
    }

    // The buttons after a move, as the window's rules say, from their states before it.
    struct Buttons {
        bool remove;
        bool helper;
    };
    Buttons now() const { return { opened.remove->isEnabled(), opened.helper && opened.helper->isEnabled() }; }
    // Under a blank row, other than on row 1, every rule but Follows answers from before.
    // Otherwise 明細刪除 is on only on rows 1 and 2, and 輔助(F9) only where the heading is a helper
    // column whose rule holds. Example: in bulkMail at row 3 under 客戶代號, row 2 is filled, so
    // 輔助(F9) is on and 明細刪除 is off. At row 6, row 5 is blank, and KeepsBoth gives back the states
    // before the move.
    Buttons expected(Buttons before) const
    {
        const int row = grid()->activeRow();
        const bool rowAboveFilled = row == 1 || !rowBlank(row - 1);
        if (!rowAboveFilled) {
            switch (GetParam().below) {
            case BelowBlank::KeepsBoth:
                return before;
            case BelowBlank::KeepsDelete:
                return { before.remove, false };
            case BelowBlank::DisablesBoth:
                return { false, false };
            case BelowBlank::Follows:
                break;
            }
        }
        bool helper = false;
        const QString heading = grid()->heading(grid()->activeColumn());
        for (const HelperColumn& h : GetParam().helperColumns)
            if (heading == QString::fromUtf8(h.heading))
                helper = h.when == When::Always || (h.when == When::RowAboveFilled && rowAboveFilled)
                    || (h.when == When::CellEmpty && grid()->text().trimmed().isEmpty());
        // opened.helper converts to false when the window has no helper button.
        return { row <= 2, helper && opened.helper };
    }
    // Runs one move and checks both buttons where it left the active cell.
    void move(const char* what, const std::function<void()>& act)
    {
        // The states are read before the action because the BelowBlank rules answer from them.
        // processEvents lets the window handle the move before the buttons are read again.
        const Buttons before = now();
        act();
        QCoreApplication::processEvents();
        const Buttons want = expected(before);
        const Buttons got = now();
        const std::string where = std::string(what) + " to row " + std::to_string(grid()->activeRow()) + ", "
            + grid()->heading(grid()->activeColumn()).toStdString();
        EXPECT_EQ(got.remove, want.remove) << "明細刪除 after " << where;
        EXPECT_EQ(got.helper, want.helper) << "輔助(F9) after " << where;
    }
    void key(const char* what, int k, const QString& text = {})
    {
        move(what, [&] { pressKey(grid(), k, text); });
    }
    void click(const char* what, int row, int column)
    {
        // Also checks that the click landed on the row asked for, since expected() is worked out
        // from wherever the active cell ends up.
        move(what, [&] { clickCell(grid(), row, column); });
        EXPECT_EQ(grid()->activeRow(), row) << what;
    }
    Opened opened;
};

TEST_P(ActiveCellButtonsTest, bothButtonsFollowEveryMoveOfTheActiveCell)
{
    // Starting from row 1: every column to the right, down to row 3 (the first row below the
    // lines), then back up, Tab, and Enter.
    click("a click", 1, 1);
    for (int c = 1; c < grid()->columnCount(); ++c)
        key("Right", Qt::Key_Right);
    key("Down", Qt::Key_Down);
    key("Down", Qt::Key_Down);
    EXPECT_EQ(grid()->activeRow(), 3) << "the first row below the lines";
    key("Up", Qt::Key_Up);
    key("Tab", Qt::Key_Tab);
    key("Enter", Qt::Key_Return, QStringLiteral("\r"));

    // Far below the lines, under a blank row, and back on a line.
    const int helperColumn = firstHelperColumn();
    // Row 6, or the last row when the sheet has fewer, sits under blank rows, so the case's
    // BelowBlank rule applies there.
    const int farRow = std::min(6, grid()->rowCount());
    click("a click below the lines", farRow, helperColumn);
    click("a click on line 1", 1, helperColumn);
    key("PgDn", Qt::Key_PageDown);
    EXPECT_GT(grid()->activeRow(), 3) << "PgDn moves a page down the sheet";
    click("a click on line 2", 2, 1);
    click("a click on the first row below the lines", 3, helperColumn);
}

INSTANTIATE_TEST_SUITE_P(EveryLinesSheet, ActiveCellButtonsTest, ::testing::ValuesIn(buttonCases), CaseName());

// ---------------------------------------------------------------- right after a save

struct SavedCase {
    const char* name;
    std::function<std::unique_ptr<core::DocumentWindowBase>()> open; // in add mode
    std::function<void(core::DocumentWindowBase&)> enter; // one line typed, and what else the save needs
    const char* otherColumn; // a column without a picker
};

void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

// Finds the column by heading, then clicks, types and presses Enter, so the window's own Enter
// handling commits the cell. A failed ASSERT here ends only this helper, not the test.
void typeCell(core::DocumentWindowBase& w, int row, const char* heading, const QString& text)
{
    const int column = w.column(QString::fromUtf8(heading));
    ASSERT_GT(column, 0) << heading;
    w.sheet()->setFocus();
    clickCell(w.sheet(), row, column);
    typeText(w.sheet(), text);
    pressEnter(w.sheet());
}

// Like typeCell, for cells reached by column number instead of heading.
void typeCellAt(core::DocumentWindowBase& w, int row, int column, const QString& text)
{
    w.sheet()->setFocus();
    clickCell(w.sheet(), row, column);
    typeText(w.sheet(), text);
    pressEnter(w.sheet());
}

template <class W> std::unique_ptr<core::DocumentWindowBase> openAdding()
{
    auto w = std::make_unique<W>();
    showActive(w.get());
    w->clickButton(QStringLiteral("add"));
    return w;
}

// The box's text is selected so typing replaces it, and Enter lets the window act on the value.
void enterBox(core::DocumentWindowBase& w, const char* column, const QString& text)
{
    QLineEdit* b = w.box(QString::fromUtf8(column));
    b->setFocus();
    b->selectAll();
    typeText(b, text);
    QTest::keyClick(b, Qt::Key_Return);
}

// A stock movement of one line: two of a material in stock.
void oneMaterialLine(core::DocumentWindowBase& w)
{
    addMaterial(platform::database(), "M0001", "金箔", "5");
    typeCell(w, 1, "物料代號", "M0001");
    typeCell(w, 1, "數量", "2");
}

// otherColumn is where the save is started; the test first checks that 輔助(F9) is off there.
const SavedCase savedCases[] = {
    { "stockIssue", openAdding<frm物料出庫作業>, oneMaterialLine, "數量" },
    { "stockReceipt", openAdding<frm物料入庫作業>, oneMaterialLine, "數量" },
    { "purchase", openAdding<frm採購作業系統>,
        [](core::DocumentWindowBase& w) {
            addPurchaseVendor(platform::database(), "V001", "甲廠");
            addPurchaseEmployee(platform::database(), "E01", "王小明");
            addPurchaseMaterial(platform::database(), "M0001", "金箔", "100", "0");
            enterBox(w, "廠商代號", "V001");
            enterBox(w, "員工代號", "E01");
            typeCell(w, 1, "物料代號", "M0001");
            typeCell(w, 1, "數量", "10");
        },
        "數量" },
    { "transferVoucher", openAdding<frm傳票輸入作業>,
        [](core::DocumentWindowBase& w) {
            // INSERT OR REPLACE lets these accounts already be in the new database's chart without
            // a conflict.
            platform::database().exec(
                "INSERT OR REPLACE INTO 會計科目資料 VALUES ('1141', '應收帳款', '11', '流動資產', '借方')");
            platform::database().exec(
                "INSERT OR REPLACE INTO 會計科目資料 VALUES ('4101', '銷貨收入', '41', '營業收入', '貸方')");
            // Columns are typed by number here, not by heading; both amounts are 5000.
            typeCellAt(w, 1, 1, "1141");
            typeCellAt(w, 1, 3, "5000");
            typeCellAt(w, 1, 6, "4101");
            typeCellAt(w, 1, 8, "5000");
        },
        "金額" },
};

class SavedDocumentButtonsTest : public DatabaseTest, public ::testing::WithParamInterface<SavedCase> {
protected:
    void TearDown() override
    {
        window.reset();
        platform::registerAllWindows();
        DatabaseTest::TearDown();
    }
    std::unique_ptr<core::DocumentWindowBase> window;
};

// The line is entered in add mode, the active cell is moved to a column without a picker, and F8
// saves. The shown document must then be in 修改 mode with its one line, the active cell back on row
// 1, column 1, and both buttons on.
TEST_P(SavedDocumentButtonsTest, theShownDocumentStandsOnItsFirstCellWithTheHelperEnabled)
{
    // A picker that opens is answered with nothing: every line here is found directly.
    for (const char* picker : { "frm物料輔助視窗", "frm片語輔助視窗", "frm廠商輔助視窗", "frm員工輔助視窗",
             "frm會計科目輔助視窗", "frm摘要輔助視窗" })
        platform::registerWindow(QString::fromUtf8(picker), [] { return new StandIn([] {}); });
    window = GetParam().open();
    ASSERT_EQ(window->CurrentMode, "新增");
    GetParam().enter(*window);
    ASSERT_EQ(window->LineCount, 1);

    // Saved from a cell without a picker, where 輔助(F9) is off.
    platform::SheetGrid* grid = window->sheet();
    grid->setFocus();
    clickCell(grid, 1, window->column(QString::fromUtf8(GetParam().otherColumn)));
    ASSERT_FALSE(window->lines().helperButton()->isEnabled());
    // Cleared just before F8, so the check finds this save's confirmation among the messages.
    messages.shown.clear();
    pressKey(grid, Qt::Key_F8);
    QCoreApplication::processEvents();
    ASSERT_TRUE(messages.texts().contains("資料儲存完畢!")) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->LineCount, 1);

    EXPECT_EQ(grid->activeRow(), 1);
    EXPECT_EQ(grid->activeColumn(), 1);
    // The save moves the active cell to column 1, and the button must follow it there, although it
    // was off where the save was started.
    EXPECT_TRUE(window->lines().helperButton()->isEnabled()) << "輔助(F9) on " << grid->heading(1).toStdString();
    EXPECT_TRUE(window->lines().deleteButton()->isEnabled()) << "row 1 is the document's line";
}

INSTANTIATE_TEST_SUITE_P(DocumentWindows, SavedDocumentButtonsTest, ::testing::ValuesIn(savedCases), CaseName());

} // namespace
