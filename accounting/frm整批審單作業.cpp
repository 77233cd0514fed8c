/*
 * A fixed-size dialog takes a year-month range in two five-character ROC boxes, checks both, asks
 * for confirmation and then calls accounting::BatchApproveVouchers over the range. The constructor
 * pre-fills the boxes with months 01 to 12 of the current ROC year. The event filter pads a box
 * when it loses focus, so 確定 checks padded text. A DbError is shown and ends the run before the
 * success message.
 */
#include "accounting/frm整批審單作業.h"

#include "accounting/VoucherStore.h"
#include "core/mod一般.h"
#include "lookups/DialogParts.h"
#include "platform/db/Database.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/text/Fonts.h"

#include <QEvent>

using namespace lookups;

frm整批審單作業::frm整批審單作業(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent)
{
    setObjectName(QStringLiteral("frm整批審單作業"));
    setWindowTitle(QStringLiteral("整批審單作業"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 12));
    // The size is given in twips and converted to pixels; setFixedSize keeps the dialog from being
    // resized.
    setFixedSize(platform::toPixels(QSize(4575, 3450)));

    auto* frame = parts::frame(this, { 120, 0, 4335, 2475 });
    parts::label(frame, QStringLiteral("lbl代號"), QStringLiteral("年　　月:"), { 240, 840, 1335, 300 });
    m_from = parts::box(frame, QStringLiteral("txt年月_起"), 5, { 1680, 780, 795, 375 });
    auto* tilde = parts::label(frame, QStringLiteral("Label1"), QStringLiteral("～"), { 2520, 840, 360, 300 });
    tilde->setAlignment(Qt::AlignCenter);
    m_to = parts::box(frame, QStringLiteral("txt年月_末"), 5, { 2940, 780, 795, 375 });
    auto* ok = parts::button(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"), { 540, 2640, 1395, 645 });
    auto* cancel = parts::button(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"), { 2700, 2640, 1395, 645 });
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, ok);
    setTabOrder(ok, cancel);
    for (QLineEdit* box : { m_from, m_to }) {
        platform::selectAllOnFocus(box);
        platform::applyCharFilter(box, [](int key) { return mod一般::KeyFilter(key, 1); });
        box->installEventFilter(this);
    }
    connect(ok, &QPushButton::clicked, this, [this] { BatchApproveVouchers(); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // Load: the whole current ROC year.
    mod一般::ClearFormFields(this);
    mod一般::CenterForm(this);
    // The first three characters of the ROC date are the year; for a year 113 the boxes become
    // 11301 and 11312.
    const QString year = mod一般::RocToday().left(3);
    m_from->setText(year + QStringLiteral("01"));
    m_to->setText(year + QStringLiteral("12"));
}

bool frm整批審單作業::eventFilter(QObject* watched, QEvent* event)
{
    // Padding runs on focus-out, before 確定 reads the text, so a short entry is already padded to
    // five characters when it is validated.
    if (event->type() == QEvent::FocusOut && (watched == m_from || watched == m_to))
        mod一般::PadRocDateBox(static_cast<QLineEdit*>(watched), 5);
    return platform::FormWindow::eventFilter(watched, event);
}

void frm整批審單作業::BatchApproveVouchers()
{
    for (QLineEdit* box : { m_from, m_to }) {
        // Each year-month is checked as the first day of its month by appending 01, so 11302 is
        // checked as 1130201; any nonzero result from CheckRocDate counts as invalid and focuses
        // that box.
        if (mod一般::CheckRocDate(box->text() + QStringLiteral("01")) != 0) {
            platform::showExclamation(QStringLiteral("「年月」日期輸入錯誤！"), QStringLiteral("錯誤"));
            box->setFocus();
            box->selectAll();
            return;
        }
    }
    if (!platform::askYesNo(QStringLiteral("確定要進行整批審單作業嗎?"), QStringLiteral("詢問")))
        return;
    {
        // The busy cursor is scoped to this block, so it is gone before the success message; on a
        // DbError it is restored first, so the critical message appears under the normal cursor.
        platform::BusyCursor busy;
        try {
            accounting::BatchApproveVouchers(platform::database(), m_from->text(), m_to->text());
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("整批審單錯誤"));
            return;
        }
    }
    platform::showExclamation(QStringLiteral("整批審單成功!!"), QStringLiteral("執行結果"));
}
