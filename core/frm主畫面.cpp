/*
 * Builds the main screen: a blue background holding eight group buttons with labels, one panel per
 * group over a shared area, a home panel with the title picture, the 薪資/會計/說明 menu bar and a
 * status bar with the version and the date. Only one panel in m_panels is visible at a time.
 * ShowGroup hides the rest; a group button shows its panel, and each panel's 離開 image returns
 * home. Every function image and menu item ends in OpenForm with a frm-prefixed window name, and
 * the screen stays disabled while that window opens. The first activation, caught in changeEvent,
 * runs the start-up tasks once.
 */
#include "core/frm主畫面.h"

#include "core/Artwork.h"
#include "core/StartupTasks.h"
#include "core/modAPI.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ImageLabel.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Program.h"
#include "platform/forms/TraditionalChinese.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/text/Fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

using platform::px;
using platform::rectTwips;

namespace {

// One group button, the label under it and its panel of function images; the table below gives
// them in display order.
struct Group {
    const char16_t* name; // label, and the button and panel names after their prefixes
    const char16_t* panelPrefix;
    int column; // 0 left, 1 right
    // Row 0 to 3. The button's top edge in twips is 480 + 1800 * row, so row 2 sits at 4080.
    int row;
    std::vector<const char16_t*> functions; // captions: img<caption>1 opens frm<caption>
};

// The eight groups fill a two-column, four-row grid, each column and row pair used once. 基本資料
// alone has the lower-case prefix, so its panel is named pic基本資料 while the others start with Pic;
// panel() needs these exact names.
const std::vector<Group> groups = {
    { u"訂單作業", u"Pic", 0, 0,
        { u"訂單作業系統", u"送貨作業系統", u"訂單一覽明細", u"客戶庫存表", u"燙版儲位資料", u"送貨狀況表",
            u"每日送貨明細" } },
    { u"報價作業", u"Pic", 0, 1, { u"報價作業系統", u"報價一覽明細", u"備註預設值" } },
    { u"應收帳款", u"Pic", 0, 2,
        { u"收款銷帳作業", u"請款明細表", u"每月請款總表", u"應收帳齡分析", u"應收票據明細", u"大宗郵件明細" } },
    { u"基本資料", u"pic", 0, 3,
        { u"客戶管理系統", u"廠商管理系統", u"員工管理系統", u"片語基本資料", u"銀行基本資料" } },
    { u"採購作業", u"Pic", 1, 0, { u"採購作業系統", u"物料管理系統", u"物料入庫作業", u"物料出庫作業", u"採購明細表" } },
    { u"應付帳款", u"Pic", 1, 1,
        { u"付款銷帳作業", u"廠商應付明細", u"每月付款總表", u"應付帳齡分析", u"應付票據明細" } },
    { u"電子發票", u"Pic", 1, 2,
        { u"發票列印作業", u"發票月份資料", u"統一發票明細", u"依客戶排發票明細", u"依單號排發票明細",
            u"品名基本資料" } },
    { u"系統維護", u"Pic", 1, 3,
        { u"公司基本資料", u"系統維護作業", u"備忘錄及公告", u"客戶發票登錄", u"廠商發票登錄" } },
};

// A menu entry: an item with a window name opens that window; an item without one becomes a
// submenu built from its children.
struct MenuItem {
    const char16_t* caption;
    const char16_t* window; // nullptr for a submenu
    std::vector<MenuItem> children = {};
};

// Turns a UTF-16 literal from the tables into a QString.
QString s(const char16_t* text) { return QString::fromUtf16(text); }

// The home panel and every group panel share this rectangle, so they overlap exactly and
// visibility alone decides which one is seen.
const QRect panelArea = rectTwips(2520, 180, 6735, 7215);

} // namespace

frm主畫面::frm主畫面(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frm主畫面"));
    setWindowTitle(QStringLiteral("Vantrel"));

    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("Picture1"));
    background->setFixedSize(px(11895), px(7920) - 22);
    background->setPixmap(core::artwork::screenBackground(background->size()));
    background->setStyleSheet(QStringLiteral("QLabel#Picture1 { background-color: #0000c0 }"));
    setCentralWidget(background);

    m_home = new QLabel(background);
    m_home->setObjectName(QStringLiteral("Pic主畫面"));
    m_home->setGeometry(panelArea);
    m_home->setStyleSheet(QStringLiteral("QLabel#Pic主畫面 { background-color: #c0c0c0 }"));
    auto* title = new platform::ImageLabel(m_home);
    title->setObjectName(QStringLiteral("Image2"));
    title->setCursor(Qt::ArrowCursor);
    title->setGeometry(0, 0, px(6720), px(7170));
    title->setPixmap(core::artwork::titlePicture(title->size()));
    // Hovering the title picture moves the highlight border onto it and removes it from every
    // function image.
    connect(title, &platform::ImageLabel::hovered, this, [this] { HighlightImage(QStringLiteral("Image2")); });
    // The home panel joins m_panels so that ShowGroup hides it like any group panel.
    m_panels << m_home;

    buildGroups(background);
    buildMenus();
    buildStatusBar();
    // The window takes the size of its contents and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Load
    ShowGroup(m_home);
    m_firstActivation = true;
}

void frm主畫面::buildGroups(QWidget* background)
{
    const QFont labelFont = platform::fontOf(QStringLiteral("標楷體"), 15.75, true);
    // One green pixmap is rendered once and shared by every group panel.
    const QPixmap green = core::artwork::panelBackground(panelArea.size());
    for (const Group& g : groups) {
        const QString name = s(g.name);
        auto* panel = new QLabel(background);
        panel->setObjectName(s(g.panelPrefix) + name);
        panel->setGeometry(panelArea);
        panel->setPixmap(green);
        m_panels << panel;

        // Function images start 360 twips down and step 840 apart, so the seventh image of 訂單作業
        // lands at 360 + 6 * 840 = 5400, above the 離開 image at 6240.
        int y = 360;
        for (const char16_t* f : g.functions) {
            const QString caption = s(f);
            auto* image = new platform::ImageLabel(panel);
            // The img<caption>1 name is what HighlightImage compares against.
            image->setObjectName(QStringLiteral("img") + caption + QStringLiteral("1"));
            image->setGeometry(rectTwips(1800, y, 3300, 600));
            image->setPixmap(core::artwork::functionImage(caption));
            // A caption opens the window of the same name with the frm prefix, for example
            // frm收款銷帳作業.
            const QString window = QStringLiteral("frm") + caption;
            const QString imageName = image->objectName();
            connect(image, &platform::ImageLabel::clicked, this, [this, window] { OpenForm(window, false); });
            connect(image, &platform::ImageLabel::hovered, this, [this, imageName] { HighlightImage(imageName); });
            y += 840;
        }
        auto* exit = new platform::ImageLabel(panel);
        exit->setObjectName(QStringLiteral("img") + name + QStringLiteral("離開1"));
        exit->setGeometry(rectTwips(1800, 6240, 3300, 600));
        exit->setPixmap(core::artwork::functionImage(QStringLiteral("離開")));
        const QString exitName = exit->objectName();
        // The panel's 離開 image only returns to the home panel; it opens nothing.
        connect(exit, &platform::ImageLabel::clicked, this, &frm主畫面::ShowHome);
        connect(exit, &platform::ImageLabel::hovered, this, [this, exitName] { HighlightImage(exitName); });

        // Left-column buttons sit at 795 twips and right-column buttons at 10035. Each label is
        // 1380 wide and starts 218 to the left, so a left label centres at 577 + 690 = 1267, under
        // the button's centre at 795 + 472.
        const int left = g.column == 0 ? 795 : 10035;
        const int top = 480 + 1800 * g.row;
        auto* button = new QPushButton(background);
        button->setObjectName(QStringLiteral("cmd") + name);
        button->setGeometry(rectTwips(left, top, 945, 885));
        // The icon is drawn, and shown, 8 pixels smaller than the button in each direction.
        button->setIcon(core::artwork::groupButton(name, button->size() - QSize(8, 8)));
        button->setIconSize(button->size() - QSize(8, 8));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, panel] { ShowGroup(panel); });

        auto* label = new QLabel(name, background);
        label->setObjectName(QStringLiteral("lbl") + name);
        // The label sits 960 twips below the button's top, just under its 885-twip height.
        label->setGeometry(rectTwips(g.column == 0 ? 577 : 9817, top + 960, 1380, 315));
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    }
}

void frm主畫面::buildMenus()
{
    const std::vector<MenuItem> pay = {
        { u"薪資發放系統", u"frm薪資發放系統" },
        { u"加班作業系統", u"frm加班作業系統" },
        { u"請假作業系統", u"frm請假作業系統" },
        { u"遲到扣款作業", u"frm遲到扣款作業" },
        { u"人事管理系統", nullptr,
            { { u"人事基本資料", u"frm人事管理系統" }, { u"加項自訂項目", u"frm加項自訂項目" },
                { u"減項自訂項目", u"frm減項自訂項目" } } },
        { u"薪資轉帳明細", u"frm薪資轉帳明細" },
        { u"薪資狀況表", u"frm薪資狀況表" },
        { u"壽星明細表", u"frm壽星明細表" },
        { u"特休明細表", u"frm特休明細表" },
        { u"勞健保稅金明細表", u"frm勞健保稅金明細表" },
    };
    const std::vector<MenuItem> accounts = {
        { u"傳票作業", nullptr,
            { { u"傳票輸入作業", u"frm傳票輸入作業" }, { u"現金支出傳票", u"frm現金支出傳票" },
                { u"現金收入傳票", u"frm現金收入傳票" }, { u"整批審單作業", u"frm整批審單作業" } } },
        { u"分類帳冊", nullptr,
            { { u"普通日記帳", u"frm普通日記帳" }, { u"明細分類帳", u"frm明細分類帳" }, { u"總分類帳", u"frm總分類帳" },
                { u"現金帳", u"frm現金帳" } } },
        { u"各種報表", nullptr,
            { { u"資產負債表", u"frm資產負債表" }, { u"損益表", u"frm損益表" }, { u"試算表", u"frm試算表" } } },
        { u"基本資料", nullptr,
            { { u"會計科目資料", u"frm會計科目資料" }, { u"科目分類資料", u"frm科目分類資料" },
                { u"摘要基本資料", u"frm摘要基本資料" } } },
    };

    // fill is declared before it is assigned so the lambda can capture it by reference and call
    // itself for submenus. It lives only during buildMenus; the connected actions capture this and
    // the window name, not fill.
    std::function<void(QMenu*, const std::vector<MenuItem>&)> fill;
    fill = [this, &fill](QMenu* menu, const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            const QString caption = s(item.caption);
            if (!item.window) {
                QMenu* sub = menu->addMenu(caption);
                // The submenu's action is named m<caption> like the leaf actions, so both kinds
                // can be found by object name.
                sub->menuAction()->setObjectName(QStringLiteral("m") + caption);
                fill(sub, item.children);
                continue;
            }
            QAction* a = menu->addAction(caption);
            a->setObjectName(QStringLiteral("m") + caption);
            const QString window = s(item.window);
            connect(a, &QAction::triggered, this, [this, window] { OpenForm(window, false); });
        }
    };

    // 離開 is a plain action directly on the menu bar, placed before the three menus.
    QAction* quit = menuBar()->addAction(QStringLiteral("離開"));
    quit->setObjectName(QStringLiteral("m離開"));
    connect(quit, &QAction::triggered, this, &frm主畫面::menuExit);

    QMenu* payMenu = menuBar()->addMenu(QStringLiteral("薪資"));
    payMenu->menuAction()->setObjectName(QStringLiteral("m薪資"));
    fill(payMenu, pay);
    QMenu* accountMenu = menuBar()->addMenu(QStringLiteral("會計"));
    accountMenu->menuAction()->setObjectName(QStringLiteral("m會計"));
    fill(accountMenu, accounts);
    QMenu* help = menuBar()->addMenu(QStringLiteral("說明"));
    help->menuAction()->setObjectName(QStringLiteral("m說明"));
    QAction* about = help->addAction(QStringLiteral("關於系統"));
    about->setObjectName(QStringLiteral("m關於系統"));
    // The about box is the only window opened modally.
    connect(about, &QAction::triggered, this, [this] { OpenForm(QStringLiteral("frm關於系統"), true); });
}

void frm主畫面::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    auto* version = new QLabel(QStringLiteral("  v") + modAPI::VersionText() + QStringLiteral("  "));
    version->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    auto* caption = new QLabel(QStringLiteral("系統日期"));
    caption->setObjectName(QStringLiteral("StatusBar1_Panel2"));
    m_datePanel = new QLabel;
    m_datePanel->setObjectName(QStringLiteral("StatusBar1_Panel3"));
    for (QLabel* l : { version, caption, m_datePanel }) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The version panel gets stretch 1 and takes the spare width, so the date caption and date
        // keep their own size at the right.
        bar->addWidget(l, l == version ? 1 : 0);
    }
    // The same refresh runs once now and again on each timer tick.
    auto refresh = [this] { m_datePanel->setText(platform::statusDateText(platform::today())); };
    refresh();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, refresh);
    // The date is refreshed every 30 seconds, so it changes within half a minute of midnight.
    timer->start(30 * 1000);
}

// Linear search of m_panels by object name, for example Pic應收帳款 or pic基本資料; returns nullptr when
// no panel matches.
QWidget* frm主畫面::panel(const QString& name) const
{
    for (QWidget* p : m_panels)
        if (p->objectName() == name)
            return p;
    return nullptr;
}

// Hides every panel, then shows and raises the given one. The pointer is dereferenced, so it must
// not be null.
void frm主畫面::ShowGroup(QWidget* panel)
{
    for (QWidget* p : m_panels)
        p->hide();
    panel->show();
    panel->raise();
}

void frm主畫面::ShowHome() { ShowGroup(m_home); }

// Searches the whole window, hidden panels included, and gives a border only to the img* or Image2
// picture whose name equals imageName. Every other picture loses its border, so at most one is
// highlighted; an unknown name clears them all.
void frm主畫面::HighlightImage(const QString& imageName)
{
    for (auto* image : findChildren<platform::ImageLabel*>())
        if (image->objectName().startsWith(QLatin1String("img")) || image->objectName() == u"Image2")
            image->setBorder(image->objectName() == imageName);
}

void frm主畫面::OpenForm(const QString& unitName, bool modal)
{
    // Disabling the screen blocks further clicks while a window loads. The inner block ends the
    // busy cursor before the screen is enabled again.
    setEnabled(false);
    {
        platform::BusyCursor busy;
        // Lets the disabled state and the hourglass paint before a possibly slow load.
        QApplication::processEvents();
        try {
            bool opened = false;
            if (modal) {
                busy.restore(); // the modal window shows the normal pointer while it is up
                opened = platform::openModalWindow(unitName);
            } else {
                opened = platform::openWindow(unitName) != nullptr;
            }
            // The clerk sees nothing happen; whoever reads the log learns which name is missing.
            if (!opened)
                qWarning("OpenForm: no window is registered as %s", qUtf8Printable(unitName));
        } catch (...) {
            // A window that fails while loading leaves the main screen as it was.
        }
    }
    // Reached on success, on a missing name and after an exception alike.
    setEnabled(true);
}

void frm主畫面::menuExit()
{
    if (platform::showMessage(
            { QStringLiteral("確定離開系統嗎?"), QString(), platform::MsgIcon::Question, platform::MsgButtons::YesNo })
        != platform::MsgAnswer::Yes)
        return;
    // The screen is hidden before the program ends the other windows.
    hide();
    platform::endProgram();
}

bool frm主畫面::queryUnload(bool byUser)
{
    // Only a close that comes from the user is asked about.
    if (!byUser)
        return true;
    return platform::showMessage({ QStringLiteral("確定離開系統嗎？"), QString(), platform::MsgIcon::Question,
               platform::MsgButtons::YesNo })
        == platform::MsgAnswer::Yes;
}

void frm主畫面::closeEvent(QCloseEvent* e)
{
    // A close from the window system, such as the close box, is spontaneous and asks first;
    // close() called from code is not spontaneous and closes without asking.
    if (queryUnload(e->spontaneous()))
        e->accept();
    else
        e->ignore();
}

// The screen stays disabled while the start-up tasks run. The flag is cleared before they start,
// so an activation that arrives during them does not run them again.
void frm主畫面::activated()
{
    setEnabled(false);
    if (m_firstActivation) {
        m_firstActivation = false;
        core::runFirstActivationTasks();
    }
    setEnabled(true);
}

void frm主畫面::changeEvent(QEvent* e)
{
    // Only an activation change that leaves this window active counts; deactivation is passed
    // straight to the base class.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
    QMainWindow::changeEvent(e);
}
