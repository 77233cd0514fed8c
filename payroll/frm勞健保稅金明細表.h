#pragma once
// The insurance and tax lists' window: a pay-date range, the start of an employee code or name,
// and the list — 明細表 (per pay record) or 總表 (per employee).

#include "core/CriteriaWindow.h"

class frm勞健保稅金明細表 final : public core::CriteriaWindow {
public:
    explicit frm勞健保稅金明細表(QWidget* parent = nullptr);
};
