/*
 * Copy dialog that collects a new document number and date. The constructor lays out the boxes,
 * then sets both labels and the number's length from the CopyKind global. onFirstActivation
 * proposes DialogNumber and today's ROC date. copy checks both values and then writes
 * DialogNumber, DialogDate and CopyConfirmed true before closing. cancel sets CopyConfirmed false.
 */
#include "lookups/frm複製資料.h"

#include "core/mod一般.h"
#include "lookups/DialogParts.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/text/Fonts.h"

#include <QEvent>

using namespace lookups;

namespace {

// One entry per document kind: the two label texts and the number box's maximum length.
struct CopyKindLayout {
    const char16_t* kind;
    const char16_t* numberLabel;
    const char16_t* dateLabel;
    int longestNumber;
};

// 傳票 numbers may run to 11 characters; the other kinds keep 9.
constexpr CopyKindLayout kinds[] = {
    { u"訂單", u"新訂單單號:", u"新訂單日期:", 9 },
    { u"報價", u"新報價單號:", u"新報價日期:", 9 },
    { u"採購", u"新採購單號:", u"新採購日期:", 9 },
    { u"傳票", u"新傳票單號:", u"新傳票日期:", 11 },
};

// "新訂單單號:" -> 「新訂單單號」, the field's name in a message.
QString fieldName(const QLabel* label)
{
    QString name = label->text();
    // Only one trailing ASCII colon is dropped, and only if present, so "新訂單單號:" gives 「新訂單單號」.
    name.chop(name.endsWith(u':') ? 1 : 0);
    return QStringLiteral("「") + name + QStringLiteral("」");
}

} // namespace

frm複製資料::frm複製資料(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frm複製資料"));
    setWindowTitle(QStringLiteral("複製資料"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    setFixedSize(platform::toPixels(QSize(4290, 3420)));

    auto* frame = parts::frame(this, { 120, 60, 4050, 2280 });
    m_numberLabel = parts::label(frame, QStringLiteral("lbl代號"), {}, { 120, 420, 1500, 360 });
    // The length of 9 is replaced below when CopyKind matches a known kind.
    m_number = parts::box(frame, QStringLiteral("txt代號"), 9, { 1680, 400, 2160, 400 });
    m_dateLabel = parts::label(frame, QStringLiteral("lbl日期"), {}, { 120, 1200, 1500, 360 });
    m_date = parts::box(frame, QStringLiteral("txt日期"), 7, { 1680, 1180, 1200, 400 });
    auto* copyButton
        = parts::button(this, QStringLiteral("scmd複製"), QStringLiteral(" 複 製     "), { 600, 2580, 1380, 560 });
    auto* cancelButton
        = parts::button(this, QStringLiteral("scmd取消"), QStringLiteral(" 取 消     "), { 2310, 2580, 1380, 560 });
    setTabOrder(m_number, m_date);
    setTabOrder(m_date, copyButton);
    setTabOrder(copyButton, cancelButton);

    platform::selectAllOnFocus(m_number);
    platform::selectAllOnFocus(m_date);
    // The number is upper-cased as it is typed; date keys pass through KeyFilter with mode 1.
    platform::applyCharFilter(m_number, [](int key) { return mod一般::UpperCaseKey(key); });
    platform::applyCharFilter(m_date, [](int key) { return mod一般::KeyFilter(key, 1); });
    // Watched so the date is padded whenever the box loses focus; see eventFilter.
    m_date->installEventFilter(this);
    connect(copyButton, &QPushButton::clicked, this, &frm複製資料::copy);
    connect(cancelButton, &QPushButton::clicked, this, &frm複製資料::cancel);

    // Load
    mod一般::ClearFormFields(this);
    mod一般::CenterForm(this);
    // When CopyKind matches no entry, both labels keep the empty text they were made with, and the
    // number keeps 9 characters.
    for (const CopyKindLayout& k : kinds) {
        if (CopyKind != QStringView(k.kind))
            continue;
        m_numberLabel->setText(QString::fromUtf16(k.numberLabel));
        m_dateLabel->setText(QString::fromUtf16(k.dateLabel));
        m_number->setMaxLength(k.longestNumber);
    }
}

void frm複製資料::onFirstActivation()
{
    setEnabled(false);
    // Read at first activation rather than in the constructor, so it shows the number the caller
    // left in DialogNumber.
    m_number->setText(DialogNumber);
    m_date->setText(mod一般::RocToday());
    setEnabled(true);
    m_number->setFocus();
}

bool frm複製資料::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_date && event->type() == QEvent::FocusOut)
        mod一般::PadRocDateBox(m_date, 7);
    return platform::FormWindow::eventFilter(watched, event);
}

void frm複製資料::copy()
{
    // Padded again here, so the checks see the padded form even when focus never left the box.
    mod一般::PadRocDateBox(m_date, 7);
    const QString number = m_number->text().trimmed();
    const QString date = m_date->text().trimmed();
    // The copy is stored under these values as they come back: refuse what no document may hold.
    if (number.isEmpty() || date.isEmpty()) {
        // The number is checked first: with both boxes empty, only the number is reported and
        // focused.
        QLineEdit* empty = number.isEmpty() ? m_number : m_date;
        platform::showCritical(
            fieldName(empty == m_number ? m_numberLabel : m_dateLabel) + QStringLiteral("欄位不可為空白!"),
            QStringLiteral("錯誤"));
        empty->setFocus();
        return;
    }
    // Any nonzero result from CheckRocDate rejects the date; the window stays open with focus in
    // the date.
    if (mod一般::CheckRocDate(date) != 0) {
        platform::showExclamation(fieldName(m_dateLabel) + QStringLiteral("日期輸入錯誤!"), QStringLiteral("錯誤"));
        m_date->setFocus();
        return;
    }
    // The globals are written only after every check has passed; a refused copy leaves them as
    // they were.
    DialogNumber = number;
    DialogDate = date;
    CopyConfirmed = true;
    close();
}

void frm複製資料::cancel()
{
    CopyConfirmed = false;
    close();
}
