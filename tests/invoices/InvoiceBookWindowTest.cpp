/*
 * Tests the window that edits the invoice-book table 發票月份資料. Each test seeds books with addBook,
 * builds a fresh frm發票月份資料 through open() and drives its sheet grid with real key presses through
 * typeCell. It then checks the grid's cells, the texts the fixture's `messages` recorded, and the
 * table as read back by stored(). The last test works differently: it builds frm發票月份輔助視窗 pickers
 * after setting the mod一般::ReportFrom and ReportTo globals, and reads what each picker lists.
 */
#include "core/mod一般.h"
#include "invoices/InvoiceTestData.h"
#include "invoices/frm發票月份資料.h"
#include "invoices/frm發票月份輔助視窗.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetGrid.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/Deadlines.h"

#include <QPushButton>
#include <QTest>

using platform::MsgAnswer;
using testing_support::addBook;

namespace {

class InvoiceBookWindowTest : public testing_support::DatabaseTest {
protected:
    void TearDown() override
    {
        // The window is destroyed before the base fixture's teardown runs; reset() on a null
        // pointer does nothing, so tests that never called open() pass through too.
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm發票月份資料>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    // The grid's rows are 1-based and its data columns are 1 (period) and 2 (number). The text
    // goes in as keystrokes followed by Enter, so the grid's length, padding and case rules run
    // just as they do for a user.
    void typeCell(int row, int column, const QString& text)
    {
        platform::SheetGrid* grid = window->lines().grid();
        grid->setFocus();
        grid->setActiveCell(row, column);
        testing_support::typeText(grid, text);
        testing_support::pressEnter(grid);
    }
    QString cell(int row, int column) { return window->lines().grid()->cellText(row, column); }
    QString stored()
    {
        // Books are joined as "period:number", sorted as text, with spaces between them. With no
        // rows, group_concat yields NULL, which reads back as "", the same as a missing scalar.
        return db().scalar("SELECT group_concat(發票月份 || ':' || 發票號碼, ' ') FROM (SELECT * FROM 發票月份資料 "
                           "ORDER BY 發票月份, 發票號碼)")
            .value_or(QVariant())
            .toString();
    }
    std::unique_ptr<frm發票月份資料> window;
};

TEST_F(InvoiceBookWindowTest, booksAreTypedCutGatedAndSaved)
{
    addBook(db(), "1000304", "AB00000001");
    open();
    EXPECT_EQ(window->LineCount, 1);
    EXPECT_EQ(window->countText(), "1");
    // Row 2 is the first blank row after the one seeded book. Eight digits typed into the
    // 7-character period column keep only the first seven and raise the length warning.
    typeCell(2, 1, "12345678");
    EXPECT_EQ(cell(2, 1), "1234567");
    EXPECT_EQ(messages.last().text, "最多只可輸入7個字!");
    // The cell is cleared directly, bypassing typing, so the next entry starts from empty.
    window->lines().grid()->setCellText(2, 1, QString());
    typeCell(2, 1, "990102");
    // Six digits are padded on the left to seven: "990102" becomes "0990102".
    EXPECT_EQ(cell(2, 1), "0990102") << "leading zeros";
    typeCell(2, 2, "cd00000001x");
    // Letters are upper-cased, and the eleventh key 'x' is refused with the 10-character warning.
    EXPECT_EQ(cell(2, 2), "CD00000001");
    EXPECT_EQ(messages.last().text, "最多只可輸入10個字!");
    messages.shown.clear();
    // Row 3 is still blank, so typing in row 4 is refused; LineCount stays at 2, the seeded book
    // plus row 2.
    typeCell(4, 1, "1");
    // The digit and the Enter after it are both refused.
    EXPECT_EQ(messages.texts(), QStringList({ "前一列資料尚未輸入!", "前一列資料尚未輸入!" }));
    EXPECT_EQ(window->lines().grid()->activeRow(), 4);
    EXPECT_EQ(cell(4, 1), "");
    EXPECT_EQ(window->LineCount, 2);

    window->clickButton("save");
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    // Sorting is by text, so "0990102" comes before "1000304".
    EXPECT_EQ(stored(), "0990102:CD00000001 1000304:AB00000001");
}

TEST_F(InvoiceBookWindowTest, anEmptyTableShowsNoBooksAndTheFirstOneTypedIsCounted)
{
    open();
    EXPECT_EQ(window->LineCount, 0);
    EXPECT_EQ(window->countText(), "0");
    EXPECT_EQ(window->lines().grid()->activeRow(), 1);
    EXPECT_FALSE(window->lines().deleteButton()->isEnabled());
    window->clickButton("save");
    // An empty grid saves without any refusal.
    EXPECT_EQ(messages.last().text, "資料儲存完畢!") << "no blank book to refuse";
    EXPECT_EQ(stored(), "");

    typeCell(1, 1, "1000304");
    typeCell(1, 2, "AB00000001");
    EXPECT_EQ(window->LineCount, 1);
    EXPECT_EQ(window->countText(), "1");
    window->clickButton("save");
    EXPECT_EQ(stored(), "1000304:AB00000001");
}

TEST_F(InvoiceBookWindowTest, aDuplicatePairLeavesTheTableAndEscAsks)
{
    addBook(db(), "1000304", "AB00000001");
    open();
    typeCell(2, 1, "1000304");
    typeCell(2, 2, "AB00000001");
    window->clickButton("save");
    // The same period and number as a stored book refuses the save and leaves the table as it was.
    EXPECT_EQ(messages.last().text, "「發票月份」、「發票號碼」重複!");
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    EXPECT_EQ(stored(), "1000304:AB00000001");

    // The queued No answers the leave question, so the window must stay open.
    messages.answers = { MsgAnswer::No };
    QTest::keyClick(window->lines().grid(), Qt::Key_Escape);
    EXPECT_EQ(messages.last().text, "確定離開發票月份資料嗎？");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(InvoiceBookWindowTest, thePickerFallsBackToThePeriodOnly)
{
    addBook(db(), "1000304", "AB00000001");
    addBook(db(), "1000304", "AB00000251");
    addBook(db(), "1000506", "CD00000001");
    // Each call builds its own picker with the globals set first, then reads grid rows 1 to
    // rowCount, columns 0 and 1.
    auto listed = [this](const char* period, const char* number) {
        mod一般::ReportFrom = QString::fromUtf8(period);
        mod一般::ReportTo = QString::fromUtf8(number);
        frm發票月份輔助視窗 picker;
        picker.show();
        EXPECT_TRUE(testing_support::waitActive(&picker));
        QStringList rows;
        for (int r = 1; r <= picker.grid()->rowCount(); ++r)
            rows << picker.grid()->text(r, 0) + ":" + picker.grid()->text(r, 1);
        return rows.join(' ');
    };
    EXPECT_EQ(listed("", ""), "1000506:CD00000001 1000304:AB00000001 1000304:AB00000251");
    // "0304" with "251" matches one book. With "CD", no number in period 1000304 matches, so both
    // of that period's books are listed. "0708" matches no period at all, so nothing is listed.
    EXPECT_EQ(listed("0304", "251"), "1000304:AB00000251");
    EXPECT_EQ(listed("0304", "CD"), "1000304:AB00000001 1000304:AB00000251");
    EXPECT_EQ(listed("0708", ""), "");
}

} // namespace
