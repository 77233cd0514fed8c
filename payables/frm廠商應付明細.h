#pragma once
// The vendor payables detail window: a range of payment months and a vendor text, then 列印 or
// 預覽列印 of rpt廠商應付明細.

#include "core/CriteriaWindow.h"

class frm廠商應付明細 : public core::CriteriaWindow {
public:
    explicit frm廠商應付明細(QWidget* parent = nullptr);
};
