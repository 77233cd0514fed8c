#pragma once
// The annual-leave list's criteria: a year, a range of employee codes (each with the
// employee's name beside it, looked up in the window's EmployeeList on Enter, the personnel
// picker when that finds nothing) and which rows to list; printed or previewed as
// rpt特休明細表.

#include "core/CriteriaWindow.h"
#include "core/mod一般.h"

class QLabel;

class frm特休明細表 final : public core::CriteriaWindow {
public:
    explicit frm特休明細表(QWidget* parent = nullptr);

    // Every employee's code and name, read once at the first activation.
    mod一般::ValueTable EmployeeList;

    // 0 read, 1 人事資料 has no rows, 9 the read failed (said).
    int LoadEmployeeList();
    QLabel* nameLabel(int index) const; // lbl員工姓名0 / lbl員工姓名1
};
