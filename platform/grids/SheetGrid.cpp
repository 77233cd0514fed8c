/*
 * Shows a SheetModel as a spreadsheet table whose calls take 1-based rows and columns, converted
 * here to the model's 0-based indices. Editing runs through a SheetDelegate whose hooks call back
 * here: edit opens the editor with the cell's text or the typed key, routeKey and editorKey pass
 * keys through the keyDown and keyPressed signals, and commitEdit lets editEnding change or cancel
 * the text before the model stores it. Input-method text is typed through the same key path, and a
 * word still being composed is drawn in the current cell until an editor opens. In-cell drop-down
 * lists are kept by id and replaced after scrolling and layout.
 */
#include "platform/grids/SheetGrid.h"

#include "platform/db/Db.h"
#include "platform/forms/InputMethodCommits.h"
#include "platform/forms/Twips.h"
#include "platform/grids/CellText.h"
#include "platform/grids/SheetDelegate.h"
#include "platform/grids/SheetModel.h"

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace platform {

namespace {
    // The sheet opens with this many rows and no columns.
    constexpr int defaultRows = 16384;
}

SheetGrid::SheetGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new SheetModel(this))
{
    setObjectName(QStringLiteral("fml明細"));
    drawCellTextCloseToItsLines(this);
    m_model->setSheetSize(defaultRows, 0);
    setModel(m_model);
    SheetDelegate::Hooks hooks;
    // The delegate reads m_startText when the editor opens, so edit sets it before opening.
    hooks.startText = [this] { return m_startText; };
    hooks.commit = [this](const QString& text, const QModelIndex& index) { commitEdit(text, index); };
    hooks.key = [this](QKeyEvent* event, QLineEdit* editor) { return editorKey(event, editor); };
    // The pointer is cleared when that editor is destroyed, unless a newer editor has replaced it
    // meanwhile.
    hooks.opened = [this](QLineEdit* editor) {
        m_editor = editor;
        connect(editor, &QObject::destroyed, this, [this, editor] {
            if (m_editor == editor)
                m_editor = nullptr;
        });
    };
    hooks.typeText = [this](const QString& text) { typeText(text); };
    hooks.composition = [this](const QModelIndex& index) { return compositionAt(index); };
    setItemDelegate(new SheetDelegate(std::move(hooks), this));
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setSelectionBehavior(SelectItems);
    setSelectionMode(ContiguousSelection);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);

    connect(m_model, &SheetModel::contentsChanged, this, [this] {
        // A handler that writes cells while totalling must not set off another round.
        if (m_inRecalc)
            return;
        m_inRecalc = true;
        emit recalculated();
        m_inRecalc = false;
    });
    connect(this, &QAbstractItemView::clicked, this,
        [this](const QModelIndex& index) { emit cellClicked(index.row() + 1, index.column() + 1); });
    // A model reset clears the current index, so the top-left cell is made current again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { setActiveCell(1, 1); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            emit activeCellChanged(current.row() + 1, current.column() + 1);
    });
}

SheetGrid::~SheetGrid() = default;

// ---- Sheet ----

void SheetGrid::setHeadings(const QStringList& headings)
{
    m_model->setHeadings(headings);
    setActiveCell(1, 1);
}

QString SheetGrid::heading(int column) const { return m_model->heading(column - 1); }

int SheetGrid::columnOf(const QString& text) const
{
    // The first column whose heading matches exactly, or 0 when none does; 0 is never a valid
    // column here.
    for (int c = 1; c <= columnCount(); ++c)
        if (heading(c) == text)
            return c;
    return 0;
}

int SheetGrid::rowCount() const { return m_model->rowCount(); }

void SheetGrid::setRowCount(int rows)
{
    const int row = activeRow();
    const int column = activeColumn();
    m_model->setSheetSize(rows, columnCount());
    // The active row is clamped to the new size, e.g. row 20 with rows set to 10 becomes row 10;
    // with no such cell setActiveCell does nothing.
    setActiveCell(std::min(row, rows), column);
}

int SheetGrid::columnCount() const { return m_model->columnCount(); }

int SheetGrid::lastUsedRow() const { return m_model->usedRows(); }

int SheetGrid::activeRow() const
{
    // While editEnding runs, m_ending names the cell being committed, so handlers asking for the
    // active cell get that cell; with no current cell, 1 is reported.
    const QModelIndex current = m_ending.isValid() ? QModelIndex(m_ending) : currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

int SheetGrid::activeColumn() const
{
    const QModelIndex current = m_ending.isValid() ? QModelIndex(m_ending) : currentIndex();
    return current.isValid() ? current.column() + 1 : 1;
}

void SheetGrid::setActiveCell(int row, int column)
{
    const QModelIndex target = m_model->index(row - 1, column - 1);
    if (!target.isValid())
        return;
    // Called from an editEnding handler, this drops the committing cell, so activeRow and
    // activeColumn then report the new cell.
    m_ending = QPersistentModelIndex();
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
}

void SheetGrid::selectRange(int row1, int column1, int row2, int column2)
{
    const QModelIndex topLeft = m_model->index(row1 - 1, column1 - 1);
    const QModelIndex bottomRight = m_model->index(row2 - 1, column2 - 1);
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // The current cell moves to the top-left corner without touching the selection, then the whole
    // rectangle replaces the selection.
    selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

void SheetGrid::setRepaint(bool on)
{
    m_repaint = on;
    // Only the viewport's updates are switched; turning them back on repaints it once.
    viewport()->setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

void SheetGrid::scrollToTopLeft()
{
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void SheetGrid::setRowHeightsTwips(int row1, int row2, int twips)
{
    // The range is clamped to the sheet, e.g. rows 0 to 99999 become 1 to rowCount() and take the
    // whole-sheet path.
    row1 = std::max(1, row1);
    row2 = std::min(row2, rowCount());
    if (row1 == 1 && row2 == rowCount()) {
        // One call for the whole sheet: every row takes the default height.
        verticalHeader()->setDefaultSectionSize(px(twips));
        // Rows sized earlier keep their own size when the default changes, so each one that
        // differs is resized.
        for (int r = 0; r < rowCount(); ++r)
            if (verticalHeader()->sectionSize(r) != px(twips))
                verticalHeader()->resizeSection(r, px(twips));
        return;
    }
    for (int r = row1; r <= row2; ++r)
        setRowHeight(r - 1, px(twips));
}

int SheetGrid::rowHeightTwips(int row) const { return rowHeight(row - 1) * twipsPerPixel; }

void SheetGrid::setColumnWidthTwips(int column, int twips)
{
    // A width of zero or less hides the column instead; columnWidthTwips then reports 0, and a
    // later positive width shows it again.
    setColumnHidden(column - 1, twips <= 0);
    if (twips > 0)
        setColumnWidth(column - 1, px(twips));
}

int SheetGrid::columnWidthTwips(int column) const
{
    return isColumnHidden(column - 1) ? 0 : columnWidth(column - 1) * twipsPerPixel;
}

void SheetGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_model->setColumnAlignment(column - 1, alignment);
}

void SheetGrid::setColumnFormat(int column, const QString& mask) { m_model->setColumnFormat(column - 1, mask); }

QString SheetGrid::displayText(int row, int column) const
{
    // While a word is composed in this cell with no editor open, the start text plus preedit is
    // shown instead of the stored value.
    if (const auto composing = compositionAt(m_model->index(row - 1, column - 1)))
        return composing->start + composing->preedit;
    return m_model->data(m_model->index(row - 1, column - 1), Qt::DisplayRole).toString();
}

void SheetGrid::clearRange(int row1, int column1, int row2, int column2)
{
    m_model->clear(row1 - 1, column1 - 1, row2 - 1, column2 - 1);
}

void SheetGrid::deleteRows(int row1, int row2)
{
    // An inverted range removes nothing; rows 3 to 5 remove three rows from index 2.
    if (row2 >= row1)
        m_model->removeSheetRows(row1 - 1, row2 - row1 + 1);
}

SheetGrid::Block SheetGrid::block(int row1, int column1, int row2, int column2) const
{
    return m_model->block(row1 - 1, column1 - 1, row2 - 1, column2 - 1);
}

void SheetGrid::setBlock(int row, int column, const Block& values) { m_model->setBlock(row - 1, column - 1, values); }

// ---- Cells ----

QString SheetGrid::text() const { return cellText(activeRow(), activeColumn()); }

void SheetGrid::setText(const QString& text) { setCellText(activeRow(), activeColumn(), text); }

QVariant SheetGrid::value(int row, int column) const { return m_model->cell(row - 1, column - 1); }

void SheetGrid::setValue(int row, int column, const QVariant& value) { m_model->setCell(row - 1, column - 1, value); }

QString SheetGrid::cellText(int row, int column) const { return textOf(value(row, column)); }

void SheetGrid::setCellText(int row, int column, const QString& text) { setValue(row, column, text); }

double SheetGrid::cellNumber(int row, int column) const
{
    const QVariant v = value(row, column);
    // A double is returned as stored; anything else is parsed from its trimmed text, e.g. " 12.5 "
    // gives 12.5 and "abc" gives 0.
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    bool ok = false;
    const double number = v.toString().trimmed().toDouble(&ok);
    return ok ? number : 0.0;
}

void SheetGrid::setCellNumber(int row, int column, double number) { setValue(row, column, number); }

// ---- Editing and keys ----

bool SheetGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A trigger counts only if editTriggers enables it or it is AllEditTriggers; otherwise, or
    // with an invalid index or an open editor, the base view handles it.
    const bool opening = trigger == AllEditTriggers || (editTriggers() & trigger);
    if (!index.isValid() || !opening || m_editor)
        return QTableView::edit(index, trigger, event);

    QString typed;
    // Only the AnyKeyPressed trigger takes the key's text.
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress)
        typed = static_cast<QKeyEvent*>(event)->text();
    // A typed key starts an empty edit; a double click or F2 edits the cell's text.
    QString startText = typed.isEmpty() ? cellText(index.row() + 1, index.column() + 1) : QString();
    bool cancel = false;
    // Handlers may change the start text or cancel; a cancel leaves the cell closed and returns
    // false.
    emit editStarting(startText, cancel);
    if (cancel)
        return false;
    m_startText = startText;
    // AllEditTriggers opens the editor whatever started this; m_editor is set by the opened hook
    // during the call, so its absence means no editor appeared.
    if (!QTableView::edit(index, AllEditTriggers, nullptr) || !m_editor)
        return false;
    // The view selects the whole text on opening; the edit goes on from its end instead.
    m_editor->deselect();
    m_editor->end(false);
    if (!typed.isEmpty())
        m_editor->insert(typed);
    return true;
}

bool SheetGrid::routeKey(QKeyEvent* event, QString& replaced)
{
    bool discard = false;
    // A handler can discard the key; false tells the caller to swallow it.
    emit keyDown(event->key(), event->modifiers(), discard);
    if (discard)
        return false;
    if (event->key() == Qt::Key_F9) {
        emit pickerRequested(activeColumn());
        // Taken: passed on from a closed editor, the key would reach the grid a second time
        // and open a picker in the cell the pick moved on to.
        return false;
    }
    const QString text = event->text();
    // Keys without text, Tab, Backtab and Ctrl or Alt combinations skip keyPressed and pass on
    // unchanged.
    if (text.isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return true;
    const int original = text.at(0).unicode();
    int code = original;
    // Handlers get the first character's code and may change it, or set 0 to drop the key; a
    // changed code becomes the replacement, e.g. 'a' changed to 'A' yields "A".
    emit keyPressed(code);
    if (code == 0)
        return false;
    if (code != original)
        replaced = QString(QChar(code));
    return true;
}

void SheetGrid::keyPressEvent(QKeyEvent* event)
{
    // While editing, keys arrive here only when the editor passed them on: hooked already.
    if (m_editor) {
        QTableView::keyPressEvent(event);
        return;
    }
    QString replaced;
    if (!routeKey(event, replaced)) {
        event->accept();
        return;
    }
    if (m_enterMovesOn && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // With m_enterMovesOn, Enter only moves the current cell on; the base view never sees it.
        moveOn(currentIndex(), false);
        event->accept();
        return;
    }
    if (replaced.isEmpty()) {
        QTableView::keyPressEvent(event);
        return;
    }
    // A replaced character goes on as a new event with the same key and modifiers but the new
    // text, so an editor it opens starts with the replacement.
    QKeyEvent substitute(QEvent::KeyPress, event->key(), event->modifiers(), replaced);
    QTableView::keyPressEvent(&substitute);
    event->setAccepted(substitute.isAccepted());
}

void SheetGrid::typeText(const QString& text)
{
    // Opening the edit moves the focus to its editor; Qt then commits the word being composed
    // once more, into the grid. That is this same text: it is typed once.
    const QScopedValueRollback<bool> typing(m_typingText, true);
    for (const char32_t c : text.toUcs4()) {
        // Control characters and DEL are dropped, e.g. a committed newline types nothing.
        if (c < 0x20 || c == 0x7f)
            continue;
        const QString character = QString::fromUcs4(&c, 1);
        // The key code a keyboard gives a character: its upper case.
        QKeyEvent key(QEvent::KeyPress, int(QChar::toUpper(c)), Qt::NoModifier, character);
        if (m_editor) {
            // With an editor open the character goes through the editor's key rules, and is
            // inserted directly if they do not consume it.
            if (!editorKey(&key, m_editor))
                m_editor->insert(character);
            continue;
        }
        // Without an editor the grid's key path handles it, and may open an editor for the
        // characters that follow.
        keyPressEvent(&key);
        // One input: refused where it would open the edit, it is refused whole, its warning
        // shown once.
        if (!m_editor)
            return;
    }
}

void SheetGrid::inputMethodEvent(QInputMethodEvent* event)
{
    event->accept();
    // Ignored while typeText runs, for the repeated commit that typeText describes.
    if (m_typingText)
        return;
    if (m_editor) {
        // The focus has not reached the open editor yet: the text is the editor's.
        QCoreApplication::sendEvent(m_editor, event);
        return;
    }
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        endComposition();
        typeText(commit);
        // When the commit opened an editor, the remaining preedit continues there.
        if (m_editor && !event->preeditString().isEmpty()) {
            QInputMethodEvent rest(event->preeditString(), event->attributes());
            QCoreApplication::sendEvent(m_editor, &rest);
            return;
        }
    }
    // An empty preedit ends the composition; otherwise it is drawn in the cell while no editor is
    // open.
    if (event->preeditString().isEmpty())
        endComposition();
    else if (!m_editor)
        showComposition(*event);
}

void SheetGrid::showComposition(const QInputMethodEvent& event)
{
    const QModelIndex cell = currentIndex();
    if (!cell.isValid())
        return;
    // A composition moving to another cell ends the old one and asks editStarting afresh for its
    // start text; a cancel shows nothing.
    if (m_composedCell != cell) {
        endComposition();
        // The composition shows after the text a typed key would start the edit with.
        QString start;
        bool cancel = false;
        emit editStarting(start, cancel);
        if (cancel)
            return;
        m_composedCell = cell;
        m_composition.start = start;
    }
    m_composition.preedit = event.preeditString();
    // The caret defaults to the end of the preedit; a Cursor attribute moves it, clamped, e.g.
    // start 5 in a 3-character preedit gives 3.
    m_composition.caret = int(m_composition.preedit.size());
    for (const QInputMethodEvent::Attribute& a : event.attributes())
        if (a.type == QInputMethodEvent::Cursor)
            m_composition.caret = std::clamp(a.start, 0, int(m_composition.preedit.size()));
    viewport()->update(visualRect(cell));
    // Makes the input method ask again for the caret rectangle through inputMethodQuery.
    updateMicroFocus();
}

void SheetGrid::endComposition()
{
    if (!m_composedCell.isValid())
        return;
    const QModelIndex cell = m_composedCell;
    // The cell is read before clearing so its area can still be repainted.
    m_composedCell = QPersistentModelIndex();
    m_composition = {};
    viewport()->update(visualRect(cell));
    updateMicroFocus();
}

std::optional<SheetDelegate::Composition> SheetGrid::compositionAt(const QModelIndex& index) const
{
    // Other cells, and any cell while an editor is open, report none, as the editor then shows the
    // word itself.
    if (!m_composedCell.isValid() || index != m_composedCell || m_editor)
        return std::nullopt;
    return m_composition;
}

QVariant SheetGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The input method's cursor rectangle is the caret the delegate draws, from the same style
    // option the view would paint with.
    if (query == Qt::ImCursorRectangle && m_composedCell.isValid() && !m_editor) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(m_composedCell);
        option.widget = this;
        const auto* delegate = static_cast<const SheetDelegate*>(itemDelegate());
        return delegate->compositionCaret(option, m_composedCell, m_composition);
    }
    return QTableView::inputMethodQuery(query);
}

void SheetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moving to another cell abandons a composition shown in the old one.
    if (m_composedCell.isValid() && m_composedCell != current)
        endComposition();
}

bool SheetGrid::editorKey(QKeyEvent* event, QLineEdit* editor)
{
    QString replaced;
    // A key the handlers discard counts as consumed, so the editor never sees it.
    if (!routeKey(event, replaced))
        return true;
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || (enter && m_enterMovesOn)) {
        // Leaving the cell ends the edit; the next cell is only made active, not opened with
        // its old text (typing there would append to it).
        const QPersistentModelIndex edited = currentIndex();
        endEdit();
        moveOn(edited, key == Qt::Key_Backtab);
        return true;
    }
    // With no replacement, or a control-character one, the editor handles the original key; a
    // printable replacement is inserted instead.
    if (replaced.isEmpty() || replaced.at(0).unicode() < 32)
        return false;
    editor->insert(replaced);
    return true;
}

void SheetGrid::commitEdit(const QString& text, const QModelIndex& index)
{
    QString editText = text;
    bool cancel = false;
    // m_ending makes activeRow and activeColumn report the committed cell to editEnding handlers,
    // and is cleared before the model is written.
    m_ending = index;
    emit editEnding(editText, cancel);
    m_ending = QPersistentModelIndex();
    if (!cancel)
        m_model->setCell(index.row(), index.column(), editText);
}

void SheetGrid::endEdit()
{
    if (!m_editor)
        return;
    // A local copy, since commitData can lead to closeEditor, which clears m_editor.
    QWidget* editor = m_editor;
    commitData(editor);
    // A handler that took the focus has closed the editor already.
    if (m_editor == editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void SheetGrid::moveToNextCell() { moveOn(currentIndex(), false); }

void SheetGrid::moveOn(const QModelIndex& from, bool backwards)
{
    if (!from.isValid())
        return;
    // The current index returns to from without touching the selection, so moveCursor steps from
    // the edited cell.
    if (currentIndex() != from)
        selectionModel()->setCurrentIndex(from, QItemSelectionModel::NoUpdate);
    // An invalid next cell leaves the current cell where it is.
    const QModelIndex next = moveCursor(backwards ? MovePrevious : MoveNext, Qt::NoModifier);
    if (!next.isValid())
        return;
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
    scrollTo(next);
}

void SheetGrid::commitData(QWidget* editor)
{
    // Whatever ends the edit (a click on another cell or outside the sheet, a command), a word
    // still being composed in the cell goes into that cell first, through its rules.
    finishComposition(editor);
    QTableView::commitData(editor);
}

void SheetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Cleared before the base class runs, so code reacting to the closing editor no longer sees it
    // as open.
    if (editor == m_editor)
        m_editor = nullptr;
    QTableView::closeEditor(editor, hint);
}

void SheetGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    emit focusEntered();
}

void SheetGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // Losing focus ends any composition drawn in a cell.
    endComposition();
}

// ---- In-cell lists ----

int SheetGrid::createDropDown()
{
    // Each call takes the next id from the counter, so ids are not reused within a grid.
    const int id = m_nextDropDownId++;
    auto* list = new SheetDropDown(id, viewport(), [this](const CellEdges& edges) {
        int left = -1;
        int right = -1;
        // The list spans the visible columns between its left and right edges, e.g. left 1 and
        // right 3 cover 0-based columns 1 and 2, and is one row high, the top row.
        for (int c = edges.left; c < edges.right && c < columnCount(); ++c) {
            if (isColumnHidden(c))
                continue;
            if (left < 0)
                left = columnViewportPosition(c);
            right = columnViewportPosition(c) + columnWidth(c);
        }
        // With no visible column, or a top row outside the sheet, an empty rectangle is returned.
        if (left < 0 || edges.top < 0 || edges.top >= rowCount())
            return QRect();
        return QRect(left, rowViewportPosition(edges.top), right - left, rowHeight(edges.top));
    });
    // Name and id are read when an item is chosen, so a name set after creation is reported.
    connect(list, &QComboBox::activated, this, [this, list] { emit dropDownChosen(list->objectName(), list->id()); });
    m_dropDowns.emplace(id, list);
    return id;
}

SheetDropDown* SheetGrid::dropDown(int id) const
{
    const auto it = m_dropDowns.find(id);
    return it == m_dropDowns.end() ? nullptr : it->second;
}

std::optional<int> SheetGrid::dropDownId(const QString& name) const
{
    for (const auto& [id, list] : m_dropDowns)
        if (list->objectName() == name)
            return id;
    return std::nullopt;
}

void SheetGrid::placeDropDowns()
{
    for (const auto& [id, list] : m_dropDowns)
        if (list->isShown())
            list->relayout();
}

void SheetGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling moves the cells under the lists, so shown lists are placed again after each scroll
    // and each geometry update.
    placeDropDowns();
}

void SheetGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeDropDowns();
}

} // namespace platform
