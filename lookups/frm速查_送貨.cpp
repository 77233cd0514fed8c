/*
 * Quick-find dialog for the delivery window, with a delivery box and an order box. The constructor
 * clears DialogNumber and DialogNumber2, so a close by the close box hands both back empty. ok
 * stores both trimmed texts and closes; cancel clears both. Tab runs from delivery to order, then
 * 確定 and 取消.
 */
#include "lookups/frm速查_送貨.h"

#include "core/mod一般.h"
#include "lookups/DialogParts.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Fields.h"
#include "platform/text/Fonts.h"

using namespace lookups;

frm速查_送貨::frm速查_送貨(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frm速查_送貨"));
    setWindowTitle(QStringLiteral("速查"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    setFixedSize(platform::toPixels(QSize(3660, 2790)));

    auto* frame = parts::frame(this, { 120, 60, 3420, 1830 });
    parts::label(frame, QStringLiteral("Label1"), QStringLiteral("送貨單號:"), { 120, 380, 1200, 360 });
    m_delivery = parts::box(frame, QStringLiteral("txt送貨單號"), 9, { 1380, 360, 1800, 400 });
    parts::label(frame, QStringLiteral("lbl代號"), QStringLiteral("訂單單號:"), { 120, 1080, 1200, 360 });
    m_order = parts::box(frame, QStringLiteral("txt工單單號"), 9, { 1380, 1060, 1800, 400 });
    auto* okButton
        = parts::button(this, QStringLiteral("scmd確定"), QStringLiteral(" 確 定"), { 360, 2070, 1300, 540 });
    auto* cancelButton
        = parts::button(this, QStringLiteral("scmd取消"), QStringLiteral(" 取 消     "), { 1980, 2070, 1300, 540 });
    setTabOrder(m_delivery, m_order);
    setTabOrder(m_order, okButton);
    setTabOrder(okButton, cancelButton);
    // Only the order number is upper-cased as it is typed; the delivery number keeps what was
    // entered.
    platform::applyCharFilter(m_order, [](int key) { return mod一般::UpperCaseKey(key); });
    // Only the order box confirms on Enter.
    connect(m_order, &QLineEdit::returnPressed, this, &frm速查_送貨::ok);
    connect(okButton, &QPushButton::clicked, this, &frm速查_送貨::ok);
    connect(cancelButton, &QPushButton::clicked, this, &frm速查_送貨::cancel);

    // Load
    mod一般::ClearFormFields(this);
    mod一般::CenterForm(this);
    DialogNumber.clear();
    DialogNumber2.clear();
    // Focus starts in the delivery box, the first in tab order.
    m_delivery->setFocus();
}

// Enter in the delivery number moves on; in the order number it confirms.
bool frm速查_送貨::enterStaysIn(QWidget* field) { return field == m_order; }

void frm速查_送貨::ok()
{
    // The order number goes to DialogNumber and the delivery number to DialogNumber2. Either may
    // be empty, so the caller must check each one.
    DialogNumber = m_order->text().trimmed();
    DialogNumber2 = m_delivery->text().trimmed();
    close();
}

void frm速查_送貨::cancel()
{
    DialogNumber.clear();
    DialogNumber2.clear();
    close();
}
