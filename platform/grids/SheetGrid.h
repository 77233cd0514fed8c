#pragma once
// The editable spreadsheet grid of the detail windows (control `fml明細`): a sheet of cells
// counted from 1 like the old spreadsheet control, an active cell, in-cell editing through a
// line edit committed by Enter, key hooks and in-cell drop-down lists.
//
// Text an input method commits (a word composed in Zhuyin, a keypad digit, a letter of the
// engine's English mode) is taken as typed keys are: it opens a cell's edit as a typed key
// does and passes the same key hooks. A word still being composed on a cell shows there, after
// the text the edit will start with, until it is committed.
//
// Row heights and column widths are in twips. Cells hold a text, a number or nothing.

#include "platform/grids/SheetDelegate.h"
#include "platform/grids/SheetDropDown.h"

#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;

namespace platform {

class SheetModel;

class SheetGrid : public QTableView {
    Q_OBJECT
public:
    using Block = std::vector<std::vector<QVariant>>; // [row][column]

    explicit SheetGrid(QWidget* parent = nullptr); // objectName "fml明細", 16384 rows
    ~SheetGrid() override;

    // ---- Sheet ----
    void setHeadings(const QStringList& headings); // one per column; sets the column count
    QString heading(int column) const;
    // The first column whose heading is `heading`, or 0.
    int columnOf(const QString& heading) const;
    int rowCount() const;
    void setRowCount(int rows);
    int columnCount() const;
    int lastUsedRow() const; // the last row holding any value; 0 for an empty sheet

    // While an edit ends (editEnding), the cell edited, even where a click has already made
    // another cell current: its rules, not the clicked cell's, judge the text.
    int activeRow() const;
    int activeColumn() const;
    void setActiveCell(int row, int column);
    // Selects the rectangle; its top-left cell becomes the active cell.
    void selectRange(int row1, int column1, int row2, int column2);
    // Repainting off lets a large change go through without redrawing.
    void setRepaint(bool on);
    bool repaintOn() const { return m_repaint; }
    void scrollToTopLeft();

    void setRowHeightsTwips(int row1, int row2, int twips);
    int rowHeightTwips(int row) const;
    void setColumnWidthTwips(int column, int twips); // 0 hides the column
    int columnWidthTwips(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    // A mask ("0.00") through which the column shows a number; the cell's value stays as written.
    void setColumnFormat(int column, const QString& mask);
    // The cell as the sheet shows it, a word being composed there included.
    QString displayText(int row, int column) const;

    void clearRange(int row1, int column1, int row2, int column2);
    // Removes rows row1 to row2; the rows below move up.
    void deleteRows(int row1, int row2);

    // Copies between a rectangle of cells and a row-major array, one change each way.
    Block block(int row1, int column1, int row2, int column2) const;
    void setBlock(int row, int column, const Block& values);

    // ---- Cells ----
    QString text() const; // the active cell's text
    void setText(const QString& text);
    QVariant value(int row, int column) const; // QString, double, or invalid when empty
    void setValue(int row, int column, const QVariant& value);
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    // A number cell's value; a text cell that reads wholly as a number gives it; else 0.
    double cellNumber(int row, int column) const;
    void setCellNumber(int row, int column, double number);

    // Enter moves the active cell on as Tab does (ending an edit in progress first).
    void setEnterMovesOn(bool on) { m_enterMovesOn = on; }
    bool enterMovesOn() const { return m_enterMovesOn; }
    // The next cell in Tab order becomes active (no edit is opened there).
    void moveToNextCell();

    bool isEditing() const { return m_editor != nullptr; }
    // Ends an edit in progress as Enter does: the end-of-edit handlers run.
    void endEdit();

    // ---- In-cell lists ----
    int createDropDown(); // a new hidden list with an empty name; returns its id (from 1)
    SheetDropDown* dropDown(int id) const; // nullptr for an unknown id
    std::optional<int> dropDownId(const QString& name) const;

signals:
    void cellClicked(int row, int column);
    void activeCellChanged(int row, int column);
    // An edit opens with `editText` (the cell's text, or empty when a typed key starts it);
    // a handler may replace the text or cancel the edit. A word an input method starts to
    // compose on the cell asks it too, to show the composition after that text (or nowhere
    // when cancelled); handlers only answer.
    void editStarting(QString& editText, bool& cancel);
    // Enter (or leaving the cell) ends an edit; the cell then receives `editText` unless a
    // handler cancels, which leaves the cell as it was.
    void editEnding(QString& editText, bool& cancel);
    // A typed character (its Unicode code, Enter 13, Backspace 8, Escape 27); a handler
    // may replace it, 0 drops the key.
    void keyPressed(int& keyCode);
    // Every key, as a Qt::Key, before anything else sees it; a handler may discard it.
    void keyDown(int key, Qt::KeyboardModifiers modifiers, bool& discard);
    void pickerRequested(int column); // F9
    void dropDownChosen(const QString& name, int id);
    void recalculated(); // the cell values changed
    void focusEntered();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    // Runs the key hooks; false when the key is dropped. `replaced` receives the text to
    // type instead when a handler changed the character.
    bool routeKey(QKeyEvent* event, QString& replaced);
    bool editorKey(QKeyEvent* event, QLineEdit* editor);
    void commitEdit(const QString& text, const QModelIndex& index);
    // Text an input method committed, one typed key per character.
    void typeText(const QString& text);
    void showComposition(const QInputMethodEvent& event);
    void endComposition();
    std::optional<SheetDelegate::Composition> compositionAt(const QModelIndex& index) const;
    // The next (or previous) cell in Tab order becomes active, without an edit: what is
    // typed there then replaces the cell's text as in a spreadsheet.
    void moveOn(const QModelIndex& from, bool backwards);
    void placeDropDowns();

    SheetModel* m_model;
    bool m_repaint = true;
    bool m_inRecalc = false;
    bool m_enterMovesOn = false;
    QLineEdit* m_editor = nullptr;
    QPersistentModelIndex m_ending; // the cell whose edit is ending, while editEnding is emitted
    QString m_startText;
    // A word being composed on the active cell before any edit is open there.
    QPersistentModelIndex m_composedCell;
    SheetDelegate::Composition m_composition;
    bool m_typingText = false; // typeText is at work
    int m_nextDropDownId = 1;
    std::map<int, SheetDropDown*> m_dropDowns;
};

} // namespace platform
