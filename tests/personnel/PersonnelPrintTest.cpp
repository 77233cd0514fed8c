/*
 * Checks the personnel roster, the birthday list and the birthday print window against a test
 * database. Records come from addPersonnel. scope() sets the report criteria as the personnel
 * print panel would. Birthday ranges go through the globals mod一般::ReportDateFrom and
 * ReportDateTo. Each report is run to a page model, which is compared with a reviewed golden
 * printout or searched for the texts at a known position. The window test also pins the clock,
 * because its default range comes from the current month.
 */
#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "masters/CodeTableWindow.h"
#include "personnel/PersonnelFixtures.h"
#include "personnel/frm壽星明細表.h"
#include "personnel/rpt人事名冊資料表.h"
#include "personnel/rpt壽星明細表.h"
#include "platform/forms/Clock.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QTest>

using namespace testing_support;

namespace {

class PersonnelPrintTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fixed company name makes headings stable, and codes() uses it to skip the heading text
        // that shares the first column's x position.
        mod一般::CompanyName = "金箔燙金工作室";
    }
    // The codes printed in the roster's first column, in reading order.
    static QStringList codes(platform::report::Report&& r)
    {
        QStringList out;
        const auto model = r.run();
        for (const auto& page : model.pages)
            for (const auto& t : page.texts)
                if (t.rect.left.value() == r.pageSettings.leftMargin.value() + 90 && t.text != "員工代號"
                    && !t.text.startsWith("合") && t.text != mod一般::CompanyName && t.text != "印表日期：")
                    out << t.text;
        return out;
    }
    // Counts the rows the roster SQL returns, so the scope can be checked apart from the page
    // layout.
    int rows(const masters::RosterQuery& q)
    {
        int n = 0;
        QSqlQuery r = db().exec(q.sql, q.params);
        while (r.next())
            ++n;
        return n;
    }
    // The criteria as the personnel print panel sets them.
    void scope(core::PrintScope s, const QStringList& texts = { "", "" }, const QString& shown = {})
    {
        std::vector<core::RangeBox> boxes;
        for (const core::PrintPanelBox& b : masters::codePrintPanel(10, 10, true).boxes)
            boxes.push_back(b.range);
        core::setReportCriteria(boxes, texts, s, shown);
    }
};

TEST_F(PersonnelPrintTest, rosterMatchesItsReviewedPrintoutGolden)
{
    addPersonnel(db(), "A1", "王小明", { "身份證號", "A123456789", "聯絡電話", "02-1234", "通訊地址", "台北市" });
    addPersonnel(db(), "AZ", "李四", { "行動電話", "0912" });
    addPersonnel(db(), "B1", "陳五", { "離職日期", "1120101" });
    scope(core::PrintScope::All);
    // Serving::All includes B1, the record with a 離職日期.
    expectGolden("rpt人事名冊資料表", rpt人事名冊資料表(db(), "100/4/13", masters::Serving::All).run());
}

// Codes compare as text. "A" to "B" holds A1 and AZ but not B1, because "B1" sorts after "B". An
// empty upper box runs to the end, which takes in L1 and 王1. A lower bound above the upper bound
// gives nothing. A single leaver is left out while only serving staff are asked for.
TEST_F(PersonnelPrintTest, rosterScopes)
{
    addPersonnel(db(), "A1", "甲");
    addPersonnel(db(), "AZ", "乙");
    addPersonnel(db(), "B1", "丙");
    addPersonnel(db(), "王1", "丁");
    addPersonnel(db(), "L1", "離", { "離職日期", "1120101" });
    using S = masters::Serving;
    struct Case {
        const char* name;
        core::PrintScope scope;
        QStringList boxes;
        QString shown;
        S serving;
        QStringList expected;
    };
    const Case cases[] = {
        { "allServing", core::PrintScope::All, { "", "" }, {}, S::Serving, { "A1", "AZ", "B1", "王1" } },
        { "leavers", core::PrintScope::All, { "", "" }, {}, S::Left, { "L1" } },
        { "AtoB", core::PrintScope::Range, { "A", "B" }, {}, S::All, { "A1", "AZ" } },
        { "emptyUpperBoxToTheEnd", core::PrintScope::Range, { "B", "" }, {}, S::All, { "B1", "L1", "王1" } },
        { "lowerAfterUpper", core::PrintScope::Range, { "B", "A" }, {}, S::All, {} },
        { "singleLeaverServing", core::PrintScope::Single, { "", "" }, "L1", S::Serving, {} },
        { "singleLeaverAll", core::PrintScope::Single, { "", "" }, "L1", S::All, { "L1" } },
    };
    for (const Case& c : cases) {
        scope(c.scope, c.boxes, c.shown);
        const auto q = masters::rosterQuery(personnel::personnelRosterSpec(), masters::servingCondition(c.serving));
        EXPECT_EQ(rows(q), c.expected.size()) << c.name;
        // The report is only run for cases with rows; empty cases are checked by the row count
        // alone.
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(codes(rpt人事名冊資料表(db(), "100/4/13", c.serving)), c.expected) << c.name;
        }
    }
}

TEST_F(PersonnelPrintTest, rosterCountsAndNumbersItsPages)
{
    // Codes are padded to three digits (E001 … E045) so that text order matches number order, and
    // 45 rows fill more than one page.
    for (int i = 1; i <= 45; ++i)
        addPersonnel(db(), QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0')), "員");
    scope(core::PrintScope::All);
    const auto model = rpt人事名冊資料表(db(), "100/4/13", masters::Serving::All).run();
    ASSERT_GE(model.pages.size(), 2u);
    QStringList all;
    for (const auto& page : model.pages)
        for (const QString& t : page.textsInReadingOrder())
            all << t;
    EXPECT_EQ(all.count("頁　　次："), int(model.pages.size())) << "the heading repeats on every page";
    EXPECT_TRUE(all.contains(QString::number(model.pages.size())));
    const int footer = all.lastIndexOf("合　　計：");
    ASSERT_GE(footer, 0);
    EXPECT_EQ(all.value(footer + 1), "45");
}

// ---------------------------------------------------------------- birthdays

class BirthdayListTest : public PersonnelPrintTest {
protected:
    // Besides two serving March birthdays, the set has a March leaver, an April birthday, a record
    // with no birth date and one born on 0229.
    void born()
    {
        addPersonnel(db(), "E3", "三月甲", { "出生日期", "0800315", "到職日期", "1000101", "聯絡電話", "02-1" });
        addPersonnel(db(), "E1", "三月乙", { "出生日期", "0650315" });
        addPersonnel(db(), "E2", "三月離", { "出生日期", "0700315", "離職日期", "1120101" });
        addPersonnel(db(), "E4", "四月", { "出生日期", "0750401" });
        addPersonnel(db(), "E5", "無生日");
        addPersonnel(db(), "E6", "閏日", { "出生日期", "0850229" });
    }
    QStringList names(const QString& from, const QString& to)
    {
        // The birthday query reads these globals, so they must be set before it runs.
        mod一般::ReportDateFrom = from;
        mod一般::ReportDateTo = to;
        QStringList out;
        QSqlQuery q = db().exec(personnel::birthdayQuery().sql, personnel::birthdayQuery().params);
        while (q.next())
            out << q.value("員工姓名").toString();
        return out;
    }
};

// 0315 to 0315 lists 三月乙 (born 065) before 三月甲 (born 080): rows are ordered by month-day and then
// by year. A range from 1201 to 0131 does not wrap, so it is empty. With an empty lower box and
// 0229 as the end, only 閏日 is listed; the record with no birth date is not.
TEST_F(BirthdayListTest, servingStaffByMonthDayThenYear)
{
    born();
    EXPECT_EQ(names("0315", "0315"), QStringList({ "三月乙", "三月甲" })) << "earlier year first, leaver left out";
    EXPECT_EQ(names("1201", "0131"), QStringList()) << "no wrap around the year's end";
    EXPECT_EQ(names("0301", ""), QStringList({ "三月乙", "三月甲", "四月" })) << "an empty upper box has no end";
    EXPECT_EQ(names("", "0229"), QStringList({ "閏日" })) << "empty birth dates never listed";
}

TEST_F(BirthdayListTest, listMatchesItsReviewedPrintoutGolden)
{
    born();
    // 0301 to 0430 covers 三月乙, 三月甲 and 四月 (the leaver is left out), so the list's last three texts
    // are the total label, 3 and the unit.
    mod一般::ReportDateFrom = "0301";
    mod一般::ReportDateTo = "0430";
    const auto model = rpt壽星明細表(db(), "100/4/13").run();
    const QStringList last = [&] {
        QStringList t;
        for (const QString& s : model.pages.back().textsInReadingOrder())
            t << s;
        return t.mid(t.size() - 3);
    }();
    EXPECT_EQ(last, QStringList({ "合　　計：", "3", "人" }));
    expectGolden("rpt壽星明細表", model);
}

TEST_F(BirthdayListTest, windowDefaultsChecksAndPrints)
{
    born();
    struct Case {
        const char* name;
        QDateTime now;
        const char* from;
        const char* to;
    };
    // The default range runs from the current month's first day to its last, taken from the fixed
    // clock. February ends at 0229 in a leap year and at 0228 otherwise.
    const Case defaults[] = {
        { "april", QDateTime(QDate(2011, 4, 13), QTime(10, 0)), "0401", "0430" },
        { "february", QDateTime(QDate(2011, 2, 3), QTime(10, 0)), "0201", "0228" },
        { "leapFebruary", QDateTime(QDate(2012, 2, 3), QTime(10, 0)), "0201", "0229" },
    };
    FakePreview preview;
    for (const Case& c : defaults) {
        platform::setFixedNow(c.now);
        frm壽星明細表 w;
        w.show();
        ASSERT_TRUE(testing_support::waitActive(&w));
        EXPECT_EQ(w.text("txt出生月日_起"), c.from) << c.name;
        EXPECT_EQ(w.text("txt出生月日_末"), c.to) << c.name;
        const auto outcome = w.printOrPreview(-1);
        ASSERT_TRUE(outcome.has_value()) << c.name;
        if (QString::fromUtf8(c.name) == "leapFebruary") {
            EXPECT_EQ(*outcome, core::PrintOutcome::Previewed) << "0229 is a day of the year";
        }
    }
    platform::setFixedNow(pinnedNow());
    frm壽星明細表 w;
    w.show();
    ASSERT_TRUE(testing_support::waitActive(&w));
    QLineEdit* from = w.box("txt出生月日_起");
    QLineEdit* to = w.box("txt出生月日_末");
    // Moving focus to the upper box pads "315" to "0315".
    from->setText("315");
    to->setFocus();
    EXPECT_EQ(from->text(), "0315") << "written with four digits on leaving";
    // 0431 is not a day, so nothing prints and focus goes to the upper box.
    to->setText("0431");
    EXPECT_FALSE(w.printOrPreview(-1).has_value());
    EXPECT_EQ(messages.last().text, "「出生月日」日期輸入錯誤!");
    EXPECT_EQ(QApplication::focusWidget(), to);
    // With both boxes invalid, the lower box is reported and focused first.
    to->setText("1301");
    from->setText("0230");
    EXPECT_FALSE(w.printOrPreview(-1).has_value());
    EXPECT_EQ(QApplication::focusWidget(), from) << "the lower box is checked first";
    // A valid but non-wrapping range finds no rows, so the outcome is NoRows with 查無任何資料!.
    from->setText("1201");
    to->setText("0131");
    EXPECT_EQ(w.printOrPreview(-1), core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "查無任何資料!");
}

} // namespace
