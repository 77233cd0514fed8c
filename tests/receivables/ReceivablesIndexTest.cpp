// The query plans of the statements the collections run on their busy paths, taken from the
// code that runs them: numbering, a write-off's lines and its months' sums, a customer's open
// months, the cascades of a customer's or bank's code, and the lists' date searches.

#include "core/MasterStatements.h"
#include "core/WriteOffLists.h"
#include "core/WriteOffStatements.h"
#include "core/mod一般.h"
#include "masters/客戶資料.h"
#include "masters/銀行資料.h"
#include "receivables/CollectionLists.h"
#include "receivables/收款銷帳資料.h"
#include "support/Fixtures.h"
#include "support/WriteOffIndexCases.h"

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


TEST_F(ReceivablesIndexTest, lookupsCascadesAndMonthsUseIndexes)
{
    const core::WriteOffSpec& spec = receivables::collectionSpec();
    std::vector<core::QueryStatement> statements = testing_support::writeOffStoreStatements(spec, "11001", "11002");
    const size_t own = statements.size();
    const QStringList tables { "收款銷帳資料", "收款銷帳明細", "客戶帳款" };
    testing_support::addCascades(statements, masters::customerPolicy(), tables);
    testing_support::addCascades(statements, masters::bankPolicy(), tables);
    // Each master names the collections somewhere: a cascade lost from its policy shows here.
    EXPECT_GE(statements.size(), own + 3);
    core::setWriteOffListCriteria("1000401", "1000430", "");
    statements.push_back(receivables::collectionListStatement(receivables::CollectionList::Collections));
    statements.push_back(receivables::collectionListStatement(receivables::CollectionList::Unapplied));
    mod一般::ReportTo.clear();
    statements.push_back(receivables::chequeListStatement(receivables::ChequeOrder::ByReceiptDate));
    statements.push_back(receivables::chequeListStatement(receivables::ChequeOrder::ByDueDate));
    for (const auto& [sql, params] : statements) {
        const QString steps = plan(sql, params);
        EXPECT_FALSE(steps.contains(
            QRegularExpression("SCAN (收款銷帳資料|收款銷帳明細|訂單資料|訂單批價|客戶帳款|客戶資料|h|l)( |$)")))
            << sql.toStdString() << " => " << steps.toStdString();
    }
}

} // namespace
