#include "support/Fixtures.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class ReceivablesIndexTest : public testing_support::DatabaseTest {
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

// The write-offs' numbering, cascades, date searches and a customer's months stay on indexes.
TEST_F(ReceivablesIndexTest, lookupsCascadesAndMonthsUseIndexes)
{
    const std::vector<std::pair<QString, QVariantList>> statements = {
        { "SELECT 銷帳單號 FROM 收款銷帳資料 WHERE 銷帳單號 >= ? AND 銷帳單號 < ? ORDER BY 銷帳單號 DESC LIMIT 1",
            { "1000413", "1000414" } },
        { "SELECT 1 FROM 收款銷帳資料 WHERE 客戶代號 = ? LIMIT 1", { "A" } },
        { "UPDATE 收款銷帳資料 SET 客戶代號 = ? WHERE 客戶代號 = ?", { "B", "A" } },
        { "UPDATE 收款銷帳資料 SET 銀行代號 = ?, 入帳銀行 = ? WHERE 銀行代號 = ?", { "1", "x", "2" } },
        { "SELECT 1 FROM 收款銷帳資料 WHERE 銀行代號 = ? LIMIT 1", { "A" } },
        { "SELECT * FROM 收款銷帳明細 WHERE 銷帳單號 = ? ORDER BY 序", { "1" } },
        { "SELECT sum(l.本次沖帳) FROM 收款銷帳資料 AS h INNER JOIN 收款銷帳明細 AS l ON l.銷帳單號 = h.銷帳單號 "
          "WHERE h.客戶代號 = ? AND l.請款年月 = ?",
            { "A", "11001" } },
        { "SELECT * FROM 收款銷帳明細表 WHERE 日期 between ? and ? ORDER BY 日期, 銷帳單號", { "1", "2" } },
        { "SELECT * FROM 收款銷帳明細表 WHERE 到期日 between ? and ? ORDER BY 到期日, 客戶代號", { "1", "2" } },
        { "SELECT 請款年月, 應收金額, 已收金額, 未收金額 FROM 訂單未銷明細 WHERE 客戶代號 = ? AND 未收金額 <> 0 "
          "ORDER BY 請款年月",
            { "A" } },
    };
    for (const auto& [sql, params] : statements) {
        const QString steps = plan(sql, params);
        EXPECT_FALSE(steps.contains(QRegularExpression("SCAN (收款銷帳資料|收款銷帳明細|訂單資料|訂單批價|客戶帳款|客戶資料|h|l)( |$)")))
            << sql.toStdString() << " => " << steps.toStdString();
    }
}

} // namespace
