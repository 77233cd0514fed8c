#include "core/CoreRegistration.h"
#include "core/使用者資料.h"
#include "core/公司基本資料.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

namespace core {

void registerSchema(platform::SchemaRegistry& registry)
{
    // A new database opens with the user "demo" and no password.
    registry.addTable(userTable(), [](platform::Db& db) {
        db.exec(QStringLiteral("INSERT INTO 使用者資料 (使用者, 密碼, 備份時間, 重整時間) VALUES (?, ?, ?, ?)"),
            { QStringLiteral("demo"), QString(""), QString(""), QString("") });
    });
    registry.addIndex(QStringLiteral("使用者資料_使用者"), QStringLiteral("使用者資料"), { QStringLiteral("使用者") });
    registry.addTable(settingsTable());
    registry.addTable(companyTable());
}

} // namespace core
