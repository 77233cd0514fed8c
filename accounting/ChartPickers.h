#pragma once
// The chart-of-accounts pickers: classes (for the accounts window), accounts (for the voucher,
// cash-voucher and ledger windows) and summary phrases (for the voucher lines' descriptions).
// Each is a PickerWindow over its PickerSpec; callers show one by its unit name (lookups::pick) or
// look the typed code up first (LookupAccount, LookupAccountClass).

#include "lookups/PickerWindow.h"

namespace accounting {

// frm分類輔助視窗: 0 分類 (分類代號), 1 分類說明; the code contains the text.
const lookups::PickerSpec& classPicker();
// frm會計科目輔助視窗: 0 會計科目, 1 科目名稱, 2 分類代號, 3 科目分類, 4 借貸 (2-4 hidden); the
// code or the name contains the text. Its direct lookup compares the code alone.
const lookups::PickerSpec& accountPicker();
// frm摘要輔助視窗: 0 代號, 1 摘要說明, 2 備註 (hidden); the phrase begins with the text.
const lookups::PickerSpec& summaryPhrasePicker();

} // namespace accounting

class frm分類輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm分類輔助視窗(QWidget* parent = nullptr);
};

class frm會計科目輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm會計科目輔助視窗(QWidget* parent = nullptr);
};

class frm摘要輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm摘要輔助視窗(QWidget* parent = nullptr);
};
