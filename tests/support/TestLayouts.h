#pragma once
// Two layouts built like the program's: a roster list over a TEMPORARY table (heading in a
// group header repeated on every page with its own page counter, a group per region with
// counts and sums, masks, a record count) and an array-fed fixed-line form of 8 lines.

#include "core/FixedLineForm.h"
#include "platform/report/ArrayReport.h"

namespace platform {
class Db;
}

namespace testing_support {

// Creates TEMP table 測試客戶(代號, 簡稱, 地區, 建檔日期, 金額) holding `rows` rows,
// regions "北區" for the first half and "南區" for the rest.
void makeRosterTable(platform::Db& db, int rows);

class rpt測試名冊 : public platform::report::Report {
public:
    rpt測試名冊(platform::Db& db, QString printDate);
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    platform::Db& m_db;
    QString m_printDate;
    qint16 m_pageCounter = 0;
    double m_recordCount = 0;
};

// Columns: 0 單號, 1 日期, 2 品名, 3 數量, 4 總計.
class rpt測試單據 : public platform::report::ArrayReport {
public:
    rpt測試單據();
    void ActiveReport_ReportStart() override;
    void ActiveReport_PrintProgress() override;

private:
    void Detail_Format();
    void Detail_BeforePrint();

    core::FixedLineForm m_form { 8 };
    int m_line = -1;
};

} // namespace testing_support
