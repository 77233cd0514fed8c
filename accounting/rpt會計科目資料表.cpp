/*
 * Builds the chart-of-accounts list on CodeRoster. accountListQuery filters 會計科目資料 by the print
 * criteria and orders it by account code. accountRosterSpec supplies the table, title, positions
 * and the two base columns. The report class adds the class columns and a debit/credit mark, and
 * runs its own detail step after the roster's.
 */
#include "accounting/rpt會計科目資料表.h"

#include "core/PrintCriteria.h"
#include "accounting/會計科目資料.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"

namespace accounting {

masters::RosterQuery accountListQuery()
{
    using NullAs = core::SqlConditions::NullAs;
    // Four criteria go into the where clause; the third is matched against either 分類代號 or 科目分類.
    core::SqlConditions where;
    where.contains(QStringLiteral("會計科目"), mod一般::ReportDateFrom, NullAs::Empty);
    where.contains(QStringLiteral("科目名稱"), mod一般::ReportDateTo, NullAs::Empty);
    where.anyContains({ QStringLiteral("分類代號"), QStringLiteral("科目分類") }, mod一般::ReportFilter1, NullAs::Empty);
    where.contains(QStringLiteral("借貸"), mod一般::ReportFilter2, NullAs::Empty);
    // The values travel as parameters beside the text rather than inside it.
    return { QStringLiteral("select * from [會計科目資料]%1order by 會計科目").arg(where.where()), where.params() };
}

masters::RosterSpec accountRosterSpec()
{
    masters::RosterSpec s;
    s.table = QStringLiteral("會計科目資料");
    s.keyColumn = QStringLiteral("會計科目");
    s.title = QStringLiteral("會計科目資料表");
    s.ruleLeft = 360;
    s.ruleRight = 10440;
    s.dateLeft = 1620;
    s.pageCaptionLeft = 8370;
    s.pageLeft = 9630;
    s.detailTop = 75;
    s.footerTop = 90;
    s.footerHeight = 585;
    s.countLeft = 1620;
    s.unitLeft = 2250;
    s.countCentred = true;
    s.columns = {
        { QStringLiteral("會 計 科 目"), QStringLiteral("會計科目"), 360, 1530 },
        { QStringLiteral("科　　目　　名　　稱"), QStringLiteral("科目名稱"), 2160, 3870 },
    };
    // Hands the roster this query in place of a plain table read.
    s.statement = accountListQuery;
    return s;
}

} // namespace accounting

using namespace platform::report;

namespace {
TextStyle ming(Align align = Align::Left) { return { QStringLiteral("新細明體"), 12, false, align }; }
// Every added control is 300 twips tall.
TwipsRect at(int left, int top, int width) { return { Twips(left), Twips(top), Twips(width), Twips(300) }; }
// Both positions fall inside the 借／貸 heading, 9360..10440; a credit moves the 540-wide mark right
// by its own width.
constexpr int debitLeft = 9450;
constexpr int creditLeft = 9990;
} // namespace

rpt會計科目資料表::rpt會計科目資料表(platform::Db& db, QString printDate)
    : masters::CodeRoster(db, accounting::accountRosterSpec(), std::move(printDate))
{
    // The added headings and rules go into the roster's own group heading, beside its columns.
    Section& h = *group(1).header;
    h.addLabel(QStringLiteral("Label11"), QStringLiteral("科　目　分　類"), at(6300, 1905, 2790), ming(Align::Centre));
    h.addLabel(QStringLiteral("Label12"), QStringLiteral("借／貸"), at(9360, 1905, 1080), ming(Align::Centre));
    h.addLine(QStringLiteral("Line10"), { Twips(6300), Twips(2265) }, { Twips(9090), Twips(2265) });
    h.addLine(QStringLiteral("Line11"), { Twips(9360), Twips(2265) }, { Twips(10440), Twips(2265) });
    Section& d = detail();
    d.addField(QStringLiteral("txt分類代號"), QStringLiteral("分類代號"), at(6390, 75, 1215), ming());
    d.addField(QStringLiteral("txt科目分類"), QStringLiteral("科目分類"), at(7695, 75, 1395), ming());
    d.addField(QStringLiteral("fld借貸"), {}, at(debitLeft, 75, 540), ming(Align::Centre));
    // Keeps the handler CodeRoster installed and runs it first; assigning Detail_Format alone
    // would drop it.
    std::function<void()> counted = d.onFormat;
    d.onFormat = [this, counted] {
        counted();
        Detail_Format();
    };
}

void rpt會計科目資料表::Detail_Format()
{
    // Exactly 借方 is a debit; any other side, an empty one included, prints as a credit.
    const bool debit = platform::textOf(fieldValue(QStringLiteral("借貸"))) == accounting::Debit;
    Control& mark = detail().control(QStringLiteral("fld借貸"));
    mark.setText(debit ? QStringLiteral("借") : QStringLiteral("貸"));
    // The mark's side shows by its place as well as its text.
    mark.rect.left = Twips(debit ? debitLeft : creditLeft);
}
