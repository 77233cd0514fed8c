#pragma once
// The short customer and vendor rosters: one line per party under a heading repeated at the
// top of every page with its own page counter, and the number of parties at the end. The
// landscape list (簡易報表1) and the portrait list (簡易報表2) differ only in their columns
// and sizes; the party decides the table, the words and the title.

#include "masters/PartyRoster.h"
#include "platform/report/Report.h"

namespace platform {
class Db;
}

namespace masters {

enum class RosterListShape { Landscape, Portrait };

class PartyRosterList : public platform::report::Report {
public:
    // `printDate` is the text shown after "印表日期：".
    PartyRosterList(platform::Db& db, Party party, RosterListShape shape, QString printDate);
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void GroupFooter1_Format();

    platform::Db& m_db;
    Party m_party;
    RosterListShape m_shape;
    QString m_printDate;
    qint16 m_pageCounter = 0;
    double m_recordCount = 0;
};

class rpt客戶名冊資料表_簡表 : public PartyRosterList {
public:
    rpt客戶名冊資料表_簡表(platform::Db& db, QString printDate)
        : PartyRosterList(db, Party::customer(), RosterListShape::Landscape, std::move(printDate))
    {
    }
};

class rpt客戶名冊資料表_簡表2 : public PartyRosterList {
public:
    rpt客戶名冊資料表_簡表2(platform::Db& db, QString printDate)
        : PartyRosterList(db, Party::customer(), RosterListShape::Portrait, std::move(printDate))
    {
    }
};

class rpt廠商名冊資料表_簡表 : public PartyRosterList {
public:
    rpt廠商名冊資料表_簡表(platform::Db& db, QString printDate)
        : PartyRosterList(db, Party::vendor(), RosterListShape::Landscape, std::move(printDate))
    {
    }
};

class rpt廠商名冊資料表_簡表2 : public PartyRosterList {
public:
    rpt廠商名冊資料表_簡表2(platform::Db& db, QString printDate)
        : PartyRosterList(db, Party::vendor(), RosterListShape::Portrait, std::move(printDate))
    {
    }
};

} // namespace masters
