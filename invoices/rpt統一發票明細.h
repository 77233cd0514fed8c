#pragma once
// The usage list of a period on the ruled A4 statement "營業人使用收銀機專用統一發票明細表":
// one invoice number a line, 25 lines a sheet, ten sheets a book. The 25th line of every sheet
// carries the totals block: the sheet's own counts and sums (本表合計) and its book's
// (本月總計, from InvoiceListSums1 … InvoiceListSums10), and the sheet's number in its book.
// Fed the rows of 發票列印作業報表 by position, 250 a book in book order.

#include "core/FixedLineForm.h"
#include "platform/report/ArrayReport.h"

#include <array>
#include <vector>

namespace invoices {

class rpt統一發票明細 : public platform::report::ArrayReport {
public:
    // `printDate` is printed after "印表日期:".
    explicit rpt統一發票明細(QString printDate);

    void ActiveReport_ReportStart() override;

private:
    void buildHeader();
    void buildDetail();
    void buildTotalsBlock();
    void PageHeader_Format();
    void Detail_Format();
    void Detail_BeforePrint();

    QString m_printDate;
    core::FixedLineForm m_form;
    int m_line = -1;
    std::array<double, 10> m_sheet {};
    std::vector<platform::report::Control*> m_block; // shown on a sheet's 25th line only // the 本表 counts and sums of the sheet being printed
};

} // namespace invoices
