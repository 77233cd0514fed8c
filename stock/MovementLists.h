#pragma once
// The lists of receipts and issues, the kind as data: the detail list (rpt物料入庫明細表 and
// rpt物料出庫明細表), one line per document line with the number and date on a document's
// first line, and the summary (rpt物料入庫彙總表 and rpt物料出庫彙總表), one line per
// material with its total. Both repeat their heading on every page and count at the end.

#include "platform/report/Report.h"
#include "stock/StockQueries.h"

namespace platform {
class Db;
}

namespace stock {

class MovementDetailList : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    MovementDetailList(platform::Db& db, const MovementKind& kind, MovementListCriteria criteria, QString printDate);
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    QString unitName() const; // rpt物料入庫明細表 / rpt物料出庫明細表

private:
    void GroupHeader1_Format();
    void Detail_Format();

    platform::Db& m_db;
    const MovementKind& m_kind;
    MovementListCriteria m_criteria;
    QString m_printDate;
    qint16 m_pageCounter = 0;
    int m_rowCounter = 0;
    QString m_document; // the number being printed
};

class MovementSummaryList : public platform::report::Report {
public:
    MovementSummaryList(platform::Db& db, const MovementKind& kind, MovementListCriteria criteria, QString printDate);
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    QString unitName() const; // rpt物料入庫彙總表 / rpt物料出庫彙總表

private:
    void GroupHeader1_Format();

    platform::Db& m_db;
    const MovementKind& m_kind;
    MovementListCriteria m_criteria;
    QString m_printDate;
    qint16 m_pageCounter = 0;
    int m_rowCounter = 0;
};

} // namespace stock
