#pragma once
// Personnel fixtures: records, detail rows and rows of the attendance tables that name an employee.

#include "personnel/人事資料.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QMap>
#include <QStringList>

namespace testing_support {

// An attendance row (加班資料, 遲到資料 or 請假資料) of the employee under a number of its own.
inline void addAttendanceRow(platform::Db& db, const QString& table, const QString& code, const QString& name)
{
    static int serial = 0;
    db.exec(QStringLiteral("INSERT INTO %1 (%2單號, 員工代號, 員工姓名) VALUES (?, ?, ?)").arg(table, table.left(2)),
        { QStringLiteral("N%1").arg(++serial), code, name });
}

// A personnel record as the window stores it: the named columns set, numbers "0", insurance Null.
inline void addPersonnel(platform::Db& db, const QString& code, const QString& name, const QStringList& more = {})
{
    QMap<QString, QString> set { { "員工代號", code }, { "員工姓名", name } };
    for (int i = 0; i + 1 < more.size(); i += 2)
        set[more[i]] = more[i + 1];
    db.exec(personnel::personnelTable().insertSql(),
        personnel::recordValues([&](const QString& column) { return set.value(column); }));
}

inline void addEmployee(platform::Db& db, const QString& code, const QString& name, const QString& left = {})
{
    db.exec("INSERT INTO 員工資料 (員工代號, 員工姓名, 到職日期, 身份證字號, 出生日期, 離職日期, 電話1, 行動電話, "
            "通訊地址, 戶籍地址) VALUES (?, ?, '1000301', 'A123456789', '0700101', ?, '02-1234', '0912', '台北', '新竹')",
        { code, name, left });
}

} // namespace testing_support
