#pragma once
// The account classes: a code of digits and a description the accounts copy. Nothing ties an
// account to its class row, so a class is renamed, renumbered or deleted on its own.

#include "core/MasterStore.h"

#include <vector>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace accounting {

const platform::TableDef& accountClassTable(); // 科目分類資料
// The classes a new database starts with and the chart reset restores; same columns.
const platform::TableDef& accountClassDefaultTable(); // 科目分類預設值
core::MasterPolicy accountClassPolicy();

struct DefaultClass {
    const char16_t* code;
    const char16_t* description;
};
const std::vector<DefaultClass>& defaultClasses();
// Writes the default classes into `table` (either of the two above), once, when it is made.
void seedDefaultClasses(platform::Db& db, const QString& table);

// Empties PickResult and puts the class of `code` (exact) into elements 0 and 1. True when
// found. Throws DbError; the window shows it under "依分類代號取得科目分類錯誤".
bool LookupAccountClass(platform::Db& db, const QString& code);

} // namespace accounting
