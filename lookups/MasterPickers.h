#pragma once
// The pickers over the master tables: customers, vendors, phrases, employees, banks, a
// customer's cheque banks and invoice product names. Each is a PickerWindow over its spec;
// a caller shows one by its unit name, or looks the typed text up first (DirectLookup.h).

#include "lookups/PickerWindow.h"

namespace lookups {

const PickerSpec& customerPicker(); // frm客戶輔助視窗, 客戶資料
const PickerSpec& vendorPicker(); // frm廠商輔助視窗, 廠商資料
const PickerSpec& phrasePicker(); // frm片語輔助視窗: PickSearchText is a category, "01-單位"
const PickerSpec& employeePicker(); // frm員工輔助視窗: serving; drivers only with EmployeePickerMode
const PickerSpec& bankPicker(); // frm銀行輔助視窗: every bank, PickSearchText not read
const PickerSpec& customerBankPicker(); // frm銀行輔助視窗_客戶: PickSearchText is a customer code
const PickerSpec& productNamePicker(); // frm品名輔助視窗, 品名資料

} // namespace lookups

class frm客戶輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm客戶輔助視窗(QWidget* parent = nullptr);
};

class frm廠商輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm廠商輔助視窗(QWidget* parent = nullptr);
};

class frm片語輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm片語輔助視窗(QWidget* parent = nullptr);
};

class frm員工輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm員工輔助視窗(QWidget* parent = nullptr);
};

class frm銀行輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm銀行輔助視窗(QWidget* parent = nullptr);
};

class frm銀行輔助視窗_客戶 final : public lookups::PickerWindow {
public:
    explicit frm銀行輔助視窗_客戶(QWidget* parent = nullptr);
};

class frm品名輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm品名輔助視窗(QWidget* parent = nullptr);
};
