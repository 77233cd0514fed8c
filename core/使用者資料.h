#pragma once
// The user table and the settings row the login reads. Passwords are stored as salted
// yescrypt hashes; an empty or Null password is the empty one.

#include <QString>
#include <optional>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace core {

const platform::TableDef& userTable(); // 使用者資料
const platform::TableDef& settingsTable(); // 系統設定

// The hash to store for `password`; the empty password is stored as the empty text.
QString hashPassword(const QString& password);
// Whether `typed` is the password whose stored form is `stored` (exact: case and blanks count).
bool passwordMatches(const QString& stored, const QString& typed);

// True when `user` has a row whose password is `password`. Throws DbError.
bool checkUserPassword(platform::Db& db, const QString& user, const QString& password);
// Trimmed 系統設定.設定1, or nullopt when the table has no row. Throws DbError.
std::optional<QString> readOrderNumberDateMode(platform::Db& db);
// Replaces the user's password (stored hashed). Throws DbError.
void setUserPassword(platform::Db& db, const QString& user, const QString& password);

} // namespace core
