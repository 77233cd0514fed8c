/*
 * Runs the stock query builders against a test database and checks the rows they return and the
 * query plans SQLite picks. Each test first writes documents through StockMovementStore or
 * materials through addMaterial. It then runs a StockQuery's SQL and parameters with rowsOf, which
 * returns each row as one string of columns joined by '|'. The fixture's helpers cut those rows
 * down to first columns or to plan detail text, so each expectation is a short list.
 */
#include "stock/StockMovementStore.h"
#include "stock/StockQueries.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"
#include "stock/StockTestData.h"

#include <gmock/gmock.h>

using stock::MovementKind;
using stock::MovementLine;
using stock::StockQuery;
using testing_support::addMaterial;
using testing_support::rowsOf;

namespace {

class StockQueryTest : public testing_support::DatabaseTest {
protected:
    QStringList run(const StockQuery& q) { return rowsOf(db(), q.sql, q.params); }
    // Keeps only the text before the first '|' of each row, so "100040001|1000410|M0002|..."
    // becomes "100040001", the document number or material code.
    QStringList firstColumn(const StockQuery& q)
    {
        QStringList codes;
        for (const QString& row : run(q))
            codes << row.section('|', 0, 0);
        return codes;
    }
    // Runs the query under EXPLAIN QUERY PLAN and keeps each row from its fourth '|' field to the
    // end, which is SQLite's detail text. The details are joined with newlines so one HasSubstr
    // can search every step of the plan.
    std::string plan(const StockQuery& q)
    {
        QStringList lines;
        for (const QString& row : rowsOf(db(), "EXPLAIN QUERY PLAN " + q.sql, q.params))
            lines << row.section('|', 3);
        return lines.join('\n').toStdString();
    }
};

// The three documents are 100040001 with three lines, 100040002 with none, and 100030001 with one
// line dated in March. Rows come newest number first, one row per line, and only criterion 0
// returns the line-free document as a row of its own.
TEST_F(StockQueryTest, searchListsOneRowPerLineAndALineFreeDocumentOnlyByNumber)
{
    stock::StockMovementStore store(db(), MovementKind::issue());
    store.add({ "100040001", "1000410", "" },
        { MovementLine { "M0001", "金箔", "1", "" }, MovementLine { "M0002", "銀箔", "2", "" },
            MovementLine { "M0003", "銅箔", "3", "" } });
    store.add({ "100040002", "1000411", "" }, {});
    store.add({ "100030001", "1000301", "" }, { MovementLine { "M0001", "金箔", "1", "" } });
    // The default window runs from 1000201 to 1000430, which covers all three document dates.
    const auto search = [&](int criterion, const QString& text, const QString& from = "1000201",
                            const QString& to = "1000430") {
        return firstColumn(stock::movementSearch(MovementKind::issue(), criterion, text, from, to));
    };
    EXPECT_EQ(search(0, ""), QStringList({ "100040002", "100040001", "100040001", "100040001", "100030001" }));
    EXPECT_EQ(search(1, ""), QStringList({ "100040001", "100040001", "100040001", "100030001" }));
    EXPECT_EQ(search(2, "箔"), QStringList({ "100040001", "100040001", "100040001", "100030001" }));
    // Moving the start to 1000401 drops the March document, so only the April document with an
    // M0001 line remains.
    EXPECT_EQ(search(1, "M0001", "1000401"), QStringList({ "100040001" }));
    // An empty end date finds nothing; "%" matches only itself.
    EXPECT_EQ(search(0, "", "1000201", ""), QStringList());
    EXPECT_EQ(search(0, "%"), QStringList());
    // Criterion 0 with a full number returns that document's lines in sequence, so the second row
    // is the M0002 line. Its columns are number, date, code, name, quantity, the empty unit and
    // the number again.
    const auto rows = run(stock::movementSearch(MovementKind::issue(), 0, "100040001", "1000201", "1000430"));
    EXPECT_EQ(rows.value(1), "100040001|1000410|M0002|銀箔|2||100040001");
}

// The criteria hold date from, date to, code from, code to and name text. summary selects
// movementSummary instead of movementDetail.
struct ListCase {
    const char* name;
    stock::MovementListCriteria criteria;
    bool summary;
    QStringList rows;
};
// GoogleTest prints a parameter through this overload, so a failure names the case instead of
// dumping its bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class MovementListQueryTest : public StockQueryTest, public testing::WithParamInterface<ListCase> { };

TEST_P(MovementListQueryTest, selectsByDateCodeAndName)
{
    stock::StockMovementStore store(db(), MovementKind::receipt());
    store.add({ "100040001", "1000413", "" },
        { MovementLine { "M0001", "金箔", "2", "張" }, MovementLine { "M0002", "銀箔", "1234", "張" } });
    store.add({ "100040002", "1000414", "" },
        { MovementLine { "M0001", "金箔", "3", "張" }, MovementLine { "M0003", "銅箔", "0", "張" },
            MovementLine { "金一", "中文代號", "1", "" } });
    store.add({ "100030001", "1000315", "" }, { MovementLine { "A1", "紙", "7", "" } });
    const ListCase& c = GetParam();
    const StockQuery q = c.summary ? stock::movementSummary(MovementKind::receipt(), c.criteria)
                                   : stock::movementDetail(MovementKind::receipt(), c.criteria);
    EXPECT_EQ(run(q), c.rows);
}

// Fifteen 'z' characters, used as the upper code bound in list and register criteria.
const QString z15(15, 'z');

// In summaryLeavesZeroTotalsOut, M0001 totals 2 + 3 = 5 over two April documents, and M0003's
// total of 0 is dropped. The March A1 line falls outside the dates. typedUpperCodeIsPadded reaches
// A1 with an upper bound of "A" and fourteen 'z'. nameFilterAndCodeFrom keeps only the 箔 lines
// from code M0002 upward.
INSTANTIATE_TEST_SUITE_P(Lists, MovementListQueryTest,
    testing::Values(
        ListCase { "detailOfTheMonth", { "1000401", "1000430", "", z15, "" }, false,
            { "100040001|1000413|M0001|金箔|2|張", "100040001|1000413|M0002|銀箔|1234|張",
                "100040002|1000414|M0001|金箔|3|張", "100040002|1000414|M0003|銅箔|0|張",
                "100040002|1000414|金一|中文代號|1|" } },
        ListCase { "summaryLeavesZeroTotalsOut", { "1000401", "1000430", "", z15, "" }, true,
            { "M0001|金箔|5", "M0002|銀箔|1234", "金一|中文代號|1" } },
        ListCase { "typedUpperCodeIsPadded", { "", "9999999", "", "A" + QString(14, 'z'), "" }, true, { "A1|紙|7" } },
        ListCase { "nameFilterAndCodeFrom", { "", "9999999", "M0002", z15, "箔" }, false,
            { "100040001|1000413|M0002|銀箔|1234|張", "100040002|1000414|M0003|銅箔|0|張" } }),
    CaseName());

// The stocks are 5, 0, -2 and empty, with safety amounts 10, 1, 0 and empty. The fifth flag keeps
// only stock above zero, which is A. The sixth flag keeps A, B and C, whose stock is under their
// safety amount. D, with both fields empty, passes neither flag, and with both flags set only A
// remains.
TEST_F(StockQueryTest, registerAppliesBothStockBoxes)
{
    addMaterial(db(), "A", "甲", "5", "V1", "甲廠", "10");
    addMaterial(db(), "B", "乙", "0", "V1", "甲廠", "1");
    addMaterial(db(), "C", "丙", "-2", "V1", "甲廠", "0");
    addMaterial(db(), "D", "丁", "", "V1", "甲廠", "");
    const auto codes = [&](bool positive, bool below) {
        return firstColumn(stock::materialRegister({ "", z15, "", "", positive, below }));
    };
    EXPECT_EQ(codes(false, false), QStringList({ "A", "B", "C", "D" }));
    EXPECT_EQ(codes(true, false), QStringList({ "A" }));
    EXPECT_EQ(codes(false, true), QStringList({ "A", "B", "C" }));
    EXPECT_EQ(codes(true, true), QStringList({ "A" }));
    // The code range B to C returns exactly those two materials.
    EXPECT_EQ(firstColumn(stock::materialRegister({ "B", "C", "", "甲", false, false })), QStringList({ "B", "C" }));
}

// materialPickerLists returns queries in order of preference, and the picker uses the first one
// with rows. 金箔 with 甲廠 matches both name and vendor and gives M0001. XYZ matches no name, so it
// falls to that vendor's M0001 and M0003, or to every material when no vendor is given. 銀 with the
// unmatched 丙廠 still finds M0003 by name.
TEST_F(StockQueryTest, pickerTakesTheFirstListWithRows)
{
    addMaterial(db(), "M0001", "金箔A", "0", "V001", "甲廠");
    addMaterial(db(), "M0002", "金箔B", "0", "V002", "乙廠");
    addMaterial(db(), "M0003", "銀箔", "0", "V001", "甲廠");
    const auto picked = [&](const QString& text, const QString& vendor) {
        for (const StockQuery& q : stock::materialPickerLists(text, vendor))
            if (const QStringList codes = firstColumn(q); !codes.isEmpty())
                return codes;
        return QStringList();
    };
    EXPECT_EQ(picked("金箔", "甲廠"), QStringList({ "M0001" }));
    EXPECT_EQ(picked("XYZ", "甲廠"), QStringList({ "M0001", "M0003" }));
    EXPECT_EQ(picked("XYZ", ""), QStringList({ "M0001", "M0002", "M0003" }));
    EXPECT_EQ(picked("銀", "丙廠"), QStringList({ "M0003" }));
    EXPECT_EQ(picked("%", "_"), QStringList({ "M0001", "M0002", "M0003" }));
}

// Each plan must name the index its query is expected to use. The last two raw queries check the
// indexes on 物料代號 in 物料出庫明細 and on 廠商代號 in 物料資料.
TEST_F(StockQueryTest, keyedStepsUseTheirIndexes)
{
    const stock::MovementListCriteria month { "1000401", "1000430", "", z15, "" };
    EXPECT_THAT(plan(stock::movementSummary(MovementKind::issue(), month)),
        testing::HasSubstr("INDEX 物料出庫資料_出庫日期"));
    EXPECT_THAT(plan(stock::movementSearch(MovementKind::issue(), 1, "M", "1000201", "1000430")),
        testing::HasSubstr("INDEX 物料出庫資料_出庫日期"));
    EXPECT_THAT(plan(stock::movementDetail(MovementKind::receipt(), month)),
        testing::HasSubstr("USING INDEX 物料入庫明細_入庫單號"));
    EXPECT_THAT(plan({ "SELECT 序 FROM 物料出庫明細 WHERE 物料代號 = ?", { "M0001" } }),
        testing::HasSubstr("USING INDEX 物料出庫明細_物料代號"));
    EXPECT_THAT(plan({ "SELECT 物料代號 FROM 物料資料 WHERE 廠商代號 = ?", { "V1" } }),
        testing::HasSubstr("物料資料_廠商代號"));
}

} // namespace
