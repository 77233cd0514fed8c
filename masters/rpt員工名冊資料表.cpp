#include "masters/rpt員工名冊資料表.h"

namespace masters {

RosterSpec employeeRosterSpec()
{
    RosterSpec s;
    s.table = QStringLiteral("員工資料");
    s.keyColumn = QStringLiteral("員工代號");
    s.title = QStringLiteral("員工名冊資料表");
    s.headerHeight = 2085;
    s.dateRowTop = 1410;
    s.ruleAboveHeadings = 1710;
    s.headingsTop = 1785;
    s.rulesUnderHeadings = 2070;
    s.dateCaption = QStringLiteral("列表日期：");
    s.dateField = QStringLiteral("txt列表日期");
    s.dateCaptionWidth = 1080;
    s.dateLeft = 1170;
    s.dateWidth = 990;
    s.pageCaptionLeft = 8910;
    s.pageCaptionWidth = 1080;
    s.pageLeft = 9990;
    s.pageWidth = 720;
    s.detailHeight = 375;
    s.detailRule = 360;
    s.footerHeight = 495;
    s.footerRule = 450;
    s.countLeft = 1170;
    s.countWidth = 540;
    s.unitLeft = 1710;
    s.points = 10;
    // The code and the two phone numbers print whole and apart from their neighbours; the
    // name, the identity number and the address give up the width (drawn narrower at their
    // longest).
    s.columns = {
        { QStringLiteral("員工代號"), QStringLiteral("員工代號"), 90, 1005 },
        { QStringLiteral("員工姓名"), QStringLiteral("員工姓名"), 1155, 990 },
        { QStringLiteral("身份證字號"), QStringLiteral("身份證字號"), 2220, 1035 },
        { QStringLiteral("聯  絡  電  話"), QStringLiteral("電話1"), 3330, 2000 },
        { QStringLiteral("行 動 電 話"), QStringLiteral("行動電話"), 5400, 2000 },
        { QStringLiteral("通　　　　訊　　　　地　　　　址"), QStringLiteral("通訊地址"), 7470, 3240 },
    };
    return s;
}

} // namespace masters

rpt員工名冊資料表::rpt員工名冊資料表(platform::Db& db, QString printDate, masters::Serving serving)
    : masters::CodeRoster(db, masters::employeeRosterSpec(), std::move(printDate), masters::servingCondition(serving))
{
}
