/*
 * Describes the summary-phrase list to the shared code roster: table 摘要資料 keyed on 代號, its title,
 * the rule, date, page and count positions, and three columns. rpt摘要說明資料表 only hands this spec to
 * CodeRoster.
 */
#include "accounting/rpt摘要說明資料表.h"

namespace accounting {

masters::RosterSpec summaryPhraseRosterSpec()
{
    masters::RosterSpec s;
    s.table = QStringLiteral("摘要資料");
    s.keyColumn = QStringLiteral("代號");
    s.title = QStringLiteral("摘要說明資料表");
    s.ruleLeft = 180;
    s.ruleRight = 10530;
    s.dateLeft = 1440;
    s.pageCaptionLeft = 8460;
    s.pageLeft = 9720;
    s.detailTop = 75;
    s.footerTop = 90;
    s.footerHeight = 600;
    s.countLeft = 1440;
    s.unitLeft = 2070;
    s.countCentred = true;
    // Each column is caption, field, left and width: 180..1440, 1530..6570 and 6660..10530, the
    // last ending at ruleRight.
    s.columns = {
        { QStringLiteral("代　號"), QStringLiteral("代號"), 180, 1260 },
        { QStringLiteral("摘　　　要　　　說　　　明"), QStringLiteral("摘要說明"), 1530, 5040 },
        { QStringLiteral("備　　　　　　　　註"), QStringLiteral("備註"), 6660, 3870 },
    };
    return s;
}

} // namespace accounting

rpt摘要說明資料表::rpt摘要說明資料表(platform::Db& db, QString printDate)
    : masters::CodeRoster(db, accounting::summaryPhraseRosterSpec(), std::move(printDate))
{
}
