#pragma once
// The firm's own landscape statement: whole dates, rules between the lines of an order.

#include "receivables/StatementLayout.h"

class rpt請款明細表_Oskel : public receivables::StatementLayout {
public:
    rpt請款明細表_Oskel(platform::Db& db, QString printDate);
};
