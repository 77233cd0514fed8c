// A list and a sheet draw a value whole in a column exactly as wide as the window check asks for
// it: the text's advance, the text's inset on either side and the grid line. One pixel less
// cuts it with "…"; that is what the check guards against.

#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetGrid.h"
#include "support/Deadlines.h"
#include "support/NamedCases.h"

#include <QHeaderView>
#include <QImage>
#include <QStyle>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct GridCase {
    const char* name;
    std::function<QTableView*(const QString& value)> make; // the value shown in a cell nobody chose
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

QModelIndex indexOf(const QTableView* grid, const QString& value)
{
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == value)
                return m->index(r, c);
    return {};
}

// The width the window check asks of a column for `value`.
int neededWidth(const QTableView* grid, const QString& value)
{
    const int inset = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return QFontMetrics(grid->font()).horizontalAdvance(value) + 2 * inset + (grid->showGrid() ? 1 : 0);
}

// The cell's text as drawn at the given column width, left-aligned, in the first `width` pixels.
QImage drawn(QTableView* grid, const QModelIndex& index, int columnWidth, int width)
{
    grid->setColumnWidth(index.column(), columnWidth);
    QCoreApplication::processEvents();
    const QRect cell = grid->visualRect(index);
    return grid->viewport()->grab(QRect(cell.topLeft(), QSize(width, cell.height()))).toImage();
}

class CellTextTest : public ::testing::TestWithParam<GridCase> { };

TEST_P(CellTextTest, aColumnAsWideAsTheCheckAsksShowsItsValueWhole)
{
    for (const QString& value : { QStringLiteral("1210"), QStringLiteral("1851750"), QStringLiteral("國國國國國*國") }) {
        SCOPED_TRACE(value.toStdString());
        std::unique_ptr<QTableView> grid(GetParam().make(value));
        grid->resize(900, 300);
        grid->show();
        ASSERT_TRUE(testing_support::waitExposed(grid.get()));
        const QModelIndex index = indexOf(grid.get(), value);
        ASSERT_TRUE(index.isValid());
        const int needed = neededWidth(grid.get(), value);
        const QImage whole = drawn(grid.get(), index, needed + 60, needed - 1);
        EXPECT_EQ(drawn(grid.get(), index, needed, needed - 1), whole) << "cut at the width the check asks";
        EXPECT_NE(drawn(grid.get(), index, needed - 1, needed - 2), whole.copy(0, 0, needed - 2, whole.height()))
            << "a pixel less cuts it";
    }
}

// A value longer than its column (a box took more than the workshop stores) shows its
// beginning and the cut mark, on its one line: the same as that shortened text drawn in a cell
// as wide.
TEST(ListCellTextTest, aValueLongerThanItsColumnShowsItsBeginningAndTheCutMark)
{
    for (const QString& value : { QStringLiteral("國國國國國國國國國國國國國國國國國國國國"),
             QStringLiteral("大華印刷 有限公司 台北市 中山區"), QStringLiteral("12345678901234567890") }) {
        SCOPED_TRACE(value.toStdString());
        const QStringList headings { QStringLiteral("客戶"), QStringLiteral("客戶") };
        const QVariantList first { QStringLiteral("1"), QStringLiteral("1") };
        platform::ResultGrid grid;
        grid.setRows(headings, { first, { value, value } });
        grid.resize(900, 300);
        grid.show();
        ASSERT_TRUE(testing_support::waitExposed(&grid));
        const int width = neededWidth(&grid, value) / 2;
        const int inset = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        const QString cut = QFontMetrics(grid.font()).elidedText(value, Qt::ElideRight, width - 2 * inset - 1);
        ASSERT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
        grid.setRows(headings, { first, { value, cut } });
        grid.setColumnWidth(0, width);
        grid.setColumnWidth(1, width);
        QCoreApplication::processEvents();
        const QRect left = grid.visualRect(grid.model()->index(1, 0));
        const QRect right = grid.visualRect(grid.model()->index(1, 1));
        const QImage shown = grid.viewport()->grab(left.adjusted(0, 0, -1, -1)).toImage();
        const QImage expected = grid.viewport()->grab(right.adjusted(0, 0, -1, -1)).toImage();
        EXPECT_EQ(shown, expected) << "drawn as \"" << cut.toStdString() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, CellTextTest,
    ::testing::Values(GridCase { "list",
                          [](const QString& value) -> QTableView* {
                              auto* g = new platform::ResultGrid;
                              // The first row is the current one; the value stands below it.
                              g->setRows({ QStringLiteral("交貨") }, { { QStringLiteral("1") }, { value } });
                              return g;
                          } },
        GridCase { "sheet",
            [](const QString& value) -> QTableView* {
                auto* g = new platform::SheetGrid;
                g->setHeadings({ QStringLiteral("尺寸"), QStringLiteral("數量") });
                g->setRowCount(5);
                g->setCellText(2, 1, value);
                g->setActiveCell(4, 2);
                return g;
            } }),
    CaseName());

} // namespace
