/*
 * Lays out the notice on MemoLayout. The page header carries a large title and the print date,
 * filled at format time. The detail section lists the eleven summary lines, then a rule, then the
 * addressee. The page items and the print-date caption are hidden, and the footer has zero height.
 */
#include "maintenance/rpt公告.h"

#include "stock/StockLayoutParts.h"

using namespace stock::layout;

rpt公告::rpt公告(platform::Db& db, QString printDate)
    : maintenance::MemoLayout(db, std::move(printDate))
{
    constexpr int width = 11400;
    Section& h = pageHeader();
    h.height = Twips(1890);
    h.addLabel(QStringLiteral("lbl標題"), QStringLiteral("公　告"), at(3600, 240, 4200, 720), kai(26));
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(8100, 1380, 1260, 300), ming(12)).visible
        = false;
    h.addField(QStringLiteral("txt列表日期"), {}, at(9360, 1380, 1500, 300), ming(12));
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(0, 1380, 1260, 300), ming(12)).visible = false;
    h.addField(QStringLiteral("txt頁次"), {}, at(1260, 1380, 810, 300), ming(12)).visible = false;
    h.onFormat = [this] { PageHeader_Format(); };

    Section& d = detail();
    d.height = Twips(12585);
    rule(d, QStringLiteral("Line1"), 0, width, 60);
    d.addLabel(QStringLiteral("lbl摘要"), QStringLiteral("摘　要："), at(0, 240, 1260, 330), ming(14));
    for (int i = 1; i <= 11; ++i)
        d.addField(QStringLiteral("txt摘要%1").arg(i), QStringLiteral("摘要%1").arg(i),
            at(1350, 240 + 450 * (i - 1), width - 1350, 330), ming(14));
    const int below = 240 + 450 * 11;
    rule(d, QStringLiteral("Line2"), 0, width, below);
    d.addLabel(QStringLiteral("lbl對象"), QStringLiteral("對　象："), at(0, below + 240, 1260, 330), ming(14));
    d.addField(QStringLiteral("txt對象"), QStringLiteral("對象"), at(1350, below + 240, width - 1350, 330), ming(14));

    pageFooter().height = Twips(0);
}

// Only the print date is filled; this layout has no company field.
void rpt公告::PageHeader_Format() { pageHeader().control(QStringLiteral("txt列表日期")).setText(m_printDate); }
