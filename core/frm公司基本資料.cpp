/*
 * Edits the company's single data row through nine line edits built from a table, with a toolbar
 * offering 儲存 and 離開 and F8 as a save key. The row is read on the window's first activation, not
 * in the constructor. A save writes every box, the hidden 啟用日期 included, so that value is written
 * back as it was read. 系統設定 is shown but locked. A database error in either direction shows a
 * message and stops there.
 */
#include "core/frm公司基本資料.h"

#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/text/Fonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

using platform::rectTwips;

namespace {
// width is both the box's maximum length and the key to its drawn width.
struct Field {
    const char16_t* name;
    const char16_t* label; // nullptr: hidden
    int width;
};
// Tab order; 啟用日期 is read and written back but never shown.
const Field fields[] = {
    { u"公司名稱", u"公司名稱:", 50 },
    { u"啟用日期", nullptr, 7 },
    { u"請款名稱", u"請款名稱:", 50 },
    { u"公司地址", u"公司地址:", 100 },
    { u"電話", u"電　　話:", 20 },
    { u"傳真", u"傳　　真:", 20 },
    { u"統一編號", u"統一編號:", 15 },
    { u"稅籍編號", u"稅籍編號:", 15 },
    { u"系統設定", u"系統設定:", 50 },
};
} // namespace

frm公司基本資料::frm公司基本資料(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Leaves, parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm公司基本資料"));
    setWindowTitle(QStringLiteral("公司基本資料"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* save = m_toolbar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("儲存"));
    save->setObjectName(QStringLiteral("save"));
    save->setToolTip(QStringLiteral("儲存(F8)"));
    connect(save, &QAction::triggered, this, &frm公司基本資料::SaveCompanyData);
    QAction* exit = m_toolbar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("離開"));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    layout->addWidget(m_toolbar);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pic基本資料"));
    panel->setFixedSize(platform::px(8400), platform::px(4500));
    // Visible rows start 300 twips down and each one sits 480 below the last. The hidden row does
    // not advance y, so 請款名稱 lands at 780, right under 公司名稱.
    int y = 300;
    QWidget* previous = nullptr;
    for (const Field& f : fields) {
        const QString name = QString::fromUtf16(f.name);
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("txt") + name);
        edit->setMaxLength(f.width);
        platform::selectAllOnFocus(edit);
        // The hidden field has no label text in the table, so it gets its own label, and both stay
        // hidden.
        if (!f.label) {
            auto* hidden = new QLabel(QStringLiteral("啟用日期:"), panel);
            hidden->setObjectName(QStringLiteral("lbl啟用日期"));
            hidden->hide();
            edit->hide();
        } else {
            auto* label = new QLabel(QString::fromUtf16(f.label), panel);
            label->setObjectName(QStringLiteral("lbl") + name);
            label->setGeometry(rectTwips(300, y + 40, 1300, 300));
            // A width of 100 or more gets 6400 twips (公司地址), 50 or more gets 5200 (the names and
            // 系統設定), and anything else gets 2600.
            const int width = f.width >= 100 ? 6400 : f.width >= 50 ? 5200 : 2600;
            edit->setGeometry(rectTwips(1700, y, width, 360));
            y += 480;
        }
        // Tab order follows the table, hidden box included.
        if (previous)
            setTabOrder(previous, edit);
        previous = edit;
    }
    layout->addWidget(panel);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    layout->addWidget(status);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the company name proposes it as the billing name too.
    connect(box(QStringLiteral("公司名稱")), &QLineEdit::returnPressed, this,
        [this] { box(QStringLiteral("請款名稱"))->setText(box(QStringLiteral("公司名稱"))->text()); });

    // Load
    adjustSize();
    // Centering comes after adjustSize so that the final size is known.
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
}

// Finds the box named txt<name>. It returns null for a name not in the table, and every caller
// dereferences the result, so the names must match the table exactly.
QLineEdit* frm公司基本資料::box(const QString& name) const
{
    return findChild<QLineEdit*>(QStringLiteral("txt") + name);
}

// The row is loaded when the window is first activated.
void frm公司基本資料::onFirstActivation() { LoadCompanyData(); }

bool frm公司基本資料::previewKey(QKeyEvent* e)
{
    // F8 held with Ctrl or Alt falls through to normal key handling.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_F8:
        SaveCompanyData();
        return true;
    default:
        return false;
    }
}

void frm公司基本資料::LoadCompanyData()
{
    // Clearing first means a missing row leaves every box empty.
    mod一般::ClearFormFields(this);
    // 系統設定 is locked before loading, so the user can see it but not change it.
    mod一般::LockField(box(QStringLiteral("系統設定")));
    {
        platform::BusyCursor busy;
        try {
            // With no row, nothing is filled, but focus still goes to the company name.
            if (const auto d = core::loadCompanyData(platform::database())) {
                box(QStringLiteral("公司名稱"))->setText(d->公司名稱);
                box(QStringLiteral("請款名稱"))->setText(d->請款名稱);
                box(QStringLiteral("公司地址"))->setText(d->公司地址);
                box(QStringLiteral("電話"))->setText(d->電話);
                box(QStringLiteral("傳真"))->setText(d->傳真);
                box(QStringLiteral("統一編號"))->setText(d->統一編號);
                box(QStringLiteral("稅籍編號"))->setText(d->稅籍編號);
                box(QStringLiteral("啟用日期"))->setText(d->啟用日期);
                box(QStringLiteral("系統設定"))->setText(d->系統設定);
            }
        } catch (const platform::DbError& e) {
            // The normal pointer comes back before the message box appears.
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("取得公司基本資料錯誤"));
            return;
        }
    }
    QLineEdit* name = box(QStringLiteral("公司名稱"));
    name->setFocus();
    name->selectAll();
}

void frm公司基本資料::SaveCompanyData()
{
    // Every box is read as it stands; nothing is checked before the save.
    core::CompanyData d;
    d.公司名稱 = box(QStringLiteral("公司名稱"))->text();
    d.請款名稱 = box(QStringLiteral("請款名稱"))->text();
    d.公司地址 = box(QStringLiteral("公司地址"))->text();
    d.電話 = box(QStringLiteral("電話"))->text();
    d.傳真 = box(QStringLiteral("傳真"))->text();
    d.統一編號 = box(QStringLiteral("統一編號"))->text();
    d.稅籍編號 = box(QStringLiteral("稅籍編號"))->text();
    d.啟用日期 = box(QStringLiteral("啟用日期"))->text();
    d.系統設定 = box(QStringLiteral("系統設定"))->text();
    {
        platform::BusyCursor busy;
        try {
            core::saveCompanyData(platform::database(), d);
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("儲存錯誤"));
            return;
        }
    }
    // Shown only after a successful save; the error path has already returned.
    platform::showInformation(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"));
}
