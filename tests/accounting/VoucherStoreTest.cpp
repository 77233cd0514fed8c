// The transfer vouchers' data routines: numbering by date, saving (new, edited, copied,
// renumbered) in one transaction, the search statement, batch approval and the plans of the
// keyed and date-range reads.

#include "accounting/VoucherStore.h"
#include "accounting/VoucherTestData.h"
#include "core/RefusedSave.h"
#include "platform/db/RequiredRow.h"
#include "platform/db/Schema.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QSqlQuery>
#include <QSqlRecord>

using accounting::VoucherHeader;
using accounting::VoucherSaveKind;
using accounting::VoucherStore;
using testing_support::addTransferVoucher;
using testing_support::approvalOf;
using testing_support::storedLines;
using testing_support::TransferLine;

namespace {

// Transfer vouchers are the kind used by every test here except the cash rule cases.
const accounting::VoucherSpec& spec() { return accounting::transferVoucherSpec(); }

class VoucherStoreTest : public testing_support::DatabaseTest {
protected:
    // Each call builds a new VoucherStore over the same database, so what one save leaves behind
    // is visible to the next only through the tables.
    VoucherStore store() { return VoucherStore(db(), spec()); }
    QStringList numbers()
    {
        QStringList out;
        QSqlQuery q = db().exec("SELECT ID FROM 轉帳傳票作業 ORDER BY ID");
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Builds the ten fields of a transfer line: debit code, debit name, debit amount, two empty
    // fields, then the same five for the credit side. A name is 名 plus the code, and it stays
    // empty when the code is empty.
    static QStringList line(const QString& dc, const QString& dm, const QString& cc, const QString& cm)
    {
        return { dc, dc.isEmpty() ? QString() : QStringLiteral("名") + dc, dm, QString(), QString(), cc,
            cc.isEmpty() ? QString() : QStringLiteral("名") + cc, cm, QString(), QString() };
    }
};

struct NumberCase {
    const char* name;
    std::vector<const char*> stored;
    const char* expected;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class VoucherNumberTest : public VoucherStoreTest, public testing::WithParamInterface<NumberCase> { };

TEST_P(VoucherNumberTest, theNextNumberOfADateFollowsItsGreatestNumber)
{
    for (const char* n : GetParam().stored)
        addTransferVoucher(db(), QString::fromUtf8(n), "1130105");
    // The cases work as follows. With no voucher on the date, numbering starts at 0001. Numbers on
    // other dates are ignored, and 0009 is followed by 0010. "113010512A3" sorts after
    // "11301050003" because its eighth character is 1, so it is the greatest. Its last four
    // characters "12A3" give serial 12, and the next number is therefore 0013.
    EXPECT_EQ(store().nextNumber("1130105"), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Dates, VoucherNumberTest,
    testing::Values(NumberCase { "dateWithoutVouchers", {}, "11301050001" },
        NumberCase { "otherDatesDoNotCount", { "11301040007", "11301060003" }, "11301050001" },
        NumberCase { "ninthGivesTenth", { "11301050001", "11301050009" }, "11301050010" },
        // A hand-typed number sorting after the regular ones decides by its last four characters.
        NumberCase { "letterInTheSerialReadsAsFarAsANumber", { "11301050003", "113010512A3" }, "11301050013" }),
    CaseName());

// Serial 9999 would step to 10000 and make a twelve-character number, so nextNumber throws
// SerialOverflowError instead.
TEST_F(VoucherStoreTest, aDateWhoseSerialReached9999IsRefusedWithoutATwelveCharacterNumber)
{
    addTransferVoucher(db(), "11301059999", "1130105");
    try {
        store().nextNumber("1130105");
        FAIL() << "a twelve-character number was made";
    } catch (const core::SerialOverflowError& e) {
        EXPECT_TRUE(e.message().endsWith("的傳票單號已編到 9999, 無法再自動編號, 請自行輸入傳票單號!")) << e.message().toStdString();
    }
}

TEST_F(VoucherStoreTest, aNewVoucherStoresExactAmountTextsAndEveryRowWithItsNumber)
{
    // Amount texts are stored trimmed: "0.20" becomes 0.2, "01500" becomes 1500, and an empty
    // amount becomes 0. Every row is kept, the all-empty row 2 included. Debits total 0.1 + 0.2 −
    // 20.5 + 1500 = 1479.8, and credits total 0.3 − 20.5 + 1500 = 1479.8.
    const std::vector<QStringList> lines { line("6101", "0.1", "2101", "0.3"), line("", "", "", ""),
        line("6102", "0.20", "", ""), line("", "", "2102", "-20.5"), line("6103", "-20.5", "", ""),
        line("6104", "01500", "2104", "1500") };
    store().save(VoucherSaveKind::Add, {}, { "11301050001", "1130105", true }, lines);
    EXPECT_EQ(approvalOf(db(), "11301050001"), "V");
    // A new voucher gets an empty 單號, and its approval tick is stored as V.
    EXPECT_EQ(db().scalar("SELECT 單號 FROM 轉帳傳票作業")->toString(), "");
    EXPECT_EQ(storedLines(db(), "11301050001"),
        QStringList({ "1:6101,名6101,0.1,,,2101,名2101,0.3,,", "2:,,0,,,,,0,,", "3:6102,名6102,0.2,,,,,0,,",
            "4:,,0,,,2102,名2102,-20.5,,", "5:6103,名6103,-20.5,,,,,0,,", "6:6104,名6104,1500,,,2104,名2104,1500,," }));
    const auto shown = store().load("11301050001");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->header.approved);
    ASSERT_EQ(shown->lines.size(), 6u);
    EXPECT_EQ(shown->lines[0].value(2), "0.1");
}

TEST_F(VoucherStoreTest, anEditKeepsTheReferenceAndClearsTheMarkWhenUnticked)
{
    // The stored voucher starts approved with reference R-1. The edit changes the date, unticks
    // approval and replaces the lines, while the reference stays as stored.
    addTransferVoucher(db(), "11301050001", "1130105", { { "6101", "甲", "5", "2101", "乙", "5" } }, true, "R-1");
    store().save(VoucherSaveKind::Update, "11301050001", { "11301050001", "1130106", false },
        { line("6101", "7", "2101", "7") });
    EXPECT_EQ(approvalOf(db(), "11301050001"), "<null>");
    EXPECT_EQ(db().scalar("SELECT 單號 || '/' || DATE FROM 轉帳傳票作業")->toString(), "R-1/1130106");
    EXPECT_EQ(storedLines(db(), "11301050001"), QStringList({ "1:6101,名6101,7,,,2101,名2101,7,," }));
}

TEST_F(VoucherStoreTest, renumberingMovesHeaderAndLinesOrLeavesBothVouchersWhenTheNumberIsTaken)
{
    addTransferVoucher(db(), "11301050001", "1130105", { { "6101", "甲", "5", "2101", "乙", "5" } });
    addTransferVoucher(db(), "11301050002", "1130105", { { "6102", "丙", "9", "2102", "丁", "9" } });
    // Moving 0001 onto the taken 0002 throws DuplicateKeyError, and neither voucher's header or
    // lines change.
    EXPECT_THROW(store().save(VoucherSaveKind::Update, "11301050001", { "11301050002", "1130105" },
                     { line("6101", "5", "2101", "5") }),
        platform::DuplicateKeyError);
    EXPECT_EQ(numbers(), QStringList({ "11301050001", "11301050002" }));
    EXPECT_EQ(storedLines(db(), "11301050001").size(), 1);
    EXPECT_EQ(storedLines(db(), "11301050002"), QStringList({ "1:6102,丙,9,,,2102,丁,9,," }));

    // Renumbering to a free number moves the lines with the header, so nothing is left under 0001.
    store().save(VoucherSaveKind::Update, "11301050001", { "11301059000", "1130105" },
        { line("6101", "5", "2101", "5"), line("6103", "1", "2103", "1") });
    EXPECT_EQ(numbers(), QStringList({ "11301050002", "11301059000" }));
    EXPECT_EQ(storedLines(db(), "11301050001"), QStringList());
    EXPECT_EQ(storedLines(db(), "11301059000").size(), 2);
}

TEST_F(VoucherStoreTest, aCopyIsANewUnapprovedVoucherWithoutReferences)
{
    TransferLine l { "6101", "甲", "5", "2101", "乙", "5", "說明", "貸說明", "D-1", "C-1" };
    // The line references D-1 and C-1 sit in the fourth and ninth fields. A copy drops them but
    // keeps both descriptions.
    addTransferVoucher(db(), "11301050001", "1130105", { l }, true, "R-1");
    auto shown = store().load("11301050001");
    // The header asks for approval, yet the copy is stored unapproved and without a 單號.
    store().save(VoucherSaveKind::Copy, "11301050001", { "11304130001", "1130413", true }, shown->lines);
    EXPECT_EQ(approvalOf(db(), "11304130001"), "<null>");
    EXPECT_EQ(db().scalar("SELECT 單號 FROM 轉帳傳票作業 WHERE ID = '11304130001'")->toString(), "");
    EXPECT_EQ(storedLines(db(), "11304130001"), QStringList({ "1:6101,甲,5,,說明,2101,乙,5,,貸說明" }));
    EXPECT_EQ(approvalOf(db(), "11301050001"), "V") << "the original is unchanged";
    EXPECT_EQ(storedLines(db(), "11301050001"), QStringList({ "1:6101,甲,5,D-1,說明,2101,乙,5,C-1,貸說明" }));
}

TEST_F(VoucherStoreTest, anEditOfAVoucherDeletedMeanwhileStoresNothing)
{
    // Updating a voucher that is not stored throws MissingRowError, and no header or lines are
    // inserted.
    EXPECT_THROW(store().save(VoucherSaveKind::Update, "11301050001", { "11301050001", "1130105" },
                     { line("6101", "5", "2101", "5") }),
        platform::MissingRowError);
    EXPECT_EQ(storedLines(db(), "11301050001"), QStringList());
    EXPECT_EQ(numbers(), QStringList());
}

TEST_F(VoucherStoreTest, aDeleteTakesTheHeaderAndItsLinesOnly)
{
    addTransferVoucher(db(), "11301050001", "1130105", { { "6101", "甲", "5", "2101", "乙", "5" } });
    // In a LIKE pattern the underscore would match 11301050001. That voucher surviving shows the
    // delete matches the number exactly.
    addTransferVoucher(db(), "1130105_001", "1130105", { { "6101", "甲", "5", "2101", "乙", "5" } });
    store().remove("1130105_001");
    EXPECT_EQ(numbers(), QStringList({ "11301050001" }));
    EXPECT_EQ(storedLines(db(), "11301050001").size(), 1);
    EXPECT_EQ(storedLines(db(), "1130105_001").size(), 0);
}

// ---------------------------------------------------------------- the window's rules

struct RuleCase {
    const char* name;
    bool cash; // the cash expense kind, else the transfer kind
    VoucherSaveKind kind; // an Update or Copy works on voucher 11301050001, stored first
    bool storedApproved;
    VoucherHeader header;
    std::vector<QStringList> lines;
    const char* message; // "" stores
    const char* title;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

QStringList tl(const QString& dc, const QString& dm, const QString& cc, const QString& cm)
{
    return { dc, dc.isEmpty() ? QString() : QStringLiteral("名") + dc, dm, QString(), QString(), cc,
        cc.isEmpty() ? QString() : QStringLiteral("名") + cc, cm, QString(), QString() };
}
// A cash expense line has six fields. An empty code and amount make the all-empty cash row.
QStringList cl(const QString& code, const QString& amount) { return { code, "名", amount, "61", "類", "" }; }

class VoucherRuleTest : public VoucherStoreTest, public testing::WithParamInterface<RuleCase> {
protected:
    const accounting::VoucherSpec& kind() const
    {
        return GetParam().cash ? accounting::cashExpenseVoucherSpec() : accounting::transferVoucherSpec();
    }
    // Both tables of the kind, row by row.
    QString tables()
    {
        QStringList rows;
        for (const QString& table : { kind().headerTable, kind().linesTable }) {
            QSqlQuery q = db().exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            while (q.next()) {
                QStringList fields;
                for (int i = 0; i < q.record().count(); ++i)
                    fields << q.value(i).toString();
                rows << table + ":" + fields.join('|');
            }
        }
        return rows.join('\n');
    }
};

// The test first stores a valid 11301050001, approved as the case says, so that Update and Copy
// have something to work on. A refusal must bring the case's message and title, change no row and
// leave no transaction open. A save that goes through must be loadable under the header's number.
TEST_P(VoucherRuleTest, theStoreRefusesWhatTheWindowRefusesAndStoresNothing)
{
    const RuleCase& c = GetParam();
    VoucherStore s(db(), kind());
    const std::vector<QStringList> valid { c.cash ? cl("6101", "5") : tl("6101", "5", "2101", "5") };
    s.save(VoucherSaveKind::Add, {}, { "11301050001", "1130105", c.storedApproved }, valid);
    const QString before = tables();
    try {
        s.save(c.kind, "11301050001", c.header, c.lines);
        EXPECT_STREQ(c.message, "") << "stored";
        EXPECT_TRUE(s.load(c.header.number)) << "stored under its number";
    } catch (const core::RefusedSave& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        EXPECT_EQ(e.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(tables(), before);
        EXPECT_FALSE(db().inTransaction());
    }
}

const VoucherSaveKind Add = VoucherSaveKind::Add;
const VoucherSaveKind Update = VoucherSaveKind::Update;
const VoucherSaveKind Copy = VoucherSaveKind::Copy;
const VoucherHeader second { "11301050002", "1130105" };
const char* const unbalanced = "借貸不合不能儲存!";
const char* const zero = "金額不可為零!";
const char* const noAccount = "科目不可為空白!";

// For transfers, 0.1 + 0.2 against 0.3 must balance exactly, while a one-cent gap or a single half
// is refused. An empty row passes, and no lines at all store a header alone. A blank or
// twelve-character number gets the blank-number message. 1130230 has day 30 in month 02. An
// approved voucher can be saved only when it is unticked, but it can be copied. Cash lines need no
// balance, and there an empty row counts as a zero amount.
const RuleCase ruleCases[] = {
    { "balancedExactly", false, Add, false, second, { tl("6101", "0.1", "2101", "0.3"), tl("6102", "0.2", "", "") }, "",
        "" },
    { "offByACent", false, Add, false, second, { tl("6101", "100.01", "2101", "100") }, unbalanced, "警告" },
    { "oneSideOnly", false, Add, false, second, { tl("6101", "50", "", "") }, unbalanced, "警告" },
    { "anEditThatUnbalances", false, Update, false, { "11301050001", "1130105" }, { tl("6101", "5", "2101", "4") },
        unbalanced, "警告" },
    { "halvesOnTwoLines", false, Add, false, second, { tl("6101", "50", "", ""), tl("", "", "2101", "50") }, "", "" },
    { "anEmptyRowPasses", false, Add, false, second, { tl("6101", "5", "2101", "5"), tl("", "", "", "") }, "", "" },
    { "noLinesIsAHeaderAlone", false, Add, false, second, {}, "", "" },
    { "zeroOnAnAccount", false, Add, false, second, { tl("6101", "0", "2101", "0") }, zero, "警告" },
    { "amountWithoutAccount", false, Add, false, second, { tl("", "50", "2101", "50") }, noAccount, "警告" },
    { "emptyDate", false, Add, false, { "11301050002", "" }, { tl("6101", "5", "2101", "5") }, "「日期」日期輸入錯誤!",
        "錯誤" },
    { "impossibleDate", false, Copy, false, { "11301300001", "1130230" }, { tl("6101", "5", "2101", "5") },
        "「日期」日期輸入錯誤!", "錯誤" },
    { "emptyNumber", false, Update, false, { " ", "1130105" }, { tl("6101", "5", "2101", "5") },
        "「傳票單號」欄位不可為空白!", "錯誤" },
    { "overLongNumber", false, Add, false, { "113010500002", "1130105" }, { tl("6101", "5", "2101", "5") },
        "「傳票單號」欄位不可為空白!", "錯誤" },
    { "anApprovedVoucherKeptApproved", false, Update, true, { "11301050001", "1130105", true },
        { tl("6101", "7", "2101", "7") }, "此筆資料已審單, 故無法「修改」或「刪除」!", "錯誤" },
    { "anApprovedVoucherUnticked", false, Update, true, { "11301050001", "1130105", false },
        { tl("6101", "7", "2101", "7") }, "", "" },
    { "aCopyOfAnApprovedVoucher", false, Copy, true, { "11304130001", "1130413", true },
        { tl("6101", "5", "2101", "5") }, "", "" },
    { "cashNeedsNoBalance", true, Add, false, second, { cl("6101", "50") }, "", "" },
    { "cashZeroAmount", true, Add, false, second, { cl("6101", "0") }, zero, "警告" },
    { "cashEmptyRow", true, Update, false, { "11301050001", "1130105" }, { cl("6101", "5"), cl("", "") }, zero,
        "警告" },
    { "cashAmountWithoutAccount", true, Add, false, second, { cl("", "50") }, noAccount, "警告" },
    { "cashApprovedKeptApproved", true, Update, true, { "11301050001", "1130105", true }, { cl("6101", "9") },
        "此筆資料已審單, 故無法「修改」或「刪除」!", "錯誤" },
};
INSTANTIATE_TEST_SUITE_P(Rules, VoucherRuleTest, testing::ValuesIn(ruleCases), CaseName());

// ---------------------------------------------------------------- search

class VoucherSearchTest : public VoucherStoreTest {
protected:
    // There are two lines on 0105, none on 0110, and one each on 0201 and 0301. The default dates
    // end at 1130228, so the 0301 voucher falls outside them.
    void SetUp() override
    {
        VoucherStoreTest::SetUp();
        addTransferVoucher(db(), "11301050001", "1130105",
            { { "6101", "薪資", "5", "2101", "應付", "5" }, { "6102", "租金", "1", "1101", "現金", "1" } });
        addTransferVoucher(db(), "11301100001", "1130110");
        addTransferVoucher(db(), "11302010001", "1130201", { { "6101", "薪資", "2", "1101", "現金", "2" } });
        addTransferVoucher(db(), "11303010001", "1130301", { { "6101", "薪資", "2", "1101", "現金", "2" } });
    }
    // "number/line debit code" per row.
    QStringList rows(int criterion, const QString& text, const QString& from = "1130101", const QString& to = "1130228")
    {
        // voucherSearch returns SQL with bound parameters, and both go straight to exec.
        const auto q = accounting::voucherSearch(spec(), criterion, text, from, to);
        QSqlQuery r = db().exec(q.sql, q.params);
        QStringList out;
        while (r.next())
            out << r.value(0).toString() + "/" + r.value(2).toString();
        return out;
    }
};

TEST_F(VoucherSearchTest, byNumberListsEveryLineNewestFirstAndAVoucherWithoutLinesOnce)
{
    // Criterion 0 matches the number as text: "0110" is found inside 11301100001. A voucher with
    // no lines still appears once, with an empty code. A typed % matches only a literal %, so no
    // number here matches it.
    EXPECT_EQ(rows(0, ""), QStringList({ "11302010001/6101", "11301100001/", "11301050001/6101", "11301050001/6102" }));
    EXPECT_EQ(rows(0, "0110"), QStringList({ "11301100001/" }));
    EXPECT_EQ(rows(0, "%"), QStringList()) << "a typed % is only itself";
}

TEST_F(VoucherSearchTest, byAccountMatchesEitherSidesCodeOrNameAndNeverAVoucherWithoutLines)
{
    // Criterion 1 matches codes or names on either side. 現金 is the credit name on two lines, and
    // 2101 is a credit code on one. The voucher without lines never appears.
    EXPECT_EQ(rows(1, ""), QStringList({ "11302010001/6101", "11301050001/6101", "11301050001/6102" }));
    EXPECT_EQ(rows(1, "現金"), QStringList({ "11302010001/6101", "11301050001/6102" }));
    EXPECT_EQ(rows(1, "2101"), QStringList({ "11301050001/6101" }));
    EXPECT_EQ(rows(1, "", "1130110", ""), QStringList({ "11303010001/6101", "11302010001/6101" }))
        << "an empty end date has no upper bound";
}

TEST_F(VoucherSearchTest, theListNamesItsColumnsAndEndsWithTheNumber)
{
    EXPECT_EQ(accounting::voucherSearchTitles(spec()),
        QStringList({ "傳票單號", "日期", "借方代號", "借方科目", "借方金額", "借方說明", "貸方代號", "貸方科目",
            "貸方金額", "貸方說明", "H傳票單號" }));
}

// ---------------------------------------------------------------- approval

class BatchApprovalStoreTest : public VoucherStoreTest {
protected:
    void SetUp() override
    {
        VoucherStoreTest::SetUp();
        // Each date gets one voucher, numbered with the date plus 0001.
        for (const char* date : { "0991231", "1000101", "1001231", "1010101" })
            addTransferVoucher(db(), QString::fromUtf8(date) + "0001", QString::fromUtf8(date));
    }
    QStringList approved()
    {
        QStringList out;
        QSqlQuery q = db().exec("SELECT DATE FROM 轉帳傳票作業 WHERE 審單 = 'V' ORDER BY DATE");
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_F(BatchApprovalStoreTest, bothBoundsOfTheYearMonthsAreIncluded)
{
    // The bounds are five-character prefixes of DATE, compared as text. 10001 to 10012 marks
    // 1000101 and 1001231 and skips 0991231 and 1010101.
    accounting::BatchApproveVouchers(db(), "10001", "10012");
    EXPECT_EQ(approved(), QStringList({ "1000101", "1001231" }));
    accounting::BatchApproveVouchers(db(), "09912", "09912");
    EXPECT_EQ(approved(), QStringList({ "0991231", "1000101", "1001231" })) << "earlier marks stay";
}

TEST_F(BatchApprovalStoreTest, aFailingKindLeavesEveryKindUnmarked)
{
    accounting::VoucherSpec missing = spec();
    missing.headerTable = QStringLiteral("不存在的傳票");
    // The second spec names a table that does not exist, so its approval throws DbError. The first
    // kind's marks are not kept either.
    EXPECT_THROW(accounting::BatchApproveVouchers(db(), "10001", "10012", { &spec(), &missing }), platform::DbError);
    EXPECT_EQ(approved(), QStringList());
}

// ---------------------------------------------------------------- plans

struct PlanCase {
    const char* name;
    const char* sql;
    const char* index; // the plan names it
};
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class VoucherPlanTest : public testing_support::DatabaseTest, public testing::WithParamInterface<PlanCase> { };

TEST_P(VoucherPlanTest, readsUseAnIndex)
{
    const QString sql = QString::fromUtf8(GetParam().sql);
    QVariantList params;
    // Each ? placeholder is bound to "x" so the statement can be planned.
    for (qsizetype i = 0; i < sql.count(u'?'); ++i)
        params << QStringLiteral("x");
    QSqlQuery q = db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    QStringList plan;
    // Column 3 of an SQLite EXPLAIN QUERY PLAN row is its detail text, which names any index used.
    while (q.next())
        plan << q.value(3).toString();
    EXPECT_TRUE(plan.join('\n').contains(QString::fromUtf8(GetParam().index))) << plan.join('\n').toStdString();
}

std::string searchSql()
{
    // This is an account search over a date range, so its plan should use the DATE index.
    return accounting::voucherSearch(spec(), 1, "x", "1130101", "1130331").sql.toStdString();
}

// The search SQL is built once and kept here, so the c_str() pointer in its PlanCase stays valid
// for the whole run.
const std::string accountSearch = searchSql();

// The keyed reads and the next-number range scan should use the table's automatic key index. The
// approval update's plain DATE >= bound gives SQLite a range on the DATE index, which the substr
// comparison alone could not use. Looking up an account in use should go through the credit-code
// index.
INSTANTIATE_TEST_SUITE_P(Reads, VoucherPlanTest,
    testing::Values(PlanCase { "header", "SELECT ID, DATE, 單號, 審單 FROM 轉帳傳票作業 WHERE ID = '1'", "sqlite_autoindex" },
        PlanCase { "lines", "SELECT * FROM 轉帳傳票作業明細 WHERE ID = '1' ORDER BY NO", "sqlite_autoindex" },
        PlanCase { "nextNumber",
            "SELECT ID FROM 轉帳傳票作業 WHERE ID >= '1130105' AND ID < '1130106' ORDER BY ID DESC LIMIT 1",
            "sqlite_autoindex" },
        PlanCase { "dateRange", accountSearch.c_str(), "轉帳傳票作業_DATE" },
        PlanCase { "approval", "UPDATE 轉帳傳票作業 SET 審單 = 'V' WHERE DATE >= '10001' AND "
                               "substr(DATE, 1, 5) BETWEEN '10001' AND '10012'",
            "轉帳傳票作業_DATE" },
        PlanCase { "accountInUse", "SELECT 1 FROM 轉帳傳票作業明細 WHERE 貸方代號 = '6101'", "轉帳傳票作業明細_貸方代號" }),
    CaseName());

} // namespace
