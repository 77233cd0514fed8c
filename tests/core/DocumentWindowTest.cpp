// The document window shape on a small window of its own: a header placed from a table of
// fields, the lines sheet from its column rules, Enter from the last header box into the sheet,
// the save reading the rows the sheet stores, and the totals hook.

#include "core/DocumentWindowBase.h"
#include "platform/db/Schema.h"
#include "platform/grids/SheetGrid.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QTest>

using namespace testing_support;

namespace {

// A function-local static, built once, so the pointer stored by sampleData stays valid for every
// window.
const platform::TableDef& sampleTable()
{
    static const platform::TableDef table("試驗單",
        { { "單號", platform::ColumnType::Text, 10 }, { "備註", platform::ColumnType::Text, 50 } }, { "單號" });
    return table;
}

// Uses the same key column as sampleData and the table's key, 單號.
core::RecordWindowPolicy samplePolicy()
{
    core::RecordWindowPolicy p;
    p.caption = "試驗單";
    p.keyColumn = "單號";
    return p;
}

core::MasterPolicy sampleData()
{
    core::MasterPolicy d;
    d.table = &sampleTable();
    d.keyColumn = "單號";
    return d;
}

class SampleDocument : public core::DocumentWindowBase {
public:
    // buildDocument creates the header boxes and the sheet. installKeyBoxHandlers then runs over
    // those boxes.
    SampleDocument()
        : DocumentWindowBase(samplePolicy(), sampleData())
    {
        setObjectName("frm試驗單");
        using Kind = core::FieldKind;
        core::DocumentLayout layout;
        layout.panelWidthTwips = 9000;
        layout.panelHeightTwips = 6000;
        layout.header = {
            { Kind::Text, u"txt單號", u"單號:", 120, 0, 1200, 10 },
            { Kind::Text, u"txt日期", u"日期:", 3000, 0, 1200, 7 },
            { Kind::Text, u"txt備註", u"備註:", 120, 1, 5000, 50 },
        };
        // 金額 accepts digits only and shows them with the #,##0 format, so a typed 1234 is
        // displayed as 1,234.
        layout.lines.columns = {
            { .heading = "品名", .widthTwips = 3000, .byteLimit = 20 },
            { .heading = "金額",
                .widthTwips = 1200,
                .alignment = Qt::AlignRight,
                .format = "#,##0",
                .keys = core::CellKeys::Digits,
                .byteLimit = 10,
                .decimals = 0,
                .blankStaysBlank = true },
        };
        layout.lines.gridTwips = QRect(120, 1200, 8000, 4000);
        layout.lines.deleteButton = { "scmd刪除", "明細刪除", QRect(8200, 1200, 700, 450) };
        // Enter in this box moves into the sheet. Enter in any other header box moves to the next
        // box.
        layout.lastHeaderBox = "txt備註";
        buildDocument(std::move(layout));
        installKeyBoxHandlers();
    }
    // Holds what the last storeRecord read from the sheet, and totalsRun counts recalcTotals
    // calls.
    std::vector<QStringList> stored;
    int totalsRun = 0;

protected:
    // Opening in add mode runs prepareAdd, so the sheet starts empty.
    void openAtFirstActivation() override { AddMode(); }
    void prepareAdd() override { lines().clear(); }
    // Copies the sheet's stored rows for the test to inspect, and returns the key box text as the
    // saved record's key.
    QString storeRecord(SaveKind) override
    {
        stored = lines().storedRows();
        return keyBox()->text();
    }
    void afterSave(SaveKind, const QString&) override { }
    void recalcTotals() override { ++totalsRun; }
};

class DocumentWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        window = std::make_unique<SampleDocument>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    // Destroys the window before the base fixture tears down the database it used.
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    // Enter commits the edit, which is what counts the line and runs the totals hook.
    void typeCell(int row, int column, const QString& text)
    {
        window->sheet()->setFocus();
        window->sheet()->setActiveCell(row, column);
        typeText(window->sheet(), text);
        pressEnter(window->sheet());
    }
    std::unique_ptr<SampleDocument> window;
};

TEST_F(DocumentWindowTest, enterInTheLastHeaderBoxGoesToTheFirstCellElsewhereItMovesOn)
{
    // The active cell is moved away from the first cell on purpose: Enter from the last header box
    // must still land on row 1, column 1.
    window->sheet()->setActiveCell(3, 2);
    QLineEdit* number = window->box("單號");
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->box("日期"));

    QLineEdit* remark = window->box("備註");
    remark->setFocus();
    QTest::keyClick(remark, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->sheet());
    EXPECT_EQ(window->sheet()->activeRow(), 1);
    EXPECT_EQ(window->sheet()->activeColumn(), 1);
}

TEST_F(DocumentWindowTest, aSaveEndsTheOpenEditAndStoresTheSheetsRows)
{
    window->box("單號")->setText("T1");
    typeCell(1, 1, "金箔");
    EXPECT_EQ(window->LineCount, 1);
    window->sheet()->setActiveCell(1, 2);
    // No Enter here, so the cell is still being edited. The save itself must end that edit before
    // the rows are read.
    typeText(window->sheet(), "1234");
    ASSERT_TRUE(window->sheet()->isEditing());
    window->clickButton("save");
    EXPECT_TRUE(messages.texts().contains("資料儲存完畢!"));
    ASSERT_EQ(window->stored.size(), 1u);
    EXPECT_EQ(window->stored[0], QStringList({ "金箔", "1234" }));
    EXPECT_EQ(window->sheet()->displayText(1, 2), "1,234");

    // Written straight into the cell, so LineCount is not raised. The save still stores three
    // rows, counting the empty row 2.
    window->sheet()->setCellText(3, 1, "銀箔"); // a row no edit counted
    window->clickButton("save");
    ASSERT_EQ(window->stored.size(), 3u);
    EXPECT_EQ(window->stored[2].value(0), "銀箔");
}

TEST_F(DocumentWindowTest, theTotalsHookFollowsEveryChangeButNotAQuietRefill)
{
    const int before = window->totalsRun;
    // showRows is the quiet refill: it sets LineCount without running the totals hook, and clear()
    // likewise leaves the hook alone.
    window->lines().showRows({ { "甲", "1" }, { "乙", "2" } });
    EXPECT_EQ(window->totalsRun, before);
    EXPECT_EQ(window->LineCount, 2);
    typeCell(2, 2, "5");
    EXPECT_EQ(window->totalsRun, before + 1);
    window->lines().clear();
    EXPECT_EQ(window->LineCount, 0);
    EXPECT_EQ(window->totalsRun, before + 1);
}

} // namespace
