#pragma once
// The coded standard phrases the voucher lines offer for their descriptions. The lines copy
// the phrase's text, never its code, so nothing else names a phrase.

#include "core/MasterStore.h"

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace accounting {

const platform::TableDef& summaryPhraseTable(); // 摘要資料
core::MasterPolicy summaryPhrasePolicy();

// The code proposed for a new phrase: "00001" for an empty table, else the greatest code's
// successor, never cut (99999 gives 100000). Throws DbError.
QString NextSummaryPhraseCode(platform::Db& db);

} // namespace accounting
