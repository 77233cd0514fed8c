// Band behaviour the statements and labels rely on: a group header that asks for a new page
// before it during the run, a section's height and a line's ends set per instance, a
// repeated group header cut short on its later pages, no empty page after a last footer that
// breaks the page, and a detail set in two columns across then down.

#include "platform/report/Report.h"

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

TwipsRect box(int left, int top, int width, int height)
{
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}

RowSet rowsOf(const QStringList& keys)
{
    std::vector<std::vector<QVariant>> rows;
    for (const QString& k : keys)
        rows.push_back({ k.left(1), k });
    return RowSet({ QStringLiteral("組"), QStringLiteral("值") }, rows);
}

// A group on 組 whose header is 300 high; the footer decides the next header's break.
class BreakingReport : public Report {
public:
    explicit BreakingReport(bool breakBefore)
    {
        Group& g = addGroup(QStringLiteral("組"), true);
        g.header->height = Twips(300);
        g.header->addField(QStringLiteral("txt組"), QStringLiteral("組"), box(0, 0, 1000, 270));
        detail().height = Twips(300);
        detail().addField(QStringLiteral("txt值"), QStringLiteral("值"), box(0, 0, 1000, 270));
        g.footer->height = Twips(300);
        g.footer->addLabel(QStringLiteral("lbl"), QStringLiteral("end"), box(0, 0, 1000, 270));
        g.footer->onFormat = [this, breakBefore] {
            group(1).header->newPage = breakBefore ? NewPage::Before : NewPage::None;
        };
    }
};

std::vector<QStringList> pageTexts(const PageModel& m)
{
    std::vector<QStringList> out;
    for (const Page& p : m.pages) {
        const auto t = p.textsInReadingOrder();
        out.emplace_back(t.begin(), t.end());
    }
    return out;
}

TEST(ReportBandsTest, aHeaderSetDuringTheRunToBreakBeforeStartsEachLaterGroupOnANewPage)
{
    BreakingReport report(true);
    report.setRows(rowsOf({ "A1", "A2", "B1", "C1" }));
    const auto pages = pageTexts(report.run());
    ASSERT_EQ(pages.size(), 3u); // no empty page before the first group
    EXPECT_EQ(pages[0], (QStringList { "A", "A1", "A2", "end" }));
    EXPECT_EQ(pages[1], (QStringList { "B", "B1", "end" }));
    EXPECT_EQ(pages[2], (QStringList { "C", "C1", "end" }));

    BreakingReport together(false);
    together.setRows(rowsOf({ "A1", "B1" }));
    EXPECT_EQ(together.run().pages.size(), 1u);
}

TEST(ReportBandsTest, aSectionsHeightAndALinesEndsAreSetPerInstance)
{
    Report report;
    Section& d = report.detail();
    d.addField(QStringLiteral("txt值"), QStringLiteral("值"), box(0, 0, 1000, 270));
    Control& line = d.addLine(QStringLiteral("line1"), { Twips(0), Twips(0) }, { Twips(1000), Twips(0) });
    d.onFormat = [&report, &d, &line] {
        const bool tall = report.fieldValue(QStringLiteral("值")).toString() == u"A1";
        d.height = Twips(tall ? 375 : 15);
        line.rect = { Twips(0), Twips(tall ? 360 : 0), Twips(1000), Twips(0) };
    };
    report.setRows(rowsOf({ "A1", "A2", "A3" }));
    const PageModel m = report.run();
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    const int top = p.texts[0].rect.top.value();
    // Rows at top, top + 375, top + 390; each line at its own row's offset.
    EXPECT_EQ(p.texts[1].rect.top.value(), top + 375);
    EXPECT_EQ(p.texts[2].rect.top.value(), top + 390);
    ASSERT_EQ(p.lines.size(), 3u);
    EXPECT_EQ(p.lines[0].from.y.value(), top + 360);
    EXPECT_EQ(p.lines[1].from.y.value(), top + 375);
    EXPECT_EQ(p.lines[2].from.y.value(), top + 390);
}

// The books' heading: a group on 組 repeated on every page whose Format cuts its last line off
// after the group's first page, and a footer that starts the next group on a new page.
class LedgerLikeReport : public Report {
public:
    LedgerLikeReport()
    {
        pageSettings.setPaper(PaperCode::UserDefined, Twips(6000), Twips(3000));
        pageSettings.setMargins(Twips(0), Twips(0), Twips(0), Twips(0));
        Group& g = addGroup(QStringLiteral("組"), true);
        Section& h = *g.header;
        h.clipsToHeight = true;
        h.addField(QStringLiteral("txt組"), QStringLiteral("組"), box(0, 0, 1000, 270));
        h.addLabel(QStringLiteral("lbl期初"), QStringLiteral("opening"), box(0, 300, 1000, 270));
        h.addLine(QStringLiteral("Line1"), { Twips(0), Twips(590) }, { Twips(1000), Twips(590) });
        h.onFormat = [this, &h] { h.height = Twips(++m_headings == 1 ? 600 : 300); };
        detail().height = Twips(600);
        detail().addField(QStringLiteral("txt值"), QStringLiteral("值"), box(0, 0, 1000, 270));
        g.footer->height = Twips(300);
        g.footer->newPage = NewPage::After;
        g.footer->addLabel(QStringLiteral("lbl"), QStringLiteral("end"), box(0, 0, 1000, 270));
        g.footer->onFormat = [this] { m_headings = 0; };
    }

private:
    int m_headings = 0;
};

TEST(ReportBandsTest, aRepeatedHeaderCutShortInFormatLeavesOutWhatLiesBelowAndNoPageFollowsTheLastFooter)
{
    LedgerLikeReport report;
    report.setRows(rowsOf({ "A1", "A2", "A3", "A4", "A5", "B1" }));
    const PageModel m = report.run();
    const auto pages = pageTexts(m);
    ASSERT_EQ(pages.size(), 3u) << "A over two pages, B on its own, nothing after B's footer";
    EXPECT_EQ(pages[0], (QStringList { "A", "opening", "A1", "A2", "A3", "A4" }));
    EXPECT_EQ(pages[1], (QStringList { "A", "A5", "end" }));
    EXPECT_EQ(pages[2], (QStringList { "B", "opening", "B1", "end" }));
    // The cut header takes its shorter height: the row after it starts 300 down.
    EXPECT_EQ(m.pages[1].texts[1].rect.top.value(), 300);
    EXPECT_TRUE(m.pages[1].lines.empty()) << "the rule below the cut is left out";
    EXPECT_EQ(m.pages[0].lines.size(), 1u);
}

TEST(ReportBandsTest, aDetailInTwoColumnsFillsAcrossThenDownAndBreaksPagesByRows)
{
    Report report;
    report.detailColumns = 2;
    report.detailColumnWidth = Twips(5000);
    report.pageSettings.setMargins(Twips(300), Twips(400), Twips(200), Twips(500));
    report.detail().height = Twips(2070);
    report.detail().addField(QStringLiteral("txt值"), QStringLiteral("值"), box(270, 270, 4000, 270));
    QStringList keys;
    for (int i = 1; i <= 15; ++i)
        keys << QStringLiteral("A%1").arg(i);
    report.setRows(rowsOf(keys));
    const PageModel m = report.run();
    ASSERT_FALSE(m.pages.empty());
    const Page& p = m.pages[0];
    auto at = [&p](int i) { return std::pair { p.texts[size_t(i)].rect.left.value(), p.texts[size_t(i)].rect.top.value() }; };
    EXPECT_EQ(at(0), (std::pair { 570, 670 }));
    EXPECT_EQ(at(1), (std::pair { 5570, 670 })); // beside the first
    EXPECT_EQ(at(2), (std::pair { 570, 670 + 2070 })); // the third starts the second row
    EXPECT_EQ(p.texts[2].text, QStringLiteral("A3"));
    // An A4 sheet holds seven rows of labels: fourteen on the first page, the fifteenth on the next.
    ASSERT_EQ(m.pages.size(), 2u);
    EXPECT_EQ(p.texts.size(), 14u);
    ASSERT_EQ(m.pages[1].texts.size(), 1u);
    EXPECT_EQ(m.pages[1].texts[0].rect.left.value(), 570);
}

} // namespace
