#pragma once
// Printing vouchers on their forms: the print panel as data, the work table 傳票報表 with the
// kind's saved query over it (both TEMPORARY objects of the connection, so two PCs printing
// at once never see each other's rows), the rows it holds and the print routine.

#include "accounting/VoucherSpec.h"
#include "core/PrintPanelSpec.h"
#include "core/PrintRoutine.h"

namespace platform {
class Db;
}

namespace accounting {

// Lines per page of the two forms: 傳票格式1 (rpt傳票) and 傳票格式2 (rpt傳票1).
extern qint16 VoucherLinesPerPage;
extern QString VoucherTitle;

// `pic列印` of a voucher window: 列印單筆 / 列印範圍 over the numbers (no 列印全部),
// 傳票格式1 / 傳票格式2, 點陣 / 噴墨、雷射.
core::PrintPanelSpec voucherPanelSpec();
// `pic列印` of a cash voucher window: 單號 / 日期 / 傳票 (日期 chosen), the printer choice only
// for 傳票.
core::PrintPanelSpec cashVoucherPanelSpec();

struct VoucherPrintRequest {
    core::PrintScope scope = core::PrintScope::Single;
    QString single; // the caption of `lbl列印單筆`
    QString rangeFrom, rangeTo; // as typed; an empty or all-"z" upper box has no upper end
    int form = 0; // 0 傳票格式1, 1 傳票格式2
    bool dotMatrix = true;
    // The cash kinds' lists instead of the form: 0 by voucher number, 1 by date (the single
    // key and the range are dates then); -1 the voucher form.
    int list = -1;
    int linesPerPage() const { return form == 1 ? 12 : 7; }
};

// Creates the work table and the kind's view when missing.
void ensureVoucherWorkTable(platform::Db& db, const VoucherSpec& spec);
// Empties the work table and fills it with the chosen vouchers' rows: per voucher the debit
// rows (序 = count), the credit rows (count + 200) and blank rows (count + 300) up to whole
// pages, a whole blank page for a voucher without rows. A kind with a cash side adds the cash
// row with the voucher's 合計 after its lines (the lines debits) or before them (credits),
// and 序 counts 1, 2, ... through lines, cash row and blank rows.
void fillVoucherWorkTable(platform::Db& db, const VoucherSpec& spec, const VoucherPrintRequest& request);
// The rows the layouts get: every column of the kind's view, by number and 序.
QString voucherPrintSql(const VoucherSpec& spec);

// Fills, checks ("查無任何資料!") and prints or previews (preview 0 prints, -1 previews).
core::PrintOutcome PrintVouchers(
    platform::Db& db, const VoucherSpec& spec, const VoucherPrintRequest& request, qint16 preview);

} // namespace accounting
