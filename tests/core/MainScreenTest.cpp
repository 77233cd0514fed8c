#include "core/StartupTasks.h"
#include "core/frm主畫面.h"
#include "platform/forms/ImageLabel.h"
#include "platform/forms/Program.h"
#include "platform/forms/Windows.h"
#include "support/Fixtures.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using testing_support::DatabaseTest;

namespace {

class MainScreenTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        platform::setEndProgramHandler([this] { ++ended; });
        screen = std::make_unique<frm主畫面>();
    }
    void TearDown() override
    {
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

TEST_F(MainScreenTest, theLastImagePassedOverKeepsTheBorder)
{
    emit image("img客戶管理系統1")->hovered();
    EXPECT_TRUE(image("img客戶管理系統1")->hasBorder());
    emit image("img訂單作業系統1")->hovered();
    EXPECT_TRUE(image("img訂單作業系統1")->hasBorder());
    EXPECT_FALSE(image("img客戶管理系統1")->hasBorder());
}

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

TEST_F(MainScreenTest, aWindowNotBuiltYetDoesNothing)
{
    // Every image opens its window now; the payroll lists' menu items wait for theirs.
    screen->findChild<QAction*>("m勞健保稅金明細表")->trigger();
    EXPECT_EQ(platform::findOpenWindow("frm勞健保稅金明細表"), nullptr);
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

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
    static int runs = 0;
    runs = 0;
    core::registerFirstActivationTask([] { ++runs; });
    screen->activated();
    screen->activated();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(screen->isEnabled());
}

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
