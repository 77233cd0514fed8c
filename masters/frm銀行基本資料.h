#pragma once
// The firm's bank accounts.

#include "masters/CodeTableWindow.h"

class frm銀行基本資料 : public masters::CodeTableWindow {
public:
    explicit frm銀行基本資料(QWidget* parent = nullptr);
};
