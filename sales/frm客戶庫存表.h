#pragma once
// The customer stock list: the criteria window and its layout.

#include "sales/DeliveryLists.h"

class rpt客戶庫存表 : public sales::DeliveryListLayout {
public:
    rpt客戶庫存表(platform::Db& db, QString printDate, sales::StockChoices choices);
};

class frm客戶庫存表 : public core::CriteriaWindow {
public:
    explicit frm客戶庫存表(QWidget* parent = nullptr);
};
