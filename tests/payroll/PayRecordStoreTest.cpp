// The pay record table and its data routines: storing numbers as plain numbers, the edit's
// delete-and-add, the pay date and employee pair, the walk in number order, odd numbers that
// touch only their own row, the custom item names and the pay list view.

#include "payroll/PayrollTestData.h"
#include "payroll/發薪資料.h"
#include "platform/db/Schema.h"
#include "support/ExactAmounts.h"
#include "support/Fixtures.h"

using namespace payroll;
using namespace testing_support;

namespace {

// Fixture with a store and two helpers that read one value from a query.
class PayRecordStoreTest : public DatabaseTest {
protected:
    // Each call builds a store over the same test database.
    PayRecordStore store() { return PayRecordStore(db()); }
    QString value(const QString& sql, const QVariantList& p = {}) { return platform::textOf(*db().scalar(sql, p)); }
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p)->toInt(); }
};

TEST_F(PayRecordStoreTest, NumbersAreStoredAsNumbersTheReportsAddWithoutVal)
{
    // The pay record table has 59 columns.
    ASSERT_EQ(payRecordTable().columns().size(), 59u);
    // Each number keeps only its leading numeric part: "12.5.3" becomes 12.5, " 1,234" becomes 1
    // and "" becomes 0. Text fields are trimmed.
    store().save(payValues("1140305", "E001", { "本薪", "30000", "加班費1時", "12.5.3", "所得稅", "", "實發金額", " 1,234",
                                                   "備註", "  婚假3天 ", "加班費1單", " 時" }));
    store().save(payValues("1140305", "ABCDEFGHIJ", { "本薪", "0.5", "實發金額", "100" }));
    const QStringList v = *store().load("1140305E001");
    EXPECT_EQ(v[payColumn("加班費1時")], "12.5");
    EXPECT_EQ(v[payColumn("所得稅")], "0");
    EXPECT_EQ(v[payColumn("實發金額")], "1");
    EXPECT_EQ(v[payColumn("備註")], "婚假3天");
    EXPECT_EQ(v[payColumn("加班費1單")], "時");
    EXPECT_EQ(value("SELECT typeof(本薪) FROM 發薪資料 WHERE 員工代號 = 'E001'"), "integer");
    // Because 本薪 is stored as a number, the sum adds 30000 + 0.5 directly.
    EXPECT_EQ(value("SELECT sum(本薪) FROM 發薪資料"), "30000.5");
    // A ten-character code makes a seventeen-character number.
    EXPECT_EQ(store().load("1140305ABCDEFGHIJ")->value(0).size(), 17);
    EXPECT_FALSE(store().load("1140305E002").has_value());
}

// Saving with the number it replaces returns the number under which the record now lives.
TEST_F(PayRecordStoreTest, AnEditReplacesTheRowAndAnUnchangedSaveKeepsTheNumber)
{
    store().save(payValues("1140305", "E001", { "本薪", "30000" }));
    QStringList v = *store().load("1140305E001");
    EXPECT_EQ(store().save(v, QString("1140305E001")), "1140305E001");
    EXPECT_EQ(count("SELECT count(*) FROM 發薪資料"), 1);
    // A new pay date moves the record under its new number.
    v[0] = "1140405E001";
    v[1] = "1140405";
    EXPECT_EQ(store().save(v, QString("1140305E001")), "1140405E001");
    EXPECT_EQ(value("SELECT group_concat(薪資單號) FROM 發薪資料"), "1140405E001");
}

TEST_F(PayRecordStoreTest, ASecondRecordOfThePayDateAndEmployeeIsRefusedAndBothRowsStay)
{
    store().save(payValues("1140305", "E001", { "本薪", "1" }));
    store().save(payValues("1140405", "E001", { "本薪", "2" }));
    // Returns "saved", or the refusal's message when the save throws DuplicatePayError.
    auto refused = [&](const QStringList& values, const std::optional<QString>& replacing) {
        try {
            store().save(values, replacing);
            return QString("saved");
        } catch (const DuplicatePayError& e) {
            return e.message();
        }
    };
    // Added twice.
    EXPECT_EQ(refused(payValues("1140305", "E001", { "本薪", "9" }), std::nullopt), "發薪日期、員工重複!");
    // Edited onto another record's pay date: the edited row is not lost.
    EXPECT_EQ(refused(payValues("1140405", "E001", { "本薪", "9" }), QString("1140305E001")), "發薪日期、員工重複!");
    // After a personnel code change the key no longer guards the pair.
    db().exec("UPDATE 發薪資料 SET 員工代號 = 'B001' WHERE 員工代號 = 'E001'");
    // The pair check alone refuses this save, since the stored number still ends in E001.
    EXPECT_EQ(refused(payValues("1140305", "B001"), std::nullopt), "發薪日期、員工重複!");
    // Neither refusal removed or changed a row.
    EXPECT_EQ(value("SELECT group_concat(薪資單號 || ':' || 本薪, ' ') FROM (SELECT * FROM 發薪資料 ORDER BY 1)"),
        "1140305E001:1 1140405E001:2");
}

// On an empty table there is no greatest number and no first record.
TEST_F(PayRecordStoreTest, TheWalkGoesInNumberOrderAndOddNumbersTouchOnlyTheirRow)
{
    EXPECT_FALSE(store().greatestNumber().has_value());
    EXPECT_FALSE(store().move(PayMove::First, QString()).has_value());
    for (const char* code : { "E002", "E001", "O'1", "%", "E_1" })
        store().save(payValues("1140305", QString::fromUtf8(code)));
    // Numbers compare as text, so 'O' after 'E' makes 1140305O'1 the greatest.
    EXPECT_EQ(store().greatestNumber().value_or("-"), "1140305O'1");
    QStringList walk;
    for (std::optional<QString> n = store().move(PayMove::First, {}); n; n = store().move(PayMove::Next, *n))
        walk << *n;
    // In text order % comes before E, and _ comes after the digits, so E_1 follows E002.
    EXPECT_EQ(walk.join(' '), "1140305% 1140305E001 1140305E002 1140305E_1 1140305O'1");
    EXPECT_EQ(store().move(PayMove::Previous, "1140305E001").value_or("-"), "1140305%");
    // Previous from the first record finds nothing.
    EXPECT_FALSE(store().move(PayMove::Previous, "1140305%").has_value());
    EXPECT_TRUE(store().remove("1140305O'1"));
    EXPECT_TRUE(store().remove("1140305%"));
    // A second remove of the same number reports false.
    EXPECT_FALSE(store().remove("1140305%"));
    // Removing "1140305%" and the quoted number took no other row, so % and _ acted as plain
    // characters.
    EXPECT_EQ(value("SELECT group_concat(員工代號, ' ') FROM (SELECT * FROM 發薪資料 ORDER BY 1)"), "E001 E002 E_1");
}

TEST_F(PayRecordStoreTest, ItemNamesKeepOneRowOfTheLastNames)
{
    // The second save replaces the whole row: the empty second name stays empty and the unnamed
    // 加項5 reads empty. The deduction table is untouched.
    saveItemNames(db(), true, { "交通費", " 伙食 " });
    saveItemNames(db(), true, { "車馬費", "", "獎金" });
    EXPECT_EQ(count("SELECT count(*) FROM 自訂加項"), 1);
    EXPECT_EQ(value("SELECT 加項1 || '|' || 加項2 || '|' || 加項3 || '|' || 加項5 FROM 自訂加項"), "車馬費||獎金|");
    EXPECT_EQ(count("SELECT count(*) FROM 自訂減項"), 0);
}

// The pay list keeps X999's record with an empty name and account, and its sum adds both records:
// 33989 + 1 = 33990.
TEST_F(PayRecordStoreTest, ThePayListKeepsEveryRecordWithTheEmployeesNameAndAccount)
{
    addE001(db());
    store().save(payValues("1140305", "E001", { "實發金額", "33989" }));
    store().save(payValues("1140305", "X999", { "實發金額", "1" }));
    EXPECT_EQ(value("SELECT group_concat(員工代號 || ':' || ifnull(員工姓名, '') || ':' || ifnull(轉帳帳號, ''), ' ') "
                    "FROM (SELECT * FROM 員工薪資表 ORDER BY 員工代號)"),
        "E001:王小明:0123456789 X999::");
    EXPECT_EQ(value("SELECT sum(實發金額) FROM 員工薪資表"), "33990");
    // The save's pair check and the lists' pay-date ranges go over the index.
    QSqlQuery plan = db().exec("EXPLAIN QUERY PLAN SELECT 1 FROM 發薪資料 WHERE 發薪日期 = ? AND 員工代號 = ?",
        { "1140305", "E001" });
    QString detail;
    // Column 3 of SQLite's EXPLAIN QUERY PLAN output is the detail text naming the index used.
    while (plan.next())
        detail += plan.value(3).toString();
    EXPECT_TRUE(detail.contains("發薪資料_發薪日期")) << detail.toStdString();
}

// ---------------------------------------------------------------- exact amounts

class PayRecordExactTest : public PayRecordStoreTest, public ::testing::WithParamInterface<ExactAmountCase> { };

// Each case stores its base pay and exact net pay and expects the same text back from the table
// and from load.
TEST_P(PayRecordExactTest, everyFigureIsStoredExactly)
{
    const auto& c = GetParam();
    store().save(payValues("1140305", "E001", { "本薪", c.parts.first(), "實發金額", c.exact }));
    EXPECT_EQ(storedAmounts(db(), "SELECT 本薪, 實發金額 FROM 發薪資料"), c.parts.first() + " " + c.exact);
    EXPECT_EQ(store().load("1140305E001")->value(payColumn("實發金額")), c.exact) << "shown again";
}

// Case names come from each amount case's own name.
INSTANTIATE_TEST_SUITE_P(Amounts, PayRecordExactTest, ::testing::ValuesIn(exactAmountCases()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
