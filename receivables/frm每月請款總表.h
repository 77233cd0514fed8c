#pragma once
// The monthly billing summary window: a range of billing months and a customer, then 列印 or 預覽列印 of rpt每月請款總表.

#include "core/CriteriaWindow.h"

class frm每月請款總表 : public core::CriteriaWindow {
public:
    explicit frm每月請款總表(QWidget* parent = nullptr);
};
