#pragma once
// The phrase table: the trade's vocabulary in thirteen fixed categories, and the code
// proposed for a new phrase of a category.

#include "core/MasterStore.h"

#include <QStringList>
#include <optional>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace masters {

const platform::TableDef& phraseTable(); // 片語資料
core::MasterPolicy phrasePolicy();

// "01-單位" to "13-項目", in the order every category list shows them.
const QStringList& phraseCategories();

// The category's first three characters and the serial after the last code of the
// category in text order (its last three characters' leading number plus one, at least
// three digits); "001" after no code at all.
QString proposePhraseCode(const QString& category, const std::optional<QString>& lastCode);
// The proposal for `category` (trimmed) from the table. Throws DbError.
QString nextPhraseCode(platform::Db& db, const QString& category);

} // namespace masters
