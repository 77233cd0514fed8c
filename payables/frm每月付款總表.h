#pragma once
// The monthly payment summary window: a range of payment months and a vendor text, then 列印 or 預覽列印 of rpt每月付款總表.

#include "core/CriteriaWindow.h"

class frm每月付款總表 : public core::CriteriaWindow {
public:
    explicit frm每月付款總表(QWidget* parent = nullptr);
};
