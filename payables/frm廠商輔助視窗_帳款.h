#pragma once
// The vendor picker of the payment write-off: only vendors that are still owed money, that is
// with a payment month whose 未付金額 in 採購未付明細 is not 0 (an overpaid month counts), one
// line each, code and short name. A search that matches none of them lists every owed vendor.

#include "lookups/PickerWindow.h"

namespace payables {

const lookups::PickerSpec& owedVendorPicker();

} // namespace payables

class frm廠商輔助視窗_帳款 final : public lookups::PickerWindow {
public:
    explicit frm廠商輔助視窗_帳款(QWidget* parent = nullptr);
};
