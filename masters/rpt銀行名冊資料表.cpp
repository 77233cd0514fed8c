/*
 * Builds the bank roster's layout over 銀行資料, keyed by 銀行代號, and the roster class hands it with the
 * print date to CodeRoster. Unlike the phrase roster, it also sets the date width, turns off the
 * page number and fixes a footer height.
 */
#include "masters/rpt銀行名冊資料表.h"

namespace masters {

RosterSpec bankRosterSpec()
{
    RosterSpec s;
    s.table = QStringLiteral("銀行資料");
    s.keyColumn = QStringLiteral("銀行代號");
    s.title = QStringLiteral("銀行名冊資料表");
    // These three settings replace RosterSpec's defaults; the phrase roster leaves all three as
    // they are.
    s.dateWidth = 1350;
    s.pageNumber = false;
    s.footerHeight = 585;
    s.columns = {
        { QStringLiteral("銀行代號"), QStringLiteral("銀行代號"), 90, 1125 },
        { QStringLiteral("銀　行　名　稱"), QStringLiteral("銀行名稱"), 1260, 2340 },
        { QStringLiteral("戶　　　名"), QStringLiteral("戶名"), 3690, 2055 },
        { QStringLiteral("帳　　　號"), QStringLiteral("帳號"), 5835, 2400 },
        { QStringLiteral("聯  絡  電  話"), QStringLiteral("聯絡電話"), 8310, 2400 },
    };
    return s;
}

} // namespace masters

rpt銀行名冊資料表::rpt銀行名冊資料表(platform::Db& db, QString printDate)
    : masters::CodeRoster(db, masters::bankRosterSpec(), std::move(printDate))
{
}
