/*
 * The editing window of one voucher kind, shaped entirely by its VoucherSpec: header boxes, a
 * lines sheet, a copy toolbar, a search panel and a print panel, on top of
 * core::DocumentWindowBase. A load goes through loadValues, which reads the voucher through
 * VoucherStore into m_shown, then fillFields, which shows it and records its approval as
 * LoadedApprovalState. A save goes through checkBeforeSave, which applies the store's own rules
 * first, then storeRecord, which gathers header and sheetLines for VoucherStore::save, then
 * afterStore and afterSave. Line edits end in lineEditEnded, which looks up the account, fills its
 * name and class, and moves on through a queued call. The copy dialog hands its number and date
 * back through lookups globals.
 */
#include "accounting/VoucherWindow.h"

#include "accounting/會計科目資料.h"
#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Toolbars.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetGrid.h"
#include "platform/text/Money.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QValidator>
#include <QStyle>
#include <QToolBar>

namespace accounting {

using core::CellKeys;
using core::DeleteKey;
using platform::Money;

namespace {
    // Turns the spec into the base window's policy: every message names the kind's number box.
    // With proposesCode false the base proposes no number; an Add left without one gets the next
    // serial in checkBeforeSave instead.
    core::RecordWindowPolicy recordPolicy(const VoucherSpec& s)
    {
        core::RecordWindowPolicy r;
        r.caption = s.caption;
        r.keyColumn = s.numberBox;
        r.firstFieldAfterLoad = s.dateBox;
        r.addFocusColumn = s.dateBox;
        r.unlockQuestion = QStringLiteral("確定修改%1?").arg(s.numberBox);
        r.cannotShowMessage = QStringLiteral("依%1顯示資料發生錯誤!").arg(s.numberBox);
        r.greatestCodeErrorTitle = QStringLiteral("取得所有%1錯誤").arg(s.numberBox);
        r.nextCodeErrorTitle = QStringLiteral("取得%1流水號錯誤").arg(s.numberBox);
        r.duplicateMessage = QStringLiteral("%1重複!").arg(s.numberBox);
        r.closeQuestion = s.closeQuestion;
        r.exitButtonAsks = s.exitAsks;
        r.proposesCode = false;
        return r;
    }
} // namespace

VoucherWindow::VoucherWindow(const VoucherSpec& spec, QWidget* parent)
    : core::DocumentWindowBase(recordPolicy(spec), voucherPolicy(spec), parent)
    , m_spec(spec)
{
    setObjectName(spec.unitName);
    button(QStringLiteral("add"))->setText(QStringLiteral("新增  "));
    button(QStringLiteral("edit"))->setText(QStringLiteral("修改  "));
    button(QStringLiteral("first"))->setText(QStringLiteral("  第一筆  "));

    core::DocumentLayout layout;
    // Wide enough for the lines sheet and the margin left of it.
    layout.panelWidthTwips = std::max(11835, spec.sheetTwips.x() + spec.sheetTwips.right() + 1);
    layout.panelHeightTwips = 7125; // the copy button whole below the sheet
    layout.header = spec.headerPlaces;
    layout.grid = spec.headerGrid;
    layout.lines = linesSpec();
    // approvalBox() finds this check box by the same "chk" + approvalField name, so the two must
    // stay built the same way.
    layout.lastHeaderBox = QStringLiteral("chk") + spec.approvalField;
    buildDocument(std::move(layout));

    // The reference box is never shown, typed into or saved from.
    if (!spec.referenceField.isEmpty()) {
        // fillFields writes the stored 單號 here by its "txt" name; the box only holds it while the
        // voucher is shown.
        auto* reference = new QLineEdit(recordPanel());
        reference->setObjectName(QStringLiteral("txt") + spec.referenceField);
        reference->setMaxLength(20);
        reference->hide();
    }
    // A kind with a stored total holds it in a box the clerk never sees.
    if (!spec.totalField.isEmpty())
        for (const VoucherTotalBox& t : spec.totals) {
            // The label's name is the box's name without its first three characters behind "lbl":
            // a box named "txt合計" gets the label "lbl合計".
            auto* label = new QLabel(t.caption, recordPanel());
            label->setObjectName(QStringLiteral("lbl") + t.name.mid(3));
            label->hide();
            auto* total = new QLineEdit(recordPanel());
            total->setObjectName(t.name);
            total->setMaxLength(VoucherNumberWidth);
            // NoFocus keeps Tab from ever landing in a box the clerk cannot see.
            total->setFocusPolicy(Qt::NoFocus);
            total->hide();
        }

    buildToolbar2();
    installKeyBoxHandlers();
    QLineEdit* date = dateBox();
    // The date box takes only the keys KeyFilter allows in mode 1; the event filter pads it to
    // seven characters on focus out (eventFilter).
    platform::applyCharFilter(date, [](int key) { return mod一般::KeyFilter(key, 1); });
    date->installEventFilter(this);
    for (const VoucherTotalBox& t : spec.totals)
        findChild<QLineEdit*>(t.name)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every ended edit in the lines passes through lineEditEnded, which can change the kept text,
    // cancel the edit or schedule a move.
    lines().hooks.editEnded = [this](core::LinesSheet::EditEnd& end) { lineEditEnded(end); };
    // Only codes, amounts and descriptions are typed; the other cells come with the account
    // or the stored line. Tab passing through them opens no edit there, which the move to the
    // amount would otherwise end under the amount's rules.
    connect(sheet(), &platform::SheetGrid::editStarting, this, [this](QString&, bool& cancel) {
        // Columns are numbered from 1 as in the spec; a column outside the spec's range leaves the
        // decision to the sheet.
        const int column = sheet()->activeColumn();
        if (column < 1 || column > int(m_spec.columns.size()))
            return;
        const LineRole role = m_spec.columns[size_t(column - 1)].role;
        cancel = role != LineRole::Code && role != LineRole::Amount && role != LineRole::Description;
    });
    if (!spec.totalField.isEmpty())
        if (auto* remove = findChild<QPushButton*>(QStringLiteral("scmd刪除")))
            // Runs after the sheet's own handler: deleting the last line leaves no old sum behind.
            connect(remove, &QPushButton::clicked, this, [this] {
                // LineCount is read after the sheet removed its line, so it is 0 only when the
                // deleted line was the last one.
                if (LineCount == 0)
                    for (const VoucherTotalBox& t : m_spec.totals)
                        findChild<QLineEdit*>(t.name)->clear();
            });

    buildSearchPanel();
    buildPrintPanel();

    // Load
    adjustSize();
    mod一般::CenterForm(this);
    // The copy button stays off until a voucher is shown (afterLoad) and is turned off again for
    // an add or when nothing is shown.
    mod一般::ClearFormFields(this);
    copyButton()->setEnabled(false);
}

// Clears the pickers' shared search text when the window goes.
VoucherWindow::~VoucherWindow() { lookups::PickSearchText.clear(); }

// A new store on each call: it holds only references to the application's database and this
// window's spec.
VoucherStore VoucherWindow::store() { return VoucherStore(platform::database(), m_spec); }

QLineEdit* VoucherWindow::dateBox() const { return box(m_spec.dateBox); }

// The first total box of that side, or nullptr when the kind has none there; every caller tests
// for that.
QLineEdit* VoucherWindow::totalBox(Side side) const
{
    for (const VoucherTotalBox& t : m_spec.totals)
        if (t.side == side)
            return findChild<QLineEdit*>(t.name);
    return nullptr;
}

QCheckBox* VoucherWindow::approvalBox() const
{
    return findChild<QCheckBox*>(QStringLiteral("chk") + m_spec.approvalField);
}

// Maps each line role to the cell's editing rules. Only Code, Amount and Description accept typing
// (see the editStarting handler); Name, ClassName and Reference take Enter alone and discard
// Delete, since their text comes with the account or the stored line. ClassCode keeps the defaults
// because it is only ever written by takeAccountClass.
core::LinesSpec VoucherWindow::linesSpec()
{
    core::LinesSpec s;
    for (const VoucherColumn& c : m_spec.columns) {
        core::LineColumn col { .heading = c.heading, .widthTwips = c.widthTwips };
        switch (c.role) {
        case LineRole::Code:
            col.keys = CellKeys::UpperCase;
            col.byteLimit = 10;
            col.deleteKey = DeleteKey::Discarded;
            // F9 in a code cell opens the account picker, or first ends an open edit
            // (PickAccountForCode).
            col.f9 = [this] { PickAccountForCode(); };
            col.helper = core::HelperWhen::RowAboveFilled;
            break;
        case LineRole::Name:
            col.keys = CellKeys::EnterOnly;
            col.deleteKey = DeleteKey::Discarded;
            // A kind without namePicker gives F9 in the name cell nothing to do.
            if (m_spec.namePicker) {
                col.f9 = [this] { PickAccountForName(); };
                col.helper = core::HelperWhen::RowAboveFilled;
            }
            break;
        case LineRole::ClassCode:
            break; // hidden: filled with the account only
        case LineRole::ClassName:
            col.keys = CellKeys::EnterOnly;
            col.deleteKey = DeleteKey::Discarded;
            break;
        case LineRole::Amount:
            col.alignment = Qt::AlignRight;
            col.keys = CellKeys::Digits;
            col.byteLimit = 10;
            // Amounts are whole numbers up to ten bytes of digits.
            col.decimals = 0;
            col.blankStaysBlank = true;
            break;
        case LineRole::Reference:
            col.keys = CellKeys::EnterOnly;
            col.deleteKey = DeleteKey::Discarded;
            break;
        case LineRole::Description:
            col.byteLimit = 50;
            col.editExtends = true;
            // F9 in the description picks a stock phrase (PickSummary).
            col.f9 = [this] { PickSummary(); };
            col.helper = core::HelperWhen::RowAboveFilled;
            break;
        }
        s.columns.push_back(col);
    }
    // Enter in the lines moves on to the next cell as Tab does.
    s.enterMovesOn = true;
    const QRect& g = m_spec.sheetTwips;
    s.gridTwips = g;
    s.deleteButton = { QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), m_spec.deleteButtonTwips };
    s.helperButton = { QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), m_spec.helperButtonTwips };
    s.gateSwallowsKeys = true;
    // Below a blank row a move leaves both buttons as they were.
    s.belowBlankRow = core::BelowBlankRow::KeepsBoth;
    // Rows 1 to the line count are the voucher's lines, empty ones included.
    s.lastStoredRow = [](const core::LinesSheet& sheet) { return int(sheet.lineCount()); };
    return s;
}

void VoucherWindow::buildToolbar2()
{
    // A second toolbar on the record panel, placed by copyBarTwips, holding only the copy action;
    // copyButton() finds both by these object names.
    auto* bar = new QToolBar(recordPanel());
    bar->setObjectName(QStringLiteral("Toolbar2"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QRect& r = m_spec.copyBarTwips;
    bar->setGeometry(platform::rectTwips(r.x(), r.y(), r.width(), r.height()));
    QAction* copy = bar->addAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("  複製  "));
    copy->setObjectName(QStringLiteral("複製"));
    copy->setToolTip(QStringLiteral("複製"));
    connect(copy, &QAction::triggered, this, [this, bar] {
        // The bar stays disabled while the copy dialog and the copy's save run, so a second click
        // cannot start another copy.
        bar->setEnabled(false);
        CopyVoucher();
        bar->setEnabled(true);
    });
    platform::fitToButtons(bar);
}

QAction* VoucherWindow::copyButton() const
{
    return findChild<QToolBar*>(QStringLiteral("Toolbar2"))->findChild<QAction*>(QStringLiteral("複製"));
}

void VoucherWindow::buildSearchPanel()
{
    // The search panel lists by the kind's criteria, each with a date range, and builds its
    // statement with voucherSearch.
    core::QueryPanelSpec q;
    q.widthsTwips = m_spec.searchWidths;
    // A voucher's list shows both sides of each line: wider than the grid, read by scrolling.
    q.scrollsSideways = m_spec.searchScrollsSideways;
    for (const VoucherCriterion& c : m_spec.criteria)
        q.criteria.push_back({ .option = c.option, .label = c.label, .column = {}, .maxLength = c.maxLength,
            .dateRange = true, .resetsOnEntry = c.resetsOnEntry });
    // The voucher search starts afresh only when first entered; add and edit mode keep it.
    q.freshAfterRecordModes = false;
    q.frameName = QStringLiteral("pic查詢條件");
    q.cancelKeepsOpenState = true;
    q.freesBoxesOnEntry = true;
    q.rightAlignedColumns = m_spec.searchRightAligned;
    q.centredColumns = m_spec.searchCentred;
    const VoucherSpec& spec = m_spec;
    // Captures the spec itself rather than this window, so the statement reads the same spec
    // object that m_spec refers to.
    q.statement = [&spec](int criterion, const QString& text, const QString& from, const QString& to) {
        const VoucherQuery v = voucherSearch(spec, criterion, text, from, to);
        return core::QueryStatement { v.sql, v.params };
    };
    // From the first day of the month of RocTodayMinus60's date to RocMonthEnd: a date of 1130115
    // gives a start of 11301 + "01", that is 1130101.
    q.dateDefaults = [] {
        return std::pair { mod一般::RocTodayMinus60().left(5) + QStringLiteral("01"), mod一般::RocMonthEnd() };
    };
    m_search = std::make_unique<core::QueryPanel>(*this, queryPanel(), std::move(q));
    // Either date box may be missing; those present get the same key filter and focus-out padding
    // as the header date.
    for (int i : { 0, 1 })
        if (QLineEdit* d = m_search->dateBox(i)) {
            platform::applyCharFilter(d, [](int key) { return mod一般::KeyFilter(key, 1); });
            d->installEventFilter(this);
        }
}

void VoucherWindow::buildPrintPanel()
{
    // A kind with a cash code prints from the cash panel, whose report choice resets the range
    // boxes (cashReportChosen).
    const bool cash = !m_spec.cashCode.isEmpty();
    m_print = new core::PrintPanel(cash ? cashVoucherPanelSpec() : voucherPanelSpec(), printPanel());
    if (cash)
        connect(m_print, &core::PrintPanel::reportChosen, this, [this](int index) { cashReportChosen(index); });
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) { PrintVoucherForms(preview); });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
}

bool VoucherWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Each watched date box is padded to seven characters when it loses focus; every event,
        // padded or not, still goes on to the base filter.
        if (watched == dateBox())
            mod一般::PadRocDateBox(dateBox(), 7);
        else if (m_search && (watched == m_search->dateBox(0) || watched == m_search->dateBox(1)))
            mod一般::PadRocDateBox(static_cast<QLineEdit*>(watched), 7);
    }
    return core::DocumentWindowBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- lines

void VoucherWindow::moveLater(int row, int column)
{
    // After the Enter or Tab that ended the edit has moved on. An edit opened meanwhile ends
    // first, in its own cell: moving on would end it under the rules of the cell moved to.
    QMetaObject::invokeMethod(
        this,
        [this, row, column] {
            // Ends an edit that opened in the meantime, in its own cell, before the move; without
            // this it would end under the target cell's rules.
            lines().endEdit();
            sheet()->setActiveCell(row, column);
        },
        Qt::QueuedConnection);
}

// PickResult holds the picked account as code, name, class code, class name. The name goes in the
// column right after the code, so each Code column must have its Name column next to it.
void VoucherWindow::takeAccount(int row, int codeColumn)
{
    core::LinesSheet::Quiet quiet(lines());
    sheet()->setCellText(row, codeColumn, mod一般::PickResult[0].trimmed());
    sheet()->setCellText(row, codeColumn + 1, mod一般::PickResult[1].trimmed());
    takeAccountClass(row, codeColumn);
}

void VoucherWindow::takeAccountClass(int row, int codeColumn)
{
    // The class columns are those of the code column's side; columnOf gives 0 for a role the side
    // lacks, and then nothing is written.
    const Side side = m_spec.columns[size_t(codeColumn - 1)].side;
    core::LinesSheet::Quiet quiet(lines());
    if (const int c = m_spec.columnOf(LineRole::ClassCode, side))
        sheet()->setCellText(row, c, mod一般::PickResult[2].trimmed());
    if (const int c = m_spec.columnOf(LineRole::ClassName, side))
        sheet()->setCellText(row, c, mod一般::PickResult[3].trimmed());
}

// An amount edit, when the kind sets amountAdvance, skips ahead that many columns: amountAdvance 2
// from column 5 lands on column 7. A code edit that was not cut is looked up; the lookup or,
// failing that, the picker leaves the account in PickResult, which is read below. When neither
// finds one, the edit is cancelled and focus stays in the sheet.
void VoucherWindow::lineEditEnded(core::LinesSheet::EditEnd& end)
{
    const VoucherColumn& c = m_spec.columns[size_t(end.column - 1)];
    if (c.role == LineRole::Amount && m_spec.amountAdvance > 0 && !end.cut && !end.cancel) {
        moveLater(end.row, end.column + m_spec.amountAdvance);
        return;
    }
    if (c.role != LineRole::Code || end.cut)
        return; // an over-long code is only cut: no lookup
    const bool found = LookupAccountShown(platform::database(), end.text);
    if (!found && !lookups::pick(QStringLiteral("frm會計科目輔助視窗"), end.text)) {
        end.cancel = true;
        sheet()->setFocus();
        return;
    }
    const QString name = mod一般::PickResult[1].trimmed();
    // The cell keeps the account's code as it is stored, not as it was typed; the name and class
    // fill the following cells, and the move skips the name column to column + 2.
    end.text = mod一般::PickResult[0].trimmed();
    {
        core::LinesSheet::Quiet quiet(lines());
        sheet()->setCellText(end.row, end.column + 1, name);
    }
    takeAccountClass(end.row, end.column);
    moveLater(end.row, end.column + 2);
}

void VoucherWindow::PickAccountForCode()
{
    if (sheet()->isEditing()) {
        // F9 on a code still being typed ends the edit as Enter does: the typed code is
        // looked up, and the picker opens on it when it is no account. Picking over the open
        // edit would let the edit end later, in another cell, over the picked code.
        lines().endEdit();
        return;
    }
    const int row = sheet()->activeRow();
    const int column = sheet()->activeColumn();
    // A kind with codePickerListsAll opens the picker on every account; others open it on the
    // cell's text.
    const QString search = m_spec.codePickerListsAll ? QString() : sheet()->text().trimmed();
    if (!lookups::pick(QStringLiteral("frm會計科目輔助視窗"), search))
        return;
    takeAccount(row, column);
    // The picked account is written with the sheet quiet, so the sums are recalculated here rather
    // than by an edit hook.
    lines().trackLastRow();
    sheet()->setActiveCell(row, column + 2);
    RecalcVoucherTotals();
}

void VoucherWindow::PickAccountForName()
{
    // The code column is the one left of this name column; after the pick the move goes past the
    // name to column + 1.
    const int row = sheet()->activeRow();
    const int column = sheet()->activeColumn();
    if (!lookups::pick(QStringLiteral("frm會計科目輔助視窗"), sheet()->text().trimmed()))
        return;
    takeAccount(row, column - 1);
    lines().trackLastRow();
    sheet()->setActiveCell(row, column + 1);
    RecalcVoucherTotals();
}

void VoucherWindow::PickSummary()
{
    // What is being typed ends first, so the phrase picked is what the cell keeps.
    lines().endEdit();
    const int row = sheet()->activeRow();
    const int column = sheet()->activeColumn();
    if (!lookups::pick(QStringLiteral("frm摘要輔助視窗"), QString()))
        return;
    {
        core::LinesSheet::Quiet quiet(lines());
        // The picker's second field is the phrase itself.
        sheet()->setCellText(row, column, mod一般::PickResult[1].trimmed());
    }
    lines().trackLastRow();
    // Without summaryMovesOn the cursor stays on the description.
    if (!m_spec.summaryMovesOn)
        return;
    // Moves on to the next cell, as a typed Enter does.
    if (column < int(m_spec.columns.size()))
        sheet()->setActiveCell(row, column + 1);
    else
        sheet()->setActiveCell(row + 1, 1);
}

// Sums each total box's side over rows 1 to LineCount with Money. m_linesSummed keeps the line
// count of the previous pass, so the window can tell a voucher shown without lines from one whose
// last line was just deleted. Example: a voucher stored with total 1500 and no lines shows 1500
// and keeps it; after a line of 200 is added the box shows 200, and after that line is deleted the
// box is cleared instead of showing 1500 again.
void VoucherWindow::RecalcVoucherTotals()
{
    const bool hadLines = m_linesSummed > 0;
    m_linesSummed = LineCount;
    for (const VoucherTotalBox& t : m_spec.totals) {
        // Only a kind with a stored total keeps a box's text when there are no lines; other kinds
        // sum zero rows.
        if (!m_spec.totalField.isEmpty() && LineCount == 0) {
            // Without lines the box keeps what it holds (empty, or the total of a voucher
            // shown without lines) unless the last line was just deleted.
            if (hadLines)
                if (QLineEdit* box = findChild<QLineEdit*>(t.name))
                    box->clear();
            continue;
        }
        Money sum;
        const int column = m_spec.columnOf(LineRole::Amount, t.side);
        for (int row = 1; row <= LineCount; ++row)
            sum += Money::fromText(sheet()->cellText(row, column));
        if (QLineEdit* box = findChild<QLineEdit*>(t.name))
            box->setText(sum.toString());
    }
}

std::vector<QStringList> VoucherWindow::sheetLines() const
{
    std::vector<QStringList> out;
    for (int row = 1; row <= LineCount; ++row) {
        QStringList line;
        for (int c = 1; c <= int(m_spec.columns.size()); ++c)
            line << sheet()->cellText(row, c).trimmed();
        out.push_back(line);
    }
    return out;
}

// ---------------------------------------------------------------- record cycle

QString VoucherWindow::NextVoucherNumber(bool today)
{
    // today asks for a number under today's date; otherwise the header date gives the prefix, and
    // an empty date falls back to today.
    QString prefix = today ? QString() : dateBox()->text().trimmed();
    if (prefix.isEmpty())
        prefix = mod一般::RocToday();
    platform::BusyCursor busy;
    try {
        return store().nextNumber(prefix);
    } catch (const platform::DbError& e) {
        // The busy cursor is restored before the message box shows. An empty result tells each
        // caller that no number was drawn.
        busy.restore();
        platform::showCritical(e.message(), policy().nextCodeErrorTitle);
        return {};
    }
}

std::optional<QVariantList> VoucherWindow::loadValues(const QString& code)
{
    // The approval baseline and the lines are cleared first, so a failed or empty load leaves
    // nothing of the previous voucher behind.
    LoadedApprovalState.clear();
    lines().clear();
    m_shown = store().load(code);
    if (!m_shown)
        return std::nullopt;
    return QVariantList { m_shown->header.number, m_shown->header.date, m_shown->reference, m_shown->header.approved };
}

bool VoucherWindow::fillFields(const QVariantList&)
{
    // Reads m_shown set by loadValues; the value list passed in is not used.
    keyBox()->setText(m_shown->header.number);
    dateBox()->setText(m_shown->header.date);
    if (!m_spec.referenceField.isEmpty())
        findChild<QLineEdit*>(QStringLiteral("txt") + m_spec.referenceField)->setText(m_shown->reference);
    approvalBox()->setChecked(m_shown->header.approved);
    // Resetting the count before RecalcVoucherTotals keeps the stored total shown for a voucher
    // without lines.
    m_linesSummed = 0;
    if (!m_spec.totalField.isEmpty())
        for (const VoucherTotalBox& t : m_spec.totals)
            findChild<QLineEdit*>(t.name)->setText(m_shown->total);
    for (Side side : { Side::Debit, Side::Credit })
        if (QLineEdit* t = totalBox(side))
            mod一般::SetFieldReadOnly(t);
    lines().showRows(m_shown->lines);
    sheet()->setActiveCell(1, 1);
    RecalcVoucherTotals();
    lines().selectionChanged();
    // Set last, as the baseline approvalLocked compares with: "1" for a voucher stored approved,
    // "0" for one that is not.
    LoadedApprovalState = m_shown->header.approved ? QStringLiteral("1") : QStringLiteral("0");
    return true;
}

// Copying needs a shown voucher, so the button turns on only after a load.
void VoucherWindow::afterLoad(const QString&) { copyButton()->setEnabled(true); }

void VoucherWindow::prepareAdd()
{
    lines().clear();
    copyButton()->setEnabled(false);
    mod一般::SetFieldHighlight(keyBox());
    m_linesSummed = 0;
    for (Side side : { Side::Debit, Side::Credit })
        if (QLineEdit* t = totalBox(side)) {
            // Without a stored total the boxes only show the sums and are read-only; with one they
            // start empty.
            if (m_spec.totalField.isEmpty())
                mod一般::SetFieldReadOnly(t);
            else
                t->clear();
        }
    RecalcVoucherTotals();
    sheet()->setActiveCell(1, 1);
    lines().selectionChanged();
    dateBox()->setText(mod一般::RocToday());
    // An empty baseline means a new voucher is never approval-locked.
    LoadedApprovalState.clear();
}

void VoucherWindow::noRecordToShow()
{
    lines().clear();
    copyButton()->setEnabled(false);
}

// Locked only when the box is checked now and the voucher was loaded approved: loaded "1" and
// still checked is locked; loaded "1" and unchecked by the clerk may be saved; loaded "0" and
// checked now is not locked; a new voucher, with an empty baseline, never is.
bool VoucherWindow::approvalLocked() const
{
    const QString now = approvalBox()->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return approvalBox()->isChecked() && now == LoadedApprovalState;
}

bool VoucherWindow::checkLines()
{
    // The store's own rule, on the cells as the sheet holds them.
    std::vector<QStringList> cells;
    for (int row = 1; row <= LineCount; ++row) {
        QStringList line;
        for (int c = 1; c <= int(m_spec.columns.size()); ++c)
            line << sheet()->cellText(row, c);
        cells.push_back(line);
    }
    if (const auto refusal = voucherLinesRefusal(m_spec, cells)) {
        platform::showExclamation(refusal->message, refusal->title);
        return false;
    }
    return true;
}

// The checks run in the window's order: the approval lock (a copy is exempt, being stored as a new
// unapproved voucher), date padding, ending the open edit so the typed cell counts, fresh sums,
// then number, date and lines. The next serial is drawn last, so a save refused by any earlier
// check does not take a number.
bool VoucherWindow::checkBeforeSave(SaveKind kind)
{
    if (kind != SaveKind::Copy && approvalLocked()) {
        platform::showCritical(VoucherLockedMessage, QStringLiteral("錯誤"));
        return false;
    }
    QLineEdit* date = dateBox();
    mod一般::PadRocDateBox(date, 7);
    lines().endEdit();
    RecalcVoucherTotals();
    if (CurrentMode == core::ModeEdit && keyBox()->text().trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("「%1」欄位不可為空白!").arg(m_spec.numberBox), QStringLiteral("錯誤"));
        keyBox()->setFocus();
        return false;
    }
    // A voucher needs a date: one without falls outside every dated book and approval.
    const QString& dateMessage = m_spec.dateMessage;
    if (date->text().trimmed().isEmpty() || mod一般::CheckRocDate(date->text()) == 9) {
        platform::showExclamation(dateMessage, QStringLiteral("錯誤"));
        date->setFocus();
        date->selectAll();
        return false;
    }
    if (!checkLines())
        return false;
    if (kind == SaveKind::Copy) {
        // The copy is stored under the number and date handed back: neither may be empty,
        // over-long or impossible.
        const QString number = lookups::DialogNumber.trimmed();
        if (number.isEmpty() || number.size() > VoucherNumberWidth) {
            platform::showCritical(QStringLiteral("「%1」欄位不可為空白!").arg(m_spec.numberBox), QStringLiteral("錯誤"));
            return false;
        }
        const QString copyDate = lookups::DialogDate.trimmed();
        if (copyDate.isEmpty() || mod一般::CheckRocDate(copyDate) == 9) {
            platform::showExclamation(dateMessage, QStringLiteral("錯誤"));
            return false;
        }
    }
    if (kind == SaveKind::Add && keyBox()->text().trimmed().isEmpty()) {
        // Never store a voucher without a number: a failed or exhausted serial stops the save.
        const QString number = NextVoucherNumber(false);
        if (number.isEmpty())
            return false;
        keyBox()->setText(number);
    }
    return true;
}

QString VoucherWindow::storeRecord(SaveKind kind)
{
    VoucherHeader header;
    // The approval is taken from the box even for a copy; the store itself stores a copy
    // unapproved.
    header.approved = approvalBox()->isChecked();
    VoucherSaveKind how = VoucherSaveKind::Add;
    if (kind == SaveKind::Copy) {
        header.number = lookups::DialogNumber.trimmed();
        header.date = lookups::DialogDate.trimmed();
        how = VoucherSaveKind::Copy;
    } else {
        header.number = keyBox()->text().trimmed();
        header.date = dateBox()->text().trimmed();
        if (kind == SaveKind::Update)
            how = VoucherSaveKind::Update;
    }
    // With a stored total, the first total box supplies header.total; the store uses it only when
    // there are no lines.
    if (!m_spec.totalField.isEmpty() && !m_spec.totals.empty())
        if (const QLineEdit* box = findChild<QLineEdit*>(m_spec.totals.front().name))
            header.total = box->text();
    // CurrentCode is the number the voucher was shown under, so an Update rewrites that record
    // even when header.number was changed. Any throw propagates to the base window.
    store().save(how, CurrentCode, header, sheetLines());
    // Kept apart from LoadedApprovalState until afterStore moves it across.
    m_savedApproval = header.approved ? QStringLiteral("1") : QStringLiteral("0");
    return header.number;
}

void VoucherWindow::afterStore()
{
    // The window now addresses what was stored; the lock follows the box as saved.
    LoadedApprovalState = m_savedApproval;
}

void VoucherWindow::afterSave(SaveKind kind, const QString& code)
{
    // An Update records the saved number as current; without CodeUnlocked it stays on the voucher
    // as shown. Add, Copy and an Update with CodeUnlocked set re-read the greatest number and open
    // the saved voucher for editing.
    if (kind == SaveKind::Update) {
        CurrentCode = code;
        if (!CodeUnlocked)
            return;
    }
    GreatestCode();
    EditAtCode(code);
}

void VoucherWindow::DeleteRecord(const QString& code)
{
    // A voucher loaded approved and still checked cannot be deleted, the same lock as for a save.
    if (approvalLocked()) {
        platform::showCritical(VoucherLockedMessage, QStringLiteral("錯誤"));
        return;
    }
    // deleteDocument runs the store's removal, which deletes the header and its lines in one
    // transaction.
    deleteDocument([&] { store().remove(code); });
}

void VoucherWindow::CopyVoucher()
{
    lookups::CopyKind = QStringLiteral("傳票");
    lookups::CopyConfirmed = false;
    lookups::DialogNumber = NextVoucherNumber(true);
    platform::openModalWindow(QStringLiteral("frm複製資料"));
    if (lookups::CopyConfirmed)
        SaveAs(SaveKind::Copy);
}

void VoucherWindow::EnterSearchMode()
{
    // The base mode switch comes first, then the panel's own entry, which resets the search only
    // on its first entry.
    core::DocumentWindowBase::EnterSearchMode();
    m_search->enter();
}

// ---------------------------------------------------------------- print

void VoucherWindow::EnterPrintMode()
{
    // The base switch first; the print panel then starts from the voucher shown.
    core::DocumentWindowBase::EnterPrintMode();
    m_print->enterPrintMode(CurrentCode);
    if (!m_spec.cashCode.isEmpty()) {
        // Every entry starts on the list by date around the voucher shown.
        m_print->chooseReport(CashListByDate);
        if (QWidget* single = m_print->findChild<QWidget*>(QStringLiteral("sopt條件設定0")))
            single->setFocus();
    }
}

void VoucherWindow::cashReportChosen(int index)
{
    // The list by date runs from the first of the shown voucher's month to its date: 1130315 gives
    // 1130301 to 1130315. Any other cash report ranges from the current number to a run of 'z' as
    // wide as a number.
    if (index == CashListByDate) {
        const QString date = dateBox()->text().trimmed();
        setPrintKey(date);
        m_print->box(0)->setText(date.left(5) + QStringLiteral("01"));
        m_print->box(1)->setText(date);
    } else {
        setPrintKey(CurrentCode);
        m_print->box(0)->setText(CurrentCode);
        // Past the box's upper-casing: "zzzzzzzzzzz" as the form always showed it.
        QLineEdit* upper = m_print->box(1);
        const QValidator* filter = upper->validator();
        upper->setValidator(nullptr);
        upper->setText(QString(VoucherNumberWidth, QLatin1Char('z')));
        upper->setValidator(filter);
    }
    // The printer choice matters only to the voucher form.
    for (const char16_t* name : { u"sopt印表機0", u"sopt印表機1", u"lbl印表機" })
        if (QWidget* w = m_print->findChild<QWidget*>(QString::fromUtf16(name)))
            w->setVisible(index == CashVoucherForm);
}

void VoucherWindow::setPrintKey(const QString& key)
{
    // The label shows which key a single-record print uses.
    if (auto* single = m_print->findChild<QLabel*>(QStringLiteral("lbl列印單筆")))
        single->setText(key);
}

VoucherPrintRequest VoucherWindow::printRequest() const
{
    VoucherPrintRequest r;
    r.scope = m_print->scope();
    r.single = m_print->shownKey();
    const QStringList texts = m_print->texts();
    r.rangeFrom = texts.value(0);
    r.rangeTo = texts.value(1);
    r.form = m_print->report();
    r.dotMatrix = m_print->dotMatrix();
    if (!m_spec.cashCode.isEmpty()) {
        r.list = r.form == CashVoucherForm ? -1 : r.form;
        r.form = 0;
    }
    return r;
}

core::PrintOutcome VoucherWindow::PrintVoucherForms(qint16 preview)
{
    // The preview flag goes through unchanged; the request is read from the panel at the moment of
    // printing.
    return PrintVouchers(platform::database(), m_spec, printRequest(), preview);
}

} // namespace accounting
