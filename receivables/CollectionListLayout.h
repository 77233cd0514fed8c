#pragma once
// The collection lists and the received-cheques list: a heading at the top of every page
// (company, title, page, the date range or the cheque bank, print date, underlined column
// headings), one line per row with a rule under it, and after the last row the number of rows
// with "件" and, where the list has one, the exact sum of an amount column.

#include "platform/report/Report.h"
#include "platform/text/Money.h"
#include "receivables/CollectionLists.h"

namespace platform {
class Db;
}

namespace receivables {

class CollectionListLayout : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    CollectionListLayout(platform::Db& db, CollectionListSpec spec, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    platform::Db& m_db;
    CollectionListSpec m_spec;
    QString m_printDate;
    qint16 m_pageCounter = 0;
    int m_rowCounter = 0;
    platform::Money m_sum;
};

} // namespace receivables
