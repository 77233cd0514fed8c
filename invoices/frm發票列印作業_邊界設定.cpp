/*
 * Dialog for the invoice print settings: top and left margins, a two-way layout choice and 不印時間.
 * The constructor builds the widgets, clears the fields, centres the dialog, then calls 取得資料 to
 * fill them from the stored settings. 確定 calls 儲存資料 and closes whatever it returns; 取消 closes
 * without saving.
 */
#include "invoices/frm發票列印作業_邊界設定.h"

#include "core/mod一般.h"
#include "invoices/InvoicePrint.h"
#include "lookups/DialogParts.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/text/Fonts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace lookups;

frm發票列印作業_邊界設定::frm發票列印作業_邊界設定(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frm發票列印作業_邊界設定"));
    setWindowTitle(QStringLiteral("設定"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    setFixedSize(platform::toPixels(QSize(4200, 3300)));

    auto* frame = parts::frame(this, { 120, 60, 3960, 2280 });
    QLabel* heading = parts::label(frame, QStringLiteral("lbl代號2"), QStringLiteral("邊界"), { 240, 240, 900, 300 });
    heading->setStyleSheet(QStringLiteral("color: #0000FF"));
    parts::label(frame, QStringLiteral("lbl代號0"), QStringLiteral("上:"), { 240, 660, 450, 300 });
    m_top = parts::box(frame, QStringLiteral("txt上"), 8, { 720, 630, 1000, 360 });
    parts::label(frame, QStringLiteral("lbl代號1"), QStringLiteral("左:"), { 1920, 660, 450, 300 });
    m_left = parts::box(frame, QStringLiteral("txt左"), 8, { 2400, 630, 1000, 360 });
    for (QLineEdit* box : { m_top, m_left }) {
        platform::applyCharFilter(box, [](int key) { return mod一般::KeyFilter(key, 1); });
        platform::selectAllOnFocus(box);
    }
    auto* group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("opt作業系統"));
    m_win2000 = new QRadioButton(QStringLiteral("Win 2000"), frame);
    m_win2000->setObjectName(QStringLiteral("opt作業系統0"));
    m_win2000->setGeometry(platform::rectTwips(240, 1140, 1600, 360));
    m_winXp = new QRadioButton(QStringLiteral("Win XP"), frame);
    m_winXp->setObjectName(QStringLiteral("opt作業系統1"));
    m_winXp->setGeometry(platform::rectTwips(1920, 1140, 1600, 360));
    // The button group makes the two radios exclusive, with ids 0 for Win 2000 and 1 for Win XP.
    group->addButton(m_win2000, 0);
    group->addButton(m_winXp, 1);
    m_noTime = new QCheckBox(QStringLiteral("不印時間"), frame);
    m_noTime->setObjectName(QStringLiteral("chk不印時間"));
    m_noTime->setGeometry(platform::rectTwips(240, 1620, 1800, 360));

    auto* ok = parts::button(this, QStringLiteral("scmd確定"), QStringLiteral(" 確 定"), { 480, 2520, 1380, 560 });
    auto* cancel
        = parts::button(this, QStringLiteral("scmd取消"), QStringLiteral(" 取 消     "), { 2340, 2520, 1380, 560 });
    connect(ok, &QPushButton::clicked, this, [this] {
        儲存資料();
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // Load
    mod一般::ClearFormFields(this);
    mod一般::CenterForm(this);
    // Loading comes after ClearFormFields so the stored values replace the cleared fields rather
    // than being wiped.
    取得資料();
}

void frm發票列印作業_邊界設定::取得資料()
{
    // Defaults come first, so a missing row, or one without osMode "2", leaves Win 2000 chosen and
    // the time printed.
    m_win2000->setChecked(true);
    m_noTime->setChecked(false);
    platform::BusyCursor busy;
    try {
        if (const auto s = invoices::loadInvoiceSettings(platform::database())) {
            m_top->setText(s->topMargin);
            m_left->setText(s->leftMargin);
            // Only "2" selects Win XP; any other stored value keeps Win 2000.
            if (s->osMode == u"2")
                m_winXp->setChecked(true);
            m_noTime->setChecked(s->noTime == u"1");
        }
    } catch (const platform::DbError& e) {
        // The busy cursor is restored before the message box. This path returns before the default
        // margins are filled, so the margin boxes stay as cleared.
        busy.restore();
        platform::showMessage({ e.message(), QStringLiteral("取得資料錯誤"), platform::MsgIcon::Critical });
        return;
    }
    // A blank margin, whether there is no row or the stored text is empty, becomes 450 for the top
    // and 200 for the left.
    if (m_top->text().trimmed().isEmpty())
        m_top->setText(QStringLiteral("450"));
    if (m_left->text().trimmed().isEmpty())
        m_left->setText(QStringLiteral("200"));
}

bool frm發票列印作業_邊界設定::儲存資料()
{
    // Margins are stored as trimmed text with no numeric check here; osMode is "2" for Win XP,
    // otherwise "1"; noTime is "1" or "0".
    const invoices::InvoiceSettings s { .topMargin = m_top->text().trimmed(),
        .leftMargin = m_left->text().trimmed(),
        .osMode = m_winXp->isChecked() ? QStringLiteral("2") : QStringLiteral("1"),
        .noTime = m_noTime->isChecked() ? QStringLiteral("1") : QStringLiteral("0") };
    platform::BusyCursor busy;
    try {
        invoices::saveInvoiceSettings(platform::database(), s);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showMessage({ e.message(), QStringLiteral("儲存資料錯誤"), platform::MsgIcon::Critical });
        // Returns false after showing the error, but the 確定 handler closes the dialog anyway.
        return false;
    }
    return true;
}
