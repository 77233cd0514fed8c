#pragma once
// The material register: one line per material of the code range, narrowed by name, vendor
// and the two stock boxes, under a heading repeated on every page; the count at the end.

#include "platform/report/Report.h"
#include "stock/StockQueries.h"

namespace platform {
class Db;
}

class rpt物料名冊資料表 : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    rpt物料名冊資料表(platform::Db& db, stock::RegisterCriteria criteria, QString printDate);
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();

    platform::Db& m_db;
    stock::RegisterCriteria m_criteria;
    QString m_printDate;
    qint16 m_pageCounter = 0;
    int m_count = 0;
};
