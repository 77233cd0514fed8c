/*
 * Drives the write-off window on top of WriteOffStore: the header boxes, a lines sheet of eleven
 * columns whose last four are hidden, the 整批銷帳 button, and the search and print panels. A party is
 * confirmed by lookup or picker, which empties the grid; the month button then loads that party's
 * open months into the sheet. Every change of cheque, cash or the grid recomputes the 合計, 收款未銷 and
 * 總未收款 labels. Showing a write-off runs loadValues and then fillFields, which pass the shown lines
 * and the open amount of each month through members; a later update hands those open amounts back
 * to the store. Saving runs checkBeforeSave, then storeRecord, then afterSave, and each store call
 * uses a fresh WriteOffStore on the application database.
 */
#include "core/WriteOffWindowBase.h"

#include "core/PrintPanel.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/grids/SheetGrid.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

namespace {

    // The document frame only knows the header table and its number column; the lines live in this
    // window's sheet and in the store.
    MasterPolicy framePolicy(const WriteOffSpec& data)
    {
        MasterPolicy p;
        p.table = data.header;
        p.keyColumn = data.keyColumn;
        return p;
    }

    // Used as the character filter of every box listed in digitColumns.
    int digitsOnly(int key) { return mod一般::KeyFilter(key, 1); }

} // namespace

// Builds the document first, then the batch button, the header wiring, and the search and print
// panels; the labels are reset last, after ClearFormFields, so the window opens with an empty
// short name and 合計 and 收款未銷 at "0".
WriteOffWindowBase::WriteOffWindowBase(WriteOffWindowSpec spec, QWidget* parent)
    : DocumentWindowBase(spec.record, framePolicy(*spec.data), parent)
    , m_spec(std::move(spec))
{
    DocumentLayout layout;
    layout.panelWidthTwips = m_spec.panelWidthTwips;
    layout.panelHeightTwips = m_spec.panelHeightTwips;
    layout.header = m_spec.header;
    layout.grid = m_spec.grid;
    layout.lines = linesSpec();
    // The remark is the last box: Enter there goes to the first cell.
    for (auto place = m_spec.header.rbegin(); place != m_spec.header.rend(); ++place)
        if (place->kind == FieldKind::Text) {
            layout.lastHeaderBox = QString::fromUtf16(place->name);
            break;
        }
    buildDocument(std::move(layout));

    m_batch = new QPushButton(QStringLiteral("整批銷帳"), recordPanel());
    m_batch->setObjectName(QStringLiteral("scmd整批銷帳"));
    const QRect& at = m_spec.batchButtonTwips;
    // The spec's rectangle is in twips and rectTwips converts it for setGeometry.
    m_batch->setGeometry(platform::rectTwips(at.x(), at.y(), at.width(), at.height()));
    connect(m_batch, &QPushButton::clicked, this, &WriteOffWindowBase::BatchWriteOff);
    connectHeader();
    installKeyBoxHandlers();

    m_search = std::make_unique<QueryPanel>(*this, queryPanel(), searchSpec());
    m_print = new PrintPanel(m_spec.print, printPanel());
    // When printList is empty, the print request does nothing.
    connect(m_print, &PrintPanel::print, this, [this](qint16 preview) {
        if (m_spec.printList)
            m_spec.printList(*m_print, preview);
    });
    connect(m_print, &PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
    // A negative printPartyBox means the print panel has no party box, so no filter or picker is
    // wired.
    if (m_spec.printPartyBox >= 0) {
        QLineEdit* partyBox = m_print->box(m_spec.printPartyBox);
        platform::applyCharFilter(partyBox, mod一般::UpperCaseKey);
        const QString buttonName = m_spec.print.boxPickers.value(m_spec.printPartyBox);
        // The picker button is found by the name that boxPickers maps to the box; if no such
        // button exists, the box is left without a picker.
        if (auto* picker = m_print->findChild<QPushButton*>(buttonName))
            connect(picker, &QPushButton::clicked, this, [this, partyBox] {
                if (lookups::pick(m_spec.printPartyPicker, partyBox->text().trimmed()))
                    partyBox->setText(mod一般::PickResult[1].trimmed());
            });
    }

    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
    setLabel(shortNameLabel(), {});
    setLabel(amountLabel(m_spec.totalColumn), QStringLiteral("0"));
    setLabel(amountLabel(m_spec.unappliedColumn), QStringLiteral("0"));
}

WriteOffWindowBase::~WriteOffWindowBase() = default;

// Each call makes a new store that refers to *m_spec.data, which lives as long as this window, so
// a store must not outlive the window.
WriteOffStore WriteOffWindowBase::writeOffStore() { return WriteOffStore(platform::database(), *m_spec.data); }

// Labels are found by "lbl" plus the column name, the same rule that fillFields and
// valuesFromFields use for header columns that have no box.
QString WriteOffWindowBase::shortNameLabel() const { return QStringLiteral("lbl") + m_spec.data->partyShortNameColumn; }
QString WriteOffWindowBase::bankNameLabel() const { return QStringLiteral("lbl") + m_spec.data->bankNameColumn; }
QString WriteOffWindowBase::amountLabel(const QString& column) const { return QStringLiteral("lbl") + column; }

// ---------------------------------------------------------------- the sheet

LinesSpec WriteOffWindowBase::linesSpec() const
{
    // Widths are counted in characters of 110 twips: the month column is 12 × 110 = 1320 twips and
    // each amount column is 15 × 110 = 1650.
    constexpr int charTwips = 110;
    LinesSpec spec;
    const auto& h = m_spec.headings;
    // The four columns from the open months only take Enter, and Delete is discarded, so they
    // cannot be typed over or blanked.
    for (int c = ColMonth; c <= ColOpen; ++c)
        spec.columns.push_back({ .heading = h.value(c),
            .widthTwips = (c == ColMonth ? 12 : 15) * charTwips,
            .alignment = c == ColMonth ? Qt::AlignHCenter : Qt::AlignRight,
            .keys = CellKeys::EnterOnly,
            .deleteKey = DeleteKey::Discarded });
    // Only 本次沖帳 and 折讓金額 take typing: digits only, at most 10 bytes, whole numbers, and a blanked
    // cell stays blank instead of turning into 0.
    for (int c = ColApplied; c <= ColDiscount; ++c)
        spec.columns.push_back({ .heading = h.value(c),
            .widthTwips = 15 * charTwips,
            .alignment = Qt::AlignRight,
            .keys = CellKeys::Digits,
            .byteLimit = 10,
            .decimals = 0,
            .blankStaysBlank = true });
    // The hidden columns carry what the stored write-off applied, its line's 序 and number.
    const auto& lineColumns = m_spec.data->lines->columns();
    // Headings are taken from the line table's column at the same index, so that table must list
    // its columns in WriteOffColumn order.
    for (int c = ColOriginal; c < WriteOffColumns; ++c)
        spec.columns.push_back({ .heading = lineColumns[size_t(c)].name, .keys = CellKeys::EnterOnly });
    spec.enterMovesOn = true;
    spec.gridTwips = m_spec.sheetTwips;
    spec.deleteButton = { QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), m_spec.deleteButtonTwips };
    spec.helperButton = { QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), m_spec.helperButtonTwips };
    // Months come only from the load or a stored write-off; 明細刪除 has no action here.
    spec.deleteButtonDeletes = false;
    // Typing is held to the loaded rows, and the stored rows end at the sheet's line count.
    spec.typedOnlyWithinLines = true;
    spec.lastStoredRow = [](const LinesSheet& sheet) { return int(sheet.lineCount()); };
    return spec;
}

std::vector<WriteOffLine> WriteOffWindowBase::gridLines() const
{
    std::vector<WriteOffLine> out;
    // Sheet column c + 1 holds WriteOffColumn c, and row r lands in out[r − 1], the zero-based
    // order that batchWriteOff and writeOffTotals read with LineCount.
    for (int row = 1; row <= LineCount; ++row) {
        WriteOffLine line;
        for (int c = 0; c < WriteOffColumns; ++c)
            line[size_t(c)] = sheet()->cellText(row, c + 1).trimmed();
        out.push_back(line);
    }
    return out;
}

void WriteOffWindowBase::clearLines()
{
    // The totals are recomputed so the labels no longer count the cleared lines.
    lines().clear();
    RecalcWriteOffTotals();
}

// ---------------------------------------------------------------- header

void WriteOffWindowBase::connectHeader()
{
    for (const QString& column : m_spec.upperCasedColumns)
        platform::applyCharFilter(box(column), mod一般::UpperCaseKey);
    for (const QString& column : m_spec.digitColumns)
        platform::applyCharFilter(box(column), digitsOnly);
    // These boxes get padded when they lose focus; see eventFilter.
    for (const QString& column : { m_spec.dateColumn, m_spec.dueDateColumn, m_spec.data->monthColumn })
        box(column)->installEventFilter(this);

    QLineEdit* party = box(m_spec.data->partyColumn);
    // Any edit of the code takes the confirmed party and its months away.
    connect(party, &QLineEdit::textEdited, this, [this] {
        setLabel(shortNameLabel(), {});
        clearLines();
    });
    connect(party, &QLineEdit::returnPressed, this, &WriteOffWindowBase::EnterParty);
    m_partyButton = findChild<QPushButton*>(m_spec.partyButton);
    connect(m_partyButton, &QPushButton::clicked, this, &WriteOffWindowBase::PickParty);
    m_confirmMonth = findChild<QPushButton*>(m_spec.confirmMonthButton);
    connect(m_confirmMonth, &QPushButton::clicked, this, &WriteOffWindowBase::LoadOutstandingMonths);

    QLineEdit* bank = box(m_spec.data->bankCodeColumn);
    // Any change of the code, whether typed or set, blanks the bank name until a lookup confirms
    // it again; checkBeforeSave clears a code whose name is blank.
    connect(bank, &QLineEdit::textChanged, this, [this] { setLabel(bankNameLabel(), {}); });
    connect(bank, &QLineEdit::returnPressed, this, &WriteOffWindowBase::EnterBank);
    connect(findChild<QPushButton*>(m_spec.bankButton), &QPushButton::clicked, this, &WriteOffWindowBase::PickBank);
    if (!m_spec.draweeBankPicker.isEmpty())
        connect(findChild<QPushButton*>(m_spec.draweeBankButton), &QPushButton::clicked, this,
            &WriteOffWindowBase::PickDraweeBank);

    // A change to either amount recomputes 合計 and, through it, the other two totals.
    for (const QString& column : { m_spec.chequeColumn, m_spec.cashColumn })
        connect(box(column), &QLineEdit::textChanged, this, &WriteOffWindowBase::RecalcReceivedTotal);
}

bool WriteOffWindowBase::eventFilter(QObject* watched, QEvent* event)
{
    // On focus-out, the date boxes are padded to seven digits and the month box to five; the event
    // still goes on to the base filter.
    if (event->type() == QEvent::FocusOut) {
        if (watched == box(m_spec.dateColumn) || watched == box(m_spec.dueDateColumn))
            mod一般::PadRocDateBox(static_cast<QLineEdit*>(watched), 7);
        else if (watched == box(m_spec.data->monthColumn))
            mod一般::PadRocDateBox(static_cast<QLineEdit*>(watched), 5);
    }
    return DocumentWindowBase::eventFilter(watched, event);
}

// A shown write-off locks its party and month, so an update keeps the same party; prepareAdd
// unlocks them.
void WriteOffWindowBase::setPartyEditable(bool editable)
{
    for (const QString& column : { m_spec.data->partyColumn, m_spec.data->monthColumn }) {
        if (editable)
            mod一般::SetFieldEditable(box(column));
        else
            mod一般::SetFieldReadOnly(box(column));
    }
    m_partyButton->setEnabled(editable);
    m_confirmMonth->setEnabled(editable);
}

void WriteOffWindowBase::takeParty()
{
    // The box first: its change empties the short name and the months.
    box(m_spec.data->partyColumn)->setText(mod一般::PickResult[0].trimmed());
    clearLines();
    setLabel(shortNameLabel(), mod一般::PickResult[1].trimmed());
}

void WriteOffWindowBase::EnterParty()
{
    const QString typed = box(m_spec.data->partyColumn)->text().trimmed();
    bool found = false;
    {
        platform::BusyCursor busy;
        try {
            // On a DbError, found stays false and PickResult is emptied after the cursor is
            // restored, so the picker still opens with the typed text and nothing stale is taken.
            found = lookups::lookUp(platform::database(), *m_spec.partyLookup, typed);
        } catch (const platform::DbError& e) {
            busy.restore();
            mod一般::PickResult.fill(QString());
            platform::showCritical(e.message(), m_spec.partyLookupErrorTitle);
        }
    }
    // Either a direct match or a pick leaves the code in PickResult[0] and the short name in
    // PickResult[1], which takeParty reads.
    if (!found && !lookups::pick(m_spec.partyPicker, typed))
        return;
    takeParty();
}

void WriteOffWindowBase::PickParty()
{
    const QString search
        = m_spec.partyButtonSearchesTyped ? box(m_spec.data->partyColumn)->text().trimmed() : QString();
    if (!lookups::pick(m_spec.partyPicker, search))
        return;
    takeParty();
    // After a pick, the focus moves on to the cheque box.
    box(m_spec.chequeColumn)->setFocus();
}

void WriteOffWindowBase::takeBank()
{
    // textChanged clears the bank name label, so the box must be set before the label; in the
    // other order the name would be wiped.
    box(m_spec.data->bankCodeColumn)->setText(mod一般::PickResult[0].trimmed());
    setLabel(bankNameLabel(), mod一般::PickResult[1].trimmed());
}

void WriteOffWindowBase::EnterBank()
{
    const QString typed = box(m_spec.data->bankCodeColumn)->text().trimmed();
    bool found = false;
    {
        platform::BusyCursor busy;
        try {
            found = lookups::lookUp(platform::database(), *m_spec.bankLookup, typed);
        } catch (const platform::DbError& e) {
            busy.restore();
            mod一般::PickResult.fill(QString());
            platform::showCritical(e.message(), m_spec.bankLookupErrorTitle);
        }
    }
    if (!found && !lookups::pick(m_spec.bankPicker, typed))
        return;
    takeBank();
}

void WriteOffWindowBase::PickBank()
{
    if (!lookups::pick(m_spec.bankPicker, QString()))
        return;
    takeBank();
    box(m_spec.cashColumn)->setFocus();
}

void WriteOffWindowBase::PickDraweeBank()
{
    // The drawee bank picker is searched with the party's code, and its first result becomes the
    // drawee bank text.
    if (!lookups::pick(m_spec.draweeBankPicker, box(m_spec.data->partyColumn)->text().trimmed()))
        return;
    box(m_spec.data->draweeBankColumn)->setText(mod一般::PickResult[0].trimmed());
    box(m_spec.cashColumn)->setFocus();
}

QString WriteOffWindowBase::NextWriteOffNumber()
{
    WriteOffStore store = writeOffStore();
    platform::BusyCursor busy;
    try {
        return store.nextNumber(platform::today());
    } catch (const platform::DbError& e) {
        busy.restore();
        // On a DbError the message uses the store's title and an empty number comes back, which
        // prepareAdd proposes as it is.
        platform::showCritical(e.message(), store.nextNumberErrorTitle());
        return {};
    }
}

// ---------------------------------------------------------------- months and totals

void WriteOffWindowBase::LoadOutstandingMonths()
{
    // The grid is cleared before the query, so a failed query leaves it empty; an empty party code
    // gets no months, and a filled month box narrows the result to that one month.
    lines().clear();
    std::vector<WriteOffLine> months;
    {
        platform::BusyCursor busy;
        try {
            months = writeOffStore().openMonths(
                box(m_spec.data->partyColumn)->text().trimmed(), box(m_spec.data->monthColumn)->text().trimmed());
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), m_spec.openMonthsErrorTitle);
        }
    }
    std::vector<QStringList> rows;
    // Each line's eleven texts become one row; for loaded months, the columns from 本次沖帳 onward are
    // empty.
    for (const WriteOffLine& line : months)
        rows.emplace_back(line.begin(), line.end());
    lines().showRows(rows);
    lines().trackLastRow();
    RecalcWriteOffTotals();
}

void WriteOffWindowBase::BatchWriteOff()
{
    std::vector<WriteOffLine> rows = gridLines();
    // The total is read from the 合計 label, which RecalcReceivedTotal keeps equal to cheque plus
    // cash; a 合計 of 0 returns false and the grid is left as it was. For 合計 1000 over open amounts
    // 600 and 700, the rows get 600 and 400, and both discounts 0.
    if (!batchWriteOff(labelText(amountLabel(m_spec.totalColumn)), rows, LineCount))
        return;
    {
        // Only the two typed columns are written back, inside the Quiet scope, and the totals are
        // recomputed once afterwards.
        LinesSheet::Quiet quiet(lines());
        for (int row = 1; row <= LineCount; ++row)
            for (int c : { int(ColApplied), int(ColDiscount) })
                sheet()->setCellText(row, c + 1, rows[size_t(row - 1)][size_t(c)]);
    }
    RecalcWriteOffTotals();
}

void WriteOffWindowBase::RecalcReceivedTotal()
{
    // For cheque 300 and cash 200, the label reads 500.
    setLabel(amountLabel(m_spec.totalColumn),
        receivedTotal(box(m_spec.chequeColumn)->text().trimmed(), box(m_spec.cashColumn)->text().trimmed()));
    RecalcWriteOffTotals();
}

void WriteOffWindowBase::RecalcWriteOffTotals()
{
    // For 合計 1000 and one line with 1200 open, 1000 applied and a discount of 50, 收款未銷 is 0 and
    // 總未收款 is 1200 − 1000 − 50 = 150.
    const WriteOffTotals totals = writeOffTotals(labelText(amountLabel(m_spec.totalColumn)), gridLines(), LineCount);
    setLabel(amountLabel(m_spec.unappliedColumn), totals.unapplied);
    setLabel(amountLabel(m_spec.outstandingColumn), totals.outstanding);
}

// ---------------------------------------------------------------- display

std::optional<QVariantList> WriteOffWindowBase::loadValues(const QString& code)
{
    // The grid and labels are reset before the load, so when the load returns nullopt for a
    // missing write-off or party, nothing of the previously shown one remains.
    lines().clear();
    setPartyEditable(false);
    setLabel(shortNameLabel(), {});
    setLabel(amountLabel(m_spec.totalColumn), QStringLiteral("0"));
    setLabel(amountLabel(m_spec.unappliedColumn), QStringLiteral("0"));
    std::optional<ShownWriteOff> shown = writeOffStore().load(code);
    if (!shown)
        return std::nullopt;
    // The short name and lines wait in members until fillFields shows them; the open amounts stay
    // until the next load so storeRecord can pass them to update.
    m_shownShortName = shown->partyShortName;
    m_shownLines = std::move(shown->lines);
    m_shownOpen = std::move(shown->openBefore);
    return shown->header;
}

bool WriteOffWindowBase::fillFields(const QVariantList& values)
{
    const auto& columns = m_spec.data->header->columns();
    // Values come in header table order; a column without a box goes to its "lbl" label, and a
    // missing value shows as empty text.
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString text = values.value(int(i)).toString().trimmed();
        if (QLineEdit* b = box(columns[i].name))
            b->setText(text);
        else
            setLabel(QStringLiteral("lbl") + columns[i].name, text);
    }
    setLabel(shortNameLabel(), m_shownShortName);
    std::vector<QStringList> rows;
    for (const WriteOffLine& line : m_shownLines)
        rows.emplace_back(line.begin(), line.end());
    lines().showRows(rows);
    // The lines are shown once, and then the member is emptied.
    m_shownLines.clear();
    RecalcWriteOffTotals();
    return true;
}

QVariantList WriteOffWindowBase::valuesFromFields()
{
    QVariantList values;
    // Values are read back in header table order, which add and update expect; a column shown only
    // as a label contributes the label's text.
    for (const auto& column : m_spec.data->header->columns()) {
        QLineEdit* b = box(column.name);
        values << (b ? b->text().trimmed() : labelText(QStringLiteral("lbl") + column.name).trimmed());
    }
    return values;
}

void WriteOffWindowBase::noRecordToShow()
{
    lines().clear();
    RecalcWriteOffTotals();
}

void WriteOffWindowBase::prepareAdd()
{
    lines().clear();
    setLabel(shortNameLabel(), {});
    setLabel(bankNameLabel(), {});
    setLabel(amountLabel(m_spec.totalColumn), QStringLiteral("0"));
    setLabel(amountLabel(m_spec.unappliedColumn), QStringLiteral("0"));
    setPartyEditable(true);
    setProposedCode(NextWriteOffNumber());
    box(m_spec.dateColumn)->setText(mod一般::RocToday());
    RecalcWriteOffTotals();
}

// ---------------------------------------------------------------- save and delete

bool WriteOffWindowBase::checkBeforeSave(SaveKind)
{
    // The totals are recomputed first so the labels agree with what the save derives.
    RecalcWriteOffTotals();
    mod一般::PadRocDateBox(box(m_spec.dateColumn), 7);
    // A code whose short name or bank name was never confirmed is cleared: an unconfirmed party
    // then fails the check, and an unconfirmed bank goes in empty.
    if (labelText(shortNameLabel()).trimmed().isEmpty())
        box(m_spec.data->partyColumn)->clear();
    if (labelText(bankNameLabel()).trimmed().isEmpty())
        box(m_spec.data->bankCodeColumn)->clear();
    WriteOffEntry entry;
    entry.number = keyBox()->text();
    entry.partyShortName = labelText(shortNameLabel());
    entry.date = box(m_spec.dateColumn)->text();
    entry.lines = gridLines();
    entry.lineCount = LineCount;
    // checkWriteOff returns only the first check that fails; its focus is an object name, and if
    // no widget has that name, the focus stays where it is.
    const std::optional<SaveRefusal> refusal = checkWriteOff(*m_spec.data, entry);
    if (!refusal)
        return true;
    platform::showMessage(refusal->message);
    if (!refusal->focus.isEmpty())
        if (auto* focus = findChild<QWidget*>(refusal->focus))
            focus->setFocus();
    return false;
}

QString WriteOffWindowBase::storeRecord(SaveKind kind)
{
    const QVariantList header = valuesFromFields();
    WriteOffStore store = writeOffStore();
    // An update passes CurrentCode, the number the write-off had when shown, so a new number in
    // the key box renames it; m_shownOpen lets the store refuse months that another PC changed
    // since the load.
    if (kind == SaveKind::Update)
        store.update(CurrentCode, header, gridLines(), LineCount, m_shownOpen);
    else
        store.add(header, gridLines(), LineCount);
    // Store errors propagate from here; on success, the number in the key box, possibly a new one,
    // is what afterSave shows again.
    return keyBox()->text().trimmed();
}

void WriteOffWindowBase::afterSave(SaveKind, const QString& code) { EditAtCode(code); }

void WriteOffWindowBase::DeleteRecord(const QString& code)
{
    deleteDocument([&] { writeOffStore().remove(code); });
}

// ---------------------------------------------------------------- query and print

QueryPanelSpec WriteOffWindowBase::searchSpec() const
{
    QueryPanelSpec search = m_spec.search;
    // The first day of the month that held the date 60 days ago: its first five digits, yyyMM,
    // followed by 01.
    const auto firstDate = [] { return mod一般::RocTodayMinus60().left(5) + QStringLiteral("01"); };
    search.dateDefaults = [firstDate] { return std::pair { firstDate(), mod一般::RocMonthEnd() }; };
    // A criterion without dates but with a month uses the first date box for it.
    search.layoutCriterion = [firstDate, monthCriterion = m_spec.monthCriterion,
                                 monthCaption = m_spec.data->monthColumn](QueryPanel& panel, int criterion) {
        QLineEdit* first = panel.dateBox(0);
        auto* firstLabel = first->parentWidget()->findChild<QLabel*>(QStringLiteral("lbl查詢名稱2"));
        // The month criterion reuses the first date box, limited to five characters and filled
        // with the current yyyMM.
        if (criterion == monthCriterion) {
            firstLabel->setText(monthCaption + QStringLiteral(":"));
            first->setMaxLength(5);
            first->setText(mod一般::RocToday().left(5));
            firstLabel->show();
            first->show();
        } else {
            // The month's shorter box cut the date it was given: the box gets it back.
            firstLabel->setText(QStringLiteral("起始日期:"));
            first->setMaxLength(7);
            first->setText(firstDate());
        }
    };
    return search;
}

void WriteOffWindowBase::EnterSearchMode()
{
    DocumentWindowBase::EnterSearchMode();
    m_search->enter();
}

void WriteOffWindowBase::EnterPrintMode()
{
    DocumentWindowBase::EnterPrintMode();
    m_print->enterPrintMode(CurrentCode);
    if (m_spec.printDateBox >= 0) {
        // The print date boxes default to the first day of the current month through the month's
        // end, and the party box is emptied.
        m_print->box(m_spec.printDateBox)->setText(mod一般::RocToday().left(5) + QStringLiteral("01"));
        m_print->box(m_spec.printDateBox + 1)->setText(mod一般::RocMonthEnd());
    }
    if (m_spec.printPartyBox >= 0)
        m_print->box(m_spec.printPartyBox)->clear();
}

} // namespace core
