/*
 * Defines the user and settings tables, and checks, stores and replaces user passwords. New
 * passwords are hashed with crypt_gensalt and crypt_r under the $y$ prefix and kept as Latin-1
 * text. passwordMatches re-hashes the typed text using the stored text as the setting and compares
 * the results. Stored text without that prefix is compared as plain text. checkUserPassword reads
 * the user's lowest-rowid row and passes its password to passwordMatches.
 */
#include "core/使用者資料.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <crypt.h>
#include <memory>

namespace core {

using platform::Column;
using platform::ColumnType;
using platform::TableDef;

const TableDef& userTable()
{
    static const TableDef t(QStringLiteral("使用者資料"),
        {
            { QStringLiteral("使用者"), ColumnType::Text, 20 },
            { QStringLiteral("密碼"), ColumnType::Text, 0 },
            { QStringLiteral("備份時間"), ColumnType::Text, 30 },
            { QStringLiteral("重整時間"), ColumnType::Text, 30 },
        });
    return t;
}

const TableDef& settingsTable()
{
    static const TableDef t(QStringLiteral("系統設定"), { { QStringLiteral("設定1"), ColumnType::Text, 10 } });
    return t;
}

namespace {
    bool isHash(const QString& stored) { return stored.startsWith(QLatin1String("$y$")); }
} // namespace

QString hashPassword(const QString& password)
{
    // The empty password is stored as empty text rather than hashed, so only an empty entry
    // matches it later.
    if (password.isEmpty())
        return {};
    // A count of 0 and no random bytes leave the cost and the salt to the library.
    const char* setting = crypt_gensalt("$y$", 0, nullptr, 0);
    if (!setting)
        throw platform::DbError(QStringLiteral("無法產生密碼雜湊"));
    // crypt_r writes its result into this buffer, so hashed stays valid only while data lives;
    // fromLatin1 copies it before return.
    auto data = std::make_unique<crypt_data>();
    const QByteArray phrase = password.toUtf8();
    const char* hashed = crypt_r(phrase.constData(), setting, data.get());
    // A result starting with '*' is crypt_r's failure token and is treated like null.
    if (!hashed || hashed[0] == '*')
        throw platform::DbError(QStringLiteral("無法產生密碼雜湊"));
    return QString::fromLatin1(hashed);
}

bool passwordMatches(const QString& stored, const QString& typed)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    if (!isHash(stored))
        return stored == typed; // a row copied from an older database before it was hashed
    auto data = std::make_unique<crypt_data>();
    const QByteArray phrase = typed.toUtf8();
    const QByteArray setting = stored.toLatin1();
    // The stored hash serves as the setting, so its salt is reused and the same password
    // reproduces the same text.
    const char* hashed = crypt_r(phrase.constData(), setting.constData(), data.get());
    return hashed && setting == hashed;
}

bool checkUserPassword(platform::Db& db, const QString& user, const QString& password)
{
    QSqlQuery q
        = db.exec(QStringLiteral("SELECT 密碼 FROM 使用者資料 WHERE 使用者 = ? ORDER BY rowid LIMIT 1"), { user });
    // An unknown user fails even with an empty password.
    if (!q.next())
        return false;
    return passwordMatches(platform::textOf(q.value(0)), password);
}

std::optional<QString> readOrderNumberDateMode(platform::Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 設定1 FROM 系統設定 ORDER BY rowid LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    return platform::textOf(q.value(0)).trimmed();
}

void setUserPassword(platform::Db& db, const QString& user, const QString& password)
{
    platform::Transaction tx(db);
    // Every row of that user is updated. A user without a row changes nothing and raises no error.
    db.exec(QStringLiteral("UPDATE 使用者資料 SET 密碼 = ? WHERE 使用者 = ?"), { hashPassword(password), user });
    tx.commit();
}

} // namespace core
