#pragma once
// Small quotation fixtures built in code: a header as the window hands it to the store, lines,
// and reads of what was stored.

#include "platform/db/Db.h"
#include "quotations/QuotationStore.h"
#include "sales/OrderTestData.h"

namespace testing_support {

// A header in the column order of 報價資料.
inline QVariantList quotationHeader(const QString& number, const QString& customer,
    const QString& date = QStringLiteral("1000413"), const QString& sum = QStringLiteral("0"),
    const QString& taxKind = QStringLiteral("外稅"))
{
    return { number, date, QStringLiteral("N"), customer, QStringLiteral("月曆"), QStringLiteral("A4"),
        QStringLiteral("1000"), QStringLiteral("本"), QStringLiteral("10.5"), taxKind, QStringLiteral("10500"),
        QStringLiteral("02-1234"), QStringLiteral("02-5678"), QStringLiteral("陳先生"), sum, QStringLiteral("0"), sum,
        QStringLiteral("交期另議") };
}

inline quotations::QuotationLine quotationLine(const QString& item, const QString& subtotal)
{
    return { item, QStringLiteral("燙金"), QStringLiteral("1"), QStringLiteral("式"), subtotal, subtotal };
}

// `count` lines of `each` apiece.
inline std::vector<quotations::QuotationLine> quotationLines(int count, const QString& each = QStringLiteral("500"))
{
    std::vector<quotations::QuotationLine> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(quotationLine(QStringLiteral("項%1").arg(i), each));
    return lines;
}

inline int countOf(platform::Db& db, const QString& sql, const QVariantList& params = {})
{
    return db.scalar(sql, params).value_or(0).toInt();
}

} // namespace testing_support
