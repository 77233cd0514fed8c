#pragma once
// The collection write-off tables: 收款銷帳資料 (one row per write-off) and 收款銷帳明細 (one
// row per billing month it applies money or an allowance to), and its WriteOffSpec
// for collections: customers, their accounts 客戶帳款 and their cheque banks.

#include "core/WriteOffStore.h"

namespace platform {
class TableDef;
}

namespace receivables {

const platform::TableDef& collectionTable(); // 收款銷帳資料
const platform::TableDef& collectionLineTable(); // 收款銷帳明細

// frm收款銷帳作業's tables, columns and words.
const core::WriteOffSpec& collectionSpec();

} // namespace receivables
