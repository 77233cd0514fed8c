#pragma once
// The printed quotation on its fixed-line form of 15 lines a page, in four variants that
// differ only in the line columns they print and in whether the unit price and the amounts
// of the totals block show. The rows of the saved query 報價單 arrive by position, every
// quotation filled up to whole pages; the fifteenth line of a page carries the remark, the
// totals block and the signature row, or "接  下  頁" when the quotation goes on.

#include "core/FixedLineForm.h"
#include "platform/report/ArrayReport.h"

#include <memory>
#include <vector>

namespace quotations {

struct QuotationLineColumn {
    const char* heading; // heading control
    const char16_t* caption;
    const char* field; // line field
    int column; // of 報價單
    int left, width;
};

struct QuotationVariant {
    std::vector<QuotationLineColumn> columns;
    bool unitPrice; // lbl單價 and fld成交單價 print
    bool amounts; // fld合計, fld稅額 and fld總計 print on a quotation's last page
};

class QuotationLayout : public platform::report::ArrayReport {
public:
    explicit QuotationLayout(QuotationVariant variant);

    void ActiveReport_ReportStart() override;

private:
    void buildHeader();
    void buildDetail();
    void PageHeader_Format();
    void Detail_Format();
    void Detail_BeforePrint();

    QuotationVariant m_variant;
    core::FixedLineForm m_form;
    int m_line = -1; // the row last formatted
    int m_start = 0; // its quotation's first row
};

class rpt報價單 : public QuotationLayout {
public:
    rpt報價單();
};
class rpt報價單_不印單價 : public QuotationLayout {
public:
    rpt報價單_不印單價();
};
class rpt報價單_不印金額 : public QuotationLayout {
public:
    rpt報價單_不印金額();
};
class rpt報價單_不印單價金額 : public QuotationLayout {
public:
    rpt報價單_不印單價金額();
};

// The layout of `sopt選擇報表` option 0 to 3.
std::unique_ptr<platform::report::Report> makeQuotationLayout(int variant);

} // namespace quotations
