#pragma once
// The product names of uniform invoices; the window asks before Esc or the close box closes it.

#include "masters/CodeTableWindow.h"

class frm品名基本資料 : public masters::CodeTableWindow {
public:
    explicit frm品名基本資料(QWidget* parent = nullptr);
};
