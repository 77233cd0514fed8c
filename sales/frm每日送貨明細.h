#pragma once
// The daily delivery list: the criteria window and its layout.

#include "sales/DeliveryLists.h"

class rpt每日送貨明細 : public sales::DeliveryListLayout {
public:
    rpt每日送貨明細(platform::Db& db, QString printDate);
};

class frm每日送貨明細 : public core::CriteriaWindow {
public:
    explicit frm每日送貨明細(QWidget* parent = nullptr);
};
