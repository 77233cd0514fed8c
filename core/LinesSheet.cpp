/*
 * Builds the lines sheet's grid and buttons from a LinesSpec, then drives them from the grid's
 * signals: key filtering and the blank-row gate, edit endings with the byte limit and rounding,
 * the Delete rules, button enabling and the in-cell phrase list. The line count is a reference to
 * the owner's counter, and trackLastRow, showRows, clear and deleteLine all work on it. Quiet
 * suppresses the totals hook and the selection handling while the sheet is refilled. The owner's
 * hooks are called at fixed points of each edit and each move of the active cell.
 */
#include "core/LinesSheet.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/grids/SheetGrid.h"
#include "platform/grids/WidestValues.h"
#include "platform/text/Big5.h"
#include "platform/text/NumberFormat.h"

#include <QPushButton>
#include <algorithm>
#include <limits>

using platform::SheetGrid;

namespace core {

namespace {
    // The widest text an entry may leave in a column: its byte limit in digits for a number or
    // a code (a number shown through a mask with its decimal places), else in Chinese
    // characters, two bytes each; empty when the column sets no limit.
    QString widestEntry(const LineColumn& c)
    {
        // With no limit the result is empty, so the grid gets no widest sample for this column.
        if (c.byteLimit <= 0)
            return {};
        // An entry rounded to places ends as a figure whatever keys it takes.
        const bool number = c.keys == CellKeys::Digits || c.keys == CellKeys::Decimal
            || c.keys == CellKeys::SignedDecimal || c.decimals >= 0;
        // Example: free text with a byteLimit of 5 gives two wide characters and one '8', which is
        // 4 + 1 bytes.
        if (!number && c.keys != CellKeys::UpperCase)
            return QString(c.byteLimit / 2, QChar(0x570B)) + QString(c.byteLimit % 2, QLatin1Char('8'));
        const qsizetype point = c.format.indexOf(QLatin1Char('.'));
        // places counts the characters after the mask's point: "0.00" gives 2.
        const int places = point < 0 ? 0 : int(c.format.size() - point - 1);
        // With no places, or with a limit too small to hold a point and the places, the whole
        // limit is digits.
        if (!number || places == 0 || c.byteLimit <= places + 1)
            return QString(c.byteLimit, QLatin1Char('8'));
        // Example: byteLimit 8 with the format "0.00" gives 5 digits, a point and 2 digits, 8
        // characters in all.
        return QString(c.byteLimit - places - 1, QLatin1Char('8')) + QLatin1Char('.') + QString(places, QLatin1Char('8'));
    }
} // namespace

QString roundedEntry(const QString& text, int decimals, bool blankStaysBlank)
{
    if (blankStaysBlank && text.trimmed().isEmpty())
        return {};
    const std::optional<double> number = platform::parseNumber(text);
    // Text that parseNumber cannot read falls back to val before rounding.
    return platform::plainNumber(platform::roundHalfAway(number ? *number : platform::val(text), decimals));
}

LinesSheet::LinesSheet(QWidget* panel, LinesSpec spec, qint16& lineCount)
    : m_spec(std::move(spec))
    , m_count(lineCount)
{
    // connectGrid connects to the grid and buttons that build creates, so it has to come after
    // build.
    build(panel);
    connectGrid();
    modFml::F1SetRowHeights(qint16(m_spec.rowHeightTwips), *m_grid);
    modFml::F1ClearSheet(*m_grid);
}

LinesSheet::~LinesSheet() = default;

void LinesSheet::build(QWidget* panel)
{
    m_grid = new SheetGrid(panel);
    QStringList headings;
    for (const LineColumn& c : m_spec.columns)
        headings << c.heading;
    m_grid->setHeadings(headings);
    m_grid->setEnterMovesOn(m_spec.enterMovesOn);
    // 0 keeps the grid's own row count.
    if (m_spec.fixedRows > 0)
        m_grid->setRowCount(m_spec.fixedRows);
    // Grid columns count from 1, so spec entry i - 1 describes grid column i.
    for (int i = 1; i <= int(m_spec.columns.size()); ++i) {
        const LineColumn& c = m_spec.columns[size_t(i - 1)];
        m_grid->setColumnWidthTwips(i, c.widthTwips);
        m_grid->setColumnAlignment(i, c.alignment);
        m_grid->setColumnFormat(i, c.format);
    }
    QStringList widest;
    for (const LineColumn& c : m_spec.columns)
        widest << widestEntry(c);
    platform::declareWidestValues(m_grid, widest);
    m_grid->setGeometry(platform::rectTwips(
        m_spec.gridTwips.x(), m_spec.gridTwips.y(), m_spec.gridTwips.width(), m_spec.gridTwips.height()));

    // A button with an empty name is not created. Its pointer stays null, and connectGrid connects
    // nothing to it.
    auto button = [panel](const SheetButton& b) -> QPushButton* {
        if (b.name.isEmpty())
            return nullptr;
        auto* w = new QPushButton(b.caption, panel);
        w->setObjectName(b.name);
        w->setGeometry(platform::rectTwips(b.twips.x(), b.twips.y(), b.twips.width(), b.twips.height()));
        // No focus, so clicking the button does not take focus away from the grid.
        w->setFocusPolicy(Qt::NoFocus);
        return w;
    };
    m_delete = button(m_spec.deleteButton);
    m_helper = button(m_spec.helperButton);
}

void LinesSheet::connectGrid()
{
    connect(m_grid, &SheetGrid::editStarting, this, [this](QString& text, bool&) {
        const LineColumn* c = columnSpec(m_grid->activeColumn());
        // In an editExtends column, an edit that would start empty starts from the cell's current
        // text instead.
        if (c && c->editExtends && text.isEmpty())
            text = m_grid->text();
    });
    connect(m_grid, &SheetGrid::editEnding, this, [this](QString& text, bool& cancel) { editEnding(text, cancel); });
    connect(m_grid, &SheetGrid::keyPressed, this, [this](int& code) { keyPressed(code); });
    connect(m_grid, &SheetGrid::keyDown, this,
        [this](int key, Qt::KeyboardModifiers, bool& discard) { keyDown(key, discard); });
    connect(m_grid, &SheetGrid::pickerRequested, this, [this](int) { runF9(); });
    connect(m_grid, &SheetGrid::cellClicked, this, [this](int row, int column) {
        if (hooks.clicked)
            hooks.clicked(row, column);
    });
    connect(m_grid, &SheetGrid::recalculated, this, [this] {
        // While Quiet is in force, recalculation calls no totals hook, so a refill does not total
        // once per cell.
        if (!m_quiet && hooks.totals)
            hooks.totals();
    });
    connect(m_grid, &SheetGrid::activeCellChanged, this, [this] {
        if (!m_quiet)
            selectionChanged();
    });
    connect(m_grid, &SheetGrid::dropDownChosen, this, [this](const QString&, int id) {
        platform::SheetDropDown* list = m_grid->dropDown(id);
        // The phrase is written only when the list has a current item. The row is tracked either
        // way, as after an edit.
        if (list && list->currentIndex() >= 0)
            m_grid->setText(list->currentText());
        trackLastRow();
    });
    if (m_delete)
        connect(m_delete, &QPushButton::clicked, this, [this] { deleteLine(); });
    if (m_helper)
        connect(m_helper, &QPushButton::clicked, this, [this] { helperClicked(); });
}

int LinesSheet::column(const QString& heading) const { return m_grid->columnOf(heading); }

const LineColumn* LinesSheet::columnSpec(int column) const
{
    // A column outside 1 to the column count gives null. Callers then use default rules: any key,
    // Delete clears, and the helper is never enabled.
    return column >= 1 && column <= int(m_spec.columns.size()) ? &m_spec.columns[size_t(column - 1)] : nullptr;
}

QString LinesSheet::cell(int row, const QString& heading) const
{
    const int c = column(heading);
    return c > 0 ? m_grid->cellText(row, c) : QString();
}

// ---------------------------------------------------------------- keys and edits

bool LinesSheet::gateOpen() const { return modFml::F1PrevRowHasData(*m_grid); }

void LinesSheet::keyPressed(int& code)
{
    // Below a blank row every typed key is refused, Enter and Backspace included: no line
    // starts there and Enter does not move on. Tab and a click still leave the cell.
    if (!gateOpen()) {
        code = 0;
        platform::showExclamation(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"));
        return;
    }
    // This code returns before the row and column rules, so those rules never filter it.
    if (code == 13)
        return;
    // With typedOnlyWithinLines set, a row past the line count takes no typed key; zeroing the
    // code refuses it.
    if (m_spec.typedOnlyWithinLines && m_grid->activeRow() > m_count) {
        code = 0;
        return;
    }
    const LineColumn* c = columnSpec(m_grid->activeColumn());
    switch (c ? c->keys : CellKeys::Any) {
    case CellKeys::Any:
        break;
    case CellKeys::UpperCase:
        code = mod一般::UpperCaseKey(code);
        break;
    case CellKeys::Digits:
        code = mod一般::KeyFilter(code, 1);
        break;
    case CellKeys::Decimal:
        code = mod一般::KeyFilter(code, 3);
        break;
    case CellKeys::SignedDecimal:
        code = mod一般::KeyFilter(code, 7);
        break;
    case CellKeys::EnterOnly:
        if (code != 9)
            code = 0;
        break;
    }
}

void LinesSheet::keyDown(int key, bool& discard)
{
    // Below a blank row, and inside the cell's editor, keys act as usual.
    if (m_grid->isEditing())
        return;
    if (!gateOpen()) {
        // Enter and Backspace type a character too: they go on to be refused with the message.
        const bool character = key < Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter
            || key == Qt::Key_Backspace;
        // Non-character keys are dropped here only under gateSwallowsKeys, and even then Tab and
        // Backtab still leave the cell.
        if (m_spec.gateSwallowsKeys && !character && key != Qt::Key_Tab && key != Qt::Key_Backtab)
            discard = true;
        return;
    }
    if (key == Qt::Key_F2) {
        discard = true; // no in-cell edit by F2
        return;
    }
    if (key != Qt::Key_Delete)
        return;
    // Delete never reaches the grid's own handling. Each rule below does its own clearing, while
    // Discarded, and a keyed line under DiscardedOnKeyedLine, do nothing.
    discard = true;
    const LineColumn* c = columnSpec(m_grid->activeColumn());
    const DeleteKey rule = c ? c->deleteKey : DeleteKey::Clears;
    const bool keyed
        = rule == DeleteKey::DiscardedOnKeyedLine && !cell(m_grid->activeRow(), m_spec.keyHeading).trimmed().isEmpty();
    if (rule == DeleteKey::ClearsRow) {
        for (int column = 1; column <= m_grid->columnCount(); ++column)
            m_grid->setCellText(m_grid->activeRow(), column, QString());
        // Clearing a whole row calls the totals hook at once, then returns before the single-cell
        // rules.
        if (hooks.totals)
            hooks.totals();
        return;
    }
    if (rule == DeleteKey::Clears || (rule == DeleteKey::DiscardedOnKeyedLine && !keyed)) {
        m_grid->setText(QString());
        // deleteAlsoClears names a second column of the same row. A heading the sheet does not
        // have gives column 0, and nothing more is cleared.
        if (c && !c->deleteAlsoClears.isEmpty())
            if (const int other = column(c->deleteAlsoClears); other > 0)
                m_grid->setCellText(m_grid->activeRow(), other, QString());
    }
}

void LinesSheet::editEnding(QString& text, bool& cancel)
{
    const int row = m_grid->activeRow();
    const int col = m_grid->activeColumn();
    const LineColumn* c = columnSpec(col);
    bool cut = false;
    // The length is counted in Big5 bytes, where a Chinese character takes two.
    if (c && c->byteLimit > 0 && platform::big5Length(text) > c->byteLimit) {
        // Cut between whole characters, not rounded.
        text = mod一般::LeftBytes(text, c->byteLimit);
        cut = true;
        platform::showExclamation(
            c->tooLongMessage.isEmpty() ? QStringLiteral("最多只可輸入%1個字元!").arg(c->byteLimit) : c->tooLongMessage,
            QStringLiteral("訊息"));
    } else if (c && c->decimals >= 0) {
        text = roundedEntry(text, c->decimals, c->blankStaysBlank);
    }
    // The hook gets references to text and cancel, so it can change what the cell receives or
    // cancel the edit.
    EditEnd end { row, col, text, cancel, cut, false };
    if (hooks.editEnded)
        hooks.editEnded(end);
    // Cancel or skipCommonEnd stops the edit here: there is no refocus, no line tracking and no
    // afterEdit.
    if (cancel || end.skipCommonEnd)
        return;
    m_grid->setFocus();
    // An empty edit below the lines (a cell opened and left blank) makes no line of its own,
    // unless the sheet counts every edit.
    if (!m_spec.everyEditCounts && row > m_count && text.trimmed().isEmpty() && rowBlankBeside(row, col))
        updateDeleteButton();
    else
        trackLastRow();
    if (hooks.afterEdit)
        hooks.afterEdit();
}

bool LinesSheet::rowBlankBeside(int row, int column) const
{
    for (int c = 1; c <= m_grid->columnCount(); ++c)
        if (c != column && !m_grid->cellText(row, c).trimmed().isEmpty())
            return false;
    return true;
}

void LinesSheet::endEdit() { m_grid->endEdit(); }

void LinesSheet::focusFirstCell()
{
    m_grid->setFocus();
    m_grid->setActiveCell(1, 1);
}

// ---------------------------------------------------------------- lines and buttons

void LinesSheet::trackLastRow()
{
    modFml::F1TrackLastRow(m_count, *m_grid);
    // The delete button is refreshed after the tracking call, from the line count as it then
    // stands.
    updateDeleteButton();
}

void LinesSheet::updateDeleteButton() { modFml::F1EnableIfInRows(m_count, *m_grid, m_delete); }

void followActiveCell(const SheetGrid& grid, qint16 lineCount, HelperWhen helper, BelowBlankRow below,
    QWidget* deleteButton, QWidget* helperButton)
{
    auto setHelper = [helperButton](bool on) {
        if (!helperButton)
            return;
        helperButton->setEnabled(on);
        // A disabled helper is painted grey. Enabling it clears the style sheet back to the
        // default look.
        helperButton->setStyleSheet(on ? QString() : QStringLiteral("background-color: #C0C0C0"));
    };
    // When no line may be typed on the active row, the sheet's BelowBlankRow rule decides and the
    // column's helper rule is not consulted.
    if (below != BelowBlankRow::Follows && !modFml::F1PrevRowHasData(grid)) {
        if (below == BelowBlankRow::KeepsBoth)
            return;
        setHelper(false);
        // KeepsDelete also reaches this line: the helper is disabled, but the delete button is
        // left as it was.
        if (below == BelowBlankRow::DisablesBoth && deleteButton)
            deleteButton->setEnabled(false);
        return;
    }
    switch (helper) {
    case HelperWhen::Never:
        setHelper(false);
        break;
    case HelperWhen::Always:
        setHelper(true);
        break;
    case HelperWhen::RowAboveFilled:
        setHelper(modFml::F1PrevRowHasData(grid));
        break;
    case HelperWhen::CellEmpty:
        setHelper(grid.text().trimmed().isEmpty());
        break;
    }
    // The delete button is set from the line count whichever helper case ran.
    modFml::F1EnableIfInRows(lineCount, grid, deleteButton);
}

void LinesSheet::updateButtons()
{
    const LineColumn* c = columnSpec(m_grid->activeColumn());
    followActiveCell(*m_grid, m_count, c ? c->helper : HelperWhen::Never, m_spec.belowBlankRow, m_delete, m_helper);
}

void LinesSheet::selectionChanged()
{
    if (hooks.selectionChanged)
        hooks.selectionChanged();
    // The previous cell's phrase list is hidden before any new one is built.
    if (m_listId != 0)
        if (platform::SheetDropDown* list = m_grid->dropDown(m_listId))
            list->setShown(false);
    updateButtons();
    // Below a blank row no phrase list is offered, although the buttons have already been updated.
    if (!gateOpen())
        return;
    const LineColumn* c = columnSpec(m_grid->activeColumn());
    if (c && !c->phraseList.isEmpty()) {
        // The returned id is kept, so the next move of the active cell can hide this list.
        m_listId = modFml::F1BuildDropDown(c->phraseList, *m_grid, m_listId, m_phraseRows);
        modFml::F1PlaceDropDown(m_listId, *m_grid);
    }
}

void LinesSheet::deleteLine()
{
    // Does nothing when the spec turns deletion off or when the active row is past the lines.
    if (!m_spec.deleteButtonDeletes || m_grid->activeRow() > m_count)
        return;
    modFml::F1DeleteRow(*m_grid, 0);
    // The count never goes below 0.
    if (m_count > 0)
        --m_count;
    updateDeleteButton();
    m_grid->setFocus();
}

void LinesSheet::runF9()
{
    if (!gateOpen())
        return;
    const LineColumn* c = columnSpec(m_grid->activeColumn());
    if (c && c->f9)
        c->f9();
}

void LinesSheet::helperClicked()
{
    // Focus is put on the grid before the F9 rule acts on its active cell.
    m_grid->setFocus();
    runF9();
}

// ---------------------------------------------------------------- loading and saving

void LinesSheet::clear()
{
    // Quiet restores the earlier quiet state when this method ends, so a clear inside another
    // refill leaves the outer state in force.
    Quiet quiet(*this);
    modFml::F1ClearSheet(*m_grid);
    m_count = 0;
    if (m_listId != 0)
        if (platform::SheetDropDown* list = m_grid->dropDown(m_listId))
            list->setShown(false);
    // The sheet put the active cell on its first cell quietly: the buttons follow it all the same.
    updateButtons();
}

void LinesSheet::showRows(const std::vector<QStringList>& rows)
{
    Quiet quiet(*this);
    if (!rows.empty()) {
        SheetGrid::Block block;
        block.reserve(rows.size());
        for (const QStringList& r : rows)
            block.emplace_back(r.begin(), r.end());
        m_grid->setBlock(1, 1, block);
    }
    // The count is capped at qint16's maximum: 70000 rows are all written but counted as 32767.
    m_count = qint16(std::min<size_t>(rows.size(), std::numeric_limits<qint16>::max()));
    // No rows, no line: the active cell on row 1 must not count as one.
    if (!rows.empty())
        modFml::F1TrackLastRow(m_count, *m_grid);
    updateButtons();
}

int LinesSheet::lastStoredRow() const
{
    // A rule in the spec replaces the default entirely.
    if (m_spec.lastStoredRow)
        return m_spec.lastStoredRow(*this);
    int last = m_grid->lastUsedRow();
    auto blank = [this](int row) {
        for (int c = 1; c <= m_grid->columnCount(); ++c)
            if (!m_grid->cellText(row, c).trimmed().isEmpty())
                return false;
        return true;
    };
    // Rows at the end that hold only blanks are dropped, counting back from the grid's last used
    // row.
    while (last > 0 && blank(last))
        --last;
    // Example: 4 lines with text last on row 6 gives 6. 4 lines whose rows 3 and 4 are blank gives
    // 4, so counted lines are stored even when empty.
    return std::max(int(m_count), last);
}

std::vector<QStringList> LinesSheet::storedRows() const
{
    std::vector<QStringList> rows;
    const int last = lastStoredRow();
    // Taking the max with 0 keeps the reserve from going negative if a custom rule returns less
    // than 0.
    rows.reserve(size_t(std::max(0, last)));
    for (int r = 1; r <= last; ++r) {
        QStringList row;
        for (int c = 1; c <= m_grid->columnCount(); ++c)
            row << m_grid->cellText(r, c).trimmed();
        rows.push_back(row);
    }
    return rows;
}

} // namespace core
