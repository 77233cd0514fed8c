#pragma once
// The billing-detail statement in portrait.

#include "receivables/StatementLayout.h"

class rpt請款明細表 : public receivables::StatementLayout {
public:
    rpt請款明細表(platform::Db& db, QString printDate);
};
