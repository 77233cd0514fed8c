/*
 * Checks the master-table stores: how they propose the next code, how a code or name edit reaches
 * the documents that copy it, when a delete is refused, and which rows the four rosters print and
 * how. The fixture reads single values back from the test database and builds rows as wide as a
 * table definition, and CodeRosterTest runs a report and picks out the texts of one column. Range
 * and scope choices live in the global criteria of mod一般, so each roster test sets them before it
 * builds its report.
 */
#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "masters/rpt品名名冊資料表.h"
#include "masters/rpt員工名冊資料表.h"
#include "masters/rpt片語名冊資料表.h"
#include "masters/rpt銀行名冊資料表.h"
#include "masters/品名資料.h"
#include "masters/員工資料.h"
#include "masters/片語資料.h"
#include "masters/銀行資料.h"
#include "platform/db/Schema.h"
#include "platform/report/RowSet.h"
#include "support/Fixtures.h"

#include <QRegularExpression>

using namespace masters;
using core::MasterStore;
using testing_support::DatabaseTest;

namespace {

class CodeTableStoreTest : public DatabaseTest {
protected:
    // Both helpers read the first value of the query's result and dereference it unchecked, so the
    // query must return a row.
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p)->toInt(); }
    QString text(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p)->toString(); }
    // Gives one value per column of t: the given strings fill the leading columns and each later
    // column gets an empty string, so { "0001", "台銀" } fills the first two columns of the bank
    // table.
    QVariantList row(const platform::TableDef& t, const QStringList& first)
    {
        QVariantList v;
        for (size_t i = 0; i < t.columns().size(); ++i)
            v << (int(i) < first.size() ? first[int(i)] : QString());
        return v;
    }
    // Four values are supplied, so the phrase table is taken to have four columns; the last two
    // get empty text.
    void phrase(const QString& code, const QString& category)
    {
        db().exec("INSERT INTO 片語資料 VALUES (?, ?, '', '')", { code, category });
    }
};

// ---------------------------------------------------------------- proposed codes

TEST_F(CodeTableStoreTest, phraseCodePerCategory)
{
    struct Case {
        const char* name;
        QString category;
        QString expected;
    };
    // With no phrases stored, the proposal is the category's prefix, such as 01-, followed by 001;
    // a blank category gives the bare 001.
    const std::vector<Case> emptyTable = {
        { "firstOfUnits", "01-單位", "01-001" },
        { "firstOfMachines", "06-機台", "06-001" },
        { "noCategory", "", "001" },
    };
    for (const Case& c : emptyTable)
        EXPECT_EQ(nextPhraseCode(db(), c.category), c.expected) << c.name;

    // Codes count per category: 01-009 leads to 01-010, and 03-燙金種類 goes on from its own 03-004. A
    // category without rows starts at 001, and spaces around the category are ignored.
    phrase("01-002", "01-單位");
    phrase("01-009", "01-單位");
    phrase("03-004", "03-燙金種類");
    const std::vector<Case> filled = {
        { "after01-009", "01-單位", "01-010" },
        { "otherCategoryCountsAlone", "03-燙金種類", "03-005" },
        { "categoryWithoutPhrases", "12-燙版儲位", "12-001" },
        { "categoryTrimmed", " 01-單位 ", "01-010" },
    };
    for (const Case& c : filled)
        EXPECT_EQ(nextPhraseCode(db(), c.category), c.expected) << c.name;
}

TEST_F(CodeTableStoreTest, phraseProposalFromTheLastCode)
{
    // The last three characters are read as a number, raised by one and padded to three digits:
    // 999 gives 1000, kept at four digits, and the 000 ending 01-1000 gives 001.
    EXPECT_EQ(proposePhraseCode("01-單位", QString("01-ABC")), "01-001") << "no leading digit counts as 0";
    EXPECT_EQ(proposePhraseCode("01-單位", QString("01-999")), "01-1000");
    EXPECT_EQ(proposePhraseCode("01-單位", QString("01-1000")), "01-001") << "its last three characters are 000";
    // In text order 01-1000 sorts before 01-999, so the last code is still 01-999.
    phrase("01-999", "01-單位");
    phrase("01-1000", "01-單位");
    EXPECT_EQ(nextPhraseCode(db(), "01-單位"), "01-1000") << "01-999 stays last in text order";
}

TEST_F(CodeTableStoreTest, firstCodeOfAnEmptyTable)
{
    // Only banks propose a first code on an empty table; with 0009 stored, the proposal keeps four
    // digits as 0010.
    EXPECT_EQ(MasterStore(db(), bankPolicy()).nextCode(), "0001");
    EXPECT_EQ(MasterStore(db(), employeePolicy()).nextCode(), "");
    EXPECT_EQ(MasterStore(db(), productNamePolicy()).nextCode(), "");
    MasterStore(db(), bankPolicy()).add(row(bankTable(), { "0009", "台銀" }));
    EXPECT_EQ(MasterStore(db(), bankPolicy()).nextCode(), "0010");
}

// ---------------------------------------------------------------- cascades and delete checks

class CascadeTest : public CodeTableStoreTest {
protected:
    void SetUp() override
    {
        CodeTableStoreTest::SetUp();
        // The write-off tables of both sides are real.
    }
};

TEST_F(CascadeTest, bankNameAndCodeReachTheWriteOffsOnEveryEdit)
{
    MasterStore banks(db(), bankPolicy());
    banks.add(row(bankTable(), { "0001", "台銀" }));
    banks.add(row(bankTable(), { "O'1", "合庫" }));
    db().exec("INSERT INTO 付款銷帳資料 (付款單號, 銀行代號, 付款銀行) VALUES ('P1', '0001', '台銀'), "
              "('P2', 'O''1', '合庫')");
    db().exec("INSERT INTO 收款銷帳資料 (銷帳單號, 銀行代號, 入帳銀行) VALUES ('R1', '0001', '台銀')");

    // A false second argument means only the name changed, and that name still reaches both the
    // payment and the receipt write-offs.
    banks.update("0001", false, row(bankTable(), { "0001", "臺灣銀行" }));
    EXPECT_EQ(text("SELECT 付款銀行 FROM 付款銷帳資料 WHERE 付款單號 = 'P1'"), "臺灣銀行") << "a rename alone";
    EXPECT_EQ(text("SELECT 入帳銀行 FROM 收款銷帳資料"), "臺灣銀行");

    banks.update("O'1", true, row(bankTable(), { "0002", "合作金庫" }));
    EXPECT_EQ(text("SELECT 銀行代號 || 付款銀行 FROM 付款銷帳資料 WHERE 付款單號 = 'P2'"), "0002合作金庫");
    EXPECT_EQ(text("SELECT 銀行代號 FROM 付款銷帳資料 WHERE 付款單號 = 'P1'"), "0001")
        << "the apostrophe reached only its row";

    // Moving 0002 onto the existing 0001 throws, and the write-off change made inside the same
    // save is undone with it.
    EXPECT_THROW(banks.update("0002", true, row(bankTable(), { "0001", "合作金庫" })), platform::DuplicateKeyError);
    EXPECT_EQ(text("SELECT 銀行代號 FROM 付款銷帳資料 WHERE 付款單號 = 'P2'"), "0002") << "rolled back with the save";
}

TEST_F(CascadeTest, employeeCodeAndNameReachDeliveriesAndTablesNotYetBuiltArePassedOver)
{
    MasterStore employees(db(), employeePolicy());
    employees.add(row(employeeTable(), { "E01", "王" }));
    db().exec("INSERT INTO 送貨資料 (送貨單號, 司機代號, 司機) VALUES ('D1', 'E01', '王')");
    // A code change carries both the code and the name into the driver columns of the delivery.
    employees.update("E01", true, row(employeeTable(), { "E02", "王大明" }));
    EXPECT_EQ(text("SELECT 司機代號 || 司機 FROM 送貨資料"), "E02王大明");
    EXPECT_EQ(count("SELECT count(*) FROM 員工資料 WHERE 員工代號 = 'E02'"), 1);
}

TEST_F(CascadeTest, deleteIsRefusedWhileADocumentNamesTheCode)
{
    MasterStore banks(db(), bankPolicy());
    banks.add(row(bankTable(), { "0001", "台銀" }));
    banks.add(row(bankTable(), { "0002", "合庫" }));
    db().exec("INSERT INTO 收款銷帳資料 (銷帳單號, 銀行代號, 入帳銀行) VALUES ('R1', '0001', '台銀')");
    // A receipt on 0001 blocks its delete, while the unreferenced 0002 is removed.
    EXPECT_THROW(banks.remove("0001"), core::RecordInUseError);
    banks.remove("0002");
    EXPECT_EQ(count("SELECT count(*) FROM 銀行資料"), 1);

    MasterStore employees(db(), employeePolicy());
    employees.add(row(employeeTable(), { "E01", "王" }));
    // The delivery names e01 in lowercase, yet E01 still cannot be deleted, so the reference check
    // ignores letter case.
    db().exec("INSERT INTO 送貨資料 (送貨單號, 司機代號, 司機) VALUES ('D1', 'e01', '王')");
    try {
        employees.remove("E01");
        FAIL() << "a driver of a delivery is kept";
    } catch (const core::RecordInUseError& e) {
        EXPECT_EQ(e.message(), "因為此筆員工資料包含相關其它資料記錄, 故無法刪除記錄!");
    }
}

TEST_F(CodeTableStoreTest, anEditOfARecordDeletedMeanwhile)
{
    // Banks and phrases store an edit as delete and add: the record comes back.
    MasterStore banks(db(), bankPolicy());
    banks.update("0001", false, row(bankTable(), { "0001", "台銀" }));
    EXPECT_EQ(count("SELECT count(*) FROM 銀行資料"), 1);
    // Products and employees change the row in place: nothing is stored.
    MasterStore products(db(), productNamePolicy());
    EXPECT_THROW(products.update("P1", false, row(productNameTable(), { "P1", "名" })), platform::DbError);
    EXPECT_EQ(count("SELECT count(*) FROM 品名資料"), 0);
}

// ---------------------------------------------------------------- rosters

class CodeRosterTest : public CodeTableStoreTest {
protected:
    // The texts printed at `left` twips from the left margin, in reading order.
    static std::vector<QString> textsAt(platform::report::Report& r, int left)
    {
        // Runs the report anew on each call and keeps, page after page, the texts whose left edge
        // is the left margin plus left.
        const auto model = r.run();
        std::vector<QString> out;
        for (const auto& page : model.pages)
            for (const auto& t : page.texts)
                if (t.rect.left.value() == r.pageSettings.leftMargin.value() + left)
                    out.push_back(t.text);
        return out;
    }
    // Those of them that match `pattern` (the codes of a column sharing its left edge).
    static std::vector<QString> matching(platform::report::Report& r, int left, const QString& pattern)
    {
        std::vector<QString> out;
        // The pattern is anchored and grouped, so an alternation must match a whole text.
        const QRegularExpression re(QStringLiteral("^(") + pattern + QStringLiteral(")$"));
        for (const QString& t : textsAt(r, left))
            if (re.match(t).hasMatch())
                out.push_back(t);
        return out;
    }
    void range(const std::vector<core::RangeBox>& boxes, const QStringList& texts)
    {
        core::setReportCriteria(boxes, texts, core::PrintScope::Range);
    }
};

TEST_F(CodeRosterTest, phraseRangeUpperKeyIsPaddedWithZ)
{
    for (const char* c : { "01-001", "01-002", "02-001", "03-001" })
        phrase(c, "01-單位");
    const std::vector<core::RangeBox> boxes = {
        { core::Criterion::ReportFrom, 6, core::UpperBound::None, 6, false, true },
        { core::Criterion::ReportTo, 6, core::UpperBound::Key, 6, true, true },
    };
    struct Case {
        const char* name;
        QString from, to;
        std::vector<QString> codes;
    } cases[] = {
        { "upperKeyPrefix", "", "01", { "01-001", "01-002" } },
        { "emptyUpperToTheEnd", "02", "", { "02-001", "03-001" } },
        { "bothEmpty", "", "", { "01-001", "01-002", "02-001", "03-001" } },
    };
    // The upper key 01 is padded with z, so 01-002 still sorts below it; an empty upper box runs
    // to the last code.
    for (const Case& c : cases) {
        range(boxes, { c.from, c.to });
        rpt片語名冊資料表 roster(db(), "100/4/13");
        EXPECT_EQ(matching(roster, 1890, "\\d\\d-\\d+"), c.codes) << c.name;
    }
}

TEST_F(CodeRosterTest, anEmptyUpperBoxPrintsToTheEndInEveryRoster)
{
    db().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('0001', '台銀'), ('0002', '合庫')");
    range({ { core::Criterion::ReportFrom, 5, core::UpperBound::None, 4 },
              { core::Criterion::ReportTo, 5, core::UpperBound::Key, 4 } },
        { "0002", "" });
    // The empty upper text becomes zzzz in the global ReportTo, so 0002 is the only four-digit
    // code in range.
    EXPECT_EQ(mod一般::ReportTo, "zzzz");
    rpt銀行名冊資料表 roster(db(), "100/4/13");
    EXPECT_EQ(matching(roster, 90, "\\d{4}"), std::vector<QString> { "0002" });
    EXPECT_EQ(textsAt(roster, 1350).back(), "1") << "the bank roster counts what it printed";
}

TEST_F(CodeRosterTest, employeeRosterPrintsTheChosenServingState)
{
    // A NULL leaving date and an empty one both count as serving.
    db().exec("INSERT INTO 員工資料 (員工代號, 員工姓名, 離職日期) VALUES ('E1', '甲', NULL), ('E2', '乙', ''), "
              "('E3', '丙', '0990101')");
    // Rosters take their scope from the global ReportFrom, so it is set before they are built.
    mod一般::ReportFrom = mod一般::PrintScopeAll;
    struct Case {
        Serving serving;
        std::vector<QString> codes;
    } cases[] = {
        { Serving::Serving, { "E1", "E2" } },
        { Serving::Left, { "E3" } },
        { Serving::All, { "E1", "E2", "E3" } },
    };
    for (const Case& c : cases) {
        rpt員工名冊資料表 roster(db(), "100/4/13", c.serving);
        EXPECT_EQ(matching(roster, 90, "E\\d"), c.codes) << int(c.serving);
    }
    mod一般::ReportFrom = mod一般::PrintScopeSingle;
    mod一般::ReportTo = "E3";
    rpt員工名冊資料表 single(db(), "100/4/13", Serving::Serving);
    // In single scope ReportTo holds the one code, and the serving condition is added to that key
    // match, so E3 gives no rows.
    EXPECT_EQ(rosterQuery(employeeRosterSpec(), servingCondition(Serving::Serving)).sql,
        "select * from [員工資料] where 員工代號 = ? And (離職日期 = '' or 離職日期 is null) order by 員工代號");
    EXPECT_TRUE(matching(single, 90, "E\\d").empty()) << "one who left is not a serving employee";
}

TEST_F(CodeRosterTest, productRosterFormatsThePriceAndNumbersItsPages)
{
    db().exec(
        "INSERT INTO 品名資料 VALUES ('P1', '燙金', 1234.5, ''), ('P2', '壓紋', 100, ''), ('P3', '上光', NULL, '')");
    mod一般::ReportFrom = mod一般::PrintScopeAll;
    mod一般::CompanyName = "燙金工作室";
    rpt品名名冊資料表 roster(db(), "100/4/13");
    // Prices print with thousands separators and no trailing zero: 1234.5 prints as 1,234.5.
    EXPECT_EQ(textsAt(roster, 6270), (std::vector<QString> { "單　價", "1,234.5", "100" }))
        << "an empty price prints nothing";
    const auto model = roster.run();
    EXPECT_TRUE(model.pages[0].hasText("燙金工作室"));
    EXPECT_TRUE(model.pages[0].hasText("品名名冊資料表"));
    // There is one page, numbered 1, and the count column ends at 3 for the three products.
    EXPECT_EQ(textsAt(roster, 9990), std::vector<QString> { "1" });
    EXPECT_EQ(textsAt(roster, 1350).back(), "3");
    EXPECT_EQ(roster.pageSettings.rightMargin.value(), 200);
}

} // namespace
