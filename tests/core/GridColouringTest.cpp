/*
 * Checks that the grid colours reach the screen in their roles. It sets the global grid colours
 * and builds a two-column grid with two blank rows. It applies the colours, selects a row and
 * grabs the painted image. It then reads pixels from a plain cell, the selected cell, the empty
 * space and the header, and reads the heading-text and line colours from the grid's colour set.
 */
#include "core/GridColouring.h"
#include "core/mod顏色.h"
#include "platform/grids/ResultGrid.h"

#include <QHeaderView>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The colours must reach the screen in their roles, so the test looks at the painted pixels.
TEST(GridColouringTest, theSevenColoursPaintTheirRoles)
{
    mod顏色::SetGridColours();
    platform::ResultGrid grid;
    grid.resize(600, 300);
    grid.setRows({ "代號", "名稱" }, { { "", "" }, { "", "" } });
    grid.setColumnWidthTwips(0, 1500);
    grid.setColumnWidthTwips(1, 1500);
    core::applyGridColours(grid);
    // Row numbers here start at 1, so row 2 is model row 1; that is why the selected centre below
    // uses index(1, 0).
    grid.setCurrentRow(2);
    grid.show();

    const QImage image = grid.grab().toImage();
    // The image covers the whole grid, so a point inside a child widget (viewport or header
    // viewport) is first mapped into grid coordinates.
    const auto pixel = [&](QWidget* inside, QPoint at) { return QColor(image.pixel(inside->mapTo(&grid, at))); };
    const QPoint cellCentre = grid.visualRect(grid.model()->index(0, 0)).center();
    const QPoint selectedCentre = grid.visualRect(grid.model()->index(1, 0)).center();

    EXPECT_EQ(pixel(grid.viewport(), cellCentre), QColor(253, 254, 239)) << "cells: GridColour2";
    EXPECT_EQ(pixel(grid.viewport(), selectedCentre), QColor(62, 139, 255)) << "selection: GridColour5";
    // Five pixels in from the viewport's bottom-right corner lies below both rows and right of
    // both 1500-twip columns, so no cell covers it.
    EXPECT_EQ(pixel(grid.viewport(), QPoint(grid.viewport()->width() - 5, grid.viewport()->height() - 5)),
        QColor(0, 192, 192))
        << "outside the cells: GridColour1";
    EXPECT_EQ(pixel(grid.horizontalHeader()->viewport(), QPoint(3, 3)), QColor(0, 0, 217)) << "heading: GridColour3";
    EXPECT_EQ(grid.colours().headingText, QColor(255, 255, 255));
    EXPECT_EQ(grid.colours().lines, QColor(255, 74, 74));
}

} // namespace
