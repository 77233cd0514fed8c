// The order window's record cycle: display, add mode, numbering, save and copy.

#include "sales/frm訂單作業系統.h"

#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "masters/PartyWindow.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Windows.h"
#include "platform/text/Money.h"
#include "platform/text/NumberFormat.h"
#include "sales/訂單資料.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using core::RecordWindowBase;
using platform::val;

namespace {

// Column names shared by the combo boxes ("cbo" + name), arrival checkboxes ("chk" + name) and
// total labels ("lbl" + name).
const char16_t* const phraseColumns[] = { u"小品名", u"燙金種類", u"燙金材料", u"上光種類", u"機台", u"燙版儲位" };
const char16_t* const arrivalColumns[] = { u"來片", u"來版", u"來紙" };
const char16_t* const totals[] = { u"合計", u"稅額", u"總計" };

QString plainNumber(const QVariant& v) { return platform::plainNumber(val(v)); }

QString column(const char16_t* name) { return QString::fromUtf16(name); }

} // namespace

void frm訂單作業系統::openAtFirstActivation()
{
    // The phrase lists are filled before the frame's EditMode starts the record cycle.
    FillPhraseLists();
    EditMode();
}

void frm訂單作業系統::setCustomerButtons(bool customer, bool pricingAndCopy)
{
    // Pricing and copy share one flag. afterLoad turns it on; prepareAdd and noRecordToShow turn
    // it off.
    m_customerButton->setEnabled(customer);
    toolbar2Button(QStringLiteral("批價"))->setEnabled(pricingAndCopy);
    toolbar2Button(QStringLiteral("複製"))->setEnabled(pricingAndCopy);
}

// Clears everything that belongs to the previous customer and pricing, so nothing of it remains
// when an order is loaded or added.
void frm訂單作業系統::resetCustomerContext()
{
    CurrentTaxRate = 0;
    ClosingDay.clear();
    m_pricedMarker->hide();
    for (const char16_t* name : totals)
        label(QStringLiteral("lbl") + column(name))->clear();
    label(QStringLiteral("lbl客戶簡稱"))->clear();
    PricedLineCount = 0;
    for (const char16_t* name : phraseColumns)
        list(column(name))->setEditText(QString());
    for (const char16_t* name : arrivalColumns)
        arrival(column(name))->setChecked(false);
}

// ---------------------------------------------------------------- display

std::optional<QVariantList> frm訂單作業系統::loadValues(const QString& code)
{
    Timer1->stop(); // showing an order ends the invoice-number watch
    // 送清 and 已出數量 are never typed in this window. The customer box is reopened here and may be
    // locked again in afterLoad.
    mod一般::SetFieldReadOnly(box(QStringLiteral("送清")));
    mod一般::SetFieldReadOnly(box(QStringLiteral("已出數量")));
    mod一般::SetFieldEditable(box(QStringLiteral("客戶代號")));
    m_customerButton->setEnabled(true);
    resetCustomerContext();
    m_invoiceButton->setEnabled(true);
    // m_shown keeps the customer's short name, tax rate, closing day and price-line count with the
    // row. An empty result means no order has that number.
    m_shown = orderStore().load(code);
    if (!m_shown)
        return std::nullopt;
    return m_shown->values;
}

bool frm訂單作業系統::fillFields(const QVariantList& values)
{
    const auto& table = sales::orderTable();
    // A column that is missing from the value list gives an empty text.
    auto field = [&](const QString& name) { return platform::textOf(values.value(table.indexOf(name))).trimmed(); };
    // The code is set before the label, because the code box's textChanged handler clears the
    // label.
    box(QStringLiteral("客戶代號"))->setText(m_shown->customerCode);
    label(QStringLiteral("lbl客戶簡稱"))->setText(m_shown->customerShortName);
    CurrentTaxRate = m_shown->taxRate;
    ClosingDay = m_shown->closingDay;
    for (const char16_t* name : { u"訂單單號", u"訂單日期", u"品名", u"尺寸1", u"尺寸2", u"客戶單號", u"交貨日期",
             u"完成日期", u"備註", u"請款年月", u"送清", u"已出數量", u"發票號碼" })
        box(column(name))->setText(field(column(name)));
    for (const char16_t* name : { u"數量", u"模數", u"車數" })
        box(column(name))->setText(plainNumber(field(column(name))));
    for (const char16_t* name : phraseColumns)
        list(column(name))->setEditText(field(column(name)));
    // The box before its time, so the stored time stays.
    for (const char16_t* name : arrivalColumns) {
        // Only a stored value equal to 1 ticks the box.
        arrival(column(name))->setChecked(val(field(column(name))) == 1);
        box(column(name) + QStringLiteral("時間"))->setText(field(column(name) + QStringLiteral("時間")));
    }
    for (const char16_t* name : totals)
        label(QStringLiteral("lbl") + column(name))->setText(plainNumber(field(column(name))));
    PricedLineCount = m_shown->priceLines;
    // The marker shows once the order has at least one price line.
    m_pricedMarker->setVisible(PricedLineCount > 0);
    return true;
}

void frm訂單作業系統::afterLoad(const QString&)
{
    UnlockPhraseLists();
    setCustomerButtons(true, true);
    // The customer of an order with shipments stays as it is.
    if (val(box(QStringLiteral("已出數量"))->text()) != 0) {
        mod一般::SetFieldReadOnly(box(QStringLiteral("客戶代號")));
        m_customerButton->setEnabled(false);
        // With the customer box locked, focus goes to the order date instead.
        box(QStringLiteral("訂單日期"))->setFocus();
        box(QStringLiteral("訂單日期"))->selectAll();
    }
}

void frm訂單作業系統::noRecordToShow()
{
    setCustomerButtons(false, false);
    // With no order shown, the customer button and pricing and copy are all off.
    ListsLocked = true;
}

void frm訂單作業系統::prepareAdd()
{
    // A new order has no invoice number to watch.
    Timer1->stop();
    CurrentCode.clear(); // no order is shown: printing the shown order finds none
    resetCustomerContext();
    // Invoicing needs a saved order, so it stays off until the save.
    m_invoiceButton->setEnabled(false);
    setCustomerButtons(true, false);
    // No number is proposed here: a blank box takes the next number of the order date's month at save.
    mod一般::SetFieldHighlight(keyBox());
    mod一般::SetFieldReadOnly(box(QStringLiteral("送清")));
    mod一般::SetFieldReadOnly(box(QStringLiteral("已出數量")));
    mod一般::SetFieldEditable(box(QStringLiteral("客戶代號")));
    UnlockPhraseLists();
    // A new order starts as not closed, with today's order date, which also picks the month its
    // number is taken from.
    box(QStringLiteral("送清"))->setText(QStringLiteral("N"));
    box(QStringLiteral("訂單日期"))->setText(mod一般::RocToday());
}

// ---------------------------------------------------------------- numbering

QString frm訂單作業系統::NextOrderNumber(bool copy)
{
    platform::BusyCursor busy;
    try {
        // The numbering is built from mod一般::OrderNumberDateMode, the copy flag, the order-date
        // box and today's date. On a database error, the message is shown and an empty text comes
        // back.
        return orderStore().nextOrderNumber(sales::orderNumbering(
            mod一般::OrderNumberDateMode, copy, box(QStringLiteral("訂單日期"))->text(), platform::today()));
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得訂單單號流水號錯誤"));
        return {};
    }
}

// ---------------------------------------------------------------- save

bool frm訂單作業系統::checkBeforeSave(SaveKind kind)
{
    for (const char16_t* name : { u"訂單日期", u"交貨日期", u"完成日期" })
        mod一般::PadRocDateBox(box(column(name)), 7);
    QLineEdit* customer = box(QStringLiteral("客戶代號"));
    if (label(QStringLiteral("lbl客戶簡稱"))->text().isEmpty())
        customer->clear();
    // Shows one OK box, critical or exclamation, and returns false, so each check can end the save
    // in one statement.
    auto fail = [](const QString& text, bool critical) {
        platform::showMessage({ text, QStringLiteral("錯誤"),
            critical ? platform::MsgIcon::Critical : platform::MsgIcon::Exclamation, platform::MsgButtons::Ok });
        return false;
    };
    // An add may leave the number blank, because it is filled in at the end of these checks.
    if (kind != SaveKind::Add && keyBox()->text().trimmed().isEmpty()) {
        fail(QStringLiteral("「訂單單號」欄位不可為空白!"), true);
        keyBox()->setFocus();
        return false;
    }
    if (customer->text().trimmed().isEmpty() || label(QStringLiteral("lbl客戶簡稱"))->text().trimmed().isEmpty()
        || box(QStringLiteral("品名"))->text().trimmed().isEmpty()
        || box(QStringLiteral("訂單日期"))->text().trimmed().isEmpty())
        return fail(QStringLiteral("「客戶」、「品名」、「訂單日期」欄位不可為空白!"), true);
    // Only a CheckRocDate result of 9 is refused; any other result passes.
    if (mod一般::CheckRocDate(box(QStringLiteral("訂單日期"))->text()) == 9)
        return fail(QStringLiteral("「訂單日期」日期輸入錯誤!"), false);
    if (mod一般::CheckRocDate(box(QStringLiteral("交貨日期"))->text()) == 9)
        return fail(QStringLiteral("「交貨日期」日期輸入錯誤!"), false);
    if (mod一般::CheckRocDate(box(QStringLiteral("完成日期"))->text()) == 9)
        return fail(QStringLiteral("「完工日期」日期輸入錯誤!"), false);
    if (kind == SaveKind::Copy) {
        // The copy's number and date are stored as handed over: neither may be empty or impossible.
        const QString number = lookups::DialogNumber.trimmed();
        // A number longer than nine characters gets the same message as a blank one.
        if (number.isEmpty() || number.size() > 9)
            return fail(QStringLiteral("「訂單單號」欄位不可為空白!"), true);
        if (lookups::DialogDate.trimmed().isEmpty() || mod一般::CheckRocDate(lookups::DialogDate.trimmed()) == 9)
            return fail(QStringLiteral("「訂單日期」日期輸入錯誤!"), false);
    }
    // The number is asked for only after every other check has passed. If it fails, its error has
    // already been shown and the save stops.
    if (kind == SaveKind::Add && keyBox()->text().trimmed().isEmpty()) {
        const QString number = NextOrderNumber(false);
        if (number.isEmpty())
            return false;
        keyBox()->setText(number);
    }
    return true;
}

QVariantList frm訂單作業系統::orderValues(SaveKind kind)
{
    const auto& table = sales::orderTable();
    QVariantList values;
    // One empty string for each table column, so every column the code does not set still has a
    // value.
    for (int i = 0; i < int(table.columns().size()); ++i)
        values << QString();
    auto set = [&](const QString& name, const QVariant& v) { values[table.indexOf(name)] = v; };
    auto text = [this](const QString& name) { return box(name)->text().trimmed(); };

    for (const char16_t* name : { u"客戶代號", u"品名", u"尺寸1", u"尺寸2", u"客戶單號", u"備註" })
        set(column(name), text(column(name)));
    for (const char16_t* name : { u"數量", u"模數", u"車數" })
        set(column(name), plainNumber(text(column(name))));
    for (const char16_t* name : phraseColumns)
        set(column(name), list(column(name))->currentText().trimmed());
    set(QStringLiteral("合計"), 0);
    set(QStringLiteral("稅額"), 0);
    set(QStringLiteral("總計"), 0);
    set(QStringLiteral("送清"), QStringLiteral("N"));
    set(QStringLiteral("已出數量"), QStringLiteral("0"));

    if (kind == SaveKind::Copy) {
        QLineEdit* month = box(QStringLiteral("請款年月"));
        // The billing month is derived from the closing day and the copy's date only when the
        // copied total is not zero; otherwise it is left empty.
        month->setText(!platform::Money::fromText(label(QStringLiteral("lbl合計"))->text()).isZero()
                ? mod一般::BillingMonth(ClosingDay, lookups::DialogDate.trimmed())
                : QString());
        set(QStringLiteral("請款年月"), month->text().trimmed());
        set(QStringLiteral("訂單單號"), lookups::DialogNumber.trimmed());
        set(QStringLiteral("訂單日期"), lookups::DialogDate.trimmed());
        // A copy keeps the shown totals, read back from the labels, but the arrivals are reset to
        // 0 with empty times.
        for (const char16_t* name : totals)
            set(column(name),
                platform::Money::fromText(label(QStringLiteral("lbl") + column(name))->text()).toDouble());
        for (const char16_t* name : arrivalColumns)
            set(column(name), QStringLiteral("0"));
        // Returns early, so the copy's delivery and finish dates and its invoice number stay
        // empty.
        return values;
    }
    for (const char16_t* name : { u"訂單單號", u"訂單日期", u"交貨日期", u"完成日期", u"發票號碼" })
        set(column(name), text(column(name)));
    for (const char16_t* name : arrivalColumns) {
        set(column(name), arrival(column(name))->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        set(column(name) + QStringLiteral("時間"), text(column(name) + QStringLiteral("時間")));
    }
    // An edit leaves the billing month and the totals as stored; the box only names the account row.
    if (kind == SaveKind::Update)
        set(QStringLiteral("請款年月"), text(QStringLiteral("請款年月")));
    return values;
}

QString frm訂單作業系統::storeRecord(SaveKind kind)
{
    const QVariantList values = orderValues(kind);
    sales::OrderStore store = orderStore();
    switch (kind) {
    case SaveKind::Add:
        store.add(values);
        break;
    case SaveKind::Update:
        // An update returns the store's own result. Add and copy return the number that was
        // written into the values.
        return store.update(CurrentCode, CodeUnlocked, values);
    case SaveKind::Copy:
        // The shown order, CurrentCode, is the source of the copy.
        store.copy(CurrentCode, values);
        break;
    }
    return values.value(sales::orderTable().indexOf(QStringLiteral("訂單單號"))).toString();
}

// Shows the saved order again, so the fields show what was stored.
void frm訂單作業系統::afterSave(SaveKind, const QString& code) { EditAtCode(code); }

// ---------------------------------------------------------------- hand-overs

void frm訂單作業系統::CopyOrder()
{
    // Reset, so closing the copy dialog without confirming does not copy. The confirmed copy then
    // goes through checkBeforeSave, which reads DialogNumber and DialogDate.
    lookups::CopyConfirmed = false;
    lookups::DialogNumber = NextOrderNumber(true);
    lookups::CopyKind = QStringLiteral("訂單");
    platform::openModalWindow(QStringLiteral("frm複製資料"));
    if (lookups::CopyConfirmed)
        SaveAs(SaveKind::Copy);
}

void frm訂單作業系統::QuickFind()
{
    lookups::QuickFindKind = QStringLiteral("訂單");
    // Cleared, so a quick-find window closed without a choice opens nothing.
    lookups::DialogNumber.clear();
    platform::openModalWindow(QStringLiteral("frm速查"));
    if (!lookups::DialogNumber.trimmed().isEmpty())
        QuickOpenOrder(lookups::DialogNumber.trimmed());
}

void frm訂單作業系統::QuickOpenOrder(const QString& number)
{
    bool found = false;
    {
        // The busy cursor lives only in this block, so it is gone before the message box or the
        // load.
        platform::BusyCursor busy;
        try {
            found = orderStore().orders().exists(number);
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("速查錯誤"));
            return;
        }
    }
    if (!found) {
        platform::showExclamation(
            QStringLiteral("找不到訂單單號「") + number + QStringLiteral("」!"), QStringLiteral("訊息"));
        return;
    }
    EditAtCode(number);
}

void frm訂單作業系統::OpenCustomerMaster()
{
    FindCustomer(box(QStringLiteral("客戶代號"))->text().trimmed());
    // The master opens at the looked-up code, which is empty when no customer matched.
    masters::handMasterOpenKey(QStringLiteral("frm客戶管理系統"), mod一般::PickResult[0].trimmed());
    platform::openWindow(QStringLiteral("frm客戶管理系統"));
}
