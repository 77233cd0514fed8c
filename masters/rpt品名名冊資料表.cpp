/*
 * Builds the layout spec of the product-name roster and a report class that passes that spec to
 * CodeRoster. The spec gives the table, key, title, page-number placement and four columns as
 * heading, source column, left and width. Only 單價 sets the extra flag.
 */
#include "masters/rpt品名名冊資料表.h"

namespace masters {

RosterSpec productNameRosterSpec()
{
    RosterSpec s;
    s.table = QStringLiteral("品名資料");
    s.keyColumn = QStringLiteral("品名代號");
    s.title = QStringLiteral("品名名冊資料表");
    s.pageCaptionLeft = 8730;
    s.pageLeft = 9990;
    s.pageWidth = 720;
    s.footerHeight = 615;
    s.rightMargin = 200;
    s.columns = {
        { QStringLiteral("品   名   代   號"), QStringLiteral("品名代號"), 90, 2400 },
        { QStringLiteral("發　　　票　　　品　　　名"), QStringLiteral("發票品名"), 2565, 3630 },
        { QStringLiteral("單　價"), QStringLiteral("單價"), 6270, 1560, true },
        { QStringLiteral("備　　　註"), QStringLiteral("備註"), 7920, 2790 },
    };
    return s;
}

} // namespace masters

// Uses the same spec function that the product-name window stores in its roster field.
rpt品名名冊資料表::rpt品名名冊資料表(platform::Db& db, QString printDate)
    : masters::CodeRoster(db, masters::productNameRosterSpec(), std::move(printDate))
{
}
