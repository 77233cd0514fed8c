#pragma once
// The voucher forms: rpt傳票 (傳票格式1, 7 lines a page, the title boxed under the company)
// and rpt傳票1 (傳票格式2, 12 compact lines, the title after the company name). Both are fed
// the rows of the kind's saved query by position, every voucher already whole pages; a line
// shows its line band, a page's last line also the totals ("********" while the voucher goes
// on overleaf) and the signatures. Pages are numbered within each voucher.

#include "core/FixedLineForm.h"
#include "platform/report/ArrayReport.h"

namespace accounting {

// What differs between the two forms, in twips.
struct VoucherFormGeometry {
    bool titleBox; // lbl抬頭 under the company name; otherwise the title follows the name
    int headerHeight;
    int numberRowTop, numberFieldTop, headingTop;
    int headerRuleTop, headerRuleBottom, headerVerticalBottom;
    int detailHeight; // as designed; each line sets lbl_D or lbl_PF
    int lineFieldTop, lineFieldHeight;
    int lineRuleBottom, nameRuleBottom; // the vertical rules of the line band (the one at 1620)
    int lineRules[2]; // the horizontal rules under a line
    int totalsTop, totalsLabelLeft, totalsLabelWidth;
    int totalsRuleTop, totalsRuleBottom, totalsRuleBelow;
    int signTop, underlines[2];
    int lineHeight; // lbl_D
    int lastLineHeight; // lbl_PF
};

class VoucherFormLayout : public platform::report::ArrayReport {
public:
    explicit VoucherFormLayout(const VoucherFormGeometry& geometry);

    void ActiveReport_ReportStart() override;
    void ActiveReport_PrintProgress() override;

private:
    void buildHeader();
    void buildDetail();
    void PageHeader_Format();
    void Detail_Format();
    void Detail_BeforePrint();

    VoucherFormGeometry m_g;
    core::FixedLineForm m_form { 7 };
    int m_line = -1; // the row last formatted
    int m_voucherStart = 0; // its voucher's first row
};

class rpt傳票 : public VoucherFormLayout {
public:
    rpt傳票();
};

class rpt傳票1 : public VoucherFormLayout {
public:
    rpt傳票1();
};

// A ROC date yyyMMdd as printed: "100 年 04 月 13 日"; empty for an empty date.
QString voucherDateText(const QString& date);

} // namespace accounting
