#pragma once
// The payment write-off tables: 付款銷帳資料 (one row per payment to a vendor) and 付款銷帳明細
// (one row per payment month it applies money or a discount to), and the WriteOffSpec for
// payments: vendors, their accounts 廠商帳款 and the firm's paying bank.

#include "core/WriteOffStore.h"

namespace platform {
class TableDef;
}

namespace payables {

const platform::TableDef& paymentTable(); // 付款銷帳資料
const platform::TableDef& paymentLineTable(); // 付款銷帳明細

// frm付款銷帳作業's tables, columns and words.
const core::WriteOffSpec& paymentSpec();

} // namespace payables
