#pragma once
// The chart of accounts: code, name, class (code and a copy of its description) and the
// normal side. Eight fixed accounts keep their codes; the bookkeeping names some by value.

#include "core/MasterStore.h"

#include <vector>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace accounting {

const platform::TableDef& accountTable(); // 會計科目資料
// The chart a new database starts with and the chart reset restores; same columns, same order.
const platform::TableDef& accountDefaultTable(); // 會計科目預設值
// Where vouchers name an account: a code in use is carried along when it changes and keeps
// its account from being deleted, so no posting is left on a code the chart no longer holds.
core::MasterPolicy accountPolicy();

inline const QString Debit = QStringLiteral("借方");
inline const QString Credit = QStringLiteral("貸方");

// 1101, 4101, 3211, 3213, 4102, 5201, 5202, 5203: never renumbered or deleted.
const QStringList& fixedAccounts();
bool isFixedAccount(const QString& code); // trimmed

struct DefaultAccount {
    const char16_t* code;
    const char16_t* name;
    const char16_t* classCode;
    const char16_t* side;
};
const std::vector<DefaultAccount>& defaultAccounts();
// Writes the default chart into `table` (either of the two above), once, when it is made;
// each account copies its class's description.
void seedDefaultAccounts(platform::Db& db, const QString& table);

// The code proposed for a new account: "0001" for an empty chart, else the greatest code's
// successor (proposeNextCode). Throws DbError.
QString NextAccountCode(platform::Db& db);

// Empties PickResult and fills elements 0-4 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) from
// the account whose code equals the trimmed `code`. True when found. Throws DbError; callers
// show it under accountLookupErrorTitle.
bool LookupAccount(platform::Db& db, const QString& code);
inline const QString accountLookupErrorTitle = QStringLiteral("依會計科目取得科目名稱錯誤");
// LookupAccount with its failure shown under accountLookupErrorTitle (then false).
bool LookupAccountShown(platform::Db& db, const QString& code);

} // namespace accounting
