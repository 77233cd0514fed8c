#pragma once
// The invoice list by 客戶: the criteria window and its layout.

#include "invoices/InvoiceLists.h"

class rpt依客戶排發票明細 : public sales::DeliveryListLayout {
public:
    // `withVoid`: 作廢要列印 as it was ticked when the print started.
    rpt依客戶排發票明細(platform::Db& db, QString printDate, bool withVoid);
};

class frm依客戶排發票明細 : public core::CriteriaWindow {
public:
    explicit frm依客戶排發票明細(QWidget* parent = nullptr);
};
