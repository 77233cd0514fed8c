#include "personnel/rpt人事名冊資料表.h"

#include "masters/rpt員工名冊資料表.h"

namespace personnel {

// The employee roster's layout over the personnel table, under its own title and date caption.
masters::RosterSpec personnelRosterSpec()
{
    masters::RosterSpec s = masters::employeeRosterSpec();
    s.table = QStringLiteral("人事資料");
    s.title = QStringLiteral("人事名冊資料表");
    s.dateCaption = QStringLiteral("印表日期：");
    s.dateField = QStringLiteral("txt印表日期");
    s.columns[2].field = QStringLiteral("身份證號");
    s.columns[3].field = QStringLiteral("聯絡電話");
    return s;
}

} // namespace personnel

rpt人事名冊資料表::rpt人事名冊資料表(platform::Db& db, QString printDate, masters::Serving serving)
    : masters::CodeRoster(db, personnel::personnelRosterSpec(), std::move(printDate), masters::servingCondition(serving))
{
}
