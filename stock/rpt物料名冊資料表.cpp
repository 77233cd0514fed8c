/*
 * Lays out the material register report. It has one heading group: its header carries the company,
 * title, page number, code range, print date and column headings; there is a detail line per
 * material; and the footer gives the count. ActiveReport_Initialize binds the data source to
 * materialRegister with the criteria supplied at construction, and ReportStart resets the
 * counters. Each header format advances the page number, and each detail format writes the two
 * amounts and counts the row.
 */
#include "stock/rpt物料名冊資料表.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "stock/StockLayoutParts.h"

using namespace stock::layout;

rpt物料名冊資料表::rpt物料名冊資料表(platform::Db& db, stock::RegisterCriteria criteria, QString printDate)
    : m_db(db)
    , m_criteria(std::move(criteria))
    , m_printDate(std::move(printDate))
{
    // h11 is the height in twips of every 11-point line in the header, the detail and the footer.
    constexpr int h11 = 280;
    // GroupHeader1_Format reaches this group's header through group(1).
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(2265);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, 10620, 540), kai(20));
    h.addLabel(QStringLiteral("Label1"), QStringLiteral("物料名冊資料表"), at(3870, 540, 3060, 480), kai(18));
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(8640, 1305, 1080, h11), ming(11));
    h.addField(QStringLiteral("txt頁次"), {}, at(9720, 1305, 990, h11), ming(11));
    h.addLabel(QStringLiteral("lbl起迄"), QStringLiteral("物料代號起迄："), at(90, 1575, 1530, h11), ming(11));
    h.addField(QStringLiteral("txt代號1"), {}, at(1620, 1575, 1530, h11), ming(11));
    h.addLabel(QStringLiteral("lbl至"), QStringLiteral("～"), at(3150, 1575, 270, h11), ming(11));
    h.addField(QStringLiteral("txt代號2"), {}, at(3420, 1575, 3330, h11), ming(11));
    h.addLabel(QStringLiteral("lbl列表日期"), QStringLiteral("印表日期："), at(8640, 1575, 1080, h11), ming(11));
    h.addField(QStringLiteral("txt列表日期"), {}, at(9720, 1575, 990, h11), ming(11));
    rule(h, QStringLiteral("Line1"), 90, 10710, 1890);
    struct Column {
        const char16_t* heading;
        const char16_t* field;
        int left, width;
        bool amount;
    };
    // Each column gives the left edge and width in twips shared by its heading, its heading rule
    // and its detail field. Only 成本 and 庫存 are amounts.
    const Column columns[] = {
        { u"物  料  代  號", u"物料代號", 90, 1665, false },
        { u"物　　料　　名　　稱", u"物料名稱", 1800, 3450, false },
        { u"成   本", u"成本", 5310, 1440, true },
        { u"庫   存", u"庫存", 6795, 900, true },
        { u"單位", u"單位", 7740, 540, false },
        { u"規       格", u"規格", 8325, 1410, false },
        { u"廠　商", u"廠商簡稱", 9810, 900, false },
    };
    Section& d = detail();
    d.height = Twips(420);
    for (const Column& c : columns) {
        const QString field = QString::fromUtf16(c.field);
        h.addLabel(QStringLiteral("lbl") + field, QString::fromUtf16(c.heading), at(c.left, 1950, c.width, h11),
            ming(11, Align::Centre));
        rule(h, QStringLiteral("Line") + field, c.left, c.left + c.width, 2250);
        // The amounts are formatted in Detail_Format, so they are not bound.
        d.addField(QStringLiteral("txt") + field, c.amount ? QString() : field, at(c.left, 75, c.width, h11),
            ming(11, c.amount ? Align::Right : Align::Left));
    }
    rule(d, QStringLiteral("Line2"), 90, 10710, 405);
    // The lambdas capture this, so the format handlers run against this report's counters and
    // criteria.
    h.onFormat = [this] { GroupHeader1_Format(); };
    d.onFormat = [this] { Detail_Format(); };

    Section& f = *heading.footer;
    f.height = Twips(480);
    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), at(90, 90, 1080, h11), ming(11));
    f.addField(QStringLiteral("txt筆數"), {}, at(1170, 90, 720, h11), ming(11, Align::Right));
    f.addLabel(QStringLiteral("lbl件"), QStringLiteral("件"), at(1890, 90, 300, h11), ming(11));
    rule(f, QStringLiteral("Line3"), 90, 10710, 450);
    // The footer shows m_count, which is the number of detail rows formatted since ReportStart.
    f.onFormat = [this, &f] { f.control(QStringLiteral("txt筆數")).setText(QString::number(m_count)); };
}

void rpt物料名冊資料表::ActiveReport_Initialize()
{
    const stock::StockQuery q = stock::materialRegister(m_criteria);
    // Rows come from the same materialRegister statement that PrintRegister ran as its check,
    // built from the same criteria.
    setDataSource(m_db, q.sql, q.params);
}

void rpt物料名冊資料表::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    // Both counters are reset here, so a report run again starts at page 1 with a count of 0.
    m_pageCounter = 0;
    m_count = 0;
}

void rpt物料名冊資料表::GroupHeader1_Format()
{
    // txt頁次 shows how many times this header has been formatted since ReportStart.
    ++m_pageCounter;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("txt列表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt代號1")).setText(m_criteria.codeFrom);
    // The upper bound is shown as upperKeyBound built it, not as it was typed.
    h.control(QStringLiteral("txt代號2")).setText(m_criteria.codeTo);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_pageCounter));
}

void rpt物料名冊資料表::Detail_Format()
{
    for (const QString& field : { QStringLiteral("成本"), QStringLiteral("庫存") })
        detail()
            .control(QStringLiteral("txt") + field)
            .setText(mod一般::FormatAmount(platform::textOf(fieldValue(field)).trimmed()));
    // The count rises once per formatted detail row, and the footer prints it.
    ++m_count;
}
