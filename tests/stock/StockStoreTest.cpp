/*
 * Tests the writes of the materials area. It covers MoveStock's exact decimal change to a
 * material's stored stock text, and StockMovementStore's numbering, saving, editing and removal of
 * issue and receipt documents. It also covers the material master's code proposals, cascades and
 * delete guard. Each test seeds 物料資料 through addMaterial or raw inserts, acts through the code
 * under test, then reads stock text back with stockOf or counts rows. Several tests change data
 * through a second Db on the same file, showing that edits work from what is stored rather than
 * from what a caller loaded.
 */
#include "core/MasterStore.h"
#include "platform/text/Money.h"
#include "stock/StockMovementStore.h"
#include "stock/物料資料.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"
#include "stock/StockTestData.h"

#include <gmock/gmock.h>

using stock::MovementKind;
using stock::MovementLine;
using stock::StockMovementStore;
using testing_support::addMaterial;
using testing_support::rowsOf;
using testing_support::stockOf;

namespace {

class StockTest : public testing_support::DatabaseTest {
protected:
    // The scalar result is dereferenced directly, so the SQL must return a row; count(*) always
    // does.
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params)->toInt(); }
    // Each call builds a new store of the given kind over the fixture's connection.
    StockMovementStore issues() { return StockMovementStore(db(), MovementKind::issue()); }
    StockMovementStore receipts() { return StockMovementStore(db(), MovementKind::receipt()); }
};

// ---------------------------------------------------------------- MoveStock

struct MoveCase {
    const char* name;
    // Stock text seeded into the material before the move.
    const char* stored;
    // The signed amount, parsed into Money and passed to MoveStock.
    const char* quantity;
    // The exact text expected in 庫存 afterwards.
    const char* expected;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveStockTest : public StockTest, public testing::WithParamInterface<MoveCase> { };

// M0001 is seeded but "m0001" is moved, so the material is found regardless of letter case. The
// move runs inside a transaction that is committed before the read-back.
TEST_P(MoveStockTest, writesTheExactSumAsPlainNumberText)
{
    addMaterial(db(), "M0001", "金箔", GetParam().stored);
    platform::Transaction tx(db());
    stock::MoveStock(db(), "m0001", platform::Money::fromText(GetParam().quantity));
    tx.commit();
    EXPECT_EQ(stockOf(db(), "M0001"), GetParam().expected);
}

// 7.5 + 2.5 is stored as "10" with no fraction, and 0.1 + 0.2 gives exactly "0.3". 5 - 8 keeps
// "-3", and empty stock counts as 0. "12kg" is read as 12, so 12 - 2 stores "10".
INSTANTIATE_TEST_SUITE_P(Sums, MoveStockTest,
    testing::Values(MoveCase { "halvesMakeAWhole", "7.5", "2.5", "10" },
        MoveCase { "tenthsAddExactly", "0.1", "0.2", "0.3" }, MoveCase { "belowZeroIsKept", "5", "-8", "-3" },
        MoveCase { "emptyStockCountsAsZero", "", "1.25", "1.25" },
        MoveCase { "textAfterTheNumberIsDropped", "12kg", "-2", "10" }),
    CaseName());

// Moving an unknown code neither inserts a row nor touches the existing material's stock.
TEST_F(StockTest, aMissingMaterialMovesNothing)
{
    addMaterial(db(), "M0001", "金箔", "5");
    stock::MoveStock(db(), "M9999", platform::Money(3));
    EXPECT_EQ(count("SELECT count(*) FROM 物料資料"), 1);
    EXPECT_EQ(stockOf(db(), "M0001"), "5");
}

// ---------------------------------------------------------------- movements

TEST_F(StockTest, issueSaveEditAndDeleteFollowTheStoredLines)
{
    addMaterial(db(), "M0001", "金箔", "5");
    StockMovementStore store = issues();
    // nextNumber works from the date it is given; for April 2011 the first serial of the month is
    // 100040001.
    const QString number = store.nextNumber(QDate(2011, 4, 13));
    EXPECT_EQ(number, "100040001");
    // An issue subtracts, so saving gives 5 - 8 = -3. The edit backs out the stored 8 and applies
    // 5, giving 0. Removal backs out the 5 and returns the stock to 5, deleting the header and the
    // lines.
    store.add({ number, "1000413", "" }, { MovementLine { "m0001", "金箔", "8", "張" } });
    EXPECT_EQ(stockOf(db(), "M0001"), "-3");
    store.update(number, { number, "1000413", "" }, { MovementLine { "M0001", "金箔", "5", "張" } });
    EXPECT_EQ(stockOf(db(), "M0001"), "0");
    store.remove(number);
    EXPECT_EQ(stockOf(db(), "M0001"), "5");
    EXPECT_EQ(count("SELECT count(*) FROM 物料出庫明細"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM 物料出庫資料"), 0);
}

TEST_F(StockTest, receiptRaisesTheBalanceExactly)
{
    addMaterial(db(), "M0001", "金箔", "7.5");
    // A receipt adds, so 7.5 + 2.5 is stored as "10".
    receipts().add({ "100040001", "1000413", "" }, { MovementLine { "M0001", "金箔", "2.5", "張" } });
    EXPECT_EQ(stockOf(db(), "M0001"), "10");
}

TEST_F(StockTest, numbersComeFromTodaysMonthWhateverTheDocumentDate)
{
    StockMovementStore store = issues();
    store.add({ "100040001", "1000413", "" }, {});
    // With 100040001 stored, the next number of the same month is 100040002.
    EXPECT_EQ(store.nextNumber(QDate(2011, 4, 13)), "100040002");
    // Dated in March, saved in April: the April prefix.
    store.add({ store.nextNumber(QDate(2011, 4, 13)), "1000331", "" }, {});
    EXPECT_EQ(*store.greatestNumber(), "100040002");
    // A new month starts its own serial at 0001.
    EXPECT_EQ(store.nextNumber(QDate(2011, 5, 2)), "100050001");
    // Another kind's numbers are its own.
    EXPECT_EQ(receipts().nextNumber(QDate(2011, 4, 13)), "100040001");
}

TEST_F(StockTest, theSerialPast9999IsRefused)
{
    // With serial 9999 already used in April, nextNumber throws SerialOverflowError instead of
    // offering a number. The message names the month prefix.
    issues().add({ "100049999", "1000413", "" }, {});
    try {
        issues().nextNumber(QDate(2011, 4, 13));
        // Reached only if nextNumber returned a number.
        FAIL() << "no overflow";
    } catch (const stock::SerialOverflowError& e) {
        EXPECT_EQ(e.message(), "10004 月份的出庫單號已編到 9999, 無法再自動編號, 請自行輸入出庫單號!");
    }
}

TEST_F(StockTest, linesAreStoredAsTypedAndMoveOncePerLine)
{
    addMaterial(db(), "M0001", "金箔", "10");
    // The lines keep their typed order as 序 1 to 4, along with their text. The all-empty line is
    // kept with quantity 0, and X999, which has no material row, is stored without one being
    // created. M0001 moves once per line: 10 - 2 - 3.5 = 4.5.
    issues().add({ "D1", "1000413", "備" },
        { MovementLine { "M0001", "金箔", "2", "張" }, MovementLine { "M0001", "金箔", "3.5", "張" },
            MovementLine { "", "", "", "" }, MovementLine { "X999", "不明", "4", "" } });
    EXPECT_EQ(stockOf(db(), "M0001"), "4.5");
    EXPECT_EQ(rowsOf(db(), "SELECT * FROM 物料出庫明細 ORDER BY 序"),
        QStringList({ "M0001|金箔|2|張|1|D1", "M0001|金箔|3.5|張|2|D1", "||0||3|D1", "X999|不明|4||4|D1" }));
    EXPECT_EQ(count("SELECT count(*) FROM 物料資料"), 1);
}

TEST_F(StockTest, renumberingMovesTheLinesButNotTheStock)
{
    addMaterial(db(), "M0001", "金箔", "10");
    issues().add({ "D1", "1000413", "" }, { MovementLine { "M0001", "金箔", "2", "張" } });
    // Renumbering D1 to D9 backs out 2 and applies 2, so the stock stays at 10 - 2 = 8. The lines
    // follow the new number, and D1 no longer loads.
    issues().update("D1", { "D9", "1000413", "" }, { MovementLine { "M0001", "金箔", "2", "張" } });
    EXPECT_EQ(stockOf(db(), "M0001"), "8");
    EXPECT_EQ(rowsOf(db(), "SELECT 出庫單號 FROM 物料出庫明細"), QStringList({ "D9" }));
    EXPECT_FALSE(issues().load("D1"));
}

TEST_F(StockTest, aDuplicateNumberStoresAndMovesNothing)
{
    addMaterial(db(), "M0001", "金箔", "10");
    issues().add({ "D1", "1000413", "" }, { MovementLine { "M0001", "金箔", "2", "張" } });
    issues().add({ "D2", "1000413", "" }, { MovementLine { "M0001", "金箔", "1", "張" } });
    // "d1" collides with D1 regardless of case, and renaming D2 to D1 collides too. Neither leaves
    // a stock change or an extra line behind, so the stock stays 10 - 2 - 1 = 7.
    EXPECT_THROW(issues().add({ "d1", "1000413", "" }, { MovementLine { "M0001", "金箔", "5", "張" } }),
        platform::DuplicateKeyError);
    EXPECT_THROW(issues().update("D2", { "D1", "1000413", "" }, { MovementLine { "M0001", "金箔", "5", "張" } }),
        platform::DuplicateKeyError);
    EXPECT_EQ(stockOf(db(), "M0001"), "7");
    EXPECT_EQ(count("SELECT count(*) FROM 物料出庫明細"), 2);
}

TEST_F(StockTest, anEditBacksOutTheStoredLinesNotTheShownCopy)
{
    addMaterial(db(), "M0001", "金箔", "5");
    issues().add({ "D1", "1000413", "" }, { MovementLine { "M0001", "金箔", "8", "張" } });
    // shown is the window's loaded copy; it still holds quantity 8 after the other connection
    // edits the document.
    const auto shown = issues().load("D1"); // the window's copy: 8
    ASSERT_TRUE(shown);
    EXPECT_EQ(stockOf(db(), "M0001"), "-3");
    {
        // A separate connection on the same database file, closed at the end of the block. It
        // edits D1 from 8 to 2, so -3 + 8 - 2 = 3.
        platform::Db other(databasePath());
        StockMovementStore(other, MovementKind::issue())
            .update("D1", { "D1", "1000413", "" }, { MovementLine { "M0001", "金箔", "2", "張" } });
    }
    EXPECT_EQ(stockOf(db(), "M0001"), "3");
    // The edit to 5 backs out the stored 2, not the 8 in shown: 3 + 2 - 5 = 0. Backing out the
    // shown copy would have given 6.
    issues().update("D1", { "D1", "1000413", "" }, { MovementLine { "M0001", "金箔", "5", "張" } });
    EXPECT_EQ(stockOf(db(), "M0001"), "0");
}

TEST_F(StockTest, documentsGoneElsewhereMoveNothing)
{
    addMaterial(db(), "M0001", "金箔", "5");
    issues().add({ "D1", "1000413", "" }, { MovementLine { "M0001", "金箔", "2", "張" } });
    issues().remove("D1");
    // The second removal finds no document and moves no stock.
    issues().remove("D1");
    EXPECT_EQ(stockOf(db(), "M0001"), "5");
    // An edit of it fails and leaves the stock as it was.
    EXPECT_THROW(issues().update("D1", { "D1", "1000413", "" }, { MovementLine { "M0001", "金箔", "9", "張" } }),
        platform::DbError);
    EXPECT_EQ(stockOf(db(), "M0001"), "5");
    EXPECT_EQ(count("SELECT count(*) FROM 物料出庫明細"), 0);
}

TEST_F(StockTest, aQuotedNumberDeletesOnlyItself)
{
    addMaterial(db(), "M0001", "金箔", "5");
    issues().add({ "D1", "1000413", "" }, { MovementLine { "M0001", "金箔", "1", "張" } });
    // A number made of quote characters is matched as plain text, so removing it deletes only that
    // document. D1 stays, and the stock goes 5 - 1 - 1 + 1 = 4.
    issues().add({ "' OR ''='", "1000413", "" }, { MovementLine { "M0001", "金箔", "1", "張" } });
    issues().remove("' OR ''='");
    EXPECT_EQ(rowsOf(db(), "SELECT 出庫單號 FROM 物料出庫資料"), QStringList({ "D1" }));
    EXPECT_EQ(rowsOf(db(), "SELECT 出庫單號 FROM 物料出庫明細"), QStringList({ "D1" }));
    EXPECT_EQ(stockOf(db(), "M0001"), "4");
}

TEST_F(StockTest, aDocumentShowsItsLinesBySequenceWithEveryColumn)
{
    // The rows are written directly. A null date loads as empty text, the remark and line code
    // lose their surrounding spaces, and lines come back in 序 order even though 2 was inserted
    // first. Each line carries all six columns as text, including 序 and the document number.
    db().exec("INSERT INTO 物料入庫資料 VALUES ('R1', null, ' 備 ')");
    db().exec("INSERT INTO 物料入庫明細 VALUES ('M0002', 'B', '2', '', 2, 'R1')");
    db().exec("INSERT INTO 物料入庫明細 VALUES (' M0001 ', 'A', '1', '張', 1, 'R1')");
    const auto shown = receipts().load("R1");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->header.date, "");
    EXPECT_EQ(shown->header.remark, "備");
    ASSERT_EQ(shown->lines.size(), 2u);
    EXPECT_EQ(shown->lines[0], QStringList({ "M0001", "A", "1", "張", "1", "R1" }));
    EXPECT_EQ(shown->lines[1].first(), "M0002");
}

// ---------------------------------------------------------------- the master

class MaterialMasterTest : public StockTest {
protected:
    // A master store over 物料資料 under materialPolicy.
    core::MasterStore master() { return core::MasterStore(db(), stock::materialPolicy()); }
    // Eleven values in addMaterial's column order, with stock in fifth place, as the master's
    // update expects.
    QVariantList values(const QString& code, const QString& name, const QString& stock = "0")
    {
        return { code, name, "0", "", stock, "0", "", "", "", "", "" };
    }
};

struct ProposalCase {
    const char* name;
    std::vector<const char*> codes;
    const char* proposal;
};
void PrintTo(const ProposalCase& c, std::ostream* os) { *os << c.name; }

class MaterialProposalTest : public MaterialMasterTest, public testing::WithParamInterface<ProposalCase> { };

// nextCode works from the greatest code in text order.
TEST_P(MaterialProposalTest, proposesAfterTheGreatestCodeInTextOrder)
{
    for (const char* code : GetParam().codes)
        addMaterial(db(), code, "x");
    EXPECT_EQ(master().nextCode(), GetParam().proposal);
}

// M0099 becomes M0100, and M9999 widens to M10000. A12B3 gives A0013, keeping the length of five.
// ABC has no digits and is proposed unchanged. Between 9 and 10 the greatest in text order is 9,
// so 10 is proposed. An empty table proposes empty text.
INSTANTIATE_TEST_SUITE_P(Codes, MaterialProposalTest,
    testing::Values(ProposalCase { "nextSerial", { "M0098", "M0099" }, "M0100" },
        ProposalCase { "widerSerial", { "M9999" }, "M10000" }, ProposalCase { "digitsAfterLetters", { "A12B3" }, "A0013" },
        ProposalCase { "noDigits", { "ABC" }, "ABC" }, ProposalCase { "textOrderNotValue", { "9", "10" }, "10" },
        ProposalCase { "emptyTable", {}, "" }),
    CaseName());

TEST_F(MaterialMasterTest, codeAndNameReachEveryLineAndAUsedCodeChangesNothing)
{
    addMaterial(db(), "M0001", "舊名", "5");
    addMaterial(db(), "M0002", "別的", "0");
    db().exec("INSERT INTO 物料入庫明細 VALUES ('M0001', '舊名', '1', '', 1, 'R1')");
    db().exec("INSERT INTO 物料出庫明細 VALUES ('M0001', '舊名', '1', '', 1, 'I1')");
    db().exec("INSERT INTO 採購明細 (物料代號, 物料名稱, 序, 採購單號) VALUES ('M0001', '舊名', 1, 'P1')");
    const QString lines = "SELECT 物料代號 || ':' || 物料名稱 FROM 物料入庫明細 UNION ALL "
                          "SELECT 物料代號 || ':' || 物料名稱 FROM 物料出庫明細 UNION ALL "
                          "SELECT 物料代號 || ':' || 物料名稱 FROM 採購明細";
    // Renaming M0001 to the existing M0002 throws and leaves all three line tables untouched.
    EXPECT_THROW(master().update("M0001", true, values("M0002", "新名")), platform::DuplicateKeyError);
    EXPECT_EQ(rowsOf(db(), lines), QStringList({ "M0001:舊名", "M0001:舊名", "M0001:舊名" }));
    // Renaming to M0500 with a new name rewrites code and name on every line of 物料入庫明細, 物料出庫明細 and
    // 採購明細.
    master().update("M0001", true, values("M0500", "新名"));
    EXPECT_EQ(rowsOf(db(), lines), QStringList({ "M0500:新名", "M0500:新名", "M0500:新名" }));
}

TEST_F(MaterialMasterTest, aMaterialOnAnyLineIsNotDeleted)
{
    for (const char* table : { "物料入庫明細", "物料出庫明細", "採購明細" }) {
        SCOPED_TRACE(table);
        // M0001 is re-added on each pass because the previous pass ended by removing it. Each line
        // table is cleared afterwards, so the next table is tested on its own.
        addMaterial(db(), "M0001", "舊名");
        db().exec(QStringLiteral("INSERT INTO %1 (物料代號, 物料名稱) VALUES ('M0001', '舊名')").arg(table));
        try {
            // A line in any of the three tables makes remove throw RecordInUseError and keep the
            // material.
            master().remove("M0001");
            ADD_FAILURE() << "deleted";
        } catch (const core::RecordInUseError& e) {
            EXPECT_EQ(e.message(), "此筆物料資料有出、入庫資料, 故無法刪除資料!");
        }
        EXPECT_TRUE(master().exists("M0001"));
        db().exec(QStringLiteral("DELETE FROM %1").arg(table));
        master().remove("M0001");
        EXPECT_FALSE(master().exists("M0001"));
    }
}

TEST_F(MaterialMasterTest, anEditNeverWritesTheStockBack)
{
    addMaterial(db(), "M0001", "金箔", "5");
    {
        platform::Db other(databasePath());
        // The other connection issues 2, lowering the stock from 5 to 3.
        StockMovementStore(other, MovementKind::issue())
            .add({ "D1", "1000413", "" }, { MovementLine { "M0001", "金箔", "2", "張" } });
    }
    // The edit still carries the stale stock of 5, yet the stored 3 survives.
    master().update("M0001", false, values("M0001", "金箔二", "5"));
    EXPECT_EQ(stockOf(db(), "M0001"), "3");
}

} // namespace
