/*
 * Checks that ResultGrid shows what a bound query returns: text() row 0 holds the headings, data
 * rows count from 1, and Null reads as empty. Each test fills a fresh five-customer table in a
 * temporary database and binds a LIKE query through query(). It then reads texts, widths, the
 * current row or the signals the grid emits.
 */
#include "platform/grids/ResultGrid.h"
#include "platform/db/Db.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using platform::ResultGrid;

namespace {

class ResultGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<platform::Db>(dir.filePath("grid.db"));
        db->exec("CREATE TABLE 客戶資料 (客戶代號 TEXT PRIMARY KEY, 客戶簡稱 TEXT, 電話1 TEXT)");
        // C02's name holds a quote and a percent sign, so passing it as a bound value can be
        // checked against the SQL text; its phone is Null.
        const QVariantList rows[] = { { "C01", "大同", "02-1" }, { "C02", "O'Neil%", QVariant() },
            { "C03", "永豐", "03-3" }, { "C04", "大華", "04-4" }, { "C05", "大成", "05-5" } };
        for (const auto& r : rows)
            db->exec("INSERT INTO 客戶資料 VALUES (?, ?, ?)", r);
        grid.resize(500, 300);
    }
    void query(const QString& contains)
    {
        // The filter value is bound, never spliced into the SQL, and the last column repeats the
        // code under an alias so that a hidden column can still be read.
        grid.bind(*db,
            "SELECT 客戶代號, 客戶簡稱, 電話1 AS 聯絡電話, 客戶代號 AS H客戶代號 FROM 客戶資料 "
            "WHERE 客戶簡稱 LIKE '%' || ? || '%' ORDER BY 客戶代號",
            { contains });
    }
    QTemporaryDir dir;
    std::unique_ptr<platform::Db> db;
    ResultGrid grid;
};

TEST_F(ResultGridTest, showsTheQueryUnderItsAliasesWithBoundValues)
{
    query("'Neil%");
    EXPECT_EQ(grid.objectName(), "MSHFlexGrid1");
    ASSERT_EQ(grid.rowCount(), 1) << "quote and percent sign match only themselves";
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.text(0, 2), "聯絡電話");
    EXPECT_EQ(grid.text(0, 3), "H客戶代號");
    EXPECT_EQ(grid.text(1, 1), "O'Neil%");
    EXPECT_EQ(grid.text(1, 2), "") << "Null shows empty";
    EXPECT_EQ(grid.rowTexts(1), (QStringList { "C02", "O'Neil%", "", "C02" }));
    EXPECT_EQ(grid.text(2, 0), "") << "beyond the result";
}

TEST_F(ResultGridTest, aZeroWidthColumnIsHiddenButReadableAcrossQueries)
{
    // Widths are set before any query and must still hold after it; these column indexes count
    // from 0, and 1500 twips read back as 100 pixels.
    grid.setColumnWidthTwips(3, 0);
    grid.setColumnWidthTwips(1, 1500);
    query("大");
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.columnWidth(1), 100);
    EXPECT_EQ(grid.columnWidthTwips(3), 0);
    EXPECT_EQ(grid.text(2, 3), "C04");
}

TEST_F(ResultGridTest, theCurrentRowSurvivesARequeryOrFallsToTheLastRow)
{
    struct Step {
        QString contains;
        int selectBefore; // 0 = leave as it is
        int expectedRows;
        int expectedCurrent;
    };
    // Worked case: '大' matches C01, C04 and C05, so the current row 4 left by the step before is
    // past the three rows and falls to 3.
    const Step steps[] = {
        { "", 0, 5, 1 }, // first query: row 1
        { "", 4, 5, 4 }, // same list again: same row
        { "大", 0, 3, 3 }, // shorter: the last row
        { "無此", 0, 0, 0 }, // empty: no current row
        { "", 0, 5, 1 }, // after an empty list: row 1
    };
    for (const Step& s : steps) {
        grid.setCurrentRow(s.selectBefore);
        query(s.contains);
        EXPECT_EQ(grid.rowCount(), s.expectedRows) << s.contains.toStdString();
        EXPECT_EQ(grid.currentRow(), s.expectedCurrent) << s.contains.toStdString();
        if (s.expectedCurrent > 0) {
            const auto selected = grid.selectionModel()->selectedRows();
            ASSERT_EQ(selected.size(), 1) << "the whole current row and nothing else";
            // currentRow() counts from 1 while the selection model counts from 0.
            EXPECT_EQ(selected.front().row(), s.expectedCurrent - 1);
        }
    }
}

TEST_F(ResultGridTest, enterRightClickAndDoubleClickReportTheCurrentRow)
{
    grid.show();
    query("");
    grid.setCurrentRow(2);
    QSignalSpy enter(&grid, &ResultGrid::enterPressed);
    QSignalSpy right(&grid, &ResultGrid::rightClicked);
    QSignalSpy doubled(&grid, &ResultGrid::rowDoubleClicked);

    QTest::keyClick(&grid, Qt::Key_Return);
    // Model row 3 is the fourth data row, so the double-click there reports 4, while Enter and the
    // right click report the current row 2.
    const QPoint row4 = grid.visualRect(grid.model()->index(3, 0)).center();
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, row4);
    EXPECT_EQ(grid.currentRow(), 2) << "the right button leaves the selection alone";
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, row4);

    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).toInt(), 2);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.at(0).at(0).toInt(), 2);
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 4);
}

TEST_F(ResultGridTest, aClickOnTheHeadingMakesRowOneCurrent)
{
    grid.show();
    query("");
    grid.setCurrentRow(5);
    QHeaderView* header = grid.horizontalHeader();
    // The click lands 5 pixels inside the second heading, not on any row, yet row 1 becomes
    // current although row 5 was chosen before.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(grid.currentRow(), 1);
}

TEST_F(ResultGridTest, rowsHandedInAreShownLikeAQuery)
{
    // Rows handed in directly follow the same text rules as a query: the integer 1 shows as "1"
    // and Null as empty.
    grid.setRows({ "代號", "名稱" }, { { "A", 1 }, { "B", QVariant() } });
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.heading(1), "名稱");
    EXPECT_EQ(grid.text(1, 1), "1");
    EXPECT_EQ(grid.text(2, 1), "");
}

} // namespace
