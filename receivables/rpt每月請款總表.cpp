/*
 * Builds the monthly summary layout that both party summaries share, and the customer billing
 * instance of it. The constructor makes one group on the month column. Its header holds the title,
 * the month heading and the column headings; the detail line is built from the summaryColumns
 * table; its footer holds the month's sums. Initialize binds the statement that the words build
 * and resets the month tracking. Each header format renumbers the pages within the month.
 */
#include "receivables/rpt每月請款總表.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "receivables/BillingLayoutParts.h"
#include "receivables/BillingPrints.h"

using namespace platform::report;
using namespace receivables::layout;

namespace {
// One summary column, with positions in twips; `amount` columns are right-aligned under "#,##0",
// the others left-aligned and unmasked.
struct SummaryColumn {
    const char16_t* heading; // empty: under the heading of the column before
    // The statement field: for the two columns left of 2835 the party word is prefixed, so 代號
    // becomes 客戶代號 and 簡稱 becomes 客戶簡稱.
    const char16_t* field;
    // The detail field always uses these values, even where the code column's heading is drawn
    // wider.
    int left, width;
    bool amount;
};
// The party's code and short name head the columns as <party>代號 and <party>簡稱. The month's
// sums of 合計 and 稅額 print "888,888,888" whole at 11 points, clear of each other; the contact
// column gives up the width, and the short name ends short of the telephone number.
constexpr SummaryColumn summaryColumns[] = {
    { u"*", u"代號", 90, 1170, false },
    { u"", u"簡稱", 1260, 1485, false },
    { u"聯  絡  電  話", u"電話1", 2835, 2250, false },
    { u"聯  絡  人", u"聯絡人", 5130, 1665, false },
    { u"合　計", u"合計", 6840, 1260, true },
    { u"稅　額", u"稅額", 8145, 1260, true },
    { u"總　計", u"總計", 9450, 1260, true },
};
} // namespace

namespace receivables {

MonthlySummaryLayout::MonthlySummaryLayout(platform::Db& db, MonthlySummaryWords words, QString printDate)
    : m_db(db)
    , m_words(std::move(words))
    , m_printDate(std::move(printDate))
{
    const QString party = m_words.party;
    const QString monthColumn = m_words.monthColumn;
    // This is the first group added, which GroupHeader1_Format reaches as group(1).
    Group& month = addGroup(monthColumn, true);
    Section& h = *month.header;
    h.height = Twips(2280);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, 10620, 540), kai(20));
    h.addLabel(QStringLiteral("Label1"), m_words.title, at(4050, 540, 2700, 540), kai(18));
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(8280, 1080, 1260, 300), ming());
    h.addField(QStringLiteral("txt頁次"), {}, at(9540, 1080, 1170, 300), ming());
    h.addLabel(
        QStringLiteral("lbl") + monthColumn, monthColumn + QStringLiteral("："), at(90, 1425, 1260, 300), ming());
    h.addField(QStringLiteral("fld") + monthColumn, {}, at(1350, 1425, 2000, 300), ming());
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(8280, 1425, 1260, 300), ming());
    h.addField(QStringLiteral("txt印表日期"), {}, at(9540, 1425, 1170, 300), ming());
    // This hidden field is bound to the month column: GroupHeader1_Format reads its text to detect
    // a new month and shows it formatted in the fld field instead.
    Control& hidden = h.addField(QStringLiteral("txt") + monthColumn, monthColumn, at(1350, 1080, 900, 300), ming());
    hidden.visible = false;
    rule(h, QStringLiteral("Line1"), 1815, 90, 10710);
    h.onFormat = [this] { GroupHeader1_Format(); };

    Section& d = detail();
    d.height = Twips(465);
    Section& f = *month.footer;
    f.height = Twips(585);
    f.newPage = NewPage::After;
    for (const SummaryColumn& c : summaryColumns) {
        // Only the code and short-name columns start left of 2835, so they are the only ones that
        // take the party prefix.
        const bool partyColumn = c.left < 2835;
        const QString field = partyColumn ? party + QString::fromUtf16(c.field) : QString::fromUtf16(c.field);
        // An empty heading (簡稱) gets no label or rule of its own, because the code column's
        // heading spans it.
        if (*c.heading) {
            const bool code = field == party + QStringLiteral("代號");
            const int width = c.amount ? c.width : (code ? 2700 : c.width);
            const QString heading
                = code ? party.left(1) + QStringLiteral("　") + party.mid(1) : QString::fromUtf16(c.heading);
            h.addLabel(QStringLiteral("lbl") + field, heading, at(c.left, 1905, width, 300), ming(11, Align::Centre));
            rule(h, QStringLiteral("Line") + field, 2265, c.left, c.left + width);
        }
        // Every column, headed or not, gets a detail field bound to its statement column.
        d.addField(QStringLiteral("txt") + field, field, at(c.left, 75, c.width, 360),
            ming(11, c.amount ? Align::Right : Align::Left), c.amount ? QStringLiteral("#,##0") : QString());
    }
    rule(d, QStringLiteral("Line2"), 450, 90, 10710);

    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), at(90, 90, 1260, 300), ming());
    // Each sum field totals its column with summaryGroup "Group1". The sums sit at the detail
    // amount columns' left and width (6840, 8145, 9450 and 1260) so they line up.
    auto sum = [&f](const QString& name, const QString& column, int left, int width, const QString& mask) {
        Control& c = f.addField(name, column, at(left, 90, width, 360), ming(11, Align::Right), mask);
        c.summary = Summary::Sum;
        c.summaryGroup = QStringLiteral("Group1");
    };
    sum(QStringLiteral("Field2"), QStringLiteral("合計"), 6840, 1260, QStringLiteral("###,###,##0"));
    sum(QStringLiteral("Field1"), QStringLiteral("稅額"), 8145, 1260, QStringLiteral("###,###,##0"));
    sum(QStringLiteral("txt總金額"), QStringLiteral("總計"), 9450, 1260, QStringLiteral("#,##0"));
    rule(f, QStringLiteral("Line3"), 540, 90, 10710);
}

// The statement is built from the print criteria each time the report initialises.
void MonthlySummaryLayout::ActiveReport_Initialize()
{
    const BillingStatement q = m_words.statement();
    setDataSource(m_db, q.sql, q.params);
    // With m_month empty and m_page 0, the first header prints page 1 either way: a non-empty
    // month resets the page to 1, and an empty one increments 0 to 1.
    m_month.clear();
    m_page = 0;
}

void MonthlySummaryLayout::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
}

// Runs on every print of the month header, including the repeat on each page, so the page number
// is derived by comparing the month with the last one seen.
void MonthlySummaryLayout::GroupHeader1_Format()
{
    Section& h = *group(1).header;
    const QString month = h.control(QStringLiteral("txt") + m_words.monthColumn).text().trimmed();
    // A new month restarts at page 1, and the same month again is a continuation page, so a
    // month's third page prints 3.
    if (month != m_month) {
        m_month = month;
        m_page = 1;
    } else {
        ++m_page;
    }
    h.control(QStringLiteral("fld") + m_words.monthColumn)
        .setText(monthHeading(month, QStringLiteral(" 年 "), QStringLiteral(" 月")));
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_page));
}

} // namespace receivables

rpt每月請款總表::rpt每月請款總表(platform::Db& db, QString printDate)
    : MonthlySummaryLayout(db,
        { QStringLiteral("客戶"), QStringLiteral("請款年月"), QStringLiteral("每月請款總表"),
            &receivables::monthlySummaryStatement },
        std::move(printDate))
{
}
