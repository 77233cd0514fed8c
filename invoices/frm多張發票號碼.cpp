/*
 * A fixed-size dialog that, on 確定, asks InvoiceStore to split the order in DialogNumber into
 * several invoices. The invoices carry the current invoice period, today's dashed date and the
 * current time, and the dialog then reports how many were issued. The constructor lays out three
 * coloured message lines and two buttons, clears the fields, centres the window and resets
 * DialogOk to false. DialogOk is therefore true only after a completed split, which also leaves
 * the last invoice's number in DialogNumber2. A refusal or a database error shows its message and
 * keeps the dialog open.
 */
#include "invoices/frm多張發票號碼.h"

#include "core/mod一般.h"
#include "invoices/發票資料.h"
#include "lookups/DialogParts.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Database.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Messages.h"
#include "platform/text/Fonts.h"

#include <QLabel>
#include <QPushButton>

using namespace lookups;

frm多張發票號碼::frm多張發票號碼(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frm多張發票號碼"));
    setWindowTitle(QStringLiteral("多張發票號碼"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    setFixedSize(platform::toPixels(QSize(4800, 3000)));

    auto* frame = parts::frame(this, { 120, 60, 4560, 1900 });
    struct Line {
        int index;
        const char16_t* text;
        const char* colour;
        int y;
    };
    // Each line carries its label index, its text, its text colour and its vertical position; the
    // labels are named lbl代號 followed by the index.
    for (const Line& l : { Line { 1, u"一張電子發票只能列印四筆明細，", "#0000FF", 240 },
             Line { 0, u"此筆訂單已經超過四筆明細！", "#0000FF", 720 },
             Line { 3, u"要由系統自動開立多張發票嗎？", "#C000C0", 1200 } }) {
        QLabel* label = parts::label(
            frame, QStringLiteral("lbl代號%1").arg(l.index), QString::fromUtf16(l.text), { 240, l.y, 4100, 400 });
        label->setStyleSheet(QStringLiteral("color: ") + QString::fromLatin1(l.colour));
    }
    auto* ok = parts::button(this, QStringLiteral("scmd確定"), QStringLiteral(" 確 定"), { 840, 2200, 1380, 560 });
    auto* leave
        = parts::button(this, QStringLiteral("scmd取消"), QStringLiteral(" 離 開     "), { 2580, 2200, 1380, 560 });
    setTabOrder(ok, leave);
    connect(ok, &QPushButton::clicked, this, &frm多張發票號碼::SplitOrderIntoInvoices);
    connect(leave, &QPushButton::clicked, this, &QWidget::close);

    // Load
    mod一般::ClearFormFields(this);
    mod一般::CenterForm(this);
    // Reset on each opening, so a dialog that was left by 離開 reports no split to its caller.
    mod一般::DialogOk = false;
}

void frm多張發票號碼::SplitOrderIntoInvoices()
{
    // The date is dashed as yyy-MM-dd: a seven-character 1000413 becomes 100-04-13.
    const QString date = mod一般::RocToday();
    invoices::SplitResult result;
    {
        // The busy cursor lives only inside this block, so it is gone before the information box
        // is shown.
        platform::BusyCursor busy;
        try {
            result = invoices::InvoiceStore(platform::database())
                         .splitOrder(DialogNumber.trimmed(), mod一般::InvoicePeriod(),
                             date.left(3) + QLatin1Char('-') + date.mid(3, 2) + QLatin1Char('-') + date.right(2),
                             platform::now().toString(QStringLiteral("HH:mm")));
        } catch (const invoices::InvoiceRefused& e) {
            busy.restore();
            platform::showExclamation(e.message(), QStringLiteral("儲存錯誤"));
            return;
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("儲存錯誤"));
            return;
        }
    }
    platform::showInformation(
        QStringLiteral("資料儲存完畢! 系統已開立 %1 張發票!").arg(result.invoices), QStringLiteral("訊息"));
    // The last number is handed back before close() so the caller can read it as soon as the
    // dialog goes.
    DialogNumber2 = result.lastNumber;
    mod一般::DialogOk = true;
    close();
}
