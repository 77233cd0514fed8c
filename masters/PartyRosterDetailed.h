#pragma once
// The detailed customer and vendor roster (詳細報表): a block of eleven label-and-value lines
// per party, under a page heading with the print date and the running page number.

#include "masters/PartyRoster.h"
#include "platform/report/Report.h"

namespace platform {
class Db;
}

namespace masters {

class PartyRosterDetailed : public platform::report::Report {
public:
    // `printDate` is the text shown after "印表日期：".
    PartyRosterDetailed(platform::Db& db, Party party, QString printDate);
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

    // 建檔日期 as printed: "1000413" → "100 年 4 月 13 日"; each part is the leading number of
    // its characters, so an empty date prints as "0 年 0 月 0 日".
    static QString dateText(const QString& stored);

private:
    void PageHeader_Format();
    void Detail_Format();

    platform::Db& m_db;
    Party m_party;
    QString m_printDate;
};

class rpt客戶名冊資料表 : public PartyRosterDetailed {
public:
    rpt客戶名冊資料表(platform::Db& db, QString printDate)
        : PartyRosterDetailed(db, Party::customer(), std::move(printDate))
    {
    }
};

class rpt廠商名冊資料表 : public PartyRosterDetailed {
public:
    rpt廠商名冊資料表(platform::Db& db, QString printDate)
        : PartyRosterDetailed(db, Party::vendor(), std::move(printDate))
    {
    }
};

} // namespace masters
