#pragma once
// The customer picker of the collection write-off: only customers that still owe money, that
// is with a billing month whose 未收金額 in 訂單未銷明細 is not 0 (an overpaid month counts).
// A search that matches none of them lists every owing customer. The chosen row comes back in
// mod一般::PickResult in the general customer picker's twelve columns.

#include "lookups/PickerWindow.h"

namespace platform {
class Db;
}

namespace receivables {

const lookups::PickerSpec& owingCustomerPicker();

// The write-off's customer box: any customer whose code or short name equals the typed text,
// owing or not; otherwise the owing-customers picker on the trimmed text. True when either
// gave a customer (mod一般::PickResult 0 code, 1 short name). Throws DbError from the lookup.
bool lookUpWriteOffCustomer(platform::Db& db, const QString& typed);

} // namespace receivables

class frm客戶輔助視窗_帳款 final : public lookups::PickerWindow {
public:
    explicit frm客戶輔助視窗_帳款(QWidget* parent = nullptr);
};
