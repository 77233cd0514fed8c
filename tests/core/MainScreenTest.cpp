/*
 * Tests the main screen: its eight group buttons and panels, with one panel shown at a time and an
 * exit picture on each, the hover border and opening windows through the registry. Every picture
 * and menu item is compared with the design tables, and each is clicked to check the window it
 * opens. OpenWatch finds those windows by comparing visible top-level windows before and after the
 * click, and it also catches windows that are modal. Further tests cover the exit confirmation,
 * the first-activation tasks, the menu order and the status bar.
 */
#include "core/StartupTasks.h"
#include "core/frm主畫面.h"
#include "platform/forms/ImageLabel.h"
#include "platform/forms/Program.h"
#include "platform/forms/Windows.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

using testing_support::DatabaseTest;

namespace {

class MainScreenTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Ending the program only increments a counter, so the tests can check whether exit would
        // end everything.
        platform::setEndProgramHandler([this] { ++ended; });
        screen = std::make_unique<frm主畫面>();
    }
    void TearDown() override
    {
        // The screen is destroyed before the fixture's own teardown runs.
        screen.reset();
        DatabaseTest::TearDown();
    }
    platform::ImageLabel* image(const QString& name) { return screen->findChild<platform::ImageLabel*>(name); }
    std::unique_ptr<frm主畫面> screen;
    int ended = 0;
};

TEST_F(MainScreenTest, eightGroupsEachWithItsImagesAndExit)
{
    const QStringList groups
        = { "訂單作業", "報價作業", "應收帳款", "基本資料", "採購作業", "應付帳款", "電子發票", "系統維護" };
    for (const QString& g : groups) {
        EXPECT_NE(screen->findChild<QPushButton*>("cmd" + g), nullptr) << g.toStdString();
        EXPECT_NE(image("img" + g + "離開1"), nullptr) << g.toStdString();
    }
    EXPECT_NE(screen->panel("pic基本資料"), nullptr);
    EXPECT_NE(image("img客戶管理系統1"), nullptr);
    EXPECT_NE(image("img廠商發票登錄1"), nullptr);
    // The delivery lists have their entries after 燙版儲位資料, on the same 840-twip step.
    EXPECT_NE(image("img送貨狀況表1"), nullptr);
    EXPECT_NE(image("img每日送貨明細1"), nullptr);
}

// Opening a group hides the home panel and the other groups; that group's exit picture brings the
// home panel back.
TEST_F(MainScreenTest, oneGroupPanelAtATimeAndExitGoesHome)
{
    screen->show();
    screen->findChild<QPushButton*>("cmd基本資料")->click();
    EXPECT_TRUE(screen->panel("pic基本資料")->isVisible());
    EXPECT_FALSE(screen->panel("Pic主畫面")->isVisible());
    EXPECT_FALSE(screen->panel("Pic訂單作業")->isVisible());
    emit image("img基本資料離開1")->clicked();
    EXPECT_TRUE(screen->panel("Pic主畫面")->isVisible());
    EXPECT_FALSE(screen->panel("pic基本資料")->isVisible());
}

// Only the picture hovered over last keeps a border.
TEST_F(MainScreenTest, theLastImagePassedOverKeepsTheBorder)
{
    emit image("img客戶管理系統1")->hovered();
    EXPECT_TRUE(image("img客戶管理系統1")->hasBorder());
    emit image("img訂單作業系統1")->hovered();
    EXPECT_TRUE(image("img訂單作業系統1")->hasBorder());
    EXPECT_FALSE(image("img客戶管理系統1")->hasBorder());
}

// A second click on an open window brings back the same window instead of creating another, and
// the screen stays enabled.
TEST_F(MainScreenTest, aRegisteredWindowOpensOnceAndComesToTheFront)
{
    int created = 0;
    platform::registerWindow("frm公司基本資料", [&] {
        ++created;
        return new QWidget;
    });
    emit image("img公司基本資料1")->clicked();
    QWidget* first = platform::findOpenWindow("frm公司基本資料");
    ASSERT_NE(first, nullptr);
    emit image("img公司基本資料1")->clicked();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(platform::findOpenWindow("frm公司基本資料"), first);
    EXPECT_TRUE(screen->isEnabled());
    delete first;
}

// An opener with no registered window does nothing, and it leaves no override cursor and no
// disabled screen.
TEST_F(MainScreenTest, aWindowNotBuiltYetDoesNothing)
{
    platform::unregisterWindow("frm普通日記帳");
    screen->findChild<QAction*>("m普通日記帳")->trigger();
    EXPECT_EQ(platform::findOpenWindow("frm普通日記帳"), nullptr);
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// What each picture and menu item opens, as the main screen's design gives it: the opener's
// name, the window's unit name and its caption (the unit name without "frm" unless given).
struct Opener {
    const char* name;
    const char* unit;
    const char* caption = nullptr;
};

// One entry per picture on the panels, excluding the exit pictures; each is checked against the
// screen in both directions.
const Opener pictures[] = {
    { "img訂單作業系統1", "frm訂單作業系統" },
    { "img送貨作業系統1", "frm送貨作業系統" },
    { "img訂單一覽明細1", "frm訂單一覽明細" },
    { "img客戶庫存表1", "frm客戶庫存表" },
    { "img燙版儲位資料1", "frm燙版儲位資料" },
    { "img送貨狀況表1", "frm送貨狀況表" },
    { "img每日送貨明細1", "frm每日送貨明細" },
    { "img報價作業系統1", "frm報價作業系統" },
    { "img報價一覽明細1", "frm報價一覽明細" },
    { "img備註預設值1", "frm備註預設值" },
    { "img收款銷帳作業1", "frm收款銷帳作業" },
    { "img請款明細表1", "frm請款明細表" },
    { "img每月請款總表1", "frm每月請款總表" },
    { "img應收帳齡分析1", "frm應收帳齡分析" },
    { "img應收票據明細1", "frm應收票據明細" },
    { "img大宗郵件明細1", "frm大宗郵件明細" },
    { "img客戶管理系統1", "frm客戶管理系統" },
    { "img廠商管理系統1", "frm廠商管理系統" },
    { "img員工管理系統1", "frm員工管理系統" },
    { "img片語基本資料1", "frm片語基本資料" },
    { "img銀行基本資料1", "frm銀行基本資料" },
    { "img採購作業系統1", "frm採購作業系統" },
    { "img物料管理系統1", "frm物料管理系統" },
    { "img物料入庫作業1", "frm物料入庫作業" },
    { "img物料出庫作業1", "frm物料出庫作業" },
    { "img採購明細表1", "frm採購明細表" },
    { "img付款銷帳作業1", "frm付款銷帳作業" },
    { "img廠商應付明細1", "frm廠商應付明細" },
    { "img每月付款總表1", "frm每月付款總表" },
    { "img應付帳齡分析1", "frm應付帳齡分析" },
    { "img應付票據明細1", "frm應付票據明細" },
    { "img發票列印作業1", "frm發票列印作業" },
    { "img發票月份資料1", "frm發票月份資料" },
    { "img統一發票明細1", "frm統一發票明細" },
    { "img依客戶排發票明細1", "frm依客戶排發票明細" },
    { "img依單號排發票明細1", "frm依單號排發票明細" },
    { "img品名基本資料1", "frm品名基本資料" },
    { "img公司基本資料1", "frm公司基本資料" },
    { "img系統維護作業1", "frm系統維護作業" },
    { "img備忘錄及公告1", "frm備忘錄及公告" },
    { "img客戶發票登錄1", "frm客戶發票登錄" },
    { "img廠商發票登錄1", "frm廠商發票登錄" },
};

// Menu items that open windows; m人事基本資料 opens frm人事管理系統, and the last two have captions that
// differ from their unit names.
const Opener menuItems[] = {
    { "m薪資發放系統", "frm薪資發放系統" },
    { "m加班作業系統", "frm加班作業系統" },
    { "m請假作業系統", "frm請假作業系統" },
    { "m遲到扣款作業", "frm遲到扣款作業" },
    { "m人事基本資料", "frm人事管理系統" },
    { "m加項自訂項目", "frm加項自訂項目" },
    { "m減項自訂項目", "frm減項自訂項目" },
    { "m薪資轉帳明細", "frm薪資轉帳明細" },
    { "m薪資狀況表", "frm薪資狀況表" },
    { "m壽星明細表", "frm壽星明細表" },
    { "m特休明細表", "frm特休明細表" },
    { "m勞健保稅金明細表", "frm勞健保稅金明細表" },
    { "m傳票輸入作業", "frm傳票輸入作業" },
    { "m現金支出傳票", "frm現金支出傳票" },
    { "m現金收入傳票", "frm現金收入傳票" },
    { "m整批審單作業", "frm整批審單作業" },
    { "m普通日記帳", "frm普通日記帳" },
    { "m明細分類帳", "frm明細分類帳" },
    { "m總分類帳", "frm總分類帳" },
    { "m現金帳", "frm現金帳" },
    { "m資產負債表", "frm資產負債表" },
    { "m損益表", "frm損益表" },
    { "m試算表", "frm試算表" },
    { "m會計科目資料", "frm會計科目資料" },
    { "m科目分類資料", "frm科目分類資料" },
    { "m摘要基本資料", "frm摘要基本資料", "摘要說明管理" },
    { "m關於系統", "frm關於系統", "關於本系統" },
};

// Without a given caption, the unit name minus its three-letter "frm" prefix is used; for example,
// "frm現金帳" gives "現金帳".
QString captionOf(const Opener& o)
{
    return o.caption ? QString::fromUtf8(o.caption) : QString::fromUtf8(o.unit).mid(3);
}

QSet<QWidget*> shownWindows()
{
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.insert(w);
    return shown;
}

// The windows that one click opened: the unit name and caption of each, or what a modal one
// showed before it was closed.
class OpenWatch {
public:
    // The screen is added to the snapshot so it never counts as opened. A modal window blocks the
    // click call in its own loop, so the 20 ms timer fires inside that loop, records the window
    // and closes it so the click can return.
    explicit OpenWatch(QWidget* screen)
        : m_before(shownWindows())
    {
        m_before.insert(screen);
        // A modal window holds the click until it closes: look at it, then close it.
        m_modalTimer.setInterval(20);
        QObject::connect(&m_modalTimer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_seen << describe(modal);
                modal->close();
            }
        });
        m_modalTimer.start();
    }
    // Merges the modal windows already seen with the windows that became visible since the
    // snapshot, skipping duplicates by description.
    QStringList opened()
    {
        m_modalTimer.stop();
        QStringList all = m_seen;
        for (QWidget* w : shownWindows())
            if (!m_before.contains(w) && !all.contains(describe(w)))
                all << describe(w);
        return all;
    }
    // The same "name \"title\"" form that walk builds for its expectation.
    static QString describe(const QWidget* w) { return w->objectName() + " \"" + w->windowTitle() + "\""; }

private:
    QSet<QWidget*> m_before;
    QStringList m_seen;
    QTimer m_modalTimer;
};

// Collects the parentless top-level windows that delete themselves on close, other than the
// screen. QPointer turns a window already destroyed by an earlier deletion into null, and deleting
// null does nothing.
void closeOpenedWindows(QWidget* screen)
{
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != screen && !w->parent() && w->testAttribute(Qt::WA_DeleteOnClose))
            open << w;
    for (const auto& w : open)
        delete w.data();
}

// First checks that the tables match the screen in both directions, then clicks each opener in
// turn.
TEST_F(MainScreenTest, everyPictureAndMenuItemOpensItsOwnWindow)
{
    // Every picture on the eight panels is one the design lists, and the reverse.
    QStringList onScreen;
    for (auto* img : screen->findChildren<platform::ImageLabel*>()) {
        const QString name = img->objectName();
        if (name.startsWith("img") && name.endsWith("1") && !name.endsWith("離開1"))
            onScreen << name;
    }
    QStringList listed;
    for (const Opener& o : pictures)
        listed << QString::fromUtf8(o.name);
    onScreen.sort();
    listed.sort();
    EXPECT_EQ(onScreen, listed);
    // And so is every item of the menus that opens something.
    QStringList items;
    // Walks submenus recursively and collects the leaf items; m離開 is left out because it asks to
    // end the program instead of opening a window.
    std::function<void(const QList<QAction*>&)> leaves = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->menu())
                leaves(a->menu()->actions());
            else if (a->objectName() != "m離開")
                items << a->objectName();
        }
    };
    leaves(screen->menuBar()->actions());
    QStringList listedItems;
    for (const Opener& o : menuItems)
        listedItems << QString::fromUtf8(o.name);
    items.sort();
    listedItems.sort();
    EXPECT_EQ(items, listedItems);

    screen->show();
    ASSERT_TRUE(testing_support::waitExposed(screen.get()));
    // Each opener must open exactly its expected window and leave the screen enabled with no
    // override cursor; its windows are closed before the next opener runs.
    const auto walk = [this](const Opener& o, const std::function<bool()>& click) {
        const QString name = QString::fromUtf8(o.name);
        const QString expected = QString::fromUtf8(o.unit) + " \"" + captionOf(o) + "\"";
        OpenWatch watch(screen.get());
        if (!click()) {
            ADD_FAILURE() << name.toStdString() << " is not on the main screen";
            return;
        }
        // Lets queued work from the click run so that a window shown later still appears in the
        // watch.
        QApplication::processEvents();
        const QStringList opened = watch.opened();
        if (opened.isEmpty())
            ADD_FAILURE() << name.toStdString() << " opens nothing; expected " << expected.toStdString();
        else if (opened != QStringList { expected })
            ADD_FAILURE() << name.toStdString() << " opens " << opened.join(", ").toStdString() << "; expected "
                          << expected.toStdString();
        EXPECT_TRUE(screen->isEnabled()) << name.toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << name.toStdString();
        closeOpenedWindows(screen.get());
    };
    for (const Opener& o : pictures)
        walk(o, [&] {
            platform::ImageLabel* img = image(QString::fromUtf8(o.name));
            if (img)
                emit img->clicked();
            return img != nullptr;
        });
    for (const Opener& o : menuItems)
        walk(o, [&] {
            QAction* item = screen->findChild<QAction*>(QString::fromUtf8(o.name));
            if (item)
                item->trigger();
            return item != nullptr;
        });
}

// Answering No keeps the program running; answering Yes calls the end-program handler once.
TEST_F(MainScreenTest, menuExitAsksAndEndsEverything)
{
    messages.answers = { platform::MsgAnswer::No };
    screen->findChild<QAction*>("m離開")->trigger();
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "確定離開系統嗎?");
    EXPECT_EQ(messages.last().title, "");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Question);
    EXPECT_EQ(messages.last().buttons, platform::MsgButtons::YesNo);

    messages.answers = { platform::MsgAnswer::Yes };
    screen->findChild<QAction*>("m離開")->trigger();
    EXPECT_EQ(ended, 1);
}

// The close box (true) asks with a full-width question mark and is refused on No. A closing that
// is not the close box (false) asks nothing, and closing the screen never ends the program.
TEST_F(MainScreenTest, closeBoxAsksWithTheFullWidthMarkOtherClosingsDoNot)
{
    messages.answers = { platform::MsgAnswer::No };
    EXPECT_FALSE(screen->queryUnload(true));
    EXPECT_EQ(messages.last().text, "確定離開系統嗎？");
    EXPECT_TRUE(screen->queryUnload(true));
    const size_t asked = messages.shown.size();
    EXPECT_TRUE(screen->queryUnload(false));
    EXPECT_EQ(messages.shown.size(), asked);
    EXPECT_EQ(ended, 0) << "closing the main screen alone does not end the program";
}

TEST_F(MainScreenTest, firstActivationRunsTheRepairsOnce)
{
    // A lambda without captures cannot reach a local variable, so the counter is static and reset
    // because it outlives each test.
    static int runs = 0;
    runs = 0;
    core::registerFirstActivationTask([] { ++runs; });
    // Calling activated twice must run the registered tasks only once.
    screen->activated();
    screen->activated();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(screen->isEnabled());
}

// The menu bar lists exactly four menus in this order, and the status bar shows the version and
// the system-date label.
TEST_F(MainScreenTest, menusInTheirOrderAndTheVersionPanel)
{
    QStringList titles;
    for (QAction* a : screen->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({ "離開", "薪資", "會計", "說明" }));
    EXPECT_NE(screen->findChild<QAction*>("m人事基本資料"), nullptr);
    EXPECT_NE(screen->findChild<QAction*>("m摘要基本資料"), nullptr);
    EXPECT_EQ(screen->findChild<QLabel*>("StatusBar1_Panel1")->text(), "  v100.4.13  ");
    EXPECT_EQ(screen->findChild<QLabel*>("StatusBar1_Panel2")->text(), "系統日期");
}

} // namespace
