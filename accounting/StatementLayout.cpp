/*
 * Builds the pieces the statement layouts share: the 新細明體 text style, twip rectangles, horizontal
 * rules, amount text and the heading band. addHeading places the heading controls when a layout is
 * built. fillHeading must run after it, because it looks up the controls by the names addHeading
 * gave them and fills them from the statement month globals, the company name and the print date.
 */
#include "accounting/StatementLayout.h"

#include "accounting/StatementFigures.h"
#include "core/mod一般.h"

namespace accounting::statement {

using namespace platform::report;

TextStyle ming(double points, Align align, bool bold) { return { QStringLiteral("新細明體"), points, bold, align }; }

TwipsRect at(int left, int top, int width, int height) { return { Twips(left), Twips(top), Twips(width), Twips(height) }; }

void rule(Section& s, const QString& name, int top, int left, int right)
{
    s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) });
}

QString amountText(const platform::Money& amount) { return mod一般::FormatAmount(amount.toString()); }

void addHeading(Section& h, const QString& title, const HeadingTops& t)
{
    // Controls are placed against the printed width. The page-number and print-date columns start
    // 2500 twips in from the right edge (a 1200-twip label and a 1300-twip field), so a wider or
    // narrower form carries them along.
    const int width = t.right;
    h.addField(QStringLiteral("txt公司名稱"), {}, at(0, 0, width, 540), { QStringLiteral("標楷體"), 20, false, Align::Centre });
    h.addLabel(QStringLiteral("lbl報表"), title, at(0, 540, width, 450), { QStringLiteral("標楷體"), 18, false, Align::Centre });
    h.addLabel(QStringLiteral("Label3"), QStringLiteral("頁　　次："), at(width - 2500, t.pageRow, 1200, 300), ming());
    Control& page = h.addField(QStringLiteral("txt頁次"), {}, at(width - 1300, t.pageRow, 1300, 300), ming());
    // fillHeading gives this field no value; it is marked as a page-number summary instead.
    page.summary = Summary::PageNumber;
    h.addLabel(QStringLiteral("Label4"), QStringLiteral("資料年月："), at(90, t.dateRow, 1200, 300), ming());
    h.addField(QStringLiteral("txt年月1"), {}, at(1290, t.dateRow, 900, 300), ming(12, Align::Centre), QStringLiteral("###/##"));
    h.addLabel(QStringLiteral("Label5"), QStringLiteral("～"), at(2190, t.dateRow, 300, 300), ming(12, Align::Centre));
    h.addField(QStringLiteral("txt年月2"), {}, at(2490, t.dateRow, 900, 300), ming(12, Align::Centre), QStringLiteral("###/##"));
    h.addLabel(QStringLiteral("Label6"), QStringLiteral("印表日期："), at(width - 2500, t.dateRow, 1200, 300), ming());
    h.addField(QStringLiteral("txt印表日期"), {}, at(width - 1300, t.dateRow, 1300, 300), ming());
    rule(h, QStringLiteral("Line1"), t.rule, 0, width);
}

void fillHeading(Section& h, const QString& printDate)
{
    // The months go in as values rather than text, so they print through the "###/##" format set
    // in addHeading.
    h.control(QStringLiteral("txt年月1")).setValue(StatementMonthFrom);
    h.control(QStringLiteral("txt年月2")).setValue(StatementMonthTo);
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("txt印表日期")).setText(printDate);
}

} // namespace accounting::statement
