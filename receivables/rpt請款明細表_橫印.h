#pragma once
// The billing-detail statement in landscape, with the order subtotal and the line remark.

#include "receivables/StatementLayout.h"

class rpt請款明細表_橫印 : public receivables::StatementLayout {
public:
    rpt請款明細表_橫印(platform::Db& db, QString printDate);
};
