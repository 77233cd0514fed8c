/*
 * Builds the work-order ticket as one tall detail section: a ruled grid of captions and values
 * placed in twips and filled per record from the 工作單 query. workOrderSql supplies the statement
 * and bound values that ActiveReport_Initialize hands to the data source. The constructor lays out
 * every control by name, and Detail_Format later looks those controls up by the same names to set
 * the computed text, so a control renamed in one place must be renamed in the other.
 */
#include "sales/rpt工作單.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"

using namespace platform::report;

namespace sales {

QString workOrderSql(QVariantList& params)
{
    // keyScope on 訂單單號 turns the criteria globals into condition text and bound values; both are
    // read from the same object, so placeholders and values stay in step.
    core::SqlConditions where;
    where.keyScope(QStringLiteral("訂單單號"));
    params = where.params();
    // %1 sits directly between the view name and Order by with no spaces of its own, so the
    // where() text is spliced in exactly as returned.
    return QStringLiteral("Select * From 工作單%1Order by 訂單單號").arg(where.where());
}

} // namespace sales

namespace {

// Turns plain twips into a rectangle; every position in this file is in twips, 1440 to the inch.
TwipsRect at(int left, int top, int width, int height)
{
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}
// Captions use the 16-point face, values 18, and the centred title lines the 20-point 標楷體.
TextStyle label(Align align = Align::Left) { return { QStringLiteral("新細明體"), 16, false, align }; }
TextStyle value() { return { QStringLiteral("新細明體"), 18, false, Align::Left }; }
TextStyle kai() { return { QStringLiteral("標楷體"), 20, false, Align::Centre }; }

// The grid's outer box, 10440 by 12510 twips; the rules and captions below are placed inside it.
constexpr int frameLeft = 270, frameRight = 10710, frameTop = 1800, frameBottom = 14310;
// The product name beside a 小品名 stops short of it, so the two never read as one.
constexpr int nameBesideSmallName = 6450;

} // namespace

rpt工作單::rpt工作單(platform::Db& db)
    : m_db(db)
{
    Section& d = detail();
    // The single detail section holds the whole ticket, so each record lays out as one 14340-twip
    // block.
    d.height = Twips(14340);
    // Unbound; Detail_Format writes the company name into it for each record.
    d.addField(QStringLiteral("txt公司名稱"), {}, at(270, 0, 10440, 540), kai());
    d.addLabel(QStringLiteral("lbl標題"), QStringLiteral("工 作 單"), at(4320, 540, 2340, 540), kai());
    d.addLabel(QStringLiteral("lbl訂單單號"), QStringLiteral("訂單單號："), at(270, 1350, 1620, 360), label());
    d.addField(QStringLiteral("txt訂單單號"), QStringLiteral("訂單單號"), at(1890, 1305, 2880, 450), value());
    d.addLabel(QStringLiteral("lbl訂單日期"), QStringLiteral("訂單日期："), at(7380, 1350, 1620, 360), label());
    d.addField(QStringLiteral("txt訂單日期"), QStringLiteral("訂單日期"), at(9000, 1305, 1710, 450), value(),
        QStringLiteral("###/##/##"));

    d.addBox(QStringLiteral("Shape1"), at(frameLeft, frameTop, frameRight - frameLeft, frameBottom - frameTop));
    // Rules are numbered in the order they are drawn: the eight horizontals, 1080 twips apart,
    // take Line1 to Line8, and the verticals continue from Line9.
    int n = 1;
    for (int top : { 2880, 3960, 5040, 6120, 7200, 8280, 9360, 10440 })
        d.addLine(
            QStringLiteral("Line%1").arg(n++), { Twips(frameLeft), Twips(top) }, { Twips(frameRight), Twips(top) });
    // Each call takes the next Line name, so the verticals below become Line9 to Line13.
    auto vertical = [&](int x, int from, int to) {
        d.addLine(QStringLiteral("Line%1").arg(n++), { Twips(x), Twips(from) }, { Twips(x), Twips(to) });
    };
    vertical(1890, 1800, 10440);
    // The two inner verticals stop at the 2880 rule and resume at 3960, leaving the 品名 row open
    // across so the product name can run wide.
    for (int x : { 5490, 7110 }) {
        vertical(x, 1800, 2880);
        vertical(x, 3960, 10440);
    }

    // Row captions, centred in their rows beside the values.
    struct Caption {
        const char16_t* text;
        int left, valueTop;
    };
    // valueTop is the top of the value box in the same row; the caption is drawn 45 twips lower
    // and 360 high, which centres it in the 450-twip value height (45 + 360 + 45).
    const Caption captions[] = {
        { u"客戶名稱", 270, 2115 },
        { u"聯  絡  人", 5490, 2115 },
        { u"品　　名", 270, 3150 },
        { u"數　　量", 270, 4275 },
        { u"燙金種類", 5490, 4275 },
        { u"總  車  數", 270, 5355 },
        { u"尺　　寸", 5490, 5355 },
        { u"上光種類", 270, 6435 },
        { u"模　　數", 5490, 6435 },
        { u"客戶單號", 270, 7515 },
        { u"交貨日期", 5490, 7515 },
        { u"燙金材料", 270, 8595 },
        { u"紙到版到", 5490, 8595 },
        { u"機　　台", 270, 9675 },
        { u"完工數量", 5490, 9675 },
    };
    // Captions get their own numbering, Label1 to Label15, in table order.
    n = 1;
    for (const Caption& c : captions)
        d.addLabel(QStringLiteral("Label%1").arg(n++), QString::fromUtf16(c.text),
            at(c.left, c.valueTop + 45, 1620, 360), label(Align::Centre));

    // Unbound, like 數量, 車數, 模數 and 尺寸 below; their text is put together in Detail_Format.
    d.addField(QStringLiteral("txt客戶"), {}, at(1890, 2115, 3600, 450), value());
    d.addField(QStringLiteral("txt聯絡人"), QStringLiteral("聯絡人"), at(7200, 2115, 3510, 450), value());
    // The 品名 value fills the whole 810-twip row (3150 to 3960); at width 6450 it ends at 8430, 120
    // twips before 小品名 at 8550.
    d.addField(QStringLiteral("txt品名"), QStringLiteral("品名"), at(1980, 3150, nameBesideSmallName, 810), value());
    d.addField(QStringLiteral("txt小品名"), QStringLiteral("小品名"), at(8550, 3150, 2160, 810), value());
    d.addField(QStringLiteral("txt數量"), {}, at(1890, 4275, 3600, 450), value());
    d.addField(QStringLiteral("txt燙金種類"), QStringLiteral("燙金種類"), at(7110, 4275, 3600, 450), value());
    // 車數 is narrowed to 2610 so the fixed 車 label can follow at 4590; 模數 and its M label do the
    // same on the right.
    d.addField(QStringLiteral("txt車數"), {}, at(1980, 5355, 2610, 450), value());
    d.addLabel(QStringLiteral("lbl車"), QStringLiteral("車"), at(4590, 5355, 900, 450), value());
    d.addField(QStringLiteral("txt尺寸"), {}, at(7110, 5355, 3600, 450), value());
    d.addField(QStringLiteral("txt上光種類"), QStringLiteral("上光種類"), at(1890, 6435, 3600, 450), value());
    d.addField(QStringLiteral("txt模數"), {}, at(7200, 6435, 2610, 450), value());
    d.addLabel(QStringLiteral("lblM"), QStringLiteral("M"), at(9810, 6435, 900, 450), value());
    d.addField(QStringLiteral("txt客戶單號"), QStringLiteral("客戶單號"), at(1890, 7515, 3600, 450), value());
    d.addField(QStringLiteral("txt交貨日期"), QStringLiteral("交貨日期"), at(7110, 7515, 3600, 450), value(),
        QStringLiteral("###/##/##"));
    d.addField(QStringLiteral("txt燙金材料"), QStringLiteral("燙金材料"), at(1890, 8595, 3600, 450), value());
    // Each arrival mark is a 360-twip square box with a centred field on top of it and its caption
    // to the right; 7200 + 360 + 810 reaches 8370, where the next mark starts.
    const std::pair<const char16_t*, int> arrivals[] = { { u"來片", 7200 }, { u"來版", 8370 }, { u"來紙", 9540 } };
    for (const auto& [name, left] : arrivals) {
        const QString column = QString::fromUtf16(name);
        d.addBox(QStringLiteral("box") + column, at(left, 8640, 360, 360));
        d.addField(QStringLiteral("txt") + column, {}, at(left, 8640, 360, 360), label(Align::Centre));
        d.addLabel(QStringLiteral("lbl") + column, column, at(left + 360, 8640, 810, 360), label());
    }
    d.addField(QStringLiteral("txt機台"), QStringLiteral("機台"), at(1890, 9675, 3600, 450), value());
    d.addLabel(QStringLiteral("lbl備註"), QStringLiteral("備註："), at(270, 10620, 990, 360), label());
    d.addField(QStringLiteral("txt備註"), QStringLiteral("備註"), at(1260, 10620, 9360, 1620), value());
    d.onFormat = [this] { Detail_Format(); };
}

void rpt工作單::ActiveReport_Initialize()
{
    QVariantList params;
    // The statement and its values come from one call, rebuilt from the criteria globals each time
    // the report is initialised.
    const QString sql = sales::workOrderSql(params);
    setDataSource(m_db, sql, params);
}

void rpt工作單::ActiveReport_ReportStart()
{
    // The paper stays the printer's; the ticket is never on half-letter paper.
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(0));
}

void rpt工作單::Detail_Format()
{
    Section& d = detail();
    auto field
        = [this](const char16_t* column) { return platform::textOf(fieldValue(QString::fromUtf16(column))).trimmed(); };
    d.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    // Code and short name are joined by two spaces; if either is blank, only the spaces and the
    // other one remain.
    d.control(QStringLiteral("txt客戶")).setText(field(u"客戶代號") + QStringLiteral("  ") + field(u"客戶簡稱"));
    // These three are unbound so the raw column text can go through FormatAmount.
    for (const char16_t* column : { u"數量", u"模數", u"車數" })
        d.control(QStringLiteral("txt") + QString::fromUtf16(column)).setText(mod一般::FormatAmount(field(column)));
    // Without a 小品名 the product name runs over its place.
    d.control(QStringLiteral("txt品名")).rect.width = Twips(field(u"小品名").isEmpty() ? 8730 : nameBesideSmallName);
    const QString a = field(u"尺寸1");
    const QString b = field(u"尺寸2");
    // With both sizes the text is "a * b"; with one missing the other prints alone, e.g. 尺寸1 "30"
    // and an empty 尺寸2 print "30", and two empties print nothing.
    d.control(QStringLiteral("txt尺寸")).setText(!a.isEmpty() && !b.isEmpty() ? a + QStringLiteral(" * ") + b : a + b);
    for (const char16_t* column : { u"來片", u"來版", u"來紙" })
        d.control(QStringLiteral("txt") + QString::fromUtf16(column))
            .setText(field(column) == u"1" ? QStringLiteral("V") : QString());
}
