#pragma once
// The list 付款未銷明細表: the payments of the date range not wholly applied, with what is left and the remark.

#include "receivables/CollectionListLayout.h"

class rpt付款未銷明細表 : public receivables::CollectionListLayout {
public:
    rpt付款未銷明細表(platform::Db& db, QString printDate);
};
