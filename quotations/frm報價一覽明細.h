#pragma once
// The quotation list's criteria window: a date range, a print-job text, a customer text and
// the deal state; it prints rpt報價一覽明細.

#include "core/CriteriaWindow.h"

class frm報價一覽明細 : public core::CriteriaWindow {
public:
    explicit frm報價一覽明細(QWidget* parent = nullptr);
};

namespace quotations {
core::CriteriaWindowSpec quotationListWindowSpec();
}
