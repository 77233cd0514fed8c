#include "support/Fixtures.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class PayablesIndexTest : public testing_support::DatabaseTest {
protected:
    QString plan(const QString& sql, const QVariantList& params)
    {
        QSqlQuery q = db().exec("EXPLAIN QUERY PLAN " + sql, params);
        QStringList steps;
        while (q.next())
            steps << q.value(3).toString();
        return steps.join(" | ");
    }
};

// The payments' numbering, cascades, date searches and a vendor's months stay on indexes.
TEST_F(PayablesIndexTest, lookupsCascadesAndMonthsUseIndexes)
{
    const std::vector<std::pair<QString, QVariantList>> statements = {
        { "SELECT 付款單號 FROM 付款銷帳資料 WHERE 付款單號 >= ? AND 付款單號 < ? ORDER BY 付款單號 DESC LIMIT 1",
            { "1000413", "1000414" } },
        { "SELECT 1 FROM 付款銷帳資料 WHERE 廠商代號 = ? LIMIT 1", { "A" } },
        { "UPDATE 付款銷帳資料 SET 廠商代號 = ? WHERE 廠商代號 = ?", { "B", "A" } },
        { "UPDATE 付款銷帳資料 SET 銀行代號 = ?, 付款銀行 = ? WHERE 銀行代號 = ?", { "1", "x", "2" } },
        { "SELECT * FROM 付款銷帳明細 WHERE 付款單號 = ? ORDER BY 序", { "1" } },
        { "SELECT sum(l.本次沖帳) FROM 付款銷帳資料 AS h INNER JOIN 付款銷帳明細 AS l ON l.付款單號 = h.付款單號 "
          "WHERE h.廠商代號 = ? AND l.付款年月 = ?",
            { "A", "09911" } },
        { "SELECT * FROM 付款銷帳明細表 WHERE 日期 between ? and ? ORDER BY 日期, 付款單號", { "1", "2" } },
        { "SELECT 付款年月, 應付金額, 已付金額, 未付金額 FROM 採購未付明細 WHERE 廠商代號 = ? AND 未付金額 <> 0 "
          "ORDER BY 付款年月",
            { "A" } },
    };
    for (const auto& [sql, params] : statements) {
        const QString steps = plan(sql, params);
        EXPECT_FALSE(steps.contains(
            QRegularExpression("SCAN (付款銷帳資料|付款銷帳明細|採購資料|採購明細|廠商帳款|廠商資料|h|l|o|o1|o2|a|a1|a3)( |$)")))
            << sql.toStdString() << " => " << steps.toStdString();
    }
}

} // namespace
