/*
 * Drives the annual-leave list window end to end against a test database. Each test stores
 * personnel and balance rows, opens the window, and then checks its boxes, its messages and the
 * pages it previews. SetUp pins the clock and stores a company name before any window exists.
 * TearDown destroys the window before the base fixture is torn down. preview keeps the first model
 * handed to a fake preview, and rows turns a page's body texts into joined lines for comparison.
 */
#include "attendance/AttendanceTestData.h"
#include "attendance/frm特休明細表.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/forms/Clock.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Deadlines.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <map>

using namespace platform::report;
using namespace testing_support;

namespace {

class AnnualLeaveListTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The window's default year comes from this fixed clock, which is why
        // listsServingEmployeesWithAnEntitlement expects 110 in txt年度.
        platform::setFixedNow(QDateTime(QDate(2021, 4, 15), QTime(10, 0)));
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
    }
    void TearDown() override
    {
        // The window is released first, so it no longer exists when the base fixture tears the
        // database down.
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm特休明細表>();
        window->show();
        // Waits for the window to become active, so that later key clicks and box lookups reach
        // it.
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QLineEdit* box(const char* name) { return window->box(QString::fromUtf8(name)); }
    PageModel preview()
    {
        // The fake collects the models shown while it is alive. Because it is local, only this
        // call's preview is seen.
        FakePreview shown;
        window->printOrPreview(-1);
        // An empty PageModel means nothing was previewed, for example when the window refused the
        // print with a message.
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // Groups body texts by top divided by 100, so tops of 2750 and 2790 share band 27 and form one
    // line. The map orders the lines top to bottom, and sorting the pairs orders each line left to
    // right. Empty texts are dropped, so a zero that prints blank leaves no field.
    static QStringList rows(const Page& page)
    {
        std::map<int, std::vector<std::pair<int, QString>>> lines;
        for (const PageText& t : page.texts)
            if (t.rect.top.value() >= 400 + 2280 && !t.text.isEmpty())
                lines[t.rect.top.value() / 100].push_back({ t.rect.left.value(), t.text });
        QStringList out;
        for (auto& [top, texts] : lines) {
            std::sort(texts.begin(), texts.end());
            QStringList line;
            for (auto& [left, text] : texts)
                line << text;
            out << line.join('|');
        }
        return out;
    }
    std::unique_ptr<frm特休明細表> window;
};

TEST_F(AnnualLeaveListTest, anEmptyPersonnelTableAsksForPersonnelFirst)
{
    open();
    // With no personnel rows the window warns on open and leaves its boxes empty. The following
    // print then fails on the empty year.
    EXPECT_EQ(messages.last().text, "請先新增「人事資料」!");
    EXPECT_EQ(box("txt年度")->text(), "");
    EXPECT_EQ(box("txt員工代號0")->text(), "");
    window->printOrPreview(-1);
    EXPECT_EQ(messages.last().text, "「年度」輸入錯誤!");
}

TEST_F(AnnualLeaveListTest, listsServingEmployeesWithAnEntitlement)
{
    addPersonnel(db(), "A1", "王一", { "到職日期", "0990301" });
    addPersonnel(db(), "A2", "李二");
    addPersonnel(db(), "A3", "陳三", { "離職日期", "1090101" });
    addPersonnel(db(), "B1", "林四");
    addPersonnel(db(), "C1", "張五");
    // The arguments read as year, entitlement, used and remaining. A2 has no entitlement, A3 has a
    // leaving date, and B1 has nothing left.
    addBalance(db(), "A1", "110", "7", "0", "7");
    addBalance(db(), "A2", "110", "0", "0", "0");
    addBalance(db(), "A3", "110", "7", "1", "6");
    addBalance(db(), "B1", "110", "10", "10", "0");
    addBalance(db(), "C1", "110", "3", "1.5", "1.5");
    open();
    EXPECT_EQ(box("txt年度")->text(), "110");
    EXPECT_EQ(box("txt員工代號0")->text(), "A1");
    EXPECT_EQ(window->nameLabel(0)->text(), "王一");
    // The code range defaults to the first and last codes held, A1 and C1.
    EXPECT_EQ(box("txt員工代號1")->text(), "C1");
    EXPECT_EQ(window->chosen("sopt特休狀況"), 1) << "未休 first";

    const PageModel left = preview();
    ASSERT_EQ(left.pages.size(), 1u);
    // Under choice 1 only A1 and C1 print. The totals are 7+3=10, 0+1.5=1.5 and 7+1.5=8.5. A1's
    // start date 0990301 prints as 99/03/01, and its 0 used is blank.
    EXPECT_EQ(rows(left.pages[0]),
        QStringList({ "A1|王一|99/03/01|7|7", "C1|張五|3|1.5|1.5", "合　　計：|2|件|10|1.5|8.5" }))
        << "no entitlement, leavers and nothing left are not listed; a 0 prints blank";

    window->choose("sopt特休狀況", 2);
    const PageModel all = preview();
    expectGolden("rpt特休明細表", all);
    // Choice 2 adds B1 but still not A2 or the leaver A3: 7+10+3=20, 0+10+1.5=11.5 and
    // 7+0+1.5=8.5.
    EXPECT_EQ(rows(all.pages[0]).last(), "合　　計：|3|件|20|11.5|8.5");

    // A code the list does not hold opens that end of the range.
    box("txt員工代號0")->setText("ZZ");
    box("txt員工代號1")->setText("B1");
    window->choose("sopt特休狀況", 0);
    const PageModel taken = preview();
    // The unknown code ZZ is cleared, so the range runs from the first employee up to B1. A1 has
    // used nothing, so B1's row comes first under choice 0.
    EXPECT_EQ(box("txt員工代號0")->text(), "");
    EXPECT_EQ(rows(taken.pages[0]).first(), "B1|林四|10|10");
}

TEST_F(AnnualLeaveListTest, yearIsPaddedAndChecked)
{
    addPersonnel(db(), "A1", "王一");
    addBalance(db(), "A1", "099", "7", "1", "6");
    open();
    QLineEdit* year = box("txt年度");
    // An empty year and a one-digit year are both refused.
    for (const char* wrong : { "", "9" }) {
        year->setText(wrong);
        window->printOrPreview(-1);
        EXPECT_EQ(messages.last().text, "「年度」輸入錯誤!") << wrong;
    }
    year->setText("99");
    const PageModel model = preview();
    // A two-digit year is padded to three digits in the box, and the heading prints it without the
    // leading zero.
    EXPECT_EQ(year->text(), "099");
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_TRUE(model.pages[0].hasText("99 年"));
}

TEST_F(AnnualLeaveListTest, enterLooksANameUpInTheList)
{
    addPersonnel(db(), "A1", "王一");
    addPersonnel(db(), "B1", "林四");
    open();
    QLineEdit* code = box("txt員工代號1");
    code->setText("王一");
    // Return in a code box resolves a typed name to its code and fills that row's name label.
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(code->text(), "A1");
    EXPECT_EQ(window->nameLabel(1)->text(), "王一");
}

} // namespace
