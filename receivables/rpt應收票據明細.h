#pragma once
// The received cheques: every collection with a cheque, by receipt date (titled 應收票據明細表)
// or by due date (支票到期明細表), with the number of cheques and their sum at the end.

#include "receivables/CollectionListLayout.h"

class rpt應收票據明細 : public receivables::CollectionListLayout {
public:
    rpt應收票據明細(platform::Db& db, QString printDate, receivables::ChequeOrder order);
};
