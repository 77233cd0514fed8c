#pragma once
// The two statement windows as data on the criteria window: a range of year-months (either
// box may stay empty), "選項" showing the spacing option (and in the income statement the sign
// of returns and allowances), the balance sheet's form and its 選擇報表 group.

#include "core/CriteriaWindow.h"

namespace accounting {

core::CriteriaWindowSpec incomeStatementWindowSpec();
core::CriteriaWindowSpec balanceSheetWindowSpec();

} // namespace accounting

class frm損益表 final : public core::CriteriaWindow {
public:
    explicit frm損益表(QWidget* parent = nullptr)
        : CriteriaWindow(accounting::incomeStatementWindowSpec(), parent)
    {
    }
};

class frm資產負債表 final : public core::CriteriaWindow {
public:
    explicit frm資產負債表(QWidget* parent = nullptr)
        : CriteriaWindow(accounting::balanceSheetWindowSpec(), parent)
    {
    }
};
