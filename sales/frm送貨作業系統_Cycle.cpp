// The delivery window's record cycle: the first activation with its hand-over, the display of
// one delivery, add mode, numbering, save, delete and the search panel.

#include "sales/frm送貨作業系統.h"

#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Messages.h"
#include "platform/grids/SheetGrid.h"
#include "platform/text/NumberFormat.h"
#include "sales/OrderHandOver.h"
#include "sales/送貨資料.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::val;

namespace {
// Reads the text as a number and writes it back in plain form, as the quantity cells and labels
// show it.
QString plain(const QString& text) { return platform::plainNumber(val(text)); }
// Each name serves both as a box name and as a column of the delivery table in fillFields, so the
// two must match.
const char16_t* const headerBoxes[]
    = { u"送貨單號", u"送貨日期", u"聯絡電話", u"傳真號碼", u"統一編號", u"備註", u"司機", u"司機代號" };
} // namespace

// When GreatestCode returns 9 the fields are locked and add mode is not entered. Otherwise a new
// delivery is opened, and an order handed over by the order window starts it, with the 客戶 button
// disabled.
void frm送貨作業系統::openAtFirstActivation()
{
    if (GreatestCode() == 9) {
        mod一般::LockFormFields(this);
    } else {
        AddMode();
        if (!sales::OrderForDelivery.trimmed().isEmpty()) {
            toolbar2Button(QStringLiteral("客戶"))->setEnabled(false);
            StartDeliveryForOrder(sales::OrderForDelivery.trimmed());
        }
    }
    // Cleared in every case, so a later opening of this window never repeats the hand-over.
    sales::OrderForDelivery.clear();
    sales::OrderForDeliveryDone.clear();
}

void frm送貨作業系統::StartDeliveryForOrder(const QString& orderNumber)
{
    const QString title = QStringLiteral("依訂單單號取得新增相關資料錯誤");
    // A done flag of Y opens the order's latest delivery for editing instead of starting a new
    // one; with no delivery found the window stays in add mode.
    if (sales::OrderForDeliveryDone.trimmed() == u"Y") {
        std::optional<QString> latest;
        {
            platform::BusyCursor busy;
            try {
                latest = deliveryStore().latestDeliveryOf(orderNumber);
            } catch (const platform::DbError& e) {
                busy.restore();
                platform::showCritical(e.message(), title);
                return;
            }
        }
        if (latest)
            EditAtCode(*latest);
        return;
    }
    mod一般::PickRow row;
    {
        platform::BusyCursor busy;
        try {
            row = deliveryStore().openOrderWithCustomer(orderNumber);
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), title);
            return;
        }
    }
    if (row[0].isEmpty()) {
        platform::showExclamation(
            QStringLiteral("訂單單號「%1」已送清或已不存在, 無法新增送貨資料!").arg(orderNumber), title);
        return;
    }
    // The customer part of the row uses the same indexes 0 to 11 as a customer lookup; the order
    // fields start at 12.
    takeCustomer(row);
    sheet()->setActiveCell(1, 1);
    // The line gets the order number (12), 品名 (16), 客戶單號 (17), 尺寸 (18), the ordered quantity (19),
    // the shipped quantity (21) and 模數 (20); 數量 proposes the rest, e.g. 100 ordered and 30 shipped
    // give 70.00, with 送清 Y.
    const QString ordered = plain(row[19]);
    const QString shipped = plain(row[21]);
    const QString cells[10] = { row[12], row[16], row[17], row[18], ordered, shipped,
        sales::normalisedQuantity(QString::number(val(ordered) - val(shipped), 'f', 2), 2), plain(row[20]), QString(),
        QStringLiteral("Y") };
    {
        // The ten writes run inside one Quiet scope on the sheet, which ends before LineCount and
        // the sheet's last row are updated.
        core::LinesSheet::Quiet quiet(lines());
        for (int c = 0; c < 10; ++c)
            sheet()->setCellText(1, c + 1, cells[c].trimmed());
    }
    ++LineCount;
    lines().trackLastRow();
    SelectionChanged();
}

QString frm送貨作業系統::NextDeliveryNumber()
{
    platform::BusyCursor busy;
    try {
        // Numbered from today's date. An empty result means a failure that has already been shown,
        // and checkBeforeSave stops on it.
        return deliveryStore().nextNumber(platform::today());
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得送貨單號流水號錯誤"));
        return {};
    }
}

// ---------------------------------------------------------------- display

std::optional<QVariantList> frm送貨作業系統::loadValues(const QString& code)
{
    // The form is reset before the query, so a number that is not found leaves no earlier
    // customer, address or lines behind. A stored delivery's customer cannot be changed, so its
    // box and button are locked.
    clearLines();
    m_address->clear();
    CurrentTaxRate = 0;
    ClosingDay.clear();
    setLabel(QStringLiteral("lbl客戶簡稱"), {});
    mod一般::SetFieldReadOnly(box(QStringLiteral("客戶代號")));
    m_customerButton->setEnabled(false);
    // Kept for fillFields, which takes the short name, addresses, tax rate and lines from it.
    m_shown = deliveryStore().load(code);
    if (!m_shown)
        return std::nullopt;
    return m_shown->header;
}

bool frm送貨作業系統::fillFields(const QVariantList& values)
{
    const auto& table = sales::deliveryTable();
    // A name missing from the table gives index -1, and QList::value then returns an empty string.
    auto value = [&](const char16_t* name) { return values.value(table.indexOf(QString::fromUtf16(name))).toString(); };
    box(QStringLiteral("客戶代號"))->setText(value(u"客戶代號"));
    // The stored customer becomes the comparison point for any later customer change.
    m_confirmedCustomer = value(u"客戶代號");
    setLabel(QStringLiteral("lbl客戶簡稱"), m_shown->customerShortName);
    m_address->addItems(m_shown->addresses);
    // The stored address is set as edit text, so it shows even when it is no longer among the
    // customer's addresses.
    m_address->setEditText(value(u"送貨地址"));
    // 司機 before 司機代號: a change of the name empties the code.
    for (const char16_t* name : headerBoxes)
        box(QString::fromUtf16(name))->setText(value(name));
    CurrentTaxRate = m_shown->taxRate;
    ClosingDay = m_shown->closingDay;
    std::vector<QStringList> rows;
    for (const sales::DeliveryLine& line : m_shown->lines)
        rows.emplace_back(line.begin(), line.end());
    lines().showRows(rows);
    return true;
}

void frm送貨作業系統::afterLoad(const QString&) { SelectionChanged(); }

void frm送貨作業系統::noRecordToShow() { clearLines(); }

void frm送貨作業系統::prepareAdd()
{
    clearLines();
    m_address->clear();
    CurrentTaxRate = 0;
    ClosingDay.clear();
    setLabel(QStringLiteral("lbl客戶簡稱"), {});
    m_confirmedCustomer.clear();
    // No number is proposed: an empty box takes the month's next number at save.
    mod一般::SetFieldHighlight(keyBox());
    mod一般::SetFieldEditable(box(QStringLiteral("客戶代號")));
    m_customerButton->setEnabled(true);
    box(QStringLiteral("送貨日期"))->setText(mod一般::RocToday());
}

// ---------------------------------------------------------------- save and delete

bool frm送貨作業系統::checkBeforeSave(SaveKind kind)
{
    // The closed mark of the active line is settled before anything is stored.
    RecalculateClosedMark();
    QLineEdit* customer = box(QStringLiteral("客戶代號"));
    // A code typed but never confirmed has no short name, so it is cleared here and the next check
    // rejects the empty customer.
    if (labelText(QStringLiteral("lbl客戶簡稱")).isEmpty())
        customer->clear();
    if (box(QStringLiteral("司機代號"))->text().isEmpty())
        box(QStringLiteral("司機"))->clear();
    if (kind == SaveKind::Update && keyBox()->text().trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("「送貨單號」欄位不可為空白!"), QStringLiteral("錯誤"));
        keyBox()->setFocus();
        return false;
    }
    if (labelText(QStringLiteral("lbl客戶簡稱")).trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("「客戶」欄位不可為空白!"), QStringLiteral("錯誤"));
        customer->setFocus();
        return false;
    }
    QLineEdit* date = box(QStringLiteral("送貨日期"));
    // The date is checked before a number is drawn, so a bad date stops the save before
    // NextDeliveryNumber runs.
    if (mod一般::CheckRocDate(date->text()) == 9) {
        platform::showExclamation(QStringLiteral("「送貨日期」日期輸入錯誤!"), QStringLiteral("錯誤"));
        date->setFocus();
        return false;
    }
    if (kind == SaveKind::Add && keyBox()->text().trimmed().isEmpty()) {
        // Never store a delivery without a number: a failed proposal stops the save.
        const QString number = NextDeliveryNumber();
        if (number.isEmpty())
            return false;
        keyBox()->setText(number);
    }
    return true;
}

QString frm送貨作業系統::storeRecord(SaveKind kind)
{
    // An update is keyed on CurrentCode, the number as stored, so a number changed in the box
    // still finds the stored record.
    const QVariantList header = valuesFromFields();
    sales::DeliveryStore store = deliveryStore();
    if (kind == SaveKind::Update)
        store.update(CurrentCode, header, gridLines());
    else
        store.add(header, gridLines());
    // The first header value is returned as the code, and afterSave reopens the delivery under it.
    return header.value(0).toString();
}

void frm送貨作業系統::afterSave(SaveKind, const QString& code) { EditAtCode(code); }

void frm送貨作業系統::DeleteRecord(const QString& code)
{
    // The store's removal runs inside the frame's deleteDocument.
    deleteDocument([&] { deliveryStore().remove(code); });
}

void frm送貨作業系統::EnterSearchMode()
{
    // The frame's search mode comes first, then the query panel.
    DocumentWindowBase::EnterSearchMode();
    m_search->enter();
}
