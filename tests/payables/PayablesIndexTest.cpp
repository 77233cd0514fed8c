// The query plans of the statements the payments run on their busy paths, taken from the code
// that runs them: numbering, a payment's lines and its months' sums, a vendor's open months,
// the cascades of a vendor's or bank's code, and the lists' date searches.

#include "core/MasterStatements.h"
#include "core/WriteOffLists.h"
#include "core/WriteOffStatements.h"
#include "masters/廠商資料.h"
#include "masters/銀行資料.h"
#include "payables/PaymentLists.h"
#include "payables/付款銷帳資料.h"
#include "support/Fixtures.h"
#include "support/WriteOffIndexCases.h"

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


TEST_F(PayablesIndexTest, lookupsCascadesAndMonthsUseIndexes)
{
    const core::WriteOffSpec& spec = payables::paymentSpec();
    std::vector<core::QueryStatement> statements = testing_support::writeOffStoreStatements(spec, "09911", "09912");
    const size_t own = statements.size();
    const QStringList tables { "付款銷帳資料", "付款銷帳明細", "廠商帳款" };
    testing_support::addCascades(statements, masters::vendorPolicy(), tables);
    testing_support::addCascades(statements, masters::bankPolicy(), tables);
    // Each master names the payments somewhere: a cascade lost from its policy shows here.
    EXPECT_GE(statements.size(), own + 3);
    core::setWriteOffListCriteria("1000401", "1000430", "");
    statements.push_back(payables::paymentListStatement(payables::PaymentList::Payments));
    statements.push_back(payables::paymentListStatement(payables::PaymentList::Unapplied));
    for (const auto& [sql, params] : statements) {
        const QString steps = plan(sql, params);
        EXPECT_FALSE(steps.contains(QRegularExpression(
            "SCAN (付款銷帳資料|付款銷帳明細|採購資料|採購明細|廠商帳款|廠商資料|h|l|o|o1|o2|a|a1|a3)( |$)")))
            << sql.toStdString() << " => " << steps.toStdString();
    }
}

} // namespace
