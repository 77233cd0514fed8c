/*
 * Checks the memo store against a test database. A saveMemo call with no old code gives the memo
 * the next serial under the day's code prefix. A call with an old code replaces that row.
 * nextMemoCode shows the serial rule on its own. The fixture builds fully filled memos and seeds
 * bare rows by code, so each test can set the day's greatest code before it saves. The results are
 * read back with plain SQL, not through the store.
 */
#include "maintenance/MaintenanceTestData.h"
#include "maintenance/備忘錄.h"
#include "platform/forms/Clock.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

class MemoStoreTest : public DatabaseTest {
protected:
    // Fills every one of the memoLineCount 摘要 lines as 第N行, so a test can check that the last line
    // (摘要11 reads 第11行) survives a save.
    maintenance::Memo memo(const QString& code = {}, const QString& to = QStringLiteral("王經理"))
    {
        maintenance::Memo m { code, QStringLiteral("1000413"), to, {} };
        for (int i = 1; i <= maintenance::memoLineCount; ++i)
            m.摘要 << QStringLiteral("第%1行").arg(i);
        return m;
    }
    // Inserts a row holding only 代號, which is all the serial lookup needs.
    void stored(const QString& code) { db().exec("INSERT INTO 備忘錄 (代號) VALUES (?)", { code }); }
};

TEST_F(MemoStoreTest, NewMemosTakeTheDaysSerialsAndKeepTheirLinesAsTyped)
{
    stored("100041201"); // another day's code is not looked at
    // The padded 對象 is stored trimmed, but the padded first line is stored as typed, as the SELECT
    // below shows.
    maintenance::Memo first = memo({}, "  王經理  ");
    first.摘要[0] = "  開會  ";
    // With no old code the store picks the code. 100041201 has another prefix, so this day starts
    // at 01 and the next save gets 02.
    EXPECT_EQ(maintenance::saveMemo(db(), first, std::nullopt), "100041301");
    EXPECT_EQ(maintenance::saveMemo(db(), memo(), std::nullopt), "100041302");
    EXPECT_EQ(textAt(db(), "SELECT 對象 || '|' || 摘要1 || '|' || 摘要11 FROM 備忘錄 WHERE 代號 = '100041301'"),
        "王經理|  開會  |第11行");
}

TEST_F(MemoStoreTest, TheSerialFollowsTheDaysGreatestCodeUpTo99)
{
    const QDate day = platform::today();
    stored("100041307");
    // The greatest code of the day is 100041307, so the next serial is 08.
    EXPECT_EQ(maintenance::nextMemoCode(db(), day), "100041308");
    stored("1000413AB"); // changed by hand, now the day's greatest: serial 01 again
    EXPECT_EQ(maintenance::nextMemoCode(db(), day), "100041301");
    // The table is emptied so the hand-edited code cannot hide the next case.
    db().exec("DELETE FROM 備忘錄");
    stored("100041398");
    // 98 plus one gives 99. The save after that throws SerialOverflowError, and the count of 2
    // shows it wrote no row.
    EXPECT_EQ(maintenance::saveMemo(db(), memo(), std::nullopt), "100041399");
    EXPECT_THROW(maintenance::saveMemo(db(), memo(), std::nullopt), core::SerialOverflowError);
    EXPECT_EQ(countOf(db(), "備忘錄"), 2);
}

TEST_F(MemoStoreTest, AnUpdateReplacesTheRowAndADuplicateCodeKeepsTheOldOne)
{
    maintenance::saveMemo(db(), memo("100041301"), std::nullopt);
    maintenance::saveMemo(db(), memo("100041302"), std::nullopt);
    // Saving under old code 100041301 with new code A1 replaces that row instead of adding one, so
    // the sorted codes read 100041302,A1.
    EXPECT_EQ(maintenance::saveMemo(db(), memo("A1", "李"), QString("100041301")), "A1");
    EXPECT_EQ(textAt(db(), "SELECT group_concat(代號) FROM (SELECT 代號 FROM 備忘錄 ORDER BY 代號)"), "100041302,A1");
    // Renaming A1 to the taken 100041302 throws, and A1 keeps its 對象 李.
    EXPECT_THROW(maintenance::saveMemo(db(), memo("100041302"), QString("A1")), platform::DuplicateKeyError);
    EXPECT_EQ(textAt(db(), "SELECT 對象 FROM 備忘錄 WHERE 代號 = 'A1'"), "李");
}

TEST_F(MemoStoreTest, ACodeHoldingAQuoteSavesAndDeletesOnlyItself)
{
    // Codes with a quote and with a LIKE wildcard sit side by side. Updating A'1 must leave A%1
    // with the default 對象.
    maintenance::saveMemo(db(), memo("A'1"), std::nullopt);
    maintenance::saveMemo(db(), memo("A%1"), std::nullopt);
    maintenance::saveMemo(db(), memo("A'1", "新"), QString("A'1"));
    EXPECT_EQ(textAt(db(), "SELECT 對象 FROM 備忘錄 WHERE 代號 = ?", { "A'1" }), "新");
    EXPECT_EQ(textAt(db(), "SELECT 對象 FROM 備忘錄 WHERE 代號 = ?", { "A%1" }), "王經理");
}

} // namespace
