#pragma once
// The employee master: drivers, purchasers and the start of personnel records.

#include "masters/CodeTableWindow.h"

class frm員工管理系統 : public masters::CodeTableWindow {
public:
    explicit frm員工管理系統(QWidget* parent = nullptr);
};
