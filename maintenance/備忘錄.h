#pragma once
// The memo table: a dated note to an addressee with eleven lines, keyed by the day's ROC date
// and a two-digit serial made inside the save's transaction.

#include "core/MasterStore.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace maintenance {

const platform::TableDef& memoTable(); // 備忘錄
core::MasterPolicy memoPolicy();
constexpr int memoLineCount = 11;

struct Memo {
    QString 代號; // stored trimmed
    QString 日期; // stored trimmed
    QString 對象; // stored trimmed
    QStringList 摘要; // eleven lines, stored as typed
};

// The next code of `day`: its ROC date and the serial after the day's greatest code (its last
// two characters read as a number), "01" for the first. Throws SerialOverflowError past 99,
// DbError on failure.
QString nextMemoCode(platform::Db& db, const QDate& day);

// In one transaction: an add with an empty code takes nextMemoCode of today; an update deletes
// the row stored under `oldCode` first. Returns the code stored. Throws DuplicateKeyError,
// SerialOverflowError or DbError; nothing is stored then.
QString saveMemo(platform::Db& db, const Memo& memo, const std::optional<QString>& oldCode);

QVariantList memoValues(const Memo& memo); // in the table's column order

} // namespace maintenance
