#pragma once
// The uniform invoice on its pre-printed half-letter form: four lines a form (lines 1 to 3
// 630 twips, line 4 2250 with the remarks and the totals), under a 2180-twip header of the
// seller and the buyer. Fed the rows of 發票列印作業查詢 by position, every invoice padded to
// whole forms. The four layouts differ only in positions: the "1" pair makes room for a
// two-line company name, the _xp pair adds "元" after the unit price, re-applies the paper on
// every page and hands the half-sheet paper code back at the end.

#include "core/FixedLineForm.h"
#include "platform/report/ArrayReport.h"

namespace invoices {

struct InvoiceFormKind {
    bool secondGeneration = false; // the _xp layouts
    bool longName = false; // the "1" layouts
};

class InvoiceFormLayout : public platform::report::ArrayReport {
public:
    explicit InvoiceFormLayout(InvoiceFormKind kind);

    void ActiveReport_ReportStart() override;
    void ActiveReport_PrintProgress() override;
    void ActiveReport_ReportEnd() override;

private:
    void buildHeader();
    void buildDetail();
    void PageHeader_Format();
    void Detail_Format();
    void Detail_BeforePrint();
    void applyPaper();

    InvoiceFormKind m_kind;
    core::FixedLineForm m_form;
    int m_line = -1; // the line last formatted
};

class rpt發票列印作業 : public InvoiceFormLayout {
public:
    rpt發票列印作業()
        : InvoiceFormLayout({ .secondGeneration = false, .longName = false })
    {
    }
};

class rpt發票列印作業1 : public InvoiceFormLayout {
public:
    rpt發票列印作業1()
        : InvoiceFormLayout({ .secondGeneration = false, .longName = true })
    {
    }
};

class rpt發票列印作業_xp : public InvoiceFormLayout {
public:
    rpt發票列印作業_xp()
        : InvoiceFormLayout({ .secondGeneration = true, .longName = false })
    {
    }
};

class rpt發票列印作業1_xp : public InvoiceFormLayout {
public:
    rpt發票列印作業1_xp()
        : InvoiceFormLayout({ .secondGeneration = true, .longName = true })
    {
    }
};

} // namespace invoices
