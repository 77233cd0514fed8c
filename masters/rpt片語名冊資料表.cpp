/*
 * Builds the phrase roster's layout over 片語資料, keyed by 代號, and the roster class passes it with
 * the print date to CodeRoster. The only state is the RosterSpec value each call returns fresh.
 */
#include "masters/rpt片語名冊資料表.h"

namespace masters {

RosterSpec phraseRosterSpec()
{
    RosterSpec s;
    s.table = QStringLiteral("片語資料");
    s.keyColumn = QStringLiteral("代號");
    s.title = QStringLiteral("片語名冊資料表");
    // Columns are listed left to right by their first number, and each one's first number plus its
    // second ends 45 short of the next column's start (90 + 1755 = 1845, next at 1890).
    s.columns = {
        { QStringLiteral("類　　別"), QStringLiteral("類別"), 90, 1755 },
        { QStringLiteral("代　號"), QStringLiteral("代號"), 1890, 1440 },
        { QStringLiteral("內　　　　　　　　容"), QStringLiteral("內容"), 3375, 4635 },
        { QStringLiteral("備　　　　註"), QStringLiteral("備註"), 8100, 2610 },
    };
    return s;
}

} // namespace masters

rpt片語名冊資料表::rpt片語名冊資料表(platform::Db& db, QString printDate)
    : masters::CodeRoster(db, masters::phraseRosterSpec(), std::move(printDate))
{
}
