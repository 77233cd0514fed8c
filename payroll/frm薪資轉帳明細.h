#pragma once
// The bank-transfer list's window: a pay date and which accounts to list (有帳號 / 無帳號 /
// 全部), printed or previewed as rpt薪資轉帳明細.

#include "core/CriteriaWindow.h"

class frm薪資轉帳明細 final : public core::CriteriaWindow {
public:
    explicit frm薪資轉帳明細(QWidget* parent = nullptr);
};
