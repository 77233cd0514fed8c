#pragma once
// Stamping plates for the register's tests.

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "sales/訂單資料.h"

#include <QStringList>

namespace testing_support {

// Values in the table's order: 燙版代號, 日期, 訂單單號, 客戶代號, 客戶簡稱, 品名, 尺寸1, 尺寸2,
// 儲位, 作廢, 備註; missing ones are empty.
inline void addPlate(platform::Db& db, QStringList values)
{
    while (values.size() < 11)
        values << QString();
    QVariantList row;
    for (const QString& v : values)
        row << v;
    db.exec(sales::plateTable().insertSql(), row);
}

} // namespace testing_support
