/*
 * Exercises the frm公司基本資料 window against a test database. F8 first adds the single 公司基本資料 row and
 * then updates it, with trimmed text. Esc closes the window without writing. A failed save reports
 * under 儲存錯誤 and leaves no transaction open. The fixture opens the window and waits for it to
 * become active, then reaches each box by its txt-prefixed object name, while messages records
 * each message the code shows.
 */
#include "core/frm公司基本資料.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QTest>

using testing_support::DatabaseTest;

namespace {

class CompanyDataTest : public DatabaseTest {
protected:
    // Call this before box(), which dereferences window. The ASSERT here ends only this helper and
    // not the calling test.
    void open()
    {
        window = std::make_unique<frm公司基本資料>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    // Returns null when no child has that name. For example, box("電話") looks up the object named
    // "txt電話".
    QLineEdit* box(const char* name) { return window->findChild<QLineEdit*>(QString("txt") + QString::fromUtf8(name)); }
    // Counts rows straight from the table, so a second save that inserted a row instead of
    // updating the first would show 2 here.
    int rows() { return db().scalar("SELECT count(*) FROM 公司基本資料")->toInt(); }
    std::unique_ptr<frm公司基本資料> window;
};

TEST_F(CompanyDataTest, saveAddsTheOneRowThenUpdatesIt)
{
    open();
    EXPECT_EQ(box("公司名稱")->text(), "");
    box("公司名稱")->setText("  振發 燙金  ");
    box("電話")->setText(" 02-1234 ");
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(messages.last().text, "資料儲存完畢!");
    EXPECT_EQ(messages.last().title, "資料儲存");

    // A second F8 on the same window must update the row it added, so the count stays at 1 while
    // the new 傳真 is stored.
    box("傳真")->setText("02-5678");
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(rows(), 1);
    const auto d = core::loadCompanyData(db());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->公司名稱, "振發 燙金");
    EXPECT_EQ(d->電話, "02-1234");
    EXPECT_EQ(d->傳真, "02-5678");
}

TEST_F(CompanyDataTest, hiddenAndReadOnlyFieldsSurviveASave)
{
    // The row is seeded before open() so the window loads it: 啟用日期 sits in a hidden box and 系統設定
    // in a read-only box, stored with spaces around it.
    db().exec("INSERT INTO 公司基本資料 (公司名稱, 啟用日期, 系統設定) VALUES ('甲', '1000101', ' 請於月底前付款 ')");
    open();
    EXPECT_TRUE(box("系統設定")->isReadOnly());
    EXPECT_FALSE(box("啟用日期")->isVisible());
    EXPECT_EQ(box("系統設定")->text(), " 請於月底前付款 ") << "loaded as stored";
    // Called directly rather than through F8. The save keeps the hidden value as it was and trims
    // the read-only one.
    window->SaveCompanyData();
    const auto d = core::loadCompanyData(db());
    EXPECT_EQ(d->啟用日期, "1000101");
    EXPECT_EQ(d->系統設定, "請於月底前付款");
}

TEST_F(CompanyDataTest, enterInTheNameCopiesItToTheBillingNameAndMovesOn)
{
    open();
    box("請款名稱")->setText("舊名");
    box("公司名稱")->setFocus();
    box("公司名稱")->setText("新公司");
    // Tab leaves 請款名稱 alone; only Return copies the name across and moves focus to it.
    QTest::keyClick(box("公司名稱"), Qt::Key_Tab);
    EXPECT_EQ(box("請款名稱")->text(), "舊名") << "Tab does not copy";
    box("公司名稱")->setFocus();
    QTest::keyClick(box("公司名稱"), Qt::Key_Return);
    EXPECT_EQ(box("請款名稱")->text(), "新公司");
    EXPECT_EQ(QApplication::focusWidget(), box("請款名稱"));
}

TEST_F(CompanyDataTest, escClosesWithoutSaving)
{
    open();
    box("公司名稱")->setText("不存");
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CompanyDataTest, aFailedSaveShowsItsErrorAndChangesNothing)
{
    open();
    // The table is dropped after the window has loaded, so only the save fails.
    db().exec("DROP TABLE 公司基本資料");
    box("公司名稱")->setText("甲");
    window->SaveCompanyData();
    EXPECT_EQ(messages.last().title, "儲存錯誤");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(box("公司名稱")->text(), "甲");
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(CompanyDataTest, headerGlobalsAreTrimmed)
{
    // The fields follow the struct's declaration order. The asserts show that the 1st, 3rd, 6th
    // and 9th are the name, address, tax id and footer.
    core::saveCompanyData(db(), { "甲公司", "", " 台北市 ", "02", "03", "12345678", "", "", " 尾 " });
    core::LoadCompanyHeader(db());
    EXPECT_EQ(mod一般::CompanyName, "甲公司");
    EXPECT_EQ(mod一般::CompanyAddress, "台北市");
    EXPECT_EQ(mod一般::CompanyTaxId, "12345678");
    EXPECT_EQ(mod一般::CompanyFooter, "尾");
}

} // namespace
