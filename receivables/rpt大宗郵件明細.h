#pragma once
// The bulk-mail list: a post-office style list of the letters, one numbered line per customer of
// the list (code, short name and address) with blank columns for the post office, and the count.

#include "platform/report/Report.h"

namespace platform {
class Db;
}

class rpt大宗郵件明細 : public platform::report::Report {
public:
    rpt大宗郵件明細(platform::Db& db, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    platform::Db& m_db;
    QString m_printDate;
    qint16 m_page = 0;
    int m_line = 0;
};
