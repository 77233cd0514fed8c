// The order window's hand-overs: pricing, copy, quick find, delivery entry, the customer and
// phrase masters, invoice issuing and the watch that brings the issued number back.

#include "sales/frm訂單作業系統.h"

#include "core/ValidInvoice.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Db.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Windows.h"
#include "sales/OrderHandOver.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
const QString deliveryUnit = QStringLiteral("frm送貨作業系統");
const QString invoiceUnit = QStringLiteral("frm發票列印作業");
const QString splitUnit = QStringLiteral("frm多張發票號碼");
} // namespace

void frm訂單作業系統::buildHandOvers()
{
    // Connects a Toolbar2 action to handOver. `window` names the modal unit that may not already
    // be open; an empty name, as for 客戶, is never refused.
    auto on
        = [this](const char16_t* key, const QString& window, const QString& name, void (frm訂單作業系統::*action)()) {
              connect(toolbar2Button(QString::fromUtf16(key)), &QAction::triggered, this,
                  [this, window, name, action] { handOver(window, name, [this, action] { (this->*action)(); }); });
          };
    on(u"批價", QStringLiteral("frm訂單批價"), QString(), &frm訂單作業系統::PriceOrder);
    on(u"複製", QStringLiteral("frm複製資料"), QString(), &frm訂單作業系統::CopyOrder);
    on(u"速查", QStringLiteral("frm速查"), QString(), &frm訂單作業系統::QuickFind);
    on(u"送貨", deliveryUnit, QStringLiteral("送貨作業系統"), &frm訂單作業系統::DeliverOrder);
    on(u"客戶", QString(), QString(), &frm訂單作業系統::OpenCustomerMaster);
    connect(toolbar2Button(QStringLiteral("片語")), &QAction::triggered, this,
        [] { platform::openWindow(QStringLiteral("frm片語基本資料")); });
    connect(m_invoiceButton, &QPushButton::clicked, this, &frm訂單作業系統::IssueInvoice);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The watch polls once a second.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frm訂單作業系統::WatchInvoiceNumber);
    // The clerk's own edit of the number ends the watch too.
    connect(box(QStringLiteral("發票號碼")), &QLineEdit::textEdited, Timer1, &QTimer::stop);
}

void frm訂單作業系統::handOver(const QString& window, const QString& name, const std::function<void()>& action)
{
    // Only a window that really is open gets the "already open" message.
    if (!window.isEmpty() && platform::findOpenWindow(window)) {
        platform::showCritical(name + QStringLiteral("畫面已開啟,請先關閉再執行此功能!"), QStringLiteral("錯誤"));
        return;
    }
    // The window stays disabled while the action runs. On a database error it is enabled again
    // before the message is shown.
    setEnabled(false);
    try {
        action();
    } catch (const platform::DbError& e) {
        setEnabled(true);
        platform::showCritical(e.message(), QStringLiteral("錯誤"));
        return;
    }
    setEnabled(true);
}

void frm訂單作業系統::PriceOrder()
{
    // Gives the pricing window the shown order's number.
    mod一般::ParentKey = CurrentCode;
    platform::openModalWindow(QStringLiteral("frm訂單批價"));
}

void frm訂單作業系統::ShowPricing(
    const QString& billingMonth, const QString& total, const QString& tax, const QString& grandTotal, bool priced)
{
    box(QStringLiteral("請款年月"))->setText(billingMonth);
    label(QStringLiteral("lbl合計"))->setText(total);
    label(QStringLiteral("lbl稅額"))->setText(tax);
    label(QStringLiteral("lbl總計"))->setText(grandTotal);
    m_pricedMarker->setVisible(priced);
}

void frm訂單作業系統::DeliverOrder()
{
    // Nothing to hand over to until delivery entry is built.
    if (!platform::isWindowRegistered(deliveryUnit))
        return;
    // The order number and its closed flag go to delivery entry through these shared values.
    sales::OrderForDelivery = CurrentCode;
    sales::OrderForDeliveryDone = box(QStringLiteral("送清"))->text().trimmed();
    platform::openModalWindow(deliveryUnit);
    // Delivery entry changes the shipped quantity and the closed flag: read the order again.
    if (!CurrentCode.isEmpty())
        EditAtCode(CurrentCode);
}

void frm訂單作業系統::IssueInvoice()
{
    if (!platform::isWindowRegistered(invoiceUnit))
        return;
    if (platform::findOpenWindow(invoiceUnit)) {
        platform::showCritical(QStringLiteral("發票列印作業已開啟，請先關閉再執行此功能！"), QStringLiteral("錯誤"));
        return;
    }
    // Reads the order again, so PricedLineCount and the invoice number are current before the
    // check below.
    EditAtCode(CurrentCode);
    try {
        // With more than four price lines and no valid invoice, the split window must confirm
        // first. Its number then replaces the box's, and cancelling stops the whole issue.
        if (PricedLineCount > 4 && !core::orderHasValidInvoice(platform::database(), CurrentCode)) {
            lookups::DialogNumber = CurrentCode;
            mod一般::DialogOk = false;
            platform::openModalWindow(splitUnit);
            if (!mod一般::DialogOk)
                return;
            box(QStringLiteral("發票號碼"))->setText(lookups::DialogNumber2);
        }
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("錯誤"));
        return;
    }
    sales::OrderForInvoice = keyBox()->text().trimmed();
    sales::InvoiceNumberForOrder = box(QStringLiteral("發票號碼"))->text().trimmed();
    // The watch starts before the invoice window opens, so the number it stores appears here while
    // that window is open.
    Timer1->start();
    platform::openModalWindow(invoiceUnit);
}

void frm訂單作業系統::WatchInvoiceNumber()
{
    std::optional<QVariant> number;
    try {
        // The watch re-reads the order's invoice number, with a NULL read as empty text.
        number = platform::database().scalar(
            QStringLiteral("SELECT ifnull(發票號碼, '') FROM 訂單資料 WHERE 訂單單號 = ?"), { CurrentCode });
    } catch (const platform::DbError&) {
        return; // the next tick tries again
    }
    if (!number)
        return;
    const QString text = platform::textOf(*number).trimmed();
    QLineEdit* invoice = box(QStringLiteral("發票號碼"));
    // The first difference is written to the box and ends the watch. setText does not emit
    // textEdited, so the clerk-edit stop does not fire here.
    if (text != invoice->text()) {
        invoice->setText(text);
        Timer1->stop();
    }
}
