#pragma once
// Customers and vendors share one row shape; only the party word and the terms field differ.

#include "platform/db/Schema.h"

#include <vector>

namespace masters {

// The twenty columns in stored order: <party>代號, <party>簡稱, <party>全銜, 建檔日期, <terms>, ...
inline std::vector<platform::Column> partyColumns(const QString& party, const QString& terms)
{
    using platform::ColumnType;
    return {
        { party + QStringLiteral("代號"), ColumnType::Text, 10 },
        { party + QStringLiteral("簡稱"), ColumnType::Text, 15 },
        { party + QStringLiteral("全銜"), ColumnType::Text, 50 },
        { QStringLiteral("建檔日期"), ColumnType::Text, 7 },
        { terms, ColumnType::Text, 15 },
        { QStringLiteral("負責人"), ColumnType::Text, 20 },
        { QStringLiteral("聯絡人"), ColumnType::Text, 20 },
        { QStringLiteral("發票稅率"), ColumnType::Double, 4 },
        { QStringLiteral("電話1"), ColumnType::Text, 20 },
        { QStringLiteral("電話2"), ColumnType::Text, 20 },
        { QStringLiteral("結帳日"), ColumnType::Text, 2 },
        { QStringLiteral("行動電話"), ColumnType::Text, 20 },
        { QStringLiteral("傳真號碼"), ColumnType::Text, 20 },
        { QStringLiteral("統一編號"), ColumnType::Text, 14 },
        { QStringLiteral("通訊地址"), ColumnType::Text, 80 },
        { QStringLiteral("送貨地址1"), ColumnType::Text, 80 },
        { QStringLiteral("送貨地址2"), ColumnType::Text, 80 },
        { QStringLiteral("送貨地址3"), ColumnType::Text, 80 },
        { QStringLiteral("EMAIL"), ColumnType::Text, 80 },
        { QStringLiteral("備註"), ColumnType::Text, 80 },
    };
}

} // namespace masters
