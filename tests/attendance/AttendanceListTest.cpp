/*
 * Previews the overtime, leave and late-arrival prints through printAttendance against records
 * inserted straight into the three attendance tables. Each test checks page counts, the line texts
 * under the heading and golden page models. The record helpers take the record date from the first
 * seven characters of the number. choice fixes the date range, and its report index picks one of
 * the prints offered for a kind. Together the tests cover per-employee grouping, restarting page
 * numbers, prefix matching of the employee and category filters, and day and hour carrying in the
 * leave totals.
 */
#include "attendance/AttendancePrint.h"
#include "attendance/AttendanceTestData.h"
#include "attendance/rpt請假單_xp.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/forms/Clock.h"
#include "sales/邊界設定.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"

#include <gtest/gtest.h>
#include <map>

using namespace attendance;
using namespace platform::report;
using namespace testing_support;

namespace {

// Texts whose top lies at or below this value are body lines. Heading texts above it are ignored
// by lineTexts.
constexpr int headingBottom = 400 + 2280;

class AttendanceListTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        platform::setFixedNow(QDateTime(QDate(2021, 4, 15), QTime(10, 0)));
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
    }
    PageModel preview(const AttendanceKind& kind, const PrintChoice& choice)
    {
        FakePreview shown;
        // Every call is expected to reach the preview. A test that expects no rows calls
        // printAttendance itself.
        EXPECT_EQ(printAttendance(db(), kind, choice, -1), core::PrintOutcome::Previewed);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // The range is always 1100401 to 1100430. Empty employee and category strings are passed
    // through unchanged. For leave, report 0 is the one-record sheet, 1 the detail list and 2 the
    // confirmation sheet. For overtime and late arrivals, 0 is the list and 1 the confirmation
    // sheet.
    static PrintChoice choice(int report, const QString& employee = {}, const QString& category = {})
    {
        PrintChoice c;
        c.dateFrom = "1100401";
        c.dateTo = "1100430";
        c.employee = employee;
        c.category = category;
        c.report = report;
        return c;
    }
    // A page's texts below the heading, line by line, each line's texts left to right.
    static QStringList lineTexts(const Page& page)
    {
        // Bands texts by top divided by 100 and sorts each band by left position, the same way
        // AnnualLeaveListTest's rows helper does.
        std::map<int, std::vector<std::pair<int, QString>>> rows;
        for (const PageText& t : page.texts)
            if (t.rect.top.value() >= headingBottom && !t.text.isEmpty())
                rows[t.rect.top.value() / 100].push_back({ t.rect.left.value(), t.text });
        QStringList out;
        for (auto& [top, texts] : rows) {
            std::sort(texts.begin(), texts.end());
            QStringList line;
            for (auto& [left, text] : texts)
                line << text;
            out << line.join('|');
        }
        return out;
    }
    void overtime(const QString& number, const QString& code, const QString& name, const QString& payDate,
        const QString& minutes, const QStringList& times = {}, const QString& category = "加班費1",
        const QString& hours = {})
    {
        QStringList v = overtimeValues(number, code, name, number.left(7), payDate, category, minutes, times);
        // Index 10 holds the hours, which by default are derived from the minutes. A test can also
        // store hours that disagree with the minutes, so it can show that totals are summed from
        // minutes.
        v[10] = hours.isEmpty() ? hoursText(minutes) : hours;
        insertRow(db(), "加班資料", v);
    }
    static QString hoursText(const QString& minutes)
    {
        // Minutes over 60 at two decimal places, so "20" gives 0.33 and "30" gives 0.5.
        return platform::Money::fromText(minutes).dividedBy(platform::Money(60), 2).toString();
    }
    void leave(const QString& number, const QString& code, const QString& name, const QString& payDate,
        const QString& category, const QString& days, const QString& hours, const QString& remark = {})
    {
        // The helper's record date is again the first seven characters of the number, so number
        // and date always agree.
        insertRow(db(), "請假資料", leaveValues(number, code, name, number.left(7), payDate, category, days, hours, remark));
    }
    void late(const QString& number, const QString& code, const QString& name, const QString& payDate,
        const QString& minutes, const QString& remark = {})
    {
        insertRow(db(), "遲到資料", lateValues(number, code, name, number.left(7), payDate, minutes, remark));
    }
};

// ---------------------------------------------------------------- overtime

TEST_F(AttendanceListTest, overtimeDetailListTotalsFromMinutesAndBeginningMatch)
{
    overtime("1100401001", "A1", "王一", "1100505", "30", { "18", "30", "19", "00" });
    // This record has only a start hour and stores hours of 9.99, which do not follow from its 45
    // minutes.
    overtime("1100402001", "A1", "王一", "1100505", "45", { "18", "", "", "" }, "加班費1", "9.99");
    overtime("1100403001", "A1", "王一", "1100505", "20");
    overtime("1100403002", "A10", "陳十", "1100505", "1234");
    overtime("1100403003", "A1B", "林乙", "1100505", "90", {}, "加班費2");
    overtime("1100403004", "BA1", "張三", "1100505", "60");
    const PageModel model = preview(AttendanceKind::overtime(), choice(0, "A1", "全部"));
    expectGolden("rpt加班明細表", model);
    // The employee filter "A1" matches codes beginning with A1, so A1, A10 and A1B each get their
    // own page while BA1 is left out.
    ASSERT_EQ(model.pages.size(), 3u) << "A1, A10 and A1B each from a new page, not BA1";
    // A missing minute prints as "18：". The total of 95 minutes gives 1.58 hours (95/60), not the
    // sum of the stored 0.50, 9.99 and 0.33.
    EXPECT_EQ(lineTexts(model.pages[0]),
        QStringList({ "110/05/05|110/04/01|加班費1|18：30|19：00|30|0.50", "110/05/05|110/04/02|加班費1|18：|45|9.99",
            "110/05/05|110/04/03|加班費1|20|0.33", "合　　計：|3|件|95|1.58" }));
    // Four-digit minutes print with a thousands separator.
    EXPECT_TRUE(model.pages[1].hasText("1,234"));
    for (const Page& p : model.pages)
        EXPECT_TRUE(p.hasText("1")) << "every employee starts at page 1";

    const PageModel rateOne = preview(AttendanceKind::overtime(), choice(0, "", "加班費1"));
    // With no employee filter, A1, A10 and BA1 remain under 加班費1.
    ASSERT_EQ(rateOne.pages.size(), 3u) << "A1B's 加班費2 row is left out";
}

TEST_F(AttendanceListTest, overtimeConfirmationSheetBlocksPerPayDateAndEmployee)
{
    overtime("1100401001", "A1", "王一", "1100505", "30");
    overtime("1100402001", "A1", "王一", "1100505", "45");
    overtime("1100402002", "B2", "李二", "1100505", "60");
    overtime("1100420001", "A1", "王一", "1100605", "20");
    const PageModel model = preview(AttendanceKind::overtime(), choice(1, "", "全部"));
    expectGolden("rpt加班確認單", model);
    ASSERT_EQ(model.pages.size(), 2u);
    // Blocks are grouped under pay date 1100505 and then by employee. Each block carries its own
    // total, for example A1's 30+45=75 minutes and 1.25 hours.
    EXPECT_EQ(lineTexts(model.pages[0]),
        QStringList({ "A1|王一|110/04/01|加班費1|30|0.50", "110/04/02|加班費1|45|0.75", "合　　計：|2|件|75|1.25",
            "B2|李二|110/04/02|加班費1|60|1.00", "合　　計：|1|件|60|1.00" }));
    EXPECT_EQ(lineTexts(model.pages[1]), QStringList({ "A1|王一|110/04/20|加班費1|20|0.33", "合　　計：|1|件|20|0.33" }));
    // The 1100605 pay date starts a new page, and that date appears on it.
    EXPECT_TRUE(model.pages[1].hasText("110/06/05"));
}

TEST_F(AttendanceListTest, longGroupNumbersItsPagesAndKeepsTheBlockWithoutItsName)
{
    // Forty records numbered 001 to 040 for A1 are enough to spread one employee over several
    // pages.
    for (int i = 1; i <= 40; ++i)
        overtime(QStringLiteral("1100401%1").arg(i, 3, 10, QLatin1Char('0')), "A1", "王一", "1100505", "10");
    overtime("1100415999", "B2", "李二", "1100505", "10");
    const PageModel list = preview(AttendanceKind::overtime(), choice(0, "", "全部"));
    ASSERT_GE(list.pages.size(), 3u);
    QStringList pageNumbers;
    for (const Page& p : list.pages)
        for (const PageText& t : p.texts)
            if (t.rect.top.value() == 400 + 1080 && t.rect.left.value() == 400 + 9630)
                pageNumbers << t.text;
    EXPECT_EQ(pageNumbers.first(), "1");
    EXPECT_EQ(pageNumbers.last(), "1") << "the next employee restarts at 1";
    EXPECT_EQ(pageNumbers[1], "2");

    const PageModel sheet = preview(AttendanceKind::overtime(), choice(1, "", "全部"));
    ASSERT_GE(sheet.pages.size(), 2u);
    EXPECT_FALSE(sheet.pages[1].hasText("王一")) << "a block going on overleaf does not repeat its name";
    EXPECT_TRUE(sheet.pages[1].hasText("2"));
}

// ---------------------------------------------------------------- leave

TEST_F(AttendanceListTest, leaveDetailListPrintsDaysAndHoursAtDayHours)
{
    // At 8 hours a day, A1 totals 1 day plus 8 hours, which carries to 2 days 0 hours. C3's 15.5
    // hours become 1 day 7.5 hours. D4's 0.5 day plus 10 hours becomes 1.5 days 2 hours.
    leave("1100401001", "A1", "王一", "1100505", "特休假", "1", "4");
    leave("1100402001", "A1", "王一", "1100505", "事假", "0", "4");
    leave("1100401002", "B2", "李二", "1100505", "病假", "0", "7.5");
    leave("1100401003", "C3", "陳三", "1100505", "事假", "0", "15.5");
    leave("1100401004", "D4", "林四", "1100505", "婚假", "0.5", "10");
    leave("1100401005", "E5", "張五", "1100505", "曠職", "1234", "0");
    const PageModel model = preview(AttendanceKind::leave(), choice(1));
    expectGolden("rpt請假明細表", model);
    ASSERT_EQ(model.pages.size(), 5u);
    EXPECT_EQ(lineTexts(model.pages[0]).last(), "合　　計：|2|件|2|天|0|時");
    EXPECT_EQ(lineTexts(model.pages[1]).last(), "合　　計：|1|件|0|天|7.5|時");
    EXPECT_EQ(lineTexts(model.pages[2]).last(), "合　　計：|1|件|1|天|7.5|時");
    EXPECT_EQ(lineTexts(model.pages[3]).last(), "合　　計：|1|件|1.5|天|2|時");
    // E5 is on the fifth page, and its 1234 days print with a separator.
    EXPECT_TRUE(model.pages[4].hasText("1,234"));

    const PageModel leaveOnly = preview(AttendanceKind::leave(), choice(1, "", "假"));
    // The category "假" keeps 特休假, 事假, 病假 and 婚假 but not 曠職, which removes E5's page.
    EXPECT_EQ(leaveOnly.pages.size(), 4u) << "假 leaves out 曠職";
}

TEST_F(AttendanceListTest, leaveConfirmationSheet)
{
    leave("1100401001", "A1", "王一", "1100505", "特休假", "1", "4");
    leave("1100402001", "A1", "王一", "1100505", "事假", "0", "4");
    leave("1100403001", "B2", "李二", "1100505", "病假", "0.5", "", "看醫生");
    const PageModel model = preview(AttendanceKind::leave(), choice(2));
    expectGolden("rpt請假確認單", model);
    ASSERT_EQ(model.pages.size(), 1u);
    // B2's empty hours print as a bare 時 field, yet its total still shows 0 hours.
    EXPECT_EQ(lineTexts(model.pages[0]),
        QStringList({ "A1|王一|110/04/01|特休假|1|天|4|時", "110/04/02|事假|0|天|4|時", "合　　計：|2|件|2|天|0|時",
            "B2|李二|110/04/03|病假|0.5|天|時|看醫生", "合　　計：|1|件|0.5|天|0|時" }));
}

TEST_F(AttendanceListTest, leaveSheetOnHalfLetterOrWithTheWideBottomMargin)
{
    leave("1000101001", "A1", "王一", "1000205", "特休假", "1", "4", "家事");
    leave("1000503001", "B2", "李二", "1000605", "事假", "0", "2");
    // This shared setting is read by the dot-matrix print. It is cleared further down so that
    // later tests do not see it.
    sales::HalfSheetPaperCode = "135";
    PrintChoice c = choice(0);
    c.dateFrom = "1000101";
    // An empty upper date prints everything from the lower date on, so the record of 1000503 is
    // included.
    c.dateTo = "";
    c.dotMatrix = true;
    const PageModel dot = preview(AttendanceKind::leave(), c);
    expectGolden("rpt請假單_xp", dot);
    // Report 0 of the leave kind prints one page per record.
    ASSERT_EQ(dot.pages.size(), 2u) << "one record a page";
    for (const Page& p : dot.pages) {
        EXPECT_EQ(p.width.value(), 12240);
        EXPECT_EQ(p.height.value(), 7920);
        EXPECT_EQ(p.paperCode, 256);
    }
    EXPECT_EQ(dot.paperCodeAtEnd, 135) << "the half-sheet code goes back to the printer";
    // The long date form spells out year, month and day and adds the weekday in parentheses.
    EXPECT_TRUE(dot.pages[0].hasText("100 年 1 月 1 日   ( 六 )"));
    EXPECT_TRUE(dot.pages[0].hasText("A1　王一"));
    EXPECT_TRUE(dot.pages[1].hasText("100 年 5 月 3 日   ( 二 )"));

    c.dotMatrix = false;
    const PageModel laser = preview(AttendanceKind::leave(), c);
    ASSERT_EQ(laser.pages.size(), 2u);
    // Laser output uses neither the page paper code nor the end code of the dot-matrix run.
    EXPECT_NE(laser.pages[0].paperCode, 256);
    EXPECT_NE(laser.paperCodeAtEnd, 135);
    sales::HalfSheetPaperCode.clear();
    // For a day that does not exist, the date is still spelled out but the weekday parentheses
    // stay empty.
    EXPECT_EQ(longLeaveDate("1000230"), "100 年 2 月 30 日   (  )");
}

// ---------------------------------------------------------------- late arrivals

TEST_F(AttendanceListTest, lateArrivalListAndSheet)
{
    late("1100401001", "A1", "王一", "1100505", "15");
    late("1100402001", "A1", "王一", "1100505", "1234");
    late("1100402002", "B2", "李二", "1100505", "5", "塞車");
    late("1100420001", "B2", "李二", "1100605", "10");
    const PageModel list = preview(AttendanceKind::lateArrival(), choice(0));
    expectGolden("rpt遲到明細表", list);
    ASSERT_EQ(list.pages.size(), 2u);
    // The list total sums A1's minutes, 15+1234=1249.
    EXPECT_EQ(lineTexts(list.pages[0]).last(), "合　　計：|2|件|1,249");
    const PageModel sheet = preview(AttendanceKind::lateArrival(), choice(1, "李"));
    expectGolden("rpt遲到確認單", sheet);
    ASSERT_EQ(sheet.pages.size(), 2u);
    // The filter "李" picks 李二 by the beginning of the name. Each pay date gets its own page, and
    // the remark 塞車 ends the line.
    EXPECT_EQ(lineTexts(sheet.pages[0]), QStringList({ "B2|李二|110/04/02|5|分|塞車", "合　　計：|1|件|5|分" }));
}

// Within an employee the leave and late-arrival lists go by pay date, then date, then number:
// a record of April booked into June's pay run follows May's.
TEST_F(AttendanceListTest, leaveAndLateListsGoByPayDateThenDateThenNumber)
{
    struct Row {
        const char *number, *payDate, *remark;
    };
    // The rows are inserted out of order. The remark of each row marks its expected place.
    const std::vector<Row> rows { { "1100403002", "1100505", "三" }, { "1100403001", "1100505", "二" },
        { "1100401001", "1100605", "四" }, { "1100402001", "1100505", "一" } };
    for (const Row& r : rows) {
        leave(r.number, "A1", "王一", r.payDate, "事假", "1", "0", r.remark);
        late(r.number, "A1", "王一", r.payDate, "5", r.remark);
    }
    // Report 1 is the leave detail list and report 0 the late-arrival list.
    const std::pair<const AttendanceKind*, int> lists[] = { { &AttendanceKind::leave(), 1 },
        { &AttendanceKind::lateArrival(), 0 } };
    for (const auto& [kind, report] : lists) {
        const PageModel model = preview(*kind, choice(report));
        ASSERT_EQ(model.pages.size(), 1u) << kind->noun.toStdString();
        QStringList order;
        for (const QString& line : lineTexts(model.pages[0]))
            if (!line.startsWith("合"))
                order << line.section('|', 0, 1) + QStringLiteral("|") + line.section('|', -1);
        EXPECT_EQ(order,
            QStringList({ "110/05/05|110/04/02|一", "110/05/05|110/04/03|二", "110/05/05|110/04/03|三",
                "110/06/05|110/04/01|四" }))
            << kind->noun.toStdString();
    }
}

TEST_F(AttendanceListTest, emptyUpperDatePrintsFromTheLowerDateOnInEveryKind)
{
    // Each kind gets one record before the range and one after the lower date with no upper bound.
    overtime("1100301001", "A1", "王一", "1100405", "30");
    overtime("1101201001", "A1", "王一", "1110105", "30");
    leave("1100301001", "A1", "王一", "1100405", "事假", "1", "");
    leave("1101201001", "A1", "王一", "1110105", "事假", "1", "");
    late("1100301001", "A1", "王一", "1100405", "5");
    late("1101201001", "A1", "王一", "1110105", "5");
    for (const AttendanceKind* k : { &AttendanceKind::overtime(), &AttendanceKind::leave(), &AttendanceKind::lateArrival() }) {
        // Overtime needs the category 全部, and leave is checked on its detail list.
        PrintChoice c = choice(k->kind == Kind::Leave ? 1 : 0, "", k->kind == Kind::Overtime ? "全部" : "");
        c.dateTo = "";
        const core::PrintJob job = attendancePrintJob(db(), *k, c, "110/4/15");
        // An empty upper date is replaced by 9999999, which lies above every seven-digit date.
        EXPECT_EQ(mod一般::ReportDateTo, "9999999");
        // Only the 1101201001 record is counted, because the 1100301001 record is before the lower
        // date.
        EXPECT_EQ(RowSet::fromQuery(db(), job.checkSql, job.checkParams).rowCount(), 1) << k->noun.toStdString();
    }
}

TEST_F(AttendanceListTest, nothingSelectedSaysSo)
{
    FakePreview shown;
    // No late-arrival rows exist, so the call reports NoRows and shows a message instead of a
    // preview.
    EXPECT_EQ(printAttendance(db(), AttendanceKind::lateArrival(), choice(0), -1), core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    EXPECT_EQ(messages.last().title, "訊息");
}

} // namespace
