#pragma once
// What the two memo printouts share: their statement from the print criteria and their page.

#include "platform/report/Report.h"

namespace platform {
class Db;
}

namespace maintenance {

// The memos of ReportFrom / ReportTo ("-8" the one in ReportTo, "-9" all, else the range of
// codes), in code order, every value bound. The row check and both layouts run it.
struct MemoQuery {
    QString sql;
    QVariantList params;
};
MemoQuery memoPrintQuery();

// A memo printout: portrait, one memo per page, the print date in its header.
class MemoLayout : public platform::report::Report {
public:
    MemoLayout(platform::Db& db, QString printDate);

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

    platform::Db& m_db;
    QString m_printDate;
};

} // namespace maintenance
