/*
 * Test fixtures for report printing: a temporary customer table and two report layouts built on
 * it. The roster report groups customers by region under a heading group, counting pages and
 * records in its own format handlers and summing amounts per region. The delivery-slip report lays
 * out a half-letter form whose detail section grows at page ends to show a remarks box and either
 * a total or continuation marks. Layouts are built in the constructors; data sources and page
 * settings are set in the ActiveReport_* handlers, which reset the counters each run.
 */
#include "support/TestLayouts.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"

namespace testing_support {

using namespace platform::report;

namespace {
    // Styles in the two named fonts, left-aligned unless told otherwise.
    TextStyle kai(double points, Align align = Align::Left)
    {
        return { QStringLiteral("標楷體"), points, false, align };
    }
    TextStyle ming(double points, Align align = Align::Left)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }
    // Left, top, width and height, all in twips.
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
} // namespace

// Drops and recreates the temp table so each call starts empty, then inserts all rows in one
// transaction. Codes run C00001, C00002 and so on. For 5 rows, rows / 2 is 2, so rows 0 and 1 are
// 北區 and rows 2 to 4 are 南區. Dates alternate by parity, and the amount is 1000 + i stored as text.
void makeRosterTable(platform::Db& db, int rows)
{
    db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.測試客戶"));
    db.exec(QStringLiteral(
        "CREATE TEMP TABLE 測試客戶 (代號 TEXT PRIMARY KEY, 簡稱 TEXT, 地區 TEXT, 建檔日期 TEXT, 金額 TEXT)"));
    platform::Transaction t(db);
    for (int i = 0; i < rows; ++i) {
        db.prepared(QStringLiteral("INSERT INTO 測試客戶 VALUES (?, ?, ?, ?, ?)"),
            { QStringLiteral("C%1").arg(i + 1, 5, 10, QLatin1Char('0')), QStringLiteral("客戶%1").arg(i + 1),
                i < rows / 2 ? QStringLiteral("北區") : QStringLiteral("南區"),
                i % 2 ? QStringLiteral("0990315") : QStringLiteral("1000413"), QString::number(1000 + i) });
    }
    t.commit();
}

rpt測試名冊::rpt測試名冊(platform::Db& db, QString printDate)
    : m_db(db)
    , m_printDate(std::move(printDate))
{
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(1470);
    h.addField(QStringLiteral("fld公司名稱"), {}, at(0, 0, 11000, 540), kai(20, Align::Centre));
    h.addLabel(QStringLiteral("Label1"), QStringLiteral("印表日期："), at(0, 720, 1200, 300), ming(12));
    h.addField(QStringLiteral("fld印表日期"), {}, at(1200, 720, 1500, 300), ming(12));
    h.addLabel(QStringLiteral("Label2"), QStringLiteral("頁　　次："), at(8400, 720, 1200, 300), ming(12));
    h.addField(QStringLiteral("fld頁次"), {}, at(9600, 720, 800, 300), ming(12));
    h.addLine(QStringLiteral("Line1"), { Twips(0), Twips(1080) }, { Twips(11000), Twips(1080) });
    // Each format of the heading group's header adds one to m_pageCounter, which ReportStart
    // resets to 0, so the printed page number counts header formats.
    h.onFormat = [this, &h] {
        ++m_pageCounter;
        h.control(QStringLiteral("fld公司名稱")).setText(mod一般::CompanyName + QStringLiteral(" 客戶名冊資料表"));
        h.control(QStringLiteral("fld印表日期")).setText(m_printDate);
        h.control(QStringLiteral("fld頁次")).setValue(m_pageCounter);
    };
    Section& f = *heading.footer;
    f.height = Twips(400);
    f.addLabel(QStringLiteral("Label3"), QStringLiteral("合　　計："), at(0, 60, 1200, 300), ming(12));
    f.addField(QStringLiteral("fld合計"), {}, at(1200, 60, 900, 300), ming(12, Align::Right));
    f.addLabel(QStringLiteral("Label4"), QStringLiteral("件"), at(2100, 60, 400, 300), ming(12));
    // The footer shows m_recordCount, which the detail section's onFormat raises once per
    // formatted row.
    f.onFormat = [this, &f] { f.control(QStringLiteral("fld合計")).setValue(m_recordCount); };

    // The data source orders by 地區 first, so each region's rows arrive together and this group's
    // header and footer bracket them.
    Group& region = addGroup(QStringLiteral("地區"));
    region.header->height = Twips(360);
    region.header->addField(QStringLiteral("fld地區"), QStringLiteral("地區"), at(0, 30, 2000, 300), kai(12));
    region.footer->height = Twips(360);
    // Both summaries are scoped to the region group by its name; the count has no data field, the
    // sum reads 金額.
    Control& count = region.footer->addField(QStringLiteral("fld小計件數"), {}, at(1200, 30, 900, 300), ming(12));
    count.summary = Summary::Count;
    count.summaryGroup = region.name;
    Control& sum = region.footer->addField(QStringLiteral("fld小計金額"), QStringLiteral("金額"),
        at(6000, 30, 1500, 300), ming(12, Align::Right), QStringLiteral("#,##0"));
    sum.summary = Summary::Sum;
    sum.summaryGroup = region.name;

    detail().height = Twips(300);
    detail().addField(QStringLiteral("fld代號"), QStringLiteral("代號"), at(0, 0, 1080, 300), ming(12));
    detail().addField(QStringLiteral("fld簡稱"), QStringLiteral("簡稱"), at(1080, 0, 2500, 300), ming(12));
    detail().addField(QStringLiteral("fld建檔日期"), QStringLiteral("建檔日期"), at(3600, 0, 1500, 300), ming(12),
        QStringLiteral("###/##/##"));
    detail().addField(QStringLiteral("fld金額"), QStringLiteral("金額"), at(6000, 0, 1500, 300), ming(12, Align::Right),
        QStringLiteral("#,##0"));
    detail().onFormat = [this] { ++m_recordCount; };

    pageFooter().height = Twips(300);
    // Page number and page count come from the summaries, not from m_pageCounter.
    pageFooter().addField(QStringLiteral("fld第頁"), {}, at(4000, 0, 600, 300), ming(10)).summary = Summary::PageNumber;
    pageFooter().addField(QStringLiteral("fld共頁"), {}, at(5000, 0, 600, 300), ming(10)).summary = Summary::PageCount;
}

void rpt測試名冊::ActiveReport_Initialize()
{
    // The key scope applies to 代號, and ReportFilter1 filters 簡稱 by containment. The bound values
    // travel in params(), not in the SQL text.
    core::SqlConditions where;
    where.keyScope(QStringLiteral("代號"));
    where.contains(QStringLiteral("簡稱"), mod一般::ReportFilter1);
    setDataSource(m_db,
        QStringLiteral("select * from 測試客戶") + where.where() + QStringLiteral("order by 地區, 代號"),
        where.params());
}

void rpt測試名冊::ActiveReport_ReportStart()
{
    // Runs at each report start, so a second run starts again at page 1 with no records counted.
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    m_pageCounter = 0;
    m_recordCount = 0;
}

// The page header reads columns 0 and 1 of row m_line, and the detail reads columns 2 to 4 of the
// same row, so the header shows the slip number and date of the row last taken.
rpt測試單據::rpt測試單據()
{
    pageHeader().height = Twips(1500);
    pageHeader().addField(QStringLiteral("fld公司名稱"), {}, at(90, 0, 10890, 540), kai(20, Align::Centre));
    pageHeader().addLabel(
        QStringLiteral("lbl單別"), QStringLiteral("送貨簽認單"), at(4410, 600, 2250, 450), kai(16, Align::Centre));
    pageHeader().addField(QStringLiteral("fld單號"), {}, at(9090, 1100, 1890, 315), ming(12));
    pageHeader().addField(
        QStringLiteral("fld日期"), {}, at(1260, 1100, 1710, 315), ming(12), QStringLiteral("###/##/##"));
    pageHeader().onFormat = [this] {
        pageHeader().control(QStringLiteral("fld公司名稱")).setText(mod一般::CompanyName);
        pageHeader().control(QStringLiteral("fld單號")).setText(cell(0, m_line).trimmed());
        pageHeader().control(QStringLiteral("fld日期")).setValue(cell(1, m_line));
    };
    Section& d = detail();
    d.addField(QStringLiteral("fld品名"), {}, at(90, 30, 5000, 315), ming(12));
    d.addField(QStringLiteral("fld數量"), {}, at(5400, 30, 1200, 315), ming(12, Align::Right), QStringLiteral("#,##0"));
    d.addBox(QStringLiteral("box備註"), at(90, 360, 10890, 1080));
    d.addField(
        QStringLiteral("lbl總計"), {}, at(9000, 400, 1500, 315), ming(12, Align::Right), QStringLiteral("#,##0"));
    d.addLabel(QStringLiteral("lbl續"), QStringLiteral("續"), at(8000, 400, 300, 315), ming(12));
    d.addLabel(QStringLiteral("lbl下"), QStringLiteral("下"), at(8000, 700, 300, 315), ming(12));
    d.addLabel(QStringLiteral("lbl頁"), QStringLiteral("頁"), at(8000, 1000, 300, 315), ming(12));
    d.onFormat = [this] { Detail_Format(); };
    d.onBeforePrint = [this] { Detail_BeforePrint(); };
}

void rpt測試單據::ActiveReport_ReportStart()
{
    // PrintRowIndex starts from 0 for each run.
    PrintRowIndex = 0;
    pageSettings.orientation = Orientation::Portrait;
    core::applyHalfLetter(pageSettings);
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(0));
}

// Half-letter paper is set again during printing as well as at the start.
void rpt測試單據::ActiveReport_PrintProgress() { core::applyHalfLetter(pageSettings); }

// takeRow sets m_line, which the header and BeforePrint also read. A page-end line grows from 355
// to 1530 twips, enough for the remarks box, which runs from 360 to 1440.
void rpt測試單據::Detail_Format()
{
    Section& d = detail();
    m_line = takeRow();
    const bool pageEnd = m_line >= 0 && m_form.endsPage(m_line);
    d.height = Twips(pageEnd ? 1530 : 355);
    const bool goesOn = m_form.continues(PrintRows, 0, m_line);
    d.control(QStringLiteral("fld品名")).setText(cell(2, m_line).trimmed());
    d.control(QStringLiteral("fld數量")).setValue(cell(3, m_line));
    d.control(QStringLiteral("box備註")).visible = pageEnd;
    d.control(QStringLiteral("lbl總計")).visible = pageEnd && !goesOn;
    // Blank lines carry no totals: take them from the page's first line.
    d.control(QStringLiteral("lbl總計")).setValue(cell(4, m_line - m_line % m_form.linesPerPage()));
    for (const char* mark : { "lbl續", "lbl下", "lbl頁" })
        d.control(QString::fromUtf8(mark)).visible = pageEnd && goesOn;
}

// Hands the current row and the last row to the form, which decides the break for the detail
// section just formatted.
void rpt測試單據::Detail_BeforePrint() { m_form.applyBreak(detail(), m_line, lastRow()); }

} // namespace testing_support
