#pragma once
// The birthday list's criteria: a month-day range, printed or previewed as rpt壽星明細表.

#include "core/CriteriaWindow.h"

class frm壽星明細表 final : public core::CriteriaWindow {
public:
    explicit frm壽星明細表(QWidget* parent = nullptr);
};
