/*
 * Runs the test roster layout and small layouts built in place on the test database, and checks
 * the pages the engine produces. runRoster fills the roster table with the given number of rows,
 * sets the shared company name and print scope in mod一般, and runs rpt測試名冊 on them. The tests then
 * read the texts in reading order, or pick out a column by the exact left edge of its boxes. The
 * settings in mod一般 are shared by the whole process, so each test that depends on one sets it
 * before constructing the layout.
 */
#include "core/mod一般.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "support/Fixtures.h"
#include "support/TestLayouts.h"

#include <gtest/gtest.h>

using namespace platform::report;
using testing_support::makeRosterTable;
using testing_support::rpt測試名冊;

namespace {

class ReportEngineTest : public testing_support::DatabaseTest {
protected:
    PageModel runRoster(int rows)
    {
        makeRosterTable(db(), rows);
        mod一般::CompanyName = QStringLiteral("測試公司");
        mod一般::ReportFrom = mod一般::PrintScopeAll;
        rpt測試名冊 report(db(), QStringLiteral("100/4/13"));
        return report.run();
    }
    // The match on the left edge is exact, so a box moved by a single twip drops out of its
    // column.
    static QStringList columnTexts(const Page& page, int left)
    {
        QStringList out;
        for (const auto& t : page.texts)
            if (t.rect.left == Twips(left))
                out << t.text;
        return out;
    }
};

TEST_F(ReportEngineTest, groupsBreakOnTheirColumnWithCountsSumsAndMasks)
{
    const PageModel model = runRoster(5);
    ASSERT_EQ(model.pages.size(), 1u);
    const auto texts = model.pages[0].textsInReadingOrder();
    const QStringList all(texts.begin(), texts.end());
    // Regions in descending order: 北區 holds rows 1-2, 南區 rows 3-5.
    const int north = int(all.indexOf(QStringLiteral("北區")));
    const int south = int(all.indexOf(QStringLiteral("南區")));
    ASSERT_GE(north, 0);
    ASSERT_GT(south, north);
    EXPECT_EQ(all.mid(north, 5), (QStringList { "北區", "C00001", "客戶1", "100/04/13", "1,000" }));
    EXPECT_EQ(all.mid(north + 5, 4), (QStringList { "C00002", "客戶2", "99/03/15", "1,001" }));
    // Group footer: count 2 and sum 2,001 before the next group's header.
    EXPECT_EQ(all.mid(north + 9, 3), (QStringList { "2", "2,001", "南區" }));
    // Last group footer, then the report's record count in the heading group's footer.
    const int total = int(all.indexOf(QStringLiteral("合　　計：")));
    ASSERT_GT(total, south);
    // Amounts rise by one from 1,000, so 南區's three rows sum to 1,002 + 1,003 + 1,004 = 3,009, and
    // the heading group's footer counts all 5 rows.
    EXPECT_EQ(all.mid(total - 2, 5), (QStringList { "3", "3,009", "合　　計：", "5", "件" }));
}

TEST_F(ReportEngineTest, repeatedHeadingCountsItsOwnPagesFromOneOnEveryPrint)
{
    const PageModel first = runRoster(90);
    ASSERT_GE(first.pages.size(), 3u);
    for (size_t i = 0; i < first.pages.size(); ++i) {
        const Page& page = first.pages[i];
        EXPECT_TRUE(page.hasText(QStringLiteral("測試公司 客戶名冊資料表"))) << "page " << i + 1;
        // The page number in the heading must equal the page's own position, counted from 1.
        EXPECT_EQ(columnTexts(page, 400 + 9600), QStringList { QString::number(i + 1) }) << "page " << i + 1;
        // "page n of m" in the page footer, m filled in once every page is known.
        EXPECT_EQ(columnTexts(page, 400 + 4000), QStringList { QString::number(i + 1) });
        EXPECT_EQ(columnTexts(page, 400 + 5000), QStringList { QString::number(first.pages.size()) });
    }
    const PageModel second = runRoster(90);
    // A second run starts its page count at 1 again instead of going on from the first run's
    // pages.
    EXPECT_EQ(columnTexts(second.pages[0], 400 + 9600), QStringList { "1" });
    EXPECT_TRUE(second.pages.back().hasText(QStringLiteral("90")));
}

TEST_F(ReportEngineTest, sectionsStayAboveThePageFooterAndAreNeverSplit)
{
    const PageModel model = runRoster(200);
    for (const Page& page : model.pages) {
        EXPECT_EQ(page.width.value(), 11906) << "A4, no printer naming a paper";
        EXPECT_EQ(page.height.value(), 16838);
        // On A4 this is 16838 − 1000 − 300 = 15538; any text starting above it must also end by
        // it, so no section runs into the footer's space.
        const Twips footerTop = page.height - Twips(1000) - Twips(300);
        for (const auto& t : page.texts)
            if (t.rect.top < footerTop) {
                EXPECT_LE(t.rect.bottom(), footerTop) << t.text.toStdString();
            }
    }
}

TEST_F(ReportEngineTest, scopeSingleAndBoundFilterSelectRowsByValue)
{
    makeRosterTable(db(), 10);
    // The added row carries a quote in its key and a % in its name, characters that would change a
    // query if spliced into its text.
    db().exec(QStringLiteral("INSERT INTO 測試客戶 VALUES ('A''1', '50%折扣', '北區', '1000413', '5')"));
    mod一般::ReportFrom = mod一般::PrintScopeSingle;
    mod一般::ReportTo = QStringLiteral("A'1");
    rpt測試名冊 single(db(), QString());
    EXPECT_TRUE(single.run().pages[0].hasText(QStringLiteral("A'1")));
    EXPECT_EQ(single.rows().rowCount(), 1);

    mod一般::ReportFrom = mod一般::PrintScopeAll;
    mod一般::ReportFilter1 = QStringLiteral("0%");
    rpt測試名冊 filtered(db(), QString());
    filtered.run();
    EXPECT_EQ(filtered.rows().rowCount(), 1) << "a typed % matches only itself";
}

TEST_F(ReportEngineTest, layoutFaultsStopTheRun)
{
    // Three faults, each of which must stop run with a ReportError: a field bound to a missing
    // column, a group on a missing column, and a Format handler naming a control the section does
    // not hold.
    struct MissingColumn : Report {
        explicit MissingColumn(platform::Db& db)
        {
            setDataSource(db, QStringLiteral("select 1 as a"));
            detail().addField(QStringLiteral("fld"), QStringLiteral("b"), {});
        }
    } missing(db());
    EXPECT_THROW(missing.run(), ReportError);

    struct MissingGroupColumn : Report {
        explicit MissingGroupColumn(platform::Db& db)
        {
            setDataSource(db, QStringLiteral("select 1 as a"));
            addGroup(QStringLiteral("b"));
        }
    } group(db());
    EXPECT_THROW(group.run(), ReportError);

    struct UnknownControl : Report {
        UnknownControl()
        {
            detail().onFormat = [this] { detail().control(QStringLiteral("nothing")).setText({}); };
        }
    } control;
    EXPECT_THROW(control.run(), ReportError);
}

TEST_F(ReportEngineTest, newPageAfterStartsTheNextSectionOnANewPageButAddsNoEmptyPage)
{
    struct Breaks : Report {
        explicit Breaks(platform::Db& db)
        {
            // Three rows, each breaking after itself: three pages come out, and no fourth empty
            // one after the last row.
            setDataSource(db, QStringLiteral("select 1 as n union all select 2 union all select 3"));
            detail().height = Twips(300);
            detail().addField(
                QStringLiteral("fld"), QStringLiteral("n"), { Twips(0), Twips(0), Twips(500), Twips(300) });
            detail().newPage = NewPage::After;
        }
    } report(db());
    const PageModel model = report.run();
    ASSERT_EQ(model.pages.size(), 3u);
    EXPECT_TRUE(model.pages[2].hasText(QStringLiteral("3")));
}

} // namespace
