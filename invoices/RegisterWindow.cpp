/*
 * Edits one invoice register, vendor or customer, on top of `RecordWindowBase`, which is driven by
 * the policy built here. Loading runs `loadValues` and then `fillFields`; saving passes the boxes
 * to `InvoiceStore` through `storeRecord`. Party lookups leave their row in `mod一般::PickResult`,
 * and `takeParty` copies the code, short name and tax rate from columns 0, 1 and 5. A non-empty
 * short-name label marks the party as looked up, and any edit of the code clears it. Date boxes,
 * in the record, search and print panels, are zero-padded when they lose focus through
 * `eventFilter`.
 */
#include "invoices/RegisterWindow.h"

#include "core/FieldPlacement.h"
#include "core/PrintPanel.h"
#include "core/mod一般.h"
#include "invoices/RegisterList.h"
#include "lookups/DirectLookup.h"
#include "lookups/PickerSpec.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace invoices::registers {

using core::FieldKind;
using platform::Money;

namespace {
    const QString numberColumn = QStringLiteral("發票號碼");
    const QString dateColumn = QStringLiteral("發票日期");

    // The invoice number is the key and both it and the date are required. After a load, focus
    // goes to the date.
    core::RecordWindowPolicy recordPolicy(const Register& reg)
    {
        core::RecordWindowPolicy r;
        r.caption = reg.table();
        r.keyColumn = numberColumn;
        r.firstFieldAfterLoad = dateColumn;
        r.unlockQuestion = QStringLiteral("確定修改發票號碼?");
        r.cannotShowMessage = QStringLiteral("依發票號碼顯示資料發生錯誤!");
        r.greatestCodeErrorTitle = QStringLiteral("取得所有發票號碼錯誤");
        r.duplicateMessage = QStringLiteral("發票號碼重複!");
        r.requiredColumns = { numberColumn, dateColumn };
        r.requiredMessage = QStringLiteral("「發票號碼」、「發票日期」欄位不可為空白!");
        r.dateColumns = { dateColumn };
        r.datesBeforeRequired = true;
        return r;
    }

    constexpr int A = 600; // left edge of the captions
    constexpr int labelWidth = 1260;
    // Boxes start at 600 + 1260 = 1860 twips.
    constexpr int boxLeft = A + labelWidth;
    const core::FieldGrid grid { 360, 480, labelWidth };

    // Rows 0–6 hold the seven boxes. On row 2 the code box (1860 to 3360) is followed by the
    // picker button at 3410 and the short-name label at 3960.
    std::vector<core::FieldPlace> placesOf(const Register& reg)
    {
        const bool vendor = reg.party.word == masters::Party::vendor().word;
        return {
            { FieldKind::Text, u"txt發票號碼", u"發票號碼:", A, 0, 1800, 10 },
            { FieldKind::Text, u"txt發票日期", u"發票日期:", A, 1, 1100, 7 },
            { FieldKind::Text, vendor ? u"txt廠商代號" : u"txt客戶代號", vendor ? u"廠商名稱:" : u"客戶名稱:", A, 2,
                1500, 10 },
            { FieldKind::Text, u"txt金額", u"金　　額:", A, 3, 1800, 10 },
            { FieldKind::Text, u"txt發票稅額", u"發票稅額:", A, 4, 1800, 10 },
            { FieldKind::Text, u"txt發票總額", u"發票總額:", A, 5, 1800, 10 },
            { FieldKind::Text, u"txt說明", u"說　　明:", A, 6, 7000, 50 },
            { FieldKind::Button, vendor ? u"scmd廠商代號" : u"scmd客戶代號", vendor ? u"廠商視窗" : u"客戶視窗",
                boxLeft + 1550, 2, 450 },
            { FieldKind::Label, vendor ? u"lbl廠商簡稱" : u"lbl客戶簡稱", u"", boxLeft + 2100, 2, 2600 },
        };
    }

    int digitsOnly(int key) { return mod一般::KeyFilter(key, 1); }

    // Only typed keys are filtered: a stored 12.5 shows as 12.5 in a box that takes digits.
    void setUnfiltered(QLineEdit* box, const QString& text)
    {
        // The validator is detached only for the `setText` and then put back, so typing stays
        // filtered.
        const QValidator* filter = box->validator();
        box->setValidator(nullptr);
        box->setText(text);
        box->setValidator(filter);
    }
} // namespace

// The policies are built from the parameter before it is moved into `m_reg`. `m_shortName` exists
// only after `buildRecordPanel`, so the clear at the end must come after it.
RegisterWindow::RegisterWindow(Register reg, QWidget* parent)
    : core::RecordWindowBase(recordPolicy(reg), invoicePolicy(reg), parent)
    , m_reg(std::move(reg))
{
    setObjectName(m_reg.unitName());
    buildRecordPanel();
    buildSearchAndPrint();
    installKeyBoxHandlers();

    // Load
    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
    m_shortName->clear();
}

RegisterWindow::~RegisterWindow() = default;

QLineEdit* RegisterWindow::partyBox() const { return box(m_reg.code()); }

void RegisterWindow::buildRecordPanel()
{
    QWidget* panel = recordPanel();
    panel->setMinimumSize(platform::px(11900), platform::px(grid.rowY(7) + 600));
    core::placeFields(panel, placesOf(m_reg), grid);
    // The lookup uses "lbl" plus the register's short-name column. It must match the label names
    // in `placesOf`.
    m_shortName = panel->findChild<QLabel*>(QStringLiteral("lbl") + m_reg.shortName());

    for (const char16_t* name : { u"金額", u"發票稅額", u"發票總額" }) {
        QLineEdit* amount = box(QString::fromUtf16(name));
        amount->setAlignment(Qt::AlignRight);
        platform::applyCharFilter(amount, digitsOnly);
    }
    QLineEdit* date = box(dateColumn);
    platform::applyCharFilter(date, digitsOnly);
    padOnLeaving(date);

    QLineEdit* party = partyBox();
    platform::applyCharFilter(party, mod一般::UpperCaseKey);
    // The short name proves a lookup: any change of the code takes it away.
    connect(party, &QLineEdit::textChanged, this, [this] { m_shortName->clear(); });
    connect(party, &QLineEdit::returnPressed, this, &RegisterWindow::LookUpParty);
    auto* pickButton = panel->findChild<QPushButton*>(QStringLiteral("scmd") + m_reg.code());
    connect(pickButton, &QPushButton::clicked, this, &RegisterWindow::PickParty);

    // Enter in 金額 proposes tax and total from `CurrentTaxRate`. Any change of the tax, typed or
    // proposed, recomputes the total without the digit filter.
    connect(box(QStringLiteral("金額")), &QLineEdit::returnPressed, this, &RegisterWindow::ProposeTax);
    connect(box(QStringLiteral("發票稅額")), &QLineEdit::textChanged, this, [this] {
        setUnfiltered(box(QStringLiteral("發票總額")),
            totalOf(box(QStringLiteral("發票稅額"))->text(), box(QStringLiteral("金額"))->text()));
    });
}

void RegisterWindow::buildSearchAndPrint()
{
    // A copy, since the `statement` lambda keeps its own `Register` by value.
    const Register reg = m_reg;
    const QString word = reg.party.word;
    core::QueryPanelSpec search;
    search.table = reg.table();
    // Eight widths; the last two columns are hidden.
    search.widthsTwips = { 1700, 1300, 2200, 1600, 1500, 1600, 0, 0 };
    search.criteria = {
        { .option = numberColumn, .label = QStringLiteral("發票號碼:"), .column = numberColumn, .maxLength = 10,
            .dateRange = true, .focusStays = true },
        { .option = word + QStringLiteral("代號"), .label = word + QStringLiteral("代號:"), .column = reg.code(),
            .maxLength = 10, .dateRange = true },
        { .option = word + QStringLiteral("名稱"), .label = word + QStringLiteral("名稱:"), .column = reg.shortName(),
            .maxLength = 20, .dateRange = true },
    };
    search.rightAlignedColumns = { 3, 4, 5 };
    search.statement = [reg](int criterion, const QString& text, const QString& from, const QString& to) {
        const BoundQuery q = invoiceSearch(reg, criterion, text, from, to);
        return core::QueryStatement { q.sql, q.params };
    };
    // Gives the same default range as the print panel in `EnterPrintMode`.
    search.dateDefaults = [] {
        return std::pair { mod一般::RocTodayMinus60().left(5) + QStringLiteral("01"), mod一般::RocMonthEnd() };
    };
    m_query = std::make_unique<core::QueryPanel>(*this, queryPanel(), std::move(search));
    padOnLeaving(m_query->dateBox(0));
    padOnLeaving(m_query->dateBox(1));

    m_print = new core::PrintPanel(invoiceListPanelSpec(reg), printPanel());
    // Print boxes 0 and 1 are the invoice-date range.
    for (int i : { 0, 1 }) {
        platform::applyCharFilter(m_print->box(i), digitsOnly);
        padOnLeaving(m_print->box(i));
    }
    connect(m_print, &core::PrintPanel::print, this,
        [this](qint16 preview) { printInvoiceList(platform::database(), m_reg, m_print->texts(), preview); });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
    auto* pickButton = m_print->findChild<QPushButton*>(QStringLiteral("scmd") + word);
    pickButton->setToolTip(word + QStringLiteral("視窗"));
    connect(pickButton, &QPushButton::clicked, this, &RegisterWindow::PickPrintParty);
}

void RegisterWindow::padOnLeaving(QLineEdit* dateBox)
{
    dateBox->installEventFilter(this);
    m_padded << dateBox;
}

// Only boxes registered through `padOnLeaving` are padded, to seven characters, on focus loss.
// Every event still goes on to the base filter.
bool RegisterWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        for (QLineEdit* date : std::as_const(m_padded))
            if (watched == date)
                mod一般::PadRocDateBox(date, 7);
    return core::RecordWindowBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening and showing

void RegisterWindow::openAtFirstActivation()
{
    // The window stays disabled while `GreatestCode` runs. A result of 9 locks the fields and
    // skips add mode; otherwise the window opens in add mode with the key selected.
    setEnabled(false);
    if (GreatestCode() == 9) {
        mod一般::LockFormFields(this);
        setEnabled(true);
        return;
    }
    AddMode();
    setEnabled(true);
    keyBox()->setFocus();
    keyBox()->selectAll();
}

// New records default to today's date.
void RegisterWindow::prepareAdd() { box(dateColumn)->setText(mod一般::RocToday()); }

std::optional<QVariantList> RegisterWindow::loadValues(const QString& code)
{
    // Reset first, so a failed load leaves no earlier party for `fillFields`.
    m_loadedParty.reset();
    const auto shown = InvoiceStore(platform::database(), m_reg).load(code);
    if (!shown)
        return std::nullopt;
    m_loadedParty = shown->party;
    return shown->values;
}

// Values 0, 1 and 4–7 fill number, date, amount, tax, total and remark. Values 2 and 3 are
// skipped, because the party comes from `m_loadedParty`. It always reports success.
bool RegisterWindow::fillFields(const QVariantList& values)
{
    // The party as the master holds it now; an invoice without a known party keeps the rate.
    if (m_loadedParty) {
        partyBox()->setText(m_loadedParty->code);
        m_shortName->setText(m_loadedParty->shortName);
        CurrentTaxRate = m_loadedParty->taxRate;
    }
    keyBox()->setText(platform::textOf(values.value(0)).trimmed());
    box(dateColumn)->setText(platform::textOf(values.value(1)).trimmed());
    setUnfiltered(box(QStringLiteral("金額")), amountText(values.value(4)));
    // The tax recomputes the total, which the stored total then replaces.
    setUnfiltered(box(QStringLiteral("發票稅額")), amountText(values.value(5)));
    setUnfiltered(box(QStringLiteral("發票總額")), amountText(values.value(6)));
    box(QStringLiteral("說明"))->setText(platform::textOf(values.value(7)).trimmed());
    return true;
}

// ---------------------------------------------------------------- saving

QString RegisterWindow::storeRecord(SaveKind kind)
{
    InvoiceEntry entry;
    entry.number = keyBox()->text().trimmed();
    entry.date = box(dateColumn)->text().trimmed();
    entry.partyCode = partyBox()->text().trimmed();
    entry.partyShortName = m_shortName->text().trimmed();
    // The party counts as confirmed only when a lookup has filled the label since the code was
    // last edited.
    entry.partyConfirmed = !entry.partyShortName.isEmpty();
    entry.amount = Money::fromText(box(QStringLiteral("金額"))->text());
    entry.tax = Money::fromText(box(QStringLiteral("發票稅額"))->text());
    entry.total = Money::fromText(box(QStringLiteral("發票總額"))->text());
    entry.remark = box(QStringLiteral("說明"))->text().trimmed();
    // An update passes the record's current key and an add passes an empty one. The returned text
    // comes from `InvoiceStore::save` unchanged.
    return InvoiceStore(platform::database(), m_reg).save(entry, kind == SaveKind::Update ? CurrentCode : QString());
}

// ---------------------------------------------------------------- party and tax

void RegisterWindow::takeParty(const QString& code, const QString& shortName, const QString& rate)
{
    // The box first: its change empties the label, which is filled after it.
    partyBox()->setText(code.trimmed());
    m_shortName->setText(shortName.trimmed());
    CurrentTaxRate = Money::fromText(rate);
}

// On a database error, the row is emptied and the cursor restored before the message, and `found`
// stays false. In that case, as when nothing is found, the picker opens seeded with the typed
// text.
void RegisterWindow::LookUpParty()
{
    const QString text = partyBox()->text().trimmed();
    bool found = false;
    {
        platform::BusyCursor busy;
        try {
            found = lookups::lookUp(platform::database(), m_reg.picker(), text);
        } catch (const platform::DbError& e) {
            mod一般::PickResult.fill(QString());
            busy.restore();
            platform::showCritical(
                e.message(), QStringLiteral("依%1代號取得%1資料錯誤").arg(m_reg.party.word));
        }
    }
    if (!found)
        lookups::pick(m_reg.picker().unitName, text);
    // Found, chosen or not: a picker closed without a choice empties the party and its rate.
    const mod一般::PickRow& row = mod一般::PickResult;
    takeParty(row[0], row[1], row[5]);
}

// Nothing changes when the picker returns without a choice. On a choice, focus moves on to the
// amount.
void RegisterWindow::PickParty()
{
    if (!lookups::pick(m_reg.picker().unitName, QString()))
        return;
    const mod一般::PickRow& row = mod一般::PickResult;
    takeParty(row[0], row[1], row[5]);
    box(QStringLiteral("金額"))->setFocus();
}

// Uses the rate from the last `takeParty` or loaded record. Setting the tax recomputes the total,
// which `p.total` then replaces.
void RegisterWindow::ProposeTax()
{
    const TaxProposal p = proposeTax(CurrentTaxRate, box(QStringLiteral("金額"))->text());
    box(QStringLiteral("發票稅額"))->setText(p.tax);
    box(QStringLiteral("發票總額"))->setText(p.total);
}

// ---------------------------------------------------------------- search and print

void RegisterWindow::EnterSearchMode()
{
    core::RecordWindowBase::EnterSearchMode();
    m_query->enter();
}

void RegisterWindow::EnterPrintMode()
{
    core::RecordWindowBase::EnterPrintMode();
    // The base switch and the panel's own entry run first, then the default dates and empty texts
    // overwrite the boxes.
    m_print->enterPrintMode(CurrentCode);
    // Every visit starts afresh: nothing of an earlier print survives.
    m_print->box(0)->setText(mod一般::RocTodayMinus60().left(5) + QStringLiteral("01"));
    m_print->box(1)->setText(mod一般::RocMonthEnd());
    m_print->box(2)->clear();
    m_print->box(4)->clear();
}

void RegisterWindow::PickPrintParty()
{
    QLineEdit* partyText = m_print->box(4);
    if (!lookups::pick(m_reg.picker().unitName, partyText->text().trimmed()))
        return;
    // The short name is taken, not the code; the list's filter matches either.
    partyText->setText(mod一般::PickResult[1].trimmed());
    partyText->setFocus();
}

} // namespace invoices::registers
