/*
 * Tests the customer and vendor rosters. printPartyRoster filters parties by four criteria boxes
 * and picks one of three layouts by an option number, and the layout classes turn rows into a
 * PageModel. SetUp stores a company name and inserts the same six parties into both the customer
 * and vendor tables, so any case can run for either Party. FakePreview catches what would be
 * previewed, and codesIn reads party codes back out of the pages in reading order, so selection
 * and ordering are checked through the printed text.
 */
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "masters/PartyRosterDetailed.h"
#include "masters/PartyRosterList.h"
#include "masters/PartyRosterPrint.h"
#include "platform/reportui/PrintServices.h"
#include "support/Fixtures.h"

#include "support/FakePrintServices.h"
#include "support/Golden.h"
#include "support/NamedCases.h"
#include <QApplication>
#include <gtest/gtest.h>

using namespace masters;
using namespace platform::report;
using testing_support::FakePreview;

namespace {

// All six seeded codes in code order; they are also the expected order of a full print.
const QStringList everyCode { "C001", "C002", "C003", "NULLNAME", "O'NEIL", "PCT" };

// Six parties: ordinary ones, one whose short name and address are Null, one whose code
// holds a quote, one whose short name holds a "%".
class PartyRosterTest : public testing_support::DatabaseTest {
protected:
    // Parties are inserted out of code order, C002 before C001, so the sort in the print is
    // actually tested. The company name has surrounding spaces, and the expected headings show
    // them trimmed.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        core::CompanyData company;
        company.公司名稱 = QStringLiteral(" 燙金工作室 ");
        core::saveCompanyData(db(), company);
        for (const Party& p : { Party::customer(), Party::vendor() }) {
            add(p, "C002", "金興", "台北市中山路", "0990315");
            add(p, "C001", "大同", "台中市金華街", "1000413");
            add(p, "C003", "金龍", "高雄市", QVariant());
            add(p, "NULLNAME", QVariant(), QVariant(), "");
            add(p, "O'NEIL", "歐尼爾", "台南市", "0990101");
            add(p, "PCT", "百%", "桃園市", "0990101");
        }
    }
    // The table and column names come from the Party, so one insert serves both tables. The terms
    // column is always 月結 and the full name is always the code plus 股份有限公司.
    void add(
        const Party& p, const QString& code, const QVariant& shortName, const QVariant& address, const QVariant& date)
    {
        db().exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, 建檔日期, %5, 發票稅率, 電話1, 通訊地址) "
                                 "VALUES (?, ?, ?, ?, ?, 5, '02-1234', ?)")
                      .arg(p.table(), p.code(), p.shortName(), p.fullName(), p.terms),
            { code, shortName, code + QStringLiteral("股份有限公司"), date, QStringLiteral("月結"), address });
    }
    // The codes a model prints, in print order.
    static QStringList codesIn(const PageModel& model)
    {
        QStringList out;
        for (const Page& page : model.pages)
            for (const QString& t : page.textsInReadingOrder())
                if (everyCode.contains(t))
                    out << t;
        return out;
    }
    // Takes the layout as an rvalue so a layout built inline in the call can be run.
    PageModel run(Report&& layout) { return layout.run(); }
    // Previews made while this object exists are collected in preview.shown.
    FakePreview preview;
};

// "X" as the lower code bound selects none of the seeded codes, so no preview opens. Exactly one
// message is shown, and no override cursor is left behind.
TEST_F(PartyRosterTest, noPartyInTheRangeShowsTheMessageAndOpensNoLayout)
{
    EXPECT_EQ(printPartyRoster(db(), Party::customer(), { "X", "", "", "" }, 0, -1), core::PrintOutcome::NoRows);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    EXPECT_EQ(messages.last().title, "訊息");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// With every box empty, all six parties print in code order, including NULLNAME. ReportTo becomes
// zzzzzzzzzz, the same upper bound the customer print panel offers.
TEST_F(PartyRosterTest, emptyBoxesPrintEveryPartyInCodeOrderNullNameAndAddressIncluded)
{
    EXPECT_EQ(printPartyRoster(db(), Party::customer(), { "", "", "", "" }, 0, -1), core::PrintOutcome::Previewed);
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(codesIn(preview.shown[0]), everyCode);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(mod一般::ReportTo, "zzzzzzzzzz");
}

// The boxes are, in order: lower code, upper code, short-name fragment and address fragment.
struct SelectionCase {
    const char* name;
    QStringList boxes;
    QStringList codes;
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};
class PartyRosterSelectionTest : public PartyRosterTest, public ::testing::WithParamInterface<SelectionCase> { };

TEST_P(PartyRosterSelectionTest, printsThePartiesTheBoxesSelect)
{
    // Each case runs for both parties, and the previews are cleared between them so at(0) is this
    // party's print.
    for (const Party& party : { Party::customer(), Party::vendor() }) {
        preview.shown.clear();
        ASSERT_EQ(printPartyRoster(db(), party, GetParam().boxes, 0, -1), core::PrintOutcome::Previewed);
        EXPECT_EQ(codesIn(preview.shown.at(0)), GetParam().codes) << party.word.toStdString();
    }
}

// "金" matches 金興 and 金龍 but not NULLNAME, whose short name is Null. It also leaves out C001, which
// has 金 only in its address, and that is the only match when 金 is the address fragment.
INSTANTIATE_TEST_SUITE_P(Cases, PartyRosterSelectionTest,
    ::testing::Values(
        SelectionCase { "sameCodeInBothBoxesPrintsThatPartyAlone", { "C002", "C002", "", "" }, { "C002" } },
        SelectionCase {
            "lowerBoundAloneRunsToTheEnd", { "C003", "zzzzzzzzzz", "", "" }, { "C003", "NULLNAME", "O'NEIL", "PCT" } },
        SelectionCase { "textsAreTrimmed", { " C001 ", " C002 ", "", "" }, { "C001", "C002" } },
        SelectionCase { "shortNameFragmentMatchesAnywhereAndLeavesOutNull", { "", "", "金", "" }, { "C002", "C003" } },
        SelectionCase { "addressFragmentMatchesAnywhere", { "", "", "", "金" }, { "C001" } },
        SelectionCase { "aQuoteTypedPrintsThePartyItMatches", { "O'NEIL", "O'NEIL", "", "" }, { "O'NEIL" } },
        SelectionCase { "aPercentTypedMatchesOnlyItself", { "", "", "%", "" }, { "PCT" } }),
    CaseName());

// option picks the layout. heading is checked against the first text on the first page.
struct LayoutCase {
    const char* name;
    int option;
    bool landscape;
    QString heading; // the first text on the page
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};
class PartyRosterLayoutChoiceTest : public PartyRosterTest, public ::testing::WithParamInterface<LayoutCase> { };

// The detailed layout's heading is the bare company name, and the short layouts put the roster
// title on the same line.
TEST_P(PartyRosterLayoutChoiceTest, theChosenOptionGivesItsLayout)
{
    ASSERT_EQ(printPartyRoster(db(), Party::vendor(), { "", "", "", "" }, GetParam().option, -1),
        core::PrintOutcome::Previewed);
    const Page& page = preview.shown.at(0).pages.at(0);
    EXPECT_EQ(page.landscape, GetParam().landscape);
    EXPECT_EQ(page.width.value(), GetParam().landscape ? 16838 : 11906) << "A4, no printer naming a paper";
    EXPECT_EQ(page.textsInReadingOrder().at(0), GetParam().heading);
    EXPECT_TRUE(page.hasText("100/4/13")) << "today of the pinned clock";
}

INSTANTIATE_TEST_SUITE_P(Cases, PartyRosterLayoutChoiceTest,
    ::testing::Values(LayoutCase { "shortLandscape", 0, true, "燙金工作室 廠商名冊資料表" },
        LayoutCase { "shortPortrait", 1, false, "燙金工作室 － 廠商名冊資料表" },
        LayoutCase { "detailed", 2, false, "燙金工作室" }),
    CaseName());

// ---------------------------------------------------------------- the layouts' pages

class PartyRosterPagesTest : public PartyRosterTest {
protected:
    // The layouts are built directly here rather than through printPartyRoster, so the criteria
    // and company name it would set are set here instead.
    void SetUp() override
    {
        PartyRosterTest::SetUp();
        setRosterCriteria({ "", "", "", "" });
        mod一般::CompanyName = QStringLiteral("燙金工作室");
    }
    // Returns the first n texts, or every text when the page has fewer.
    static std::vector<QString> head(const Page& page, size_t n)
    {
        const auto all = page.textsInReadingOrder();
        return { all.begin(), all.begin() + qMin(n, all.size()) };
    }
};

TEST_F(PartyRosterPagesTest, shortListsHeadTheirColumnsByParty)
{
    const PageModel customers = run(rpt客戶名冊資料表_簡表(db(), "100/4/13"));
    EXPECT_EQ(head(customers.pages.at(0), 12),
        (std::vector<QString> { "燙金工作室 客戶名冊資料表", "印表日期：", "100/4/13", "頁　　次：", "1", "客戶代號",
            "客　　戶　　名　　稱", "聯  絡  電  話", "傳  真  號  碼", "統一編號", "聯 絡 人",
            "通　　　訊　　　地　　　址" }));
    const PageModel vendors = run(rpt廠商名冊資料表_簡表2(db(), "100/4/13"));
    EXPECT_EQ(head(vendors.pages.at(0), 10),
        (std::vector<QString> { "燙金工作室 － 廠商名冊資料表", "印表日期：", "100/4/13", "頁　　次：", "1",
            "廠 商 簡 稱", "聯  絡  電  話", "行  動  電  話", "聯  絡  人", "廠商代號" }));
    EXPECT_TRUE(run(rpt廠商名冊資料表_簡表(db(), "")).pages.at(0).hasText("廠　　商　　名　　稱"));
}

// Forty extra customers give 46 in all, enough for several pages. Each layout runs twice, so the
// page numbers and the total must start again on the second run.
TEST_F(PartyRosterPagesTest, shortListsNumberTheirPagesAndCountThePartiesAfreshOnEveryRun)
{
    // Codes D000 to D039 are padded to three digits so they sort in number order.
    for (int i = 0; i < 40; ++i)
        add(Party::customer(), QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0')), "客", "址", "0990315");
    for (RosterListShape shape : { RosterListShape::Landscape, RosterListShape::Portrait }) {
        PartyRosterList layout(db(), Party::customer(), shape, "100/4/13");
        for (int run = 0; run < 2; ++run) {
            const PageModel model = layout.run();
            ASSERT_GT(model.pages.size(), 1u);
            for (size_t p = 0; p < model.pages.size(); ++p) {
                EXPECT_EQ(head(model.pages[p], 5).at(4), QString::number(p + 1)) << "run " << run;
                const auto texts = model.pages[p].textsInReadingOrder();
                const bool last = p + 1 == model.pages.size();
                const std::vector<QString> footer { "合　　計：", "46", "件" };
                // The last three texts are the total line on the last page and on no other page.
                EXPECT_EQ(std::vector<QString>(texts.end() - 3, texts.end()) == footer, last) << p;
            }
        }
    }
}

// Six parties at four to a page give two portrait pages, each with its own heading and page
// number.
TEST_F(PartyRosterPagesTest, detailedRosterRewritesTheDateAndNumbersItsPages)
{
    const PageModel model = run(rpt客戶名冊資料表(db(), "100/4/13"));
    ASSERT_EQ(model.pages.size(), 2u) << "four parties to a page";
    for (size_t p = 0; p < 2; ++p) {
        EXPECT_FALSE(model.pages[p].landscape);
        EXPECT_EQ(head(model.pages[p], 6),
            (std::vector<QString> {
                "燙金工作室", "客戶名冊資料表", "印表日期：", "100/4/13", "頁　　次：", QString::number(p + 1) }));
    }
    const Page& first = model.pages[0];
    for (const char* t :
        { "客戶代號：", "客戶簡稱：", "建檔日期：", "客戶全銜：", "收款方式：", "負  責  人：", "電話 (一)：",
            "結  帳  日：", "送貨地址：", " E - MAIL：", "備　　註：", "C001股份有限公司", "月結", "%" })
        EXPECT_TRUE(first.hasText(QString::fromUtf8(t))) << t;
    // Stored dates print as year, month and day; C003's Null date prints as zeros.
    EXPECT_TRUE(first.hasText("100 年 4 月 13 日"));
    EXPECT_TRUE(first.hasText("99 年 3 月 15 日"));
    EXPECT_TRUE(first.hasText("0 年 0 月 0 日")) << "C003 has a Null date";
    EXPECT_TRUE(first.hasText("NULLNAME")) << "a Null short name prints with an empty filter";
    EXPECT_TRUE(run(rpt廠商名冊資料表(db(), "")).pages.at(0).hasText("付款方式："));
}

// The first three digits are the year, then two for the month and two for the day, with leading
// zeros dropped. Missing parts print as 0, so "099" gives 99 年 0 月 0 日.
TEST(PartyRosterDateTest, buildingDateInYearsMonthsAndDays)
{
    EXPECT_EQ(PartyRosterDetailed::dateText("0990315"), "99 年 3 月 15 日");
    EXPECT_EQ(PartyRosterDetailed::dateText("1000413"), "100 年 4 月 13 日");
    EXPECT_EQ(PartyRosterDetailed::dateText(""), "0 年 0 月 0 日");
    EXPECT_EQ(PartyRosterDetailed::dateText("099"), "99 年 0 月 0 日");
}

} // namespace

namespace {

// Compares each whole page model with the stored printout named after its layout.
TEST_F(PartyRosterPagesTest, rostersMatchTheirReviewedPrintoutsGolden)
{
    testing_support::expectGolden("rpt客戶名冊資料表", run(rpt客戶名冊資料表(db(), "100/4/13")));
    testing_support::expectGolden("rpt客戶名冊資料表_簡表", run(rpt客戶名冊資料表_簡表(db(), "100/4/13")));
    testing_support::expectGolden("rpt廠商名冊資料表_簡表2", run(rpt廠商名冊資料表_簡表2(db(), "100/4/13")));
}

} // namespace
