#pragma once
// Address labels two across: per customer of the bulk-mail list its address, code and full name
// followed by "　收", filled across first and then down.

#include "platform/report/Report.h"

namespace platform {
class Db;
}

class rpt橫式標籤 : public platform::report::Report {
public:
    explicit rpt橫式標籤(platform::Db& db);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    platform::Db& m_db;
};
