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
