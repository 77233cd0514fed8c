// Sub-report controls: a child layout placed in a parent's section while the parent prints,
// run on its own rows, growing the parent's band (one under the other, side by side, two
// levels deep) and carried across pages between whole lines.

#include "platform/report/Report.h"

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

TwipsRect box(int left, int top, int width, int height)
{
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}

// A child of `lines` rows, each 400 high, printing "<prefix><n>".
class LinesChild : public Report {
public:
    LinesChild(const QString& prefix, int lines)
    {
        std::vector<std::vector<QVariant>> rows;
        for (int i = 1; i <= lines; ++i)
            rows.push_back({ prefix + QString::number(i) });
        setRows(RowSet({ QStringLiteral("值") }, rows));
        detail().height = Twips(400);
        detail().addField(QStringLiteral("txt值"), QStringLiteral("值"), box(100, 0, 2000, 360));
    }
};

// An unbound parent whose detail holds sub-report controls; its Format gives them children.
class Parent : public Report {
public:
    Parent()
    {
        pageSettings.setMargins(Twips(0), Twips(0), Twips(0), Twips(0));
        pageHeader().height = Twips(500);
        pageHeader().addLabel(QStringLiteral("lbl頁首"), QStringLiteral("頁首"), box(0, 0, 2000, 300));
        detail().height = Twips(1000);
        detail().addLabel(QStringLiteral("lbl上"), QStringLiteral("上"), box(0, 0, 1000, 300));
        detail().addLabel(QStringLiteral("lbl下"), QStringLiteral("下"), box(0, 700, 1000, 300));
    }
};

int topOf(const Page& page, const QString& text)
{
    for (const PageText& t : page.texts)
        if (t.text == text)
            return t.rect.top.value();
    ADD_FAILURE() << "no text " << text.toStdString();
    return -1;
}

int leftOf(const Page& page, const QString& text)
{
    for (const PageText& t : page.texts)
        if (t.text == text)
            return t.rect.left.value();
    return -1;
}

TEST(SubReportTest, aChildPrintsItsOwnRowsWhereItsControlStandsAndPushesDownWhatLiesBelow)
{
    Parent parent;
    Control& sub = parent.detail().addSubReport(QStringLiteral("srpt明細"), box(500, 300, 5000, 300));
    parent.detail().onFormat = [&sub] { sub.setReport(std::make_shared<LinesChild>(QStringLiteral("甲"), 3)); };
    const PageModel m = parent.run();
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    // Detail from 500: the child's lines from 800, 400 apart, 600 left of the page.
    EXPECT_EQ(topOf(p, QStringLiteral("上")), 500);
    EXPECT_EQ(topOf(p, QStringLiteral("甲1")), 800);
    EXPECT_EQ(topOf(p, QStringLiteral("甲3")), 1600);
    EXPECT_EQ(leftOf(p, QStringLiteral("甲1")), 600);
    // 1200 of lines in a control 300 high: what lies below moves down by 900.
    EXPECT_EQ(topOf(p, QStringLiteral("下")), 500 + 700 + 900);
}

TEST(SubReportTest, aChildWithoutRowsKeepsItsControlsHeightAndOneShorterThanItsControlMovesNothing)
{
    for (int lines : { 0, 1 }) {
        Parent parent;
        Control& sub = parent.detail().addSubReport(QStringLiteral("srpt明細"), box(0, 300, 5000, 400));
        parent.detail().onFormat = [&sub, lines] { sub.setReport(std::make_shared<LinesChild>(QStringLiteral("甲"), lines)); };
        const Page p = parent.run().pages.at(0);
        EXPECT_EQ(topOf(p, QStringLiteral("下")), 1200) << lines;
    }
}

TEST(SubReportTest, childrenOneUnderTheOtherAddTheirGrowthAndSideBySideTheLargerOne)
{
    Parent stacked;
    stacked.detail().height = Twips(1400);
    Control& a = stacked.detail().addSubReport(QStringLiteral("srpt甲"), box(0, 300, 5000, 300));
    Control& b = stacked.detail().addSubReport(QStringLiteral("srpt乙"), box(0, 1000, 5000, 300));
    stacked.detail().addLabel(QStringLiteral("lbl末"), QStringLiteral("末"), box(0, 1300, 1000, 100));
    stacked.detail().onFormat = [&a, &b] {
        a.setReport(std::make_shared<LinesChild>(QStringLiteral("甲"), 2)); // grows 500
        b.setReport(std::make_shared<LinesChild>(QStringLiteral("乙"), 3)); // grows 900
    };
    const Page s = stacked.run().pages.at(0);
    EXPECT_EQ(topOf(s, QStringLiteral("下")), 500 + 700 + 500);
    EXPECT_EQ(topOf(s, QStringLiteral("乙1")), 500 + 1000 + 500);
    EXPECT_EQ(topOf(s, QStringLiteral("末")), 500 + 1300 + 1400);

    Parent sideBySide;
    Control& l = sideBySide.detail().addSubReport(QStringLiteral("srpt左"), box(0, 300, 5000, 300));
    Control& r = sideBySide.detail().addSubReport(QStringLiteral("srpt右"), box(6000, 300, 5000, 300));
    sideBySide.detail().onFormat = [&l, &r] {
        l.setReport(std::make_shared<LinesChild>(QStringLiteral("左"), 4)); // grows 1300
        r.setReport(std::make_shared<LinesChild>(QStringLiteral("右"), 2));
    };
    const Page t = sideBySide.run().pages.at(0);
    EXPECT_EQ(topOf(t, QStringLiteral("左1")), 800);
    EXPECT_EQ(topOf(t, QStringLiteral("右1")), 800);
    EXPECT_EQ(leftOf(t, QStringLiteral("右1")), 6100);
    EXPECT_EQ(topOf(t, QStringLiteral("下")), 500 + 700 + 1300);
}

// A block between the parent and the lines: its detail holds a child and a total under it.
class Block : public Report {
public:
    explicit Block(int lines)
    {
        detail().height = Twips(800);
        Control& sub = detail().addSubReport(QStringLiteral("srpt負債"), box(0, 0, 4000, 300));
        detail().addLabel(QStringLiteral("lbl總額"), QStringLiteral("總額"), box(200, 400, 2000, 300));
        detail().onFormat = [&sub, lines] { sub.setReport(std::make_shared<LinesChild>(QStringLiteral("債"), lines)); };
    }
};

TEST(SubReportTest, aBlockInsideAParentGrowsWithItsOwnChildTwoLevelsDeep)
{
    Parent parent;
    Control& sub = parent.detail().addSubReport(QStringLiteral("srpt區塊"), box(7000, 300, 4000, 300));
    parent.detail().onFormat = [&sub] { sub.setReport(std::make_shared<Block>(3)); };
    const Page p = parent.run().pages.at(0);
    EXPECT_EQ(topOf(p, QStringLiteral("債1")), 800);
    EXPECT_EQ(leftOf(p, QStringLiteral("債1")), 7100);
    // The block's total moves under its 1200 of lines; the block, 800 + 900 high, moves the parent's label by 1400.
    EXPECT_EQ(topOf(p, QStringLiteral("總額")), 800 + 400 + 900);
    EXPECT_EQ(leftOf(p, QStringLiteral("總額")), 7200);
    EXPECT_EQ(topOf(p, QStringLiteral("下")), 500 + 700 + 1400);
}

TEST(SubReportTest, aChildLongerThanAPageGoesOnUnderTheNextPageHeaderBetweenWholeLines)
{
    Parent parent;
    Control& sub = parent.detail().addSubReport(QStringLiteral("srpt明細"), box(0, 300, 5000, 300));
    parent.detail().onFormat = [&sub] { sub.setReport(std::make_shared<LinesChild>(QStringLiteral("行"), 80)); };
    const PageModel m = parent.run();
    ASSERT_GE(m.pages.size(), 2u);
    const Twips sheet = m.pages[0].height;
    int printed = 0;
    for (const Page& page : m.pages) {
        EXPECT_EQ(topOf(page, QStringLiteral("頁首")), 0);
        for (const PageText& t : page.texts) {
            if (!t.text.startsWith(u'行'))
                continue;
            ++printed;
            EXPECT_GE(t.rect.top.value(), 500) << t.text.toStdString();
            EXPECT_LE(t.rect.top + Twips(400), sheet) << t.text.toStdString();
        }
    }
    EXPECT_EQ(printed, 80);
    // The second page goes on right under its header; the label below the child comes last.
    // An A4 sheet (16838 high) without margins holds lines 1 to 40 from 800; line 41 opens page 2
    // under its header.
    EXPECT_TRUE(m.pages[0].hasText(QStringLiteral("行40")));
    EXPECT_EQ(topOf(m.pages[1], QStringLiteral("行41")), 500);
    EXPECT_EQ(m.pages.back().textsInReadingOrder().back(), QStringLiteral("下"));
}

} // namespace
