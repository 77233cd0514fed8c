#pragma once
// Builds a record panel from a table of placed controls: a caption label before each box or
// list, the controls at twip positions on a row grid, and the tab order in table order.

#include <QString>
#include <vector>

class QWidget;

namespace core {

enum class FieldKind { Text, List, Check, Button, Label };

struct FieldPlace {
    FieldKind kind;
    const char16_t* name; // control name
    const char16_t* caption; // label before a box or list; a check box's, button's or label's text
    int x, row, width; // twips; row on the grid
    int maxLength = 0; // text boxes
    int labelWidth = 0; // twips of a caption wider than the grid's; 0: the grid's (a label: no caption of its own)
};

struct FieldGrid {
    int top = 240; // twips of row 0
    int rowStep = 480; // twips between rows
    int labelWidth = 1000; // twips a caption takes before its box
    int rowY(int row) const { return top + rowStep * row; }
};

// Creates the controls in `panel`. Lists are editable without inserting; buttons show a picker
// icon with the caption as tooltip and take no focus. Returns the last box, list or check box in
// tab order (nullptr when there is none), so the window can chain its own controls after it.
QWidget* placeFields(QWidget* panel, const std::vector<FieldPlace>& places, const FieldGrid& grid);

} // namespace core
