#pragma once
// The usage list of a period's invoice books: the period (digits, padded to seven) and one
// book's first number, or none for every book of the period; 列印 and 預覽列印 fill the list,
// then print it on rpt統一發票明細.

#include "core/CriteriaWindow.h"

namespace invoices {
core::CriteriaWindowSpec usageListWindowSpec();
}

class frm統一發票明細 : public core::CriteriaWindow {
public:
    explicit frm統一發票明細(QWidget* parent = nullptr);
};
