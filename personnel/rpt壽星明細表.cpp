/*
 * Defines the birthday list: a statement over 人事資料 and the roster layout that prints it. The
 * statement is handed to the spec as a function, so the roster builds it when it runs and picks up
 * whatever month-day range the report globals hold at that moment.
 */
#include "personnel/rpt壽星明細表.h"

#include "core/mod一般.h"

namespace personnel {

masters::RosterQuery birthdayQuery()
{
    const QString from = mod一般::ReportDateFrom.trimmed();
    QString to = mod一般::ReportDateTo.trimmed();
    // The month-day is the last four characters of 出生日期, compared as text, so "9999" lies above
    // all of them. An empty lower bound likewise lies below all of them, so "" to "" lists every
    // serving employee who has a birth date.
    if (to.isEmpty())
        to = QStringLiteral("9999");
    return { QStringLiteral("select *, substr(出生日期, -4) as 出生月日 from 人事資料 "
                            "where substr(出生日期, -4) between ? and ? and trim(ifnull(出生日期, '')) <> '' "
                            "and (離職日期 = '' or 離職日期 is null) "
                            "order by substr(出生日期, -4), 出生日期, 員工代號"),
        { from, to } };
}

masters::RosterSpec birthdayListSpec()
{
    masters::RosterSpec s;
    s.table = QStringLiteral("人事資料");
    s.keyColumn = QStringLiteral("員工代號");
    s.title = QStringLiteral("壽星明細表");
    s.footerHeight = 570;
    s.countWidth = 810;
    s.unitLeft = 2160;
    s.rightMargin = 200;
    s.points = 12;
    s.columnPoints = 14;
    s.countUnit = QStringLiteral("人");
    s.columns = {
        { QStringLiteral("出生日期"), QStringLiteral("出生日期"), 90, 1620, false, QStringLiteral("###/##/##") },
        { QStringLiteral("員工代號"), QStringLiteral("員工代號"), 1890, 1800 },
        { QStringLiteral("員工姓名"), QStringLiteral("員工姓名"), 3870, 2070 },
        { QStringLiteral("到職日期"), QStringLiteral("到職日期"), 6120, 1620, false, QStringLiteral("###/##/##") },
        { QStringLiteral("聯   絡   電   話"), QStringLiteral("聯絡電話"), 7920, 2790 },
    };
    // Stored as a function, not as a built query, so each run re-reads ReportDateFrom and
    // ReportDateTo.
    s.statement = birthdayQuery;
    return s;
}

} // namespace personnel

rpt壽星明細表::rpt壽星明細表(platform::Db& db, QString printDate)
    : masters::CodeRoster(db, personnel::birthdayListSpec(), std::move(printDate))
{
}
