#pragma once
// The data routines of the maintenance window: the times of the last backup and compaction on
// the first row of the user table, the backup and the compaction of the database file, the
// password change and the order numbering setting.

#include "platform/db/DbError.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace platform {
class Db;
} // namespace platform

namespace maintenance {

struct MaintenanceTimes {
    QString backup; // 備份時間, trimmed
    QString compaction; // 重整時間, trimmed
};

// The first row of 使用者資料 (by rowid); both empty when the table has none. Throws DbError.
MaintenanceTimes readTimes(platform::Db& db);
// Writes each time that is not empty into the first row, adding a row to an empty table.
// Throws DbError.
void saveTimes(platform::Db& db, const QString& backup, const QString& compaction);
// "2011/04/13  10:00:00".
QString timeText(const QDateTime& when);

// The folder the backup file is proposed in: Documents in the user's home.
QString defaultBackupFolder();

// `folder`/ the first four characters of the company name ("/" and "\" become "_"), "-",
// the ROC date and ".db".
QString defaultBackupName(const QString& folder, const QString& companyName, const QString& rocDate);

// A backup target that would overwrite the live database or its journal.
class BackupTargetError : public platform::DbError {
public:
    using platform::DbError::DbError;
};

// A compacted copy of `db` written beside `target` and renamed over it once complete, so a
// failure leaves a former file of that name as it was. The path is trimmed. The default
// folder is created when it is missing (a fresh home has none); any other folder must exist.
// Throws BackupTargetError for the live file or its journal, DbError when the copy fails,
// its message in the program's words with the path.
void backupDatabase(platform::Db& db, const QString& target);
// Compacts the database in place. Throws DbError.
void compactDatabase(platform::Db& db);

enum class PasswordChange { Changed = 0, Refused = 1 };
// The user's row: a Null password accepts any old one; otherwise the old one must match
// exactly. No row refuses. Throws DbError.
PasswordChange changePassword(platform::Db& db, const QString& user, const QString& oldPassword,
    const QString& newPassword);

// Replaces the rows of 系統設定 by one holding `mode` ("1" or "2"), in one transaction, and sets
// OrderNumberDateMode once it is committed. Throws DbError (the setting then stays).
void storeOrderNumberDateMode(platform::Db& db, const QString& mode);

} // namespace maintenance
