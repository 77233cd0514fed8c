/*
 * Defines two report classes, one listing stock receipt or issue lines and one totalling them per
 * material. The movement kind supplies the title word and the number and date column names. Each
 * constructor lays out a page-heading group header with its column headings, a detail row built
 * from the same column table, and a footer that prints the row count. At run time, Initialize
 * binds the query built from kind and criteria, and ReportStart resets the counters. The heading's
 * format hook then numbers each page and the detail's hook counts rows.
 */
#include "stock/MovementLists.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "stock/StockLayoutParts.h"

namespace stock {

using namespace stock::layout;

namespace {
    // The height of every 12-point text row in the headings, details and footers.
    constexpr int h12 = 300;

    // Heading, detail height and footer common to both lists.
    void pageSetUp(PageSettings& page)
    {
        page.orientation = Orientation::Portrait;
        page.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    }
} // namespace

MovementDetailList::MovementDetailList(
    platform::Db& db, const MovementKind& kind, MovementListCriteria criteria, QString printDate)
    : m_db(db)
    , m_kind(kind)
    , m_criteria(std::move(criteria))
    , m_printDate(std::move(printDate))
{
    // A group with no break field spans all rows. Its header is where the page heading and page
    // counter live, and its footer carries the count.
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(2280);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, 10620, 540), kai(20));
    // The title comes from the kind's word. For example, "入庫" gives "物料入庫明細表".
    h.addLabel(QStringLiteral("lbl標題"), QStringLiteral("物料") + kind.word + QStringLiteral("明細表"),
        at(3870, 540, 3060, 480), kai(18));
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(90, 1425, 1260, h12), ming(12));
    h.addField(QStringLiteral("txt印表日期"), {}, at(1350, 1425, 1080, h12), ming(12));
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(8730, 1425, 1260, h12), ming(12));
    h.addField(QStringLiteral("txt頁次"), {}, at(9990, 1425, 720, h12), ming(12));
    rule(h, QStringLiteral("Line1"), 90, 10710, 1815);
    // One entry drives three controls: a heading label, the rule under it, and the detail field.
    struct Column {
        QString heading;
        QString field;
        int left, width;
        Align align;
        QString mask;
    };
    // The date holds "115/12/31" and the code fifteen characters whole at 12 points, with room
    // after each so no two values read as one; the quantity moves left clear of the unit, and
    // the name gives up the width.
    const Column columns[] = {
        { kind.numberColumn(), kind.numberColumn(), 90, 1170, Align::Centre, {} },
        { QStringLiteral("日  期"), kind.dateColumn(), 1305, 1080, Align::Centre, QStringLiteral("###/##/##") },
        { QStringLiteral("材  料  代  號"), QStringLiteral("物料代號"), 2475, 1800, Align::Left, {} },
        { QStringLiteral("物　　　料　　　名　　　稱"), QStringLiteral("物料名稱"), 4365, 4425, Align::Left, {} },
        { QStringLiteral("數　量"), QStringLiteral("數量"), 8865, 1215, Align::Right, {} },
        { QStringLiteral("單位"), QStringLiteral("單位"), 10170, 540, Align::Left, {} },
    };
    // Fields sit 75 twips into the 465-twip row, and a full-width rule at 450 closes each line.
    Section& d = detail();
    d.height = Twips(465);
    for (const Column& c : columns) {
        // Control names are "lbl", "Line" or "txt" plus the field name. Detail_Format finds its
        // controls by the "txt" name, so the column field names and those lookups must stay in
        // step.
        h.addLabel(QStringLiteral("lbl") + c.field, c.heading, at(c.left, 1905, c.width, h12), ming(12, Align::Centre));
        rule(h, QStringLiteral("Line") + c.field, c.left, c.left + c.width, 2265);
        // The quantity is formatted in Detail_Format, so it is not bound.
        d.addField(QStringLiteral("txt") + c.field, c.field == u"數量" ? QString() : c.field,
            at(c.left, 75, c.width, h12), ming(12, c.align), c.mask);
    }
    rule(d, QStringLiteral("Line2"), 90, 10710, 450);
    h.onFormat = [this] { GroupHeader1_Format(); };
    d.onFormat = [this] { Detail_Format(); };

    Section& f = *heading.footer;
    f.height = Twips(570);
    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), at(90, 120, 1260, h12), ming(12));
    f.addField(QStringLiteral("txt筆數"), {}, at(1350, 120, 630, h12), ming(12, Align::Centre));
    f.addLabel(QStringLiteral("lbl件"), QStringLiteral("件"), at(1980, 120, 300, h12), ming(12));
    rule(f, QStringLiteral("Line3"), 90, 10710, 540);
    // m_rowCounter has counted every formatted detail line by the time the footer formats. For
    // example, 37 lines print "37". The lambda holds a reference to the footer section owned by
    // the group.
    f.onFormat = [this, &f] { f.control(QStringLiteral("txt筆數")).setText(QString::number(m_rowCounter)); };
}

QString MovementDetailList::unitName() const
{
    return QStringLiteral("rpt物料") + m_kind.word + QStringLiteral("明細表");
}

void MovementDetailList::ActiveReport_Initialize()
{
    // The SQL and parameters are rebuilt from the kind and criteria on each initialize.
    const StockQuery q = movementDetail(m_kind, m_criteria);
    setDataSource(m_db, q.sql, q.params);
}

void MovementDetailList::ActiveReport_ReportStart()
{
    // The counters and remembered document number are cleared so a rerun starts at page 1 and
    // treats its first line as a document's first.
    pageSetUp(pageSettings);
    m_pageCounter = 0;
    m_rowCounter = 0;
    m_document.clear();
}

void MovementDetailList::GroupHeader1_Format()
{
    // Incremented each time the heading formats, so the printed page number follows the heading
    // count.
    ++m_pageCounter;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_pageCounter));
}

void MovementDetailList::Detail_Format()
{
    // The number and date only on a document's first line, even across a page break.
    const QString number = platform::textOf(fieldValue(m_kind.numberColumn())).trimmed();
    // The m_rowCounter test covers the report's first line even when its number is blank and
    // equals the cleared m_document. For example, numbers A1, A1, A2 show, hide, then show.
    const bool first = m_rowCounter == 0 || number != m_document;
    m_document = number;
    detail().control(QStringLiteral("txt") + m_kind.numberColumn()).visible = first;
    detail().control(QStringLiteral("txt") + m_kind.dateColumn()).visible = first;
    // The quantity's stored text is trimmed and passed through FormatAmount, because the field
    // itself is unbound.
    detail()
        .control(QStringLiteral("txt數量"))
        .setText(mod一般::FormatAmount(platform::textOf(fieldValue(QStringLiteral("數量"))).trimmed()));
    // Counted after the first-line test, so that test sees 0 only on the report's first line.
    ++m_rowCounter;
}

// Sets out the same structure as the detail list, inset to 540–10260 twips. Its heading also shows
// the criteria's date range.
MovementSummaryList::MovementSummaryList(
    platform::Db& db, const MovementKind& kind, MovementListCriteria criteria, QString printDate)
    : m_db(db)
    , m_kind(kind)
    , m_criteria(std::move(criteria))
    , m_printDate(std::move(printDate))
{
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(2280);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(540, 0, 9720, 540), kai(20));
    h.addLabel(QStringLiteral("lbl標題"), QStringLiteral("物料") + kind.word + QStringLiteral("彙總表"),
        at(3960, 540, 2970, 480), kai(18));
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(7920, 1080, 1260, h12), ming(12));
    h.addField(QStringLiteral("txt頁次"), {}, at(9180, 1080, 1080, h12), ming(12));
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(7920, 1425, 1260, h12), ming(12));
    h.addField(QStringLiteral("txt印表日期"), {}, at(9180, 1425, 1080, h12), ming(12));
    // The label text is the kind's date column name followed by "：".
    h.addLabel(QStringLiteral("lbl日期"), kind.dateColumn() + QStringLiteral("："), at(540, 1425, 1260, h12), ming(12));
    h.addField(QStringLiteral("txt日期1"), {}, at(1800, 1425, 1080, h12), ming(12, Align::Centre),
        QStringLiteral("###/##/##"));
    h.addLabel(QStringLiteral("lbl至"), QStringLiteral("～"), at(2940, 1425, 300, h12), ming(12));
    h.addField(QStringLiteral("txt日期2"), {}, at(3240, 1425, 1080, h12), ming(12, Align::Centre),
        QStringLiteral("###/##/##"));
    rule(h, QStringLiteral("Line1"), 540, 10260, 1815);
    struct Column {
        QString heading;
        QString field;
        int left, width;
        Align align;
        QString mask;
    };
    const Column columns[] = {
        { QStringLiteral("物  料  代  號"), QStringLiteral("物料代號"), 540, 1890, Align::Left, {} },
        { QStringLiteral("物　　　料　　　名　　　稱"), QStringLiteral("物料名稱"), 2520, 6300, Align::Left, {} },
        { QStringLiteral("數　量"), QStringLiteral("數量"), 8910, 1350, Align::Right, QStringLiteral("#,##0") },
    };
    Section& d = detail();
    d.height = Twips(465);
    for (const Column& c : columns) {
        h.addLabel(QStringLiteral("lbl") + c.field, c.heading, at(c.left, 1905, c.width, h12), ming(12, Align::Centre));
        rule(h, QStringLiteral("Line") + c.field, c.left, c.left + c.width, 2265);
        d.addField(QStringLiteral("txt") + c.field, c.field, at(c.left, 75, c.width, h12), ming(12, c.align), c.mask);
    }
    rule(d, QStringLiteral("Line2"), 540, 10260, 450);
    h.onFormat = [this] { GroupHeader1_Format(); };
    // The summary's detail needs no formatting of its own; its hook only counts rows for the
    // footer.
    d.onFormat = [this] { ++m_rowCounter; };

    Section& f = *heading.footer;
    f.height = Twips(570);
    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), at(540, 120, 1260, h12), ming(12));
    f.addField(QStringLiteral("txt筆數"), {}, at(1800, 120, 630, h12), ming(12, Align::Centre));
    f.addLabel(QStringLiteral("lbl件"), QStringLiteral("件"), at(2430, 120, 300, h12), ming(12));
    rule(f, QStringLiteral("Line3"), 540, 10260, 540);
    f.onFormat = [this, &f] { f.control(QStringLiteral("txt筆數")).setText(QString::number(m_rowCounter)); };
}

QString MovementSummaryList::unitName() const
{
    return QStringLiteral("rpt物料") + m_kind.word + QStringLiteral("彙總表");
}

void MovementSummaryList::ActiveReport_Initialize()
{
    // Uses the summary query, one row per material, with the same kind and criteria.
    const StockQuery q = movementSummary(m_kind, m_criteria);
    setDataSource(m_db, q.sql, q.params);
}

void MovementSummaryList::ActiveReport_ReportStart()
{
    pageSetUp(pageSettings);
    m_pageCounter = 0;
    m_rowCounter = 0;
}

void MovementSummaryList::GroupHeader1_Format()
{
    ++m_pageCounter;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_pageCounter));
    // The date range is taken from the criteria on every page heading and displayed through the
    // ###/##/## mask.
    h.control(QStringLiteral("txt日期1")).setValue(m_criteria.dateFrom);
    h.control(QStringLiteral("txt日期2")).setValue(m_criteria.dateTo);
}

} // namespace stock
