#pragma once
// The list 收款未銷明細表: the collections of the date range of which a part is not applied to any
// month (收款未銷 not 0), and the number of them at the end.

#include "receivables/CollectionListLayout.h"

class rpt收款未銷明細表 : public receivables::CollectionListLayout {
public:
    rpt收款未銷明細表(platform::Db& db, QString printDate);
};
