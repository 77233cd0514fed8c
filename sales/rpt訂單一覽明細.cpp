/*
 * Builds the landscape order list over the 訂單一覽明細 query and keeps running state across rows while
 * it prints. orderListSql turns the criteria globals into filters and a sort order, and
 * ActiveReport_Initialize binds that and resets the counters. The outer group's header carries the
 * title, criteria and column headings, and its footer the totals; the inner group on 訂單單號 draws a
 * rule after each order and counts it. Detail_Format tracks which line of an order it is on, hides
 * the order's own fields after the first line and adds each amount into the total.
 */
#include "sales/rpt訂單一覽明細.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

#include <cmath>

using namespace platform::report;

namespace sales {

QString orderListSql(QVariantList& params)
{
    using namespace mod一般;
    core::SqlConditions where;
    where.between(QStringLiteral("訂單日期"), ReportDateFrom.trimmed(), ReportDateTo.trimmed());
    where.between(QStringLiteral("訂單單號"), ReportFilter1.trimmed(), ReportFilter2.trimmed());
    where.contains(QStringLiteral("品名"), ReportFrom.trimmed());
    where.anyContains({ QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱") }, ReportTo.trimmed());
    // Choice 1 keeps orders with a billing month and a non-zero total, 2 keeps the rest, and any
    // other value adds no filter; under SQL a null 請款年月 fails <> '', so such an order falls only
    // under 2.
    if (ReportChoice1 == 1)
        where.add(QStringLiteral("(請款年月 <> '' and 合計 <> 0)"));
    else if (ReportChoice1 == 2)
        where.add(QStringLiteral("((請款年月 = '' or 請款年月 is null) or 合計 = 0)"));
    // The same three-way pattern for completion: a null or empty 完成日期 counts as not completed.
    if (ReportChoice2 == 1)
        where.add(QStringLiteral("完成日期 <> ''"));
    else if (ReportChoice2 == 2)
        where.add(QStringLiteral("(完成日期 = '' or 完成日期 is null)"));
    // Only 'Y' counts as 送清; 'N', empty and null fall under choice 2, and any other letter under
    // neither.
    if (ReportChoice3 == 1)
        where.add(QStringLiteral("送清 = 'Y'"));
    else if (ReportChoice3 == 2)
        where.add(QStringLiteral("(送清 = 'N' or 送清 = '' or 送清 is null)"));
    // 序 comes last in every sort so an order's lines stay together and in sequence, which the
    // first-line check in Detail_Format relies on.
    const QString order = ReportChoice4 == 1 ? QStringLiteral("訂單單號, 序")
        : ReportChoice4 == 2                 ? QStringLiteral("訂單日期, 訂單單號, 序")
                                             : QStringLiteral("客戶代號, 訂單日期, 訂單單號, 序");
    params = where.params();
    // As in the work-order query, the where() text is placed with no added spaces before order by.
    return QStringLiteral("Select * From 訂單一覽明細%1order by %2").arg(where.where(), order);
}

} // namespace sales

namespace {

TwipsRect at(int left, int top, int width, int height)
{
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}
// 10-point 新細明體, used for all list text except the title.
TextStyle ming(Align align = Align::Left) { return { QStringLiteral("新細明體"), 10, false, align }; }
void rule(Section& s, const QString& name, int left, int right, int top)
{
    s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) });
}

// One list column: its heading, the query column it shows, its place in twips, and whether it is a
// figure; figures are right-aligned and filled in by Detail_Format instead of bound.
struct ListColumn {
    const char16_t* heading;
    const char16_t* field;
    int left, width;
    bool number;
};
// Columns run left to right within the 14940-twip page width; 小計 is headed 金額 and is the figure
// summed in the footer.
const ListColumn listColumns[] = {
    { u"日期", u"訂單日期", 90, 630, false },
    { u"訂單單號", u"訂單單號", 765, 1080, false },
    { u"客    戶", u"客戶簡稱", 1890, 1125, false },
    { u"完工日期", u"完成日期", 3105, 990, false },
    { u"品　　　　　名", u"品名", 4140, 2235, false },
    { u"工 作 內 容", u"內容", 6465, 1575, false },
    { u"車 數", u"車數", 8130, 1020, true },
    { u"模數", u"模數", 9195, 1020, true },
    { u"數 量", u"數量", 10260, 1020, true },
    { u"單 價", u"單價", 11325, 1020, true },
    { u"金 額", u"小計", 12390, 900, true },
    { u"備　　　註", u"備註", 13380, 1560, false },
};
constexpr int pageRight = 14940;
// Detail_Format shows these on an order's first line and hides them on the rest; each name also
// gives its control name with a txt prefix.
const char16_t* const orderFields[] = { u"訂單日期", u"訂單單號", u"客戶簡稱", u"完成日期", u"品名" };

QString s(const char16_t* t) { return QString::fromUtf16(t); }

} // namespace

rpt訂單一覽明細::rpt訂單一覽明細(platform::Db& db, QString printDate)
    : m_db(db)
    , m_printDate(std::move(printDate))
{
    // The first group has no key field; its header holds the title, the criteria line and the
    // column headings, and its footer the order count and total.
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(1365);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(0, 0, pageRight, 540),
        { QStringLiteral("標楷體"), 20, false, Align::Centre });
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(12960, 405, 1080, 270), ming());
    h.addField(QStringLiteral("txt頁次"), {}, at(14040, 405, 900, 270), ming());
    h.addLabel(QStringLiteral("lbl訂單日期"), QStringLiteral("訂單日期："), at(90, 675, 1080, 270), ming());
    h.addField(QStringLiteral("txt日期1"), {}, at(1170, 675, 900, 270), ming(), QStringLiteral("###/##/##"));
    h.addLabel(QStringLiteral("lbl至"), QStringLiteral("～"), at(2115, 675, 225, 270), ming());
    h.addField(QStringLiteral("txt日期2"), {}, at(2385, 675, 900, 270), ming(), QStringLiteral("###/##/##"));
    // Left blank here; GroupHeader1_Format gives them text from the three choices.
    h.addLabel(QStringLiteral("lbl批價"), {}, at(3600, 675, 900, 270), ming());
    h.addLabel(QStringLiteral("lbl完成"), {}, at(4590, 675, 900, 270), ming());
    h.addLabel(QStringLiteral("lbl送清"), {}, at(5580, 675, 900, 270), ming());
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(12960, 675, 1080, 270), ming());
    h.addField(QStringLiteral("txt印表日期"), {}, at(14040, 675, 900, 270), ming());
    // Line1 and Line2 enclose the column headings, which sit between them at 1070.
    rule(h, QStringLiteral("Line1"), 0, pageRight, 1005);
    rule(h, QStringLiteral("Line2"), 0, pageRight, 1350);

    // The second group breaks on 訂單單號; its header takes no space and its 15-twip footer is only a
    // rule under each order.
    addGroup(QStringLiteral("訂單單號"));
    group(2).header->height = Twips(0);
    Section& f2 = *group(2).footer;
    f2.height = Twips(15);
    rule(f2, QStringLiteral("Line3"), 0, pageRight, 0);

    Section& d = detail();
    d.height = Twips(360);
    for (const ListColumn& c : listColumns) {
        h.addLabel(
            QStringLiteral("lbl") + s(c.field), s(c.heading), at(c.left, 1070, c.width, 270), ming(Align::Centre));
        // Figures and 訂單日期 stay unbound because Detail_Format writes their text; every other
        // column prints its query value directly.
        const bool bound = !c.number && s(c.field) != u"訂單日期";
        d.addField(QStringLiteral("txt") + s(c.field), bound ? s(c.field) : QString(), at(c.left, 45, c.width, 270),
            ming(c.number ? Align::Right : Align::Left),
            s(c.field) == u"完成日期" ? QStringLiteral("###/##/##") : QString());
    }
    // Bound only to carry the size along; they lie below the line and do not print.
    d.addField(QStringLiteral("txt尺寸1"), QStringLiteral("尺寸1"), at(90, 540, 600, 270), ming()).visible = false;
    d.addField(QStringLiteral("txt尺寸2"), QStringLiteral("尺寸2"), at(765, 540, 600, 270), ming()).visible = false;

    Section& f1 = *heading.footer;
    f1.height = Twips(435);
    f1.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合        計："), at(90, 90, 1800, 270), ming());
    f1.addField(QStringLiteral("txt筆數"), {}, at(1890, 90, 630, 270), ming(Align::Right));
    f1.addLabel(QStringLiteral("lbl件"), QStringLiteral("件"), at(2565, 90, 300, 270), ming());
    f1.addField(QStringLiteral("txt小計1"), {}, at(12390, 90, 900, 270), ming(Align::Right), QStringLiteral("#,##0"));
    rule(f1, QStringLiteral("Line4"), 0, pageRight, 420);

    h.onFormat = [this] { GroupHeader1_Format(); };
    d.onFormat = [this] { Detail_Format(); };
    // The count goes up once per inner-group footer, so once per order; the outer footer then
    // prints it with the whole-unit total.
    f2.onFormat = [this] { ++ListOrderCount; };
    f1.onFormat = [this, &f1] {
        f1.control(QStringLiteral("txt筆數")).setText(QString::number(ListOrderCount));
        f1.control(QStringLiteral("txt小計1")).setValue(m_amountTotal.toDouble());
    };
}

void rpt訂單一覽明細::ActiveReport_Initialize()
{
    QVariantList params;
    const QString sql = sales::orderListSql(params);
    setDataSource(m_db, sql, params);
    // Clearing the last order number makes the first row start a new order; even if that number is
    // blank, ListLineInOrder goes from 0 to 1 and the row still counts as a first line.
    ListOrderNumber.clear();
    ListLineInOrder = 0;
    ListOrderCount = 0;
    ListPageCount = 0;
    // The running total starts at zero for each run.
    m_amountTotal = platform::Money();
}

void rpt訂單一覽明細::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Landscape;
    pageSettings.setMargins(Twips(400), Twips(500), Twips(200), Twips(500));
}

void rpt訂單一覽明細::GroupHeader1_Format()
{
    using namespace mod一般;
    // The page number counts heading formats and is reset only in ActiveReport_Initialize.
    ++ListPageCount;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱")).setText(CompanyName + QStringLiteral(" 訂單一覽明細表"));
    // Maps a choice of 1 or 2 to its caption and anything else to blank, in step with the three
    // filters in orderListSql.
    auto state = [](qint16 choice, const char* one, const char* two) {
        return choice == 1 ? QString::fromUtf8(one) : choice == 2 ? QString::fromUtf8(two) : QString();
    };
    h.control(QStringLiteral("lbl批價")).setText(state(ReportChoice1, "已批價", "未批價"));
    h.control(QStringLiteral("lbl完成")).setText(state(ReportChoice2, "已完工", "未完工"));
    h.control(QStringLiteral("lbl送清")).setText(state(ReportChoice3, "已送清", "未送清"));
    // Raw criteria values; the ###/##/## mask on these two fields formats them.
    h.control(QStringLiteral("txt日期1")).setValue(ReportDateFrom);
    h.control(QStringLiteral("txt日期2")).setValue(ReportDateTo);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(ListPageCount));
}

void rpt訂單一覽明細::Detail_Format()
{
    Section& d = detail();
    auto field = [this](const char16_t* column) { return platform::textOf(fieldValue(s(column))).trimmed(); };
    const QString number = field(u"訂單單號");
    // A row stays in the current order while its trimmed number matches the previous row's, which
    // holds only because the sort keeps an order's lines together.
    if (number != ListOrderNumber) {
        ListOrderNumber = number;
        ListLineInOrder = 1;
    } else {
        ++ListLineInOrder;
    }
    for (const char16_t* name : orderFields)
        d.control(QStringLiteral("txt") + s(name)).visible = ListLineInOrder == 1;
    // Month and day of the date.
    d.control(QStringLiteral("txt訂單日期"))
        .setText(platform::formatMask(fieldValue(s(u"訂單日期")), "###/##/##").right(5));
    // Any figure whose val is 0 prints blank instead of a zero.
    for (const char16_t* name : { u"模數", u"車數", u"數量", u"單價" }) {
        const QString v = field(name);
        d.control(QStringLiteral("txt") + s(name))
            .setText(platform::val(v) == 0 ? QString() : mod一般::FormatAmount(v));
    }
    // Rounding happens per row before adding: two amounts of 10.4 print as 10 each and add up to
    // 20, not the 21 that rounding 20.8 would give.
    const QString amount = field(u"小計");
    // Each amount counts in whole units, as printed; the total is their exact sum.
    m_amountTotal += platform::Money::fromText(amount).round(0);
    d.control(QStringLiteral("txt小計"))
        .setText(platform::val(amount) == 0 ? QString() : platform::formatMask(platform::val(amount), "#,##0"));
}
