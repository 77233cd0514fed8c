#pragma once
// The purchase detail list: the criteria window and its layout.

#include "purchasing/PurchaseList.h"

class rpt採購明細表 : public sales::DeliveryListLayout {
public:
    // `printDate` is printed after "印表日期："; `order` is the window's 排序 choice.
    rpt採購明細表(platform::Db& db, QString printDate, purchasing::PurchaseListOrder order);
};

class frm採購明細表 : public core::CriteriaWindow {
public:
    explicit frm採購明細表(QWidget* parent = nullptr);
};
