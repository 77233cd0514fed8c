#pragma once
// The account classes. Nothing is printed from here: F4 does nothing and the print panel's
// buttons do nothing.

#include "masters/CodeTableWindow.h"

class frm科目分類資料 : public masters::CodeTableWindow {
public:
    explicit frm科目分類資料(QWidget* parent = nullptr);
};
