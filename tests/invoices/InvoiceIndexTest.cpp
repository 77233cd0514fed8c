/*
 * Checks that each invoice statement runs without a full scan of any invoice table. Some
 * statements are fixed SQL, and others are what the query panel of frm發票列印作業 builds for criteria
 * 0, 1, 2 and 4. For each one the test asks SQLite for its query plan, with the same parameters,
 * and searches the plan's steps for a bare SCAN of one of the listed tables.
 */
#include "core/QueryPanel.h"
#include "invoices/frm發票列印作業.h"
#include "support/Fixtures.h"

#include <QRegularExpression>

namespace {

class InvoiceIndexTest : public testing_support::DatabaseTest {
protected:
    // Runs the statement under EXPLAIN QUERY PLAN and keeps column 3, the step's detail text, of
    // each plan row. The steps are joined with " | ", so the caller's pattern can tell a step that
    // ends at a separator or at the end of the string.
    QString plan(const QString& sql, const QVariantList& params)
    {
        QSqlQuery q = db().exec("EXPLAIN QUERY PLAN " + sql, params);
        QStringList steps;
        while (q.next())
            steps << q.value(3).toString();
        return steps.join(" | ");
    }
};

// Numbering, navigation, loading, the orders' numbers, the cascades and the query's date
// range stay on indexes.
TEST_F(InvoiceIndexTest, invoiceStatementsUseIndexes)
{
    std::vector<std::pair<QString, QVariantList>> statements = {
        { "SELECT 發票號碼, 建檔日期 FROM 發票列印作業 WHERE 發票月份 = ? "
          "ORDER BY 建檔日期 DESC, 建檔時間 DESC, 發票號碼 DESC LIMIT 1",
            { "1000304" } },
        { "SELECT 發票號碼 FROM 發票列印作業 WHERE 發票月份 = ? ORDER BY 發票號碼 DESC LIMIT 1", { "1000304" } },
        { "SELECT 發票號碼 FROM 發票列印作業 WHERE 發票號碼 >= ? AND 發票號碼 <= ?", { "AB00000001", "AB00000250" } },
        { "SELECT 發票月份, 發票號碼 FROM 發票月份資料 WHERE 發票月份 = ? ORDER BY 發票號碼", { "1000304" } },
        { "SELECT [發票號碼] FROM [發票列印作業] ORDER BY [建檔日期] DESC, [建檔時間] DESC, [發票號碼] DESC LIMIT 1",
            {} },
        { "SELECT [發票號碼] FROM [發票列印作業] WHERE ([建檔日期], [建檔時間], [發票號碼]) > (?, ?, ?) "
          "ORDER BY [建檔日期] ASC, [建檔時間] ASC, [發票號碼] ASC LIMIT 1",
            { "100-03-05", "09:00", "AB00000001" } },
        { "SELECT 發票列印作業.*, 客戶資料.客戶簡稱 FROM 發票列印作業 LEFT JOIN 客戶資料 "
          "ON 客戶資料.客戶代號 = 發票列印作業.客戶代號 WHERE 發票列印作業.發票號碼 = ?",
            { "AB00000001" } },
        { "SELECT 品名代號, 發票品名, 數量, 單價, 金額 FROM 發票明細 WHERE 發票號碼 = ? ORDER BY 序", { "AB00000001" } },
        { "SELECT max(發票號碼) FROM 發票列印作業 WHERE 訂單單號 = ? AND 作廢 = 'N'", { "100040001" } },
        { "UPDATE 訂單資料 SET 發票號碼 = ifnull((SELECT max(發票號碼) FROM 發票列印作業 "
          "WHERE 訂單單號 = ? AND 作廢 = 'N'), '') WHERE 訂單單號 = ?",
            { "100040001", "100040001" } },
        { "UPDATE 發票列印作業 SET 客戶代號 = ? WHERE 客戶代號 = ?", { "B", "A" } },
        { "UPDATE 發票列印作業 SET 訂單單號 = ? WHERE 訂單單號 = ?", { "B", "A" } },
    };
    frm發票列印作業 window;
    // For each chosen criterion the panel builds its own SQL and fills params through statement().
    // That pair joins the fixed list, so its plan is checked the same way.
    for (int criterion : { 0, 1, 2, 4 }) {
        window.queryPanelControl().ChooseCriterion(criterion);
        QVariantList params;
        const QString sql = window.queryPanelControl().statement(params);
        statements.push_back({ sql, params });
    }
    for (const auto& [sql, params] : statements) {
        // The pattern needs " |" or the end of the string right after the table name. A step like
        // "SCAN 發票列印作業 USING INDEX …" has more text there, so it does not match and passes.
        const QString steps = plan(sql, params);
        // Walking an index in its order for the first row (the latest invoice) is no scan.
        EXPECT_FALSE(steps.contains(QRegularExpression("SCAN (發票列印作業|發票明細|發票月份資料|訂單資料|客戶資料)( \\||$)")))
            << sql.toStdString() << " => " << steps.toStdString();
    }
}

} // namespace
