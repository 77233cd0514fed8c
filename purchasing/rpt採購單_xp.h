#pragma once
// The printed purchase order "採 購 單" on its fixed-line form: 8 lines per page, the rows of
// the saved query 採購單 handed over by position, every order already filled up to whole
// pages. The eighth line of every page carries the remark, the counts, the totals and the
// signatures; a page whose order goes on shows "續", "下", "頁" instead of the totals. Each
// order starts on a new page numbered 1. Reads HideUnitPrice and DotMatrix.

#include "core/FixedLineForm.h"
#include "platform/report/ArrayReport.h"
#include "platform/text/Money.h"

namespace purchasing {

class rpt採購單_xp : public platform::report::ArrayReport {
public:
    rpt採購單_xp();

    void ActiveReport_ReportStart() override;
    void ActiveReport_PrintProgress() override;
    void ActiveReport_ReportEnd() override;

private:
    void buildHeader();
    void buildDetail();
    void PageHeader_Format();
    void Detail_Format();
    void Detail_BeforePrint();
    void showTotals(int row);

    core::FixedLineForm m_form;
    int m_line = -1; // the row last formatted
    int m_orderStart = 0; // its order's first row
    int m_itemCount = 0; // OrderItemCount
    platform::Money m_quantityTotal; // OrderQuantityTotal
};

} // namespace purchasing
