#pragma once
// The salary status window: a pay-date range, an employee text (any part of the code or name)
// and the report kind — 月報 (with its salary month), 年報 or 個人年報 — printed or previewed
// from the stored pay records under the current names of the custom items.

#include "core/CriteriaWindow.h"

class frm薪資狀況表 final : public core::CriteriaWindow {
public:
    explicit frm薪資狀況表(QWidget* parent = nullptr);
};

namespace payroll {
// Reads the custom item names for a print; a failure is said ("取得加減項名稱錯誤") and the
// print goes on with the names read so far.
void LoadCustomItemNamesForPrint();
} // namespace payroll
