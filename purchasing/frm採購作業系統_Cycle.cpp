// The purchase order window's record cycle: the first activation, add mode, the display of
// one order, the save (new, update, copy), the delete and the search and print modes.

#include "purchasing/frm採購作業系統.h"

#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Database.h"
#include "platform/forms/Messages.h"
#include "platform/grids/SheetGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

using platform::Money;

// Switches save, delete and 複製 together. loadValues turns them off, and afterLoad turns them back
// on only in edit mode.
void frm採購作業系統::setDocumentButtons(bool enabled)
{
    button(QStringLiteral("save"))->setEnabled(enabled);
    button(QStringLiteral("del"))->setEnabled(enabled);
    toolbar2Button(QStringLiteral("複製"))->setEnabled(enabled);
}

// Finds the vendor and employee picker buttons by object name on each call. Add mode and a shown
// order enable them, and noRecordToShow disables them.
void frm採購作業系統::setPickers(bool enabled)
{
    for (const char16_t* name : { u"scmd廠商代號", u"scmd員工代號" })
        findChild<QPushButton*>(QString::fromUtf16(name))->setEnabled(enabled);
}

// When GreatestCode returns 9, the form's fields are locked and add mode is not entered. Any other
// result opens a blank new order.
void frm採購作業系統::openAtFirstActivation()
{
    // Always a new order, whether or not orders exist; the greatest number stays for the
    // navigation buttons.
    if (GreatestCode() == 9) {
        mod一般::LockFormFields(this);
        return;
    }
    AddMode();
}

void frm採購作業系統::prepareAdd()
{
    // Clears the lines and both name labels so that codes left from the previous order count as
    // not taken when checkBeforeSave runs.
    lines().clear();
    lines().updateDeleteButton();
    setLabel(QStringLiteral("lbl廠商簡稱"), {});
    setLabel(QStringLiteral("lbl員工姓名"), {});
    setPickers(true);
    toolbar2Button(QStringLiteral("複製"))->setEnabled(false);
    // No number is proposed: an empty box takes the month's next number at save.
    mod一般::SetFieldEditable(keyBox());
    mod一般::SetFieldHighlight(keyBox());
    // The order is dated today by mod一般::RocToday, and recalcTotals then brings the total labels
    // in line with the emptied lines.
    box(QStringLiteral("採購日期"))->setText(mod一般::RocToday());
    recalcTotals();
}

// ---------------------------------------------------------------- display

std::optional<QVariantList> frm採購作業系統::loadValues(const QString& code)
{
    // Until the order is shown whole, nothing can store or delete what the window holds.
    setDocumentButtons(false);
    // Clears the previous order before loading, so a failed load leaves none of it on screen.
    lines().clear();
    setLabel(QStringLiteral("lbl廠商簡稱"), {});
    setLabel(QStringLiteral("lbl員工姓名"), {});
    // m_shown keeps the whole order, including its vendor name, tax rate and closing day, for
    // fillFields. A missing code leaves it empty and returns nullopt.
    m_shown = purchaseStore().load(code);
    if (!m_shown)
        return std::nullopt;
    // Only the number is returned, because fillFields reads everything from m_shown and ignores
    // this list.
    return QVariantList { m_shown->header.number };
}

bool frm採購作業系統::fillFields(const QVariantList&)
{
    // The stored totals are shown as stored: nothing is recomputed while the order fills.
    m_loading = true;
    // m_shown must hold the order that loadValues has just loaded.
    const purchasing::PurchaseHeader& h = m_shown->header;
    keyBox()->setText(h.number);
    box(QStringLiteral("廠商代號"))->setText(h.vendor);
    setLabel(QStringLiteral("lbl廠商簡稱"), m_shown->vendorShortName);
    // The stored vendor's rate and closing day replace the window's, so recalcTotals and a later
    // copy use them.
    CurrentTaxRate = m_shown->taxRatePercent;
    ClosingDay = m_shown->closingDay;
    box(QStringLiteral("採購日期"))->setText(h.date);
    box(QStringLiteral("交貨日期"))->setText(h.deliveryDate);
    box(QStringLiteral("員工代號"))->setText(h.employee);
    setLabel(QStringLiteral("lbl員工姓名"), h.employeeName);
    box(QStringLiteral("發票號碼"))->setText(h.invoice);
    box(QStringLiteral("備註"))->setText(h.remark);
    box(QStringLiteral("付款年月"))->setText(h.paymentMonth);
    setLabel(QStringLiteral("lbl合計"), h.sum.toString());
    setLabel(QStringLiteral("lbl稅額"), h.tax.toString());
    setLabel(QStringLiteral("lbl總計"), h.total.toString());
    std::vector<QStringList> rows;
    // Each stored line becomes one sheet row, with its cells in PurchaseLine order.
    for (const purchasing::PurchaseLine& line : m_shown->lines)
        rows.emplace_back(line.begin(), line.end());
    lines().showRows(rows);
    // m_loading is cleared only after the rows are shown, so filling them leaves the stored totals
    // as they are.
    m_loading = false;
    return true;
}

void frm採購作業系統::afterLoad(const QString&)
{
    lines().updateDeleteButton();
    // Save, delete and 複製 are offered only in edit mode, while the pickers are enabled in any mode
    // once an order is shown.
    setDocumentButtons(CurrentMode == core::ModeEdit);
    setPickers(true);
}

void frm採購作業系統::noRecordToShow()
{
    lines().clear();
    setDocumentButtons(false);
    setPickers(false);
}

// ---------------------------------------------------------------- save and delete

bool frm採購作業系統::checkBeforeSave(SaveKind kind)
{
    // Totals are recomputed first, because headerFromFields stores them as they read in the
    // labels.
    recalcTotals();
    QLineEdit* date = box(QStringLiteral("採購日期"));
    QLineEdit* delivery = box(QStringLiteral("交貨日期"));
    QLineEdit* month = box(QStringLiteral("付款年月"));
    // Dates are padded before they are checked: to 7 digits for the two dates and 5 for the
    // payment month.
    mod一般::PadRocDateBox(date, 7);
    mod一般::PadRocDateBox(delivery, 7);
    mod一般::PadRocDateBox(month, 5);
    // A code typed but never taken is not stored.
    if (labelText(QStringLiteral("lbl廠商簡稱")).isEmpty())
        box(QStringLiteral("廠商代號"))->clear();
    if (labelText(QStringLiteral("lbl員工姓名")).isEmpty())
        box(QStringLiteral("員工代號"))->clear();
    // Only in edit mode is an empty number refused; in add mode an empty number is filled in
    // further down.
    if (CurrentMode == core::ModeEdit && keyBox()->text().trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("「採購單號」欄位不可為空白!"), QStringLiteral("錯誤"));
        keyBox()->setFocus();
        return false;
    }
    // The vendor counts as present only through its name label, so a code cleared above also fails
    // here.
    if (labelText(QStringLiteral("lbl廠商簡稱")).trimmed().isEmpty() || date->text().trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("「廠商」、「採購日期」欄位不可為空白!"), QStringLiteral("錯誤"));
        keyBox()->setFocus();
        return false;
    }
    const std::pair<QLineEdit*, const char16_t*> dates[] = { { date, u"「採購日期」輸入錯誤!" },
        { delivery, u"「交貨日期」輸入錯誤!" }, { month, u"「付款年月」輸入錯誤!" } };
    // The order date is always checked, while the delivery date and the payment month are checked
    // only when filled. The month gets 01 appended so it checks as a full date, for example 11305
    // as 1130501.
    for (const auto& [b, message] : dates) {
        const QString text = b->text().trimmed();
        if (b != date && text.isEmpty())
            continue;
        if (mod一般::CheckRocDate(b == month ? text + QStringLiteral("01") : b->text()) == 9) {
            platform::showExclamation(QString::fromUtf16(message), QStringLiteral("錯誤"));
            b->setFocus();
            b->selectAll();
            return false;
        }
    }
    if (kind == SaveKind::Add && keyBox()->text().trimmed().isEmpty()) {
        // Never store an order without a number: a failed proposal stops the save.
        const QString number = NextPurchaseNumber();
        if (number.isEmpty())
            return false;
        keyBox()->setText(number);
    }
    return true;
}

purchasing::PurchaseHeader frm採購作業系統::headerFromFields(SaveKind kind) const
{
    // The totals are parsed back from the labels that recalcTotals filled, and the employee name
    // comes from its label.
    const auto text = [this](const char16_t* column) { return box(QString::fromUtf16(column))->text().trimmed(); };
    purchasing::PurchaseHeader h;
    h.vendor = text(u"廠商代號");
    h.employee = text(u"員工代號");
    h.employeeName = labelText(QStringLiteral("lbl員工姓名")).trimmed();
    h.remark = text(u"備註");
    h.sum = Money::fromText(labelText(QStringLiteral("lbl合計")));
    h.tax = Money::fromText(labelText(QStringLiteral("lbl稅額")));
    h.total = Money::fromText(labelText(QStringLiteral("lbl總計")));
    if (kind == SaveKind::Copy) {
        // A copy is dated and numbered by the dialog, without delivery date and invoice, due
        // in the month its date gives by the vendor's closing day.
        h.number = lookups::DialogNumber.trimmed();
        h.date = lookups::DialogDate.trimmed();
        // mod一般::BillingMonth derives the copy's payment month from the vendor's ClosingDay and
        // the copy's date.
        h.paymentMonth = mod一般::BillingMonth(ClosingDay, h.date);
        return h;
    }
    h.number = keyBox()->text().trimmed();
    h.date = text(u"採購日期");
    h.deliveryDate = text(u"交貨日期");
    h.invoice = text(u"發票號碼");
    h.paymentMonth = text(u"付款年月");
    return h;
}

QString frm採購作業系統::storeRecord(SaveKind kind)
{
    const purchasing::PurchaseHeader header = headerFromFields(kind);
    std::vector<purchasing::PurchaseLine> rows;
    for (const QStringList& row : lines().storedRows()) {
        purchasing::PurchaseLine line;
        // Only the first six cells of a row are kept, and a shorter row gets empty strings from
        // QStringList::value.
        for (int c = 0; c < 6; ++c)
            line[size_t(c)] = row.value(c);
        rows.push_back(line);
    }
    purchasing::PurchaseStore store = purchaseStore();
    // An update is keyed by CurrentCode, the stored number, while the header carries the number in
    // the box, which may differ when CodeUnlocked.
    if (kind == SaveKind::Update)
        store.update(CurrentCode, header, rows);
    else
        store.add(header, rows);
    // afterSave receives this number as code.
    return header.number;
}

void frm採購作業系統::afterSave(SaveKind kind, const QString& code)
{
    switch (kind) {
    case SaveKind::Add:
        // A new order stays on screen and switches to edit mode.
        EditMode();
        break;
    case SaveKind::Update:
        CurrentCode = code;
        // After a confirmed number change, GreatestCode is refreshed and the window moves to the
        // first record.
        if (CodeUnlocked) {
            GreatestCode();
            FirstRecord();
        }
        break;
    case SaveKind::Copy:
        // A copy refreshes the greatest number and then shows the copy by its own number.
        GreatestCode();
        EditAtCode(code);
        break;
    }
}

void frm採購作業系統::DeleteRecord(const QString& code)
{
    // deleteDocument runs the store removal of the given number.
    deleteDocument([&] { purchaseStore().remove(code); });
}

void frm採購作業系統::EnterSearchMode()
{
    DocumentWindowBase::EnterSearchMode();
    // The base switches the mode first, and only then is the query panel entered.
    m_search->enter();
}

void frm採購作業系統::EnterPrintMode()
{
    DocumentWindowBase::EnterPrintMode();
    // The print panel opens on the shown order's stored number.
    m_print->enterPrintMode(CurrentCode);
}
