#pragma once
// The delivery status list: the criteria window and its layout.

#include "sales/DeliveryLists.h"

class rpt送貨狀況表 : public sales::DeliveryListLayout {
public:
    rpt送貨狀況表(platform::Db& db, QString printDate);
};

class frm送貨狀況表 : public core::CriteriaWindow {
public:
    explicit frm送貨狀況表(QWidget* parent = nullptr);
};
