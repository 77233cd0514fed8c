// The cash vouchers' data routines: the total stored as the exact sum of the stored lines (a
// voucher without lines keeps the total it was shown with),
// the two kinds numbered, saved and deleted apart, the search by the kind's four criteria,
// the voucher form's rows with the cash row, the lists' statement and batch approval over
// the three kinds.

#include "accounting/VoucherPrint.h"
#include "accounting/VoucherStore.h"
#include "accounting/VoucherTestData.h"
#include "accounting/rpt現金支出明細表.h"
#include "core/mod一般.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QSqlQuery>
#include <ostream>

using accounting::VoucherHeader;
using accounting::VoucherSaveKind;
using accounting::VoucherStore;
using testing_support::addCashVoucher;
using testing_support::addTransferVoucher;
using testing_support::CashLine;
using testing_support::storedCashVoucher;

namespace {

// Short names for the two cash voucher specs that the tests pass to VoucherStore and the query
// builders.
const accounting::VoucherSpec& expense() { return accounting::cashExpenseVoucherSpec(); }
const accounting::VoucherSpec& receipt() { return accounting::cashReceiptVoucherSpec(); }
const QString Paid = QStringLiteral("現金支出");
const QString Received = QStringLiteral("現金收入");

// line("6101", "0.1") gives 6101, 名6101, 0.1, 61, 類61 and an empty text. That is why the stored
// form reads "6101,名6101,0.1,61,類61,".
QStringList line(const QString& code, const QString& amount, const QString& text = {})
{
    return { code, QStringLiteral("名") + code, amount, code.left(2), QStringLiteral("類") + code.left(2), text };
}

class CashVoucherStoreTest : public testing_support::DatabaseTest { };

TEST_F(CashVoucherStoreTest, everySaveStoresTheExactSumOfTheLinesItStores)
{
    VoucherStore paid(db(), expense());
    paid.save(VoucherSaveKind::Add, {}, { "11302100001", "1130210" }, { line("6101", "0.1"), line("6102", "0.2") });
    EXPECT_EQ(storedCashVoucher(db(), Paid, "11302100001"),
        QStringList({ "1:6101,名6101,0.1,61,類61,", "2:6102,名6102,0.2,61,類61,", "合計=0.3" }));
    // The header carries no shown total, so saving with no lines leaves nothing to sum, and the
    // empty total becomes 0.
    paid.save(VoucherSaveKind::Update, "11302100001", { "11302100001", "1130210" }, {});
    EXPECT_EQ(storedCashVoucher(db(), Paid, "11302100001"), QStringList({ "合計=0" })) << "no lines, total 0";
    paid.save(VoucherSaveKind::Update, "11302100001", { "11302100001", "1130210" }, { line("6101", "-50") });
    EXPECT_EQ(storedCashVoucher(db(), Paid, "11302100001"), QStringList({ "1:6101,名6101,-50,61,類61,", "合計=-50" }))
        << "a negative amount is kept";
}

// A voucher kept without lines (as a converted file holds it) has nothing to sum: it is saved
// with the total its window holds, the stored one; lines, when there are any, give the total.
struct LinelessCase {
    const char* name;
    VoucherSaveKind kind;
    const char* shownTotal; // the window's total box
    std::vector<QStringList> lines;
    QStringList stored; // of the voucher saved
};
void PrintTo(const LinelessCase& c, std::ostream* os) { *os << c.name; }

class CashLinelessTest : public CashVoucherStoreTest, public ::testing::WithParamInterface<LinelessCase> { };

TEST_P(CashLinelessTest, aVoucherWithoutLinesKeepsTheTotalItWasShownWith)
{
    const LinelessCase& c = GetParam();
    // The starting voucher has no lines and a stored total of 1500.
    addCashVoucher(db(), Paid, "11302100001", "1130210", {}, false, "1500");
    VoucherStore paid(db(), expense());
    // A copy is saved under a new number; the other kinds overwrite 11302100001 in place.
    const QString number = c.kind == VoucherSaveKind::Copy ? "11304130001" : "11302100001";
    paid.save(c.kind, "11302100001", { number, "1130210", false, QString::fromUtf8(c.shownTotal) }, c.lines);
    EXPECT_EQ(storedCashVoucher(db(), Paid, number), c.stored);
}

// A shown total of "0.30000000000000004" is stored as 0.3. An empty box stores 0. Once lines are
// present, the shown 1500 is ignored and the lines' 0.1 + 0.2 give 0.3.
const LinelessCase linelessCases[] = {
    { "savedAgain", VoucherSaveKind::Update, "1500", {}, { "合計=1500" } },
    { "copied", VoucherSaveKind::Copy, "1500", {}, { "合計=1500" } },
    { "exactTotal", VoucherSaveKind::Update, "0.30000000000000004", {}, { "合計=0.3" } },
    { "emptyBoxIsZero", VoucherSaveKind::Update, "", {}, { "合計=0" } },
    { "linesGiveTheTotal", VoucherSaveKind::Update, "1500", { line("6101", "0.1"), line("6102", "0.2") },
        { "1:6101,名6101,0.1,61,類61,", "2:6102,名6102,0.2,61,類61,", "合計=0.3" } },
};
INSTANTIATE_TEST_SUITE_P(Cases, CashLinelessTest, ::testing::ValuesIn(linelessCases), CaseName());

TEST_F(CashVoucherStoreTest, theKindsNumberAndDeleteApart)
{
    VoucherStore paid(db(), expense());
    VoucherStore received(db(), receipt());
    // A transfer voucher with the same number does not move either cash kind's numbering.
    addTransferVoucher(db(), "11302100001", "1130210");
    EXPECT_EQ(paid.nextNumber("1130210"), "11302100001");
    paid.save(VoucherSaveKind::Add, {}, { "11302100001", "1130210" }, { line("6101", "2000") });
    // After the expense save, the receipt kind still starts at the day's 0001, while the expense
    // kind has moved on to 0002.
    EXPECT_EQ(received.nextNumber("1130210"), "11302100001") << "each kind numbers from its own table";
    received.save(VoucherSaveKind::Add, {}, { "11302100001", "1130210" }, { line("4101", "300") });
    EXPECT_EQ(paid.nextNumber("1130210"), "11302100002");
    received.remove("11302100001");
    EXPECT_FALSE(received.load("11302100001"));
    ASSERT_TRUE(paid.load("11302100001"));
    EXPECT_EQ(paid.load("11302100001")->total, "2000");
    // Two rows remain after the receipt kind's delete: the expense voucher's single line and its
    // total.
    EXPECT_EQ(storedCashVoucher(db(), Paid, "11302100001").size(), 2);
}

TEST_F(CashVoucherStoreTest, aCopyKeepsEveryLineFieldAndIsUnapproved)
{
    VoucherStore paid(db(), expense());
    // The source voucher is approved; its copy must come out with a null 審單.
    addCashVoucher(db(), Paid, "11302100001", "1130210",
        { { "6101", "薪資支出", "2000", "61", "營業費用", "二月薪資" } }, true, "2000");
    const auto shown = paid.load("11302100001");
    ASSERT_TRUE(shown);
    paid.save(VoucherSaveKind::Copy, {}, { "11304130001", "1130413", true }, shown->lines);
    EXPECT_EQ(storedCashVoucher(db(), Paid, "11304130001"),
        QStringList({ "1:6101,薪資支出,2000,61,營業費用,二月薪資", "合計=2000" }));
    EXPECT_TRUE(db().scalar("SELECT 審單 FROM 現金支出資料 WHERE 傳票單號 = '11304130001'")->isNull());
}

// ---------------------------------------------------------------- search

struct SearchCase {
    const char* name;
    int criterion;
    const char* text;
    std::vector<const char*> rows; // number/code per listed row
};
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class CashSearchTest : public CashVoucherStoreTest, public testing::WithParamInterface<SearchCase> {
protected:
    void SetUp() override
    {
        CashVoucherStoreTest::SetUp();
        // The test data holds an approved expense voucher with two lines, an expense voucher with
        // no lines, and a receipt voucher sharing the first number. The 4101 line of that receipt
        // voucher must never appear in an expense search.
        addCashVoucher(db(), Paid, "11302100001", "1130210",
            { { "6101", "薪資支出", "10", "61", "營業費用", "二月薪資" }, { "6102", "租金支出", "5", "61", "營業費用", "" } },
            true);
        addCashVoucher(db(), Paid, "11302110001", "1130211");
        addCashVoucher(db(), Received, "11302100001", "1130210", { { "4101", "銷貨收入", "7" } });
    }
};

TEST_P(CashSearchTest, listsTheLinesOfItsCriterion)
{
    const SearchCase& c = GetParam();
    const accounting::VoucherQuery q
        = accounting::voucherSearch(expense(), c.criterion, QString::fromUtf8(c.text), "1130201", "1130229");
    QSqlQuery rows = db().exec(q.sql, q.params);
    QStringList got;
    while (rows.next())
        got << rows.value(0).toString() + "/" + rows.value(2).toString();
    QStringList expected;
    for (const char* r : c.rows)
        expected << QString::fromUtf8(r);
    EXPECT_EQ(got, expected);
}

// Criterion 0, searching by number, lists the lineless voucher once with an empty code. Criterion
// 1 never lists it. Criterion 4 lists nothing at all.
INSTANTIATE_TEST_SUITE_P(Criteria, CashSearchTest,
    testing::Values(SearchCase { "numberListsAVoucherWithoutLinesOnce", 0, "", { "11302110001/", "11302100001/6101", "11302100001/6102" } },
        SearchCase { "codeNeverListsAVoucherWithoutLines", 1, "", { "11302100001/6101", "11302100001/6102" } },
        SearchCase { "code", 1, "6102", { "11302100001/6102" } },
        SearchCase { "name", 2, "薪資", { "11302100001/6101" } },
        SearchCase { "description", 3, "二月", { "11302100001/6101" } },
        SearchCase { "criterionOfAnotherWindowListsNothing", 4, "", {} }),
    CaseName());

TEST_F(CashSearchTest, theListNamesItsNineColumnsAndShowsTheApprovalMark)
{
    EXPECT_EQ(accounting::voucherSearchTitles(expense()),
        QStringList({ "傳票單號", "日期", "代號", "科目", "金額", "分類", "說明", "審", "H傳票單號" }));
    const accounting::VoucherQuery q = accounting::voucherSearch(expense(), 1, "6101", "1130201", "1130229");
    QSqlQuery rows = db().exec(q.sql, q.params);
    ASSERT_TRUE(rows.next());
    // Column 7 carries the approval mark and column 5 the class name.
    EXPECT_EQ(rows.value(7).toString(), "V");
    EXPECT_EQ(rows.value(5).toString(), "營業費用");
}

// ---------------------------------------------------------------- the voucher form's rows

struct FormRowsCase {
    const char* name;
    bool expense;
    int lines;
    // 序:code:debit:credit per row, "-" for a blank row
    std::vector<const char*> rows;
};
void PrintTo(const FormRowsCase& c, std::ostream* os) { *os << c.name; }

class CashFormRowsTest : public CashVoucherStoreTest, public testing::WithParamInterface<FormRowsCase> { };

TEST_P(CashFormRowsTest, theCashRowTakesTheTotalOnTheOtherSide)
{
    const FormRowsCase& c = GetParam();
    std::vector<CashLine> lines;
    // Line i gets the code 61 followed by i as two digits, and the amount i × 100.
    for (int i = 1; i <= c.lines; ++i)
        lines.push_back({ QStringLiteral("61%1").arg(i, 2, 10, QLatin1Char('0')), "費用", QString::number(i * 100) });
    // The lines' sum: for three lines, 100 × 3 × 4 / 2 = 600, the amount the cash row must take.
    const int total = 100 * c.lines * (c.lines + 1) / 2;
    addCashVoucher(db(), c.expense ? Paid : Received, "11302100001", "1130210", lines, false, QString::number(total));
    accounting::VoucherPrintRequest r;
    r.scope = core::PrintScope::Single;
    r.single = "11302100001";
    const accounting::VoucherSpec& spec = c.expense ? expense() : receipt();
    // The work table must be filled before the print statement reads it.
    accounting::fillVoucherWorkTable(db(), spec, r);
    QSqlQuery q = db().exec(accounting::voucherPrintSql(spec));
    QStringList got;
    while (q.next()) {
        // Column 1 is 序 and column 6 the code; columns 9 and 10 are debit and credit. A row with
        // an empty code is recorded as blank.
        const QString code = q.value(6).toString();
        got << (code.isEmpty() ? q.value(1).toString() + ":-"
                               : QStringLiteral("%1:%2:%3:%4").arg(q.value(1).toString(), code, q.value(9).toString(),
                                   q.value(10).toString()));
    }
    QStringList expected;
    for (const char* row : c.rows)
        expected << QString::fromUtf8(row);
    EXPECT_EQ(got, expected);
    // The statement is run again to read its first row. On that row, columns 11 and 12 must be
    // equal.
    q = db().exec(accounting::voucherPrintSql(spec));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(11).toString(), q.value(12).toString()) << "the voucher balances";
}

// Pages hold seven rows. Three lines plus the cash row leave three blank rows. Six lines plus the
// cash row fill the page exactly. Seven lines push the cash row to row 8, and blank rows pad the
// second page to 14. An expense voucher puts the cash row 1101 last as credit; a receipt voucher
// puts it first as debit.
INSTANTIATE_TEST_SUITE_P(Vouchers, CashFormRowsTest,
    testing::Values(
        FormRowsCase { "expenseOfThreeLines", true, 3,
            { "1:6101:100:0", "2:6102:200:0", "3:6103:300:0", "4:1101:0:600", "5:-", "6:-", "7:-" } },
        FormRowsCase { "receiptOfThreeLines", false, 3,
            { "1:1101:600:0", "2:6101:0:100", "3:6102:0:200", "4:6103:0:300", "5:-", "6:-", "7:-" } },
        FormRowsCase { "sixLinesFillOnePage", true, 6,
            { "1:6101:100:0", "2:6102:200:0", "3:6103:300:0", "4:6104:400:0", "5:6105:500:0", "6:6106:600:0",
                "7:1101:0:2100" } },
        FormRowsCase { "sevenLinesLeaveTheCashRowAloneOnPageTwo", true, 7,
            { "1:6101:100:0", "2:6102:200:0", "3:6103:300:0", "4:6104:400:0", "5:6105:500:0", "6:6106:600:0",
                "7:6107:700:0", "8:1101:0:2800", "9:-", "10:-", "11:-", "12:-", "13:-", "14:-" } }),
    CaseName());

// ---------------------------------------------------------------- the lists' statement

struct ListCase {
    const char* name;
    const char* option;
    const char* from;
    const char* to;
    std::vector<const char*> rows; // number/序
    const char* fromAfter;
    const char* toAfter;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class CashListQueryTest : public CashVoucherStoreTest, public testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override
    {
        CashVoucherStoreTest::SetUp();
        // 11302100002 carries the earlier date, 1130209, so the order by date differs from the
        // order by number.
        addCashVoucher(db(), Paid, "11302100002", "1130209", { { "6101", "", "1" }, { "6102", "", "2" } });
        addCashVoucher(db(), Paid, "11302100001", "1130210", { { "6101", "", "3" } });
        addCashVoucher(db(), Paid, "11302110001", "1130210", { { "6101", "", "4" } });
    }
};

TEST_P(CashListQueryTest, selectsAndOrdersAsChosen)
{
    const ListCase& c = GetParam();
    // The list statement takes its option and bounds from these shared report fields, and it
    // writes the bounds back, which fromAfter and toAfter check.
    mod一般::ReportOption = QString::fromUtf8(c.option);
    mod一般::ReportFrom = QString::fromUtf8(c.from);
    mod一般::ReportTo = QString::fromUtf8(c.to);
    const accounting::CashListStatement q = accounting::cashVoucherListQuery(expense());
    QSqlQuery rows = db().exec(q.sql, q.params);
    QStringList got;
    while (rows.next())
        got << rows.value(QStringLiteral("傳票單號")).toString() + "/" + rows.value(QStringLiteral("序")).toString();
    QStringList expected;
    for (const char* r : c.rows)
        expected << QString::fromUtf8(r);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(mod一般::ReportFrom, QString::fromUtf8(c.fromAfter));
    EXPECT_EQ(mod一般::ReportTo, QString::fromUtf8(c.toAfter));
}

// Option 1 lists by number and option 2 by date. From "-8" with a date of 1130210 ends with both
// bounds set to 1130210. From "-9" ends with the bounds "" and "zzzzzzzzzzz". An empty upper bound
// stays empty and leaves the range open.
INSTANTIATE_TEST_SUITE_P(Scopes, CashListQueryTest,
    testing::Values(
        ListCase { "byNumberInRange", "1", "11302100001", "11302100002", { "11302100001/1", "11302100002/1", "11302100002/2" },
            "11302100001", "11302100002" },
        ListCase { "byDateOrdersByDateNumberLine", "2", "1130201", "1130229",
            { "11302100002/1", "11302100002/2", "11302100001/1", "11302110001/1" }, "1130201", "1130229" },
        ListCase { "singleDateListsEveryVoucherOfIt", "2", "-8", "1130210", { "11302100001/1", "11302110001/1" },
            "1130210", "1130210" },
        ListCase { "everythingByNumber", "1", "-9", "", { "11302100001/1", "11302100002/1", "11302100002/2", "11302110001/1" },
            "", "zzzzzzzzzzz" },
        ListCase { "anEmptyUpperBoundIsOpen", "1", "11302100002", "", { "11302100002/1", "11302100002/2", "11302110001/1" },
            "11302100002", "" }),
    CaseName());

TEST_F(CashVoucherStoreTest, theListsViewReadsTheAmountAsAnExactNumber)
{
    // The first line has an empty amount and must read back as 0 through the view. The second must
    // read back as 12.5 in both 金額 and AMT.
    addCashVoucher(db(), Received, "11302100001", "1130210", { { "4101", "", "" }, { "4101", "", "12.5" } });
    QSqlQuery q = db().exec("SELECT 金額, AMT, 異動日期 FROM 現金收入表 ORDER BY 序");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "0");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 12.5);
    EXPECT_EQ(q.value(1).toDouble(), 12.5);
    EXPECT_EQ(q.value(2).toString(), "1130210");
}

// ---------------------------------------------------------------- approval

TEST_F(CashVoucherStoreTest, batchApprovalMarksTheThreeKindsOrNone)
{
    // One voucher of each kind, all in month 11302.
    addTransferVoucher(db(), "11302100001", "1130210");
    addCashVoucher(db(), Paid, "11302100001", "1130210");
    addCashVoucher(db(), Received, "11302100001", "1130210");
    auto marked = [this] {
        return db().scalar("SELECT (SELECT count(*) FROM 轉帳傳票作業 WHERE 審單 = 'V') || '/' ||"
                           " (SELECT count(*) FROM 現金支出資料 WHERE 審單 = 'V') || '/' ||"
                           " (SELECT count(*) FROM 現金收入資料 WHERE 審單 = 'V')")
            ->toString();
    };
    // A copy of the expense spec that names a column the table lacks, so its approval statement
    // fails.
    accounting::VoucherSpec failing = expense();
    failing.approvalField = QStringLiteral("沒有的欄位");
    EXPECT_THROW(accounting::BatchApproveVouchers(db(), "11302", "11302",
                     { &accounting::transferVoucherSpec(), &failing, &receipt() }),
        platform::DbError);
    // The transfer kind comes first in the list, yet it stays unmarked: the run marks either all
    // the kinds or none.
    EXPECT_EQ(marked(), "0/0/0") << "a failing cash expense statement leaves the other kinds unmarked";
    // Without an explicit list, the run covers the transfer and both cash kinds, marking one
    // voucher of each.
    accounting::BatchApproveVouchers(db(), "11302", "11302");
    EXPECT_EQ(marked(), "1/1/1");
}

} // namespace
