// An account that a voucher line names stays in the chart: its delete is refused and a
// confirmed change of its code is carried into the lines, so no posting is left on a code
// the chart no longer holds, in the lines of every voucher kind.

#include "accounting/會計科目資料.h"
#include "platform/db/Schema.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

using testing_support::DatabaseTest;

namespace {

struct UseCase {
    const char* name;
    const char* table;
    const char* column;
    const char* key; // the voucher number's column
};
void PrintTo(const UseCase& c, std::ostream* os) { *os << c.name; }

class AccountUseTest : public DatabaseTest, public ::testing::WithParamInterface<UseCase> {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        db().exec("INSERT INTO 會計科目資料 VALUES ('6199', '交際費', '61', '營業費用', '借方')");
        db().exec(QStringLiteral("INSERT INTO %1 (%3, %2) VALUES ('V1', '6199'), ('V2', '6106')")
                      .arg(QString::fromUtf8(GetParam().table), QString::fromUtf8(GetParam().column),
                          QString::fromUtf8(GetParam().key)));
    }
    core::MasterStore store() { return core::MasterStore(db(), accounting::accountPolicy()); }
    QStringList codesIn() const
    {
        QStringList out;
        QSqlQuery q = platform::database().exec(QStringLiteral("SELECT %2 FROM %1 ORDER BY %3")
                                                    .arg(QString::fromUtf8(GetParam().table),
                                                        QString::fromUtf8(GetParam().column),
                                                        QString::fromUtf8(GetParam().key)));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_P(AccountUseTest, anAccountInUseIsNotDeleted)
{
    EXPECT_THROW(store().remove("6199"), core::RecordInUseError);
    EXPECT_TRUE(store().exists("6199"));
    store().remove("6102");
    EXPECT_FALSE(store().exists("6102")) << "an account no line names is deleted";
}

TEST_P(AccountUseTest, aConfirmedCodeChangeFollowsIntoTheLines)
{
    store().update("6199", true, { "6107", "交際費", "61", "營業費用", "借方" });
    EXPECT_EQ(codesIn(), QStringList({ "6107", "6106" }));
    EXPECT_FALSE(store().exists("6199"));
    EXPECT_THROW(store().update("6107", true, { "6106", "交際費", "61", "營業費用", "借方" }), platform::DuplicateKeyError);
    EXPECT_EQ(codesIn(), QStringList({ "6107", "6106" })) << "a refused change leaves the lines as they were";
}

INSTANTIATE_TEST_SUITE_P(Lines, AccountUseTest,
    ::testing::Values(UseCase { "transferDebit", "轉帳傳票作業明細", "借方代號", "ID" },
        UseCase { "transferCredit", "轉帳傳票作業明細", "貸方代號", "ID" },
        UseCase { "cashPaid", "現金支出明細", "會計科目", "傳票單號" },
        UseCase { "cashReceived", "現金收入明細", "會計科目", "傳票單號" }),
    CaseName());

} // namespace
