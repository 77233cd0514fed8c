/*
 * Lays out the memo sheet on MemoLayout. The page header holds the company name, the title and the
 * print date, which are filled each time the header formats. The detail section holds the code,
 * date and addressee rows, then eleven summary rows between two rules. The page-number label and
 * field are built but hidden, and the footer has zero height.
 */
#include "maintenance/rpt備忘錄資料表.h"

#include "core/mod一般.h"
#include "stock/StockLayoutParts.h"

using namespace stock::layout;

rpt備忘錄資料表::rpt備忘錄資料表(platform::Db& db, QString printDate)
    : maintenance::MemoLayout(db, std::move(printDate))
{
    // The shared right edge: every rule spans 0 to width, and every field runs from 1350 to width.
    constexpr int width = 11400;
    Section& h = pageHeader();
    h.height = Twips(1800);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(0, 0, width, 540), kai(20));
    h.addLabel(QStringLiteral("lbl標題"), QStringLiteral("備忘錄資料表"), at(3870, 600, 3660, 480), kai(18));
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(0, 1320, 1260, 300), ming(12));
    h.addField(QStringLiteral("txt列表日期"), {}, at(1260, 1320, 1500, 300), ming(12));
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(8640, 1320, 1260, 300), ming(12)).visible
        = false;
    h.addField(QStringLiteral("txt頁次"), {}, at(9900, 1320, 810, 300), ming(12)).visible = false;
    h.onFormat = [this] { PageHeader_Format(); };

    Section& d = detail();
    d.height = Twips(12330);
    rule(d, QStringLiteral("Line1"), 0, width, 60);
    const auto row = [&](const QString& caption, const QString& field, int top, const QString& mask = {}) {
        if (!caption.isEmpty())
            d.addLabel(QStringLiteral("lbl") + field, caption, at(0, top, 1260, 330), ming(12));
        d.addField(QStringLiteral("txt") + field, field, at(1350, top, width - 1350, 330), ming(12), mask);
    };
    row(QStringLiteral("代　　號："), QStringLiteral("代號"), 240);
    row(QStringLiteral("日　　期："), QStringLiteral("日期"), 690, QStringLiteral("###/##/##"));
    row(QStringLiteral("對　　象："), QStringLiteral("對象"), 1140);
    for (int i = 1; i <= 11; ++i)
        row(i == 1 ? QStringLiteral("摘　　要：") : QString(), QStringLiteral("摘要%1").arg(i), 1590 + 450 * (i - 1));
    rule(d, QStringLiteral("Line2"), 0, width, 1590 + 450 * 11);

    pageFooter().height = Twips(0);
}

// Both fields are unbound, so they are set here on every header format.
void rpt備忘錄資料表::PageHeader_Format()
{
    pageHeader().control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    pageHeader().control(QStringLiteral("txt列表日期")).setText(m_printDate);
}
