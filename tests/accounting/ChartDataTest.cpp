/*
 * Exercises the chart-of-accounts data functions against a test database. NextAccountCode and
 * NextSummaryPhraseCode propose the successor of the greatest stored code, and the cases pin how
 * digits carry, how prefixes are kept and how text order chooses the greatest. A new database is
 * checked to hold class and account tables that match their default copies and obey the class,
 * side and fixed-account rules, and reapplying the schema must not refill emptied tables. The
 * lookups fill mod一般::PickResult slot by slot, erase it on failure and report a query failure
 * under a fixed title.
 */
#include "accounting/摘要資料.h"
#include "accounting/會計科目資料.h"
#include "accounting/科目分類資料.h"
#include "core/mod一般.h"
#include "platform/db/Schema.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QSqlRecord>

using testing_support::DatabaseTest;

namespace {

// ---------------------------------------------------------------- next codes

struct NextCodeCase {
    const char* name;
    // Codes inserted before asking; an empty list means an empty table.
    std::vector<const char*> stored;
    const char* proposed;
};
void PrintTo(const NextCodeCase& c, std::ostream* os) { *os << c.name; }

// Each case starts from an emptied account table, because a new database already holds the default
// chart.
class NextAccountCodeTest : public DatabaseTest, public ::testing::WithParamInterface<NextCodeCase> { };

TEST_P(NextAccountCodeTest, proposesTheGreatestCodesSuccessor)
{
    db().exec("DELETE FROM 會計科目資料");
    for (const char* code : GetParam().stored)
        db().exec("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES (?, 'x')", { QString::fromUtf8(code) });
    EXPECT_EQ(accounting::NextAccountCode(db()), QString::fromUtf8(GetParam().proposed));
}

// Greatest is judged as text, so "999" beats "1101" and yields "1000", and "CASH" beats both but
// has no digit and comes back unchanged. A prefix and zero padding are kept, as in A0099 to A0100,
// and a full run of nines grows one digit wider.
INSTANTIATE_TEST_SUITE_P(Accounts, NextAccountCodeTest,
    ::testing::Values(NextCodeCase { "emptyChart", {}, "0001" }, NextCodeCase { "afterFirst", { "0001" }, "0002" },
        NextCodeCase { "fixedCash", { "1101" }, "1102" }, NextCodeCase { "letterPrefix", { "A0099" }, "A0100" },
        NextCodeCase { "carryIntoNewDigit", { "0999" }, "1000" },
        NextCodeCase { "outgrowsItsWidth", { "9999" }, "10000" },
        NextCodeCase { "textOrderNotNumbers", { "999", "1101" }, "1000" },
        NextCodeCase { "noDigitUnchanged", { "1101", "CASH" }, "CASH" }),
    CaseName());

class NextSummaryCodeTest : public DatabaseTest, public ::testing::WithParamInterface<NextCodeCase> { };

TEST_P(NextSummaryCodeTest, proposesTheGreatestCodesSuccessor)
{
    // No DELETE here: the emptyTable case relies on the phrase table starting without rows.
    for (const char* code : GetParam().stored)
        db().exec("INSERT INTO 摘要資料 (代號, 摘要說明) VALUES (?, 'x')", { QString::fromUtf8(code) });
    EXPECT_EQ(accounting::NextSummaryPhraseCode(db()), QString::fromUtf8(GetParam().proposed));
}

// Phrase codes pad to five digits. A1B yields A02, the letter after the digits being dropped, and
// 99999 grows to six digits even though 00007 is also stored.
INSTANTIATE_TEST_SUITE_P(Phrases, NextSummaryCodeTest,
    ::testing::Values(NextCodeCase { "emptyTable", {}, "00001" }, NextCodeCase { "plain", { "00041" }, "00042" },
        NextCodeCase { "carry", { "00099" }, "00100" }, NextCodeCase { "letterPrefix", { "A0009" }, "A0010" },
        NextCodeCase { "tailAfterNumber", { "A1B" }, "A02" },
        NextCodeCase { "outgrowsTheBox", { "00007", "99999" }, "100000" }),
    CaseName());

// ---------------------------------------------------------------- the default chart

class DefaultChartTest : public DatabaseTest {
protected:
    QStringList columnsOf(const QString& table)
    {
        QStringList names;
        QSqlQuery q = db().exec(QStringLiteral("PRAGMA table_info([%1])").arg(table));
        while (q.next())
            names << q.value(1).toString();
        return names;
    }
};

TEST_F(DefaultChartTest, aNewDatabaseHoldsTheDefaultChartAndItsRulesHold)
{
    for (const auto& [live, defaults] : { std::pair { "科目分類資料", "科目分類預設值" },
             std::pair { "會計科目資料", "會計科目預設值" } }) {
        SCOPED_TRACE(live);
        // The chart reset copies one into the other with "select *".
        EXPECT_EQ(columnsOf(QString::fromUtf8(live)), columnsOf(QString::fromUtf8(defaults)));
        // EXCEPT counts live rows absent from the defaults; zero means every live row also appears
        // in its default table.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM (SELECT * FROM [%1] EXCEPT SELECT * FROM [%2])")
                                  .arg(QString::fromUtf8(live), QString::fromUtf8(defaults)))
                      ->toInt(),
            0);
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 科目分類資料")->toInt(), 10);
    for (const QString& fixed : accounting::fixedAccounts())
        EXPECT_TRUE(db().exists("SELECT 1 FROM 會計科目資料 WHERE 會計科目 = ?", { fixed })) << fixed.toStdString();
    EXPECT_GE(db().scalar("SELECT count(*) FROM 會計科目資料")->toInt(), 28);

    // The LEFT JOIN keeps accounts whose class is missing, and such an account fails the
    // description check below with a null.
    QSqlQuery a = db().exec("SELECT a.會計科目, a.分類代號, a.科目分類, a.借貸, c.分類說明 FROM 會計科目預設值 a "
                            "LEFT JOIN 科目分類預設值 c ON c.分類代號 = a.分類代號");
    while (a.next()) {
        const QString code = a.value(0).toString();
        const QString classCode = a.value(1).toString();
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(code.left(1), classCode.left(1)) << "an account sits in a class of its first digit";
        // Accounts whose first digit is 4 to 8 must sit in that digit's "x1" class.
        if (code.at(0) >= u'4' && code.at(0) <= u'8') {
            EXPECT_TRUE(QStringList({ "41", "51", "61", "71", "81" }).contains(classCode));
        }
        EXPECT_EQ(a.value(2).toString(), a.value(4).toString()) << "the copy is its class's description";
        EXPECT_TRUE(a.value(3).toString() == accounting::Debit || a.value(3).toString() == accounting::Credit);
    }
    const auto side = [this](const char* code) {
        return db().scalar("SELECT 借貸 FROM 會計科目資料 WHERE 會計科目 = ?", { QString::fromUtf8(code) })->toString();
    };
    // 4102 is debit and 5203 is credit, so the side cannot be inferred from the first digit alone.
    EXPECT_EQ(side("1101"), "借方");
    EXPECT_EQ(side("3213"), "貸方");
    EXPECT_EQ(side("4102"), "借方");
    EXPECT_EQ(side("5203"), "貸方");
}

TEST_F(DefaultChartTest, anExistingChartIsNeverReseeded)
{
    db().exec("DELETE FROM 會計科目資料");
    db().exec("DELETE FROM 科目分類資料");
    // Reapplying the schema to a database whose chart tables exist but are empty must leave them
    // empty.
    platform::SchemaRegistry::instance().apply(db());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 會計科目資料")->toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 科目分類資料")->toInt(), 0);
}

// ---------------------------------------------------------------- lookups

TEST_F(DatabaseTest, accountLookupAnswersExactlyOnTheCodeInPickerOrder)
{
    // An account coded 11 is added, so the lookup of 1101 must answer on the whole code and not on
    // a shorter one it contains.
    db().exec("INSERT INTO 會計科目資料 VALUES ('11', '十一', '11', '流動資產', '借方')");
    // The surrounding spaces are ignored, so " 1101 " finds 1101.
    ASSERT_TRUE(accounting::LookupAccount(db(), " 1101 "));
    EXPECT_EQ(mod一般::PickResult[0], "1101");
    EXPECT_EQ(mod一般::PickResult[1], "現金");
    EXPECT_EQ(mod一般::PickResult[2], "11");
    EXPECT_EQ(mod一般::PickResult[3], "流動資產");
    EXPECT_EQ(mod一般::PickResult[4], "借方");
    // Only five slots are filled; slot 5 stays empty.
    EXPECT_TRUE(mod一般::PickResult[5].isEmpty());

    EXPECT_FALSE(accounting::LookupAccount(db(), "110")) << "a part of a code finds nothing";
    EXPECT_TRUE(mod一般::PickResult[0].isEmpty()) << "an earlier answer is erased";
    EXPECT_FALSE(accounting::LookupAccount(db(), "現金")) << "names are not looked up";
    EXPECT_FALSE(accounting::LookupAccount(db(), "")) << "an empty code finds nothing";

    ASSERT_TRUE(accounting::LookupAccountClass(db(), "14"));
    EXPECT_EQ(mod一般::PickResult[0], "14");
    EXPECT_EQ(mod一般::PickResult[1], "固定資產");
    // A one-character prefix of class 14 finds nothing, which matches the exact-code rule used for
    // accounts.
    EXPECT_FALSE(accounting::LookupAccountClass(db(), "1"));
}

TEST_F(DatabaseTest, aFailedAccountLookupIsShownUnderItsCallersTitle)
{
    // Dropping the table makes the lookup query itself fail rather than merely find no row.
    db().exec("DROP TABLE 會計科目資料");
    EXPECT_FALSE(accounting::LookupAccountShown(db(), "1101"));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().title, "依會計科目取得科目名稱錯誤");
}

} // namespace
