/*
 * Quick-find dialog asking for one number. The constructor clears DialogNumber, so closing by the
 * close box hands back an empty string. ok stores the trimmed text and closes; cancel clears it
 * again. The label reads "訂單單號:" or "採購單號:" by QuickFindKind; any other value leaves it empty.
 */
#include "lookups/frm速查.h"

#include "core/mod一般.h"
#include "lookups/DialogParts.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Fields.h"
#include "platform/text/Fonts.h"

using namespace lookups;

frm速查::frm速查(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frm速查"));
    setWindowTitle(QStringLiteral("速查"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    setFixedSize(platform::toPixels(QSize(3660, 1980)));

    auto* frame = parts::frame(this, { 120, 60, 3420, 1020 });
    auto* label = parts::label(frame, QStringLiteral("lbl代號"), {}, { 120, 380, 1200, 360 });
    m_number = parts::box(frame, QStringLiteral("txt代號"), 9, { 1380, 360, 1800, 400 });
    auto* okButton
        = parts::button(this, QStringLiteral("scmd確定"), QStringLiteral(" 確 定"), { 360, 1260, 1300, 540 });
    auto* cancelButton
        = parts::button(this, QStringLiteral("scmd取消"), QStringLiteral(" 取 消     "), { 1980, 1260, 1300, 540 });
    platform::applyCharFilter(m_number, [](int key) { return mod一般::UpperCaseKey(key); });
    // Enter in the box confirms at once, because enterStaysIn keeps Enter from moving focus away
    // from it.
    connect(m_number, &QLineEdit::returnPressed, this, &frm速查::ok);
    connect(okButton, &QPushButton::clicked, this, &frm速查::ok);
    connect(cancelButton, &QPushButton::clicked, this, &frm速查::cancel);

    // Load
    mod一般::ClearFormFields(this);
    mod一般::CenterForm(this);
    DialogNumber.clear();
    if (QuickFindKind == u"訂單")
        label->setText(QStringLiteral("訂單單號:"));
    else if (QuickFindKind == u"採購")
        label->setText(QStringLiteral("採購單號:"));
    // Focus goes to the only box, so the user can type at once.
    m_number->setFocus();
}

bool frm速查::enterStaysIn(QWidget* field) { return field == m_number; }

void frm速查::ok()
{
    // An empty or all-blank box also hands back an empty string, the same as 取消.
    DialogNumber = m_number->text().trimmed();
    close();
}

void frm速查::cancel()
{
    DialogNumber.clear();
    close();
}
