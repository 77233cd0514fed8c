/*
 * A login dialog with a password box over a drawn background. Hover areas show the 確定 and 取消
 * pictures, which take the clicks; Enter in the password box confirms and Esc cancels. ok() counts
 * attempts and checks the hidden name box and the password through CheckUserPassword, which also
 * reads the order-number date mode. A third failure rejects the dialog; a success sets CurrentUser
 * and LoginOk and accepts it.
 */
#include "core/frm登入畫面.h"

#include "core/Artwork.h"
#include "core/modAPI.h"
#include "core/mod一般.h"
#include "core/使用者資料.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/ImageLabel.h"
#include "platform/forms/KeyRouting.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/text/Fonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using platform::rectTwips;

frm登入畫面::frm登入畫面(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm登入畫面"));
    setWindowTitle(QStringLiteral("登入畫面"));
    setFixedSize(platform::px(11910), platform::px(8265));

    // These two areas serve both the background drawing and the hover and click pictures, which
    // keeps them aligned.
    const QRect okArea = rectTwips(4080, 6000, 1500, 600);
    const QRect cancelArea = rectTwips(6330, 6000, 1500, 600);

    auto* background = new platform::ImageLabel(this);
    background->setObjectName(QStringLiteral("Picture3"));
    background->setCursor(Qt::ArrowCursor);
    background->setGeometry(rect());
    background->setPixmap(core::artwork::loginBackground(size(), okArea, cancelArea));
    // Hovering the background hides both highlight pictures.
    connect(background, &platform::ImageLabel::hovered, this, [this] { showHighlight(0); });

    const QFont font = platform::fontOf(QStringLiteral("標楷體"), 14, true);
    auto* label3 = new QLabel(QStringLiteral("請輸入密碼："), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(font);
    label3->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    label3->setGeometry(rectTwips(3300, 5280, 2200, 420));

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txt密碼"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(20);
    m_password->setGeometry(rectTwips(5500, 5250, 3000, 420));
    platform::selectAllOnFocus(m_password);

    // The name label and box are hidden; event() fills in the name.
    auto* label4 = new QLabel(QStringLiteral("請輸入名稱："), this);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->hide();
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txt名稱"));
    m_name->setMaxLength(20);
    m_name->hide();

    // Transparent labels over the button areas. Hovering one shows its highlight picture, 1 for 確定
    // and 2 for 取消. The pictures are created afterwards and stack above them, so once shown they
    // receive the click.
    auto hotArea = [this](const QString& name, QRect area, int which) {
        auto* l = new platform::ImageLabel(this);
        l->setObjectName(name);
        l->setGeometry(area);
        l->setStyleSheet(QStringLiteral("background: transparent"));
        connect(l, &platform::ImageLabel::hovered, this, [this, which] { showHighlight(which); });
        return l;
    };
    hotArea(QStringLiteral("Label1"), okArea, 1);
    hotArea(QStringLiteral("Label2"), cancelArea, 2);

    m_okHighlight = new platform::ImageLabel(this);
    m_okHighlight->setObjectName(QStringLiteral("Picture1"));
    m_okHighlight->setGeometry(okArea);
    m_okHighlight->setPixmap(core::artwork::loginButton(QStringLiteral("確定"), okArea.size(), true));
    m_okHighlight->hide();
    connect(m_okHighlight, &platform::ImageLabel::clicked, this, &frm登入畫面::ok);

    m_cancelHighlight = new platform::ImageLabel(this);
    m_cancelHighlight->setObjectName(QStringLiteral("Picture2"));
    m_cancelHighlight->setGeometry(cancelArea);
    m_cancelHighlight->setPixmap(core::artwork::loginButton(QStringLiteral("取消"), cancelArea.size(), true));
    m_cancelHighlight->hide();
    connect(m_cancelHighlight, &platform::ImageLabel::clicked, this, &frm登入畫面::cancel);

    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("lblVER"));
    version->setStyleSheet(QStringLiteral("color: #c0c0c0; background: transparent"));
    version->setGeometry(rectTwips(9600, 7800, 2200, 300));
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Load
    m_attempts = 0;
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
    version->setText(QStringLiteral("  v") + modAPI::VersionText());

    connect(m_password, &QLineEdit::returnPressed, this, &frm登入畫面::ok);
    // Esc routed here cancels the dialog; any other key passes on.
    platform::KeyRouter::install(this,
        { [this](QKeyEvent* e) {
             if (e->key() != Qt::Key_Escape)
                 return false;
             cancel();
             return true;
         },
            true, [this](QWidget* w) { return w == m_password; } });
    m_password->setFocus();
}

bool frm登入畫面::event(QEvent* e)
{
    // Each activation resets the hidden name box to the same fixed text, so that text is the name
    // ok() checks.
    if (e->type() == QEvent::WindowActivate)
        m_name->setText(QStringLiteral("demo"));
    return QDialog::event(e);
}

// 0 hides both highlights; 1 or 2 shows only the matching one.
void frm登入畫面::showHighlight(int which)
{
    m_okHighlight->setVisible(which == 1);
    m_cancelHighlight->setVisible(which == 2);
}

// Returns 0 on a match and 9 on a mismatch or a database error. The date mode is read only after
// the password check succeeds without error, and it is set only when a value is found.
int frm登入畫面::CheckUserPassword(const QString& name, const QString& password)
{
    platform::BusyCursor busy;
    try {
        platform::Db& db = platform::database();
        const bool matches = core::checkUserPassword(db, name, password);
        if (const auto mode = core::readOrderNumberDateMode(db))
            mod一般::OrderNumberDateMode = *mode;
        return matches ? 0 : 9;
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("檢查使用者密碼錯誤"));
        return 9;
    }
}

void frm登入畫面::ok()
{
    // The attempt is counted before the check, so the first and second failures allow another try
    // and the third rejects. A database error counts as a failure.
    ++m_attempts;
    if (CheckUserPassword(m_name->text(), m_password->text()) == 9) {
        if (m_attempts >= 3) {
            platform::showInformation(QStringLiteral("密碼己錯誤三次, 跳離!"), QStringLiteral("登入錯誤"));
            reject();
            return;
        }
        platform::showInformation(QStringLiteral("密碼錯誤, 請再試一次!"), QStringLiteral("登入錯誤"));
        m_password->setFocus();
        m_password->selectAll();
        return;
    }
    // The name is stored trimmed.
    mod一般::CurrentUser = m_name->text().trimmed();
    mod一般::LoginOk = true;
    accept();
}

void frm登入畫面::cancel() { reject(); }
