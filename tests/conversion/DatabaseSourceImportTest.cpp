// Customers and vendors from another database: the master table of the same name, or the
// English-named CUST and VENDER, read through a stand-in source database.

#include "conversion/ImportSources.h"
#include "conversion/ImportTestData.h"
#include "support/Fixtures.h"

#include <map>

using namespace conversion;
using import_tests::addParty;
using import_tests::storedCodes;
using import_tests::storedRow;

namespace {

// Default arguments let a test give a table as `{ columns, rows }` and add a failure only where
// one is needed.
struct StandInTableData {
    StandInTableData(QStringList c = {}, std::vector<std::vector<QVariant>> r = {}, SourceFailure f = {})
        : columns(std::move(c))
        , rows(std::move(r))
        , failAfterRows(std::move(f))
    {
    }
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
    SourceFailure failAfterRows; // reported once the rows are read (a damaged page)
};

class StandInTable : public SourceTable {
public:
    explicit StandInTable(const StandInTableData& data)
        : m_data(data)
    {
    }
    QStringList columns() const override { return m_data.columns; }
    // Returns the stored rows in order. `m_failure` stays empty until the rows run out; then it
    // takes `failAfterRows`, so a reader that checks `failure()` after `next` returns false sees
    // the damaged page.
    bool next(std::vector<QVariant>& row) override
    {
        if (m_next >= m_data.rows.size()) {
            m_failure = m_data.failAfterRows;
            return false;
        }
        row = m_data.rows[m_next++];
        return true;
    }
    SourceFailure failure() const override { return m_failure; }

private:
    // A copy per `StandInTable`: each `table()` call starts a fresh cursor at row 0, and later
    // edits to `tables` do not reach a table already handed out.
    StandInTableData m_data;
    size_t m_next = 0;
    SourceFailure m_failure;
};

class StandInDatabase : public SourceDatabase {
public:
    // Keyed by table name; `std::map` keeps the names sorted, so `tableNames()` lists them in that
    // order.
    std::map<QString, StandInTableData> tables;
    QStringList tableNames() const override
    {
        QStringList names;
        for (const auto& [name, data] : tables)
            names << name;
        return names;
    }
    // Matches names without regard to case and returns the first match in map order. An absent
    // table reports a Format failure whose detail is the asked name, which the readers turn into
    // "缺少資料表「…」".
    std::unique_ptr<SourceTable> table(const QString& name, SourceFailure& failure) override
    {
        for (const auto& [stored, data] : tables)
            if (stored.compare(name, Qt::CaseInsensitive) == 0)
                return std::make_unique<StandInTable>(data);
        failure = { SourceFailure::Kind::Format, name };
        return nullptr;
    }
};

// Index 0 (ID) and index 2 (NAME) are the ones `englishRow` sets by position.
const QStringList english = { "ID", "SNAME", "NAME", "DATE", "MAKE", "NAM1", "NAM2", "RATE", "TEL1", "TEL2", "PAYDATE",
    "MPHONE", "FAX", "TNO", "ADD1", "ADD2", "ADD3", "ADD4", "ADD5", "EMAIL", "REM" };

// A row of the English table: every column its own name in lower case, with these values.
std::vector<QVariant> englishRow(const QString& id, const QString& name, const std::map<QString, QVariant>& values = {})
{
    // Each cell starts as its column's name in lower case, so a stored row shows which source
    // column reached which field, e.g. "sname" for SNAME. Keys in `values` must be names in
    // `english`.
    std::vector<QVariant> row;
    for (const QString& c : english)
        row.push_back(c.toLower());
    row[0] = id;
    row[2] = name;
    for (const auto& [column, value] : values)
        row[size_t(english.indexOf(column))] = value;
    return row;
}

class DatabaseSourceImportTest : public testing_support::DatabaseTest {
protected:
    ImportParty customer = ImportParty::customer();
    ImportParty vendor = ImportParty::vendor();
    StandInDatabase source;

    // Runs the read and returns the `ImportError` it throws. If nothing is thrown, it records a
    // test failure and returns an Other error with an empty detail, so the caller's checks still
    // run and fail instead of crashing.
    ImportError failure(const std::function<StagedSource()>& read)
    {
        try {
            read();
        } catch (const ImportError& e) {
            return e;
        }
        ADD_FAILURE() << "read without a failure";
        return ImportError(ImportError::Kind::Other, {});
    }
};

TEST_F(DatabaseSourceImportTest, englishCustomersComeInCodeOrderWithTheirColumnsMapped)
{
    // The existing C002 makes the source's C002 a duplicate that is refused.
    addParty(db(), customer, "C002", "已有");
    source.tables["CUST"] = { english,
        { englishRow("C003", "丙公司"),
            englishRow("C001", "甲公司", { { "RATE", "10.25" }, { "PAYDATE", "25日" }, { "DATE", "2003/05/12" } }),
            englishRow("C002", "乙公司"), englishRow("C004", QString(120, QChar(u'長'))),
            englishRow("C005", "戊公司", { { "RATE", 5.0 }, { "TEL1", QVariant() } }) } };
    const ImportCounts counts = runImport(db(), customer, readEnglishSource(source, customer));
    EXPECT_EQ(counts.total, 5);
    // The 120 characters are cut to the 100 of the field, then refused for the master's column.
    EXPECT_EQ(counts.refusedNames, QStringList({ "乙公司", QString(100, QChar(u'長')) }));
    // Each refused row keeps its place in the run, its code and why, for the run's list.
    QStringList why;
    // `r.row` counts places in code order, not source order: C001 is 1, C002 is 2, C003 is 3 and
    // C004 is 4, which gives "2|C002" and "4|C004".
    for (const RefusedImport& r : counts.refusedRows)
        why << QString("%1|%2|%3").arg(r.row).arg(r.code, r.reason);
    EXPECT_EQ(
        why, QStringList({ "2|C002|代號已存在", "4|C004|「客戶全銜」超過 50 個字: " + QString(100, QChar(u'長')) }));
    // The existing C002 comes first, then the written rows in code order; C004 is absent because
    // it was refused.
    EXPECT_EQ(storedCodes(db(), customer), QStringList({ "C002", "C001", "C003", "C005" }));
    // RATE "10.25" is stored as "10.2", DATE "2003/05/12" as "2003/05" and PAYDATE "25日" as "25".
    // The stored row has 20 fields against the 21 source columns, and ADD2's value appears nowhere
    // in it.
    EXPECT_EQ(storedRow(db(), customer, "C001"),
        QStringList({ "C001", "sname", "甲公司", "2003/05", "make", "nam1", "nam2", "10.2", "tel1", "tel2", "25",
            "mphone", "fax", "tno", "add1", "add3", "add4", "add5", "email", "rem" }));
    const QStringList fifth = storedRow(db(), customer, "C005");
    // A double 5.0 is stored as "5", and a null TEL1 as an empty text.
    EXPECT_EQ(fifth[TaxRate], "5");
    EXPECT_EQ(fifth[Phone1], "");
}

TEST_F(DatabaseSourceImportTest, englishVendorsTakeNoTermsAndCloseOnThe31st)
{
    // The vendor reader looks for a table named VENDER.
    source.tables["VENDER"] = { english, { englishRow("V001", "甲廠") } };
    runImport(db(), vendor, readEnglishSource(source, vendor));
    const QStringList stored = storedRow(db(), vendor, "V001");
    ASSERT_EQ(stored.size(), stagedFields);
    EXPECT_EQ(stored[Terms], "");
    EXPECT_EQ(stored[ClosingDay], "31");
}

TEST_F(DatabaseSourceImportTest, sameTableRowsComeByColumnNameWithTheRateAsItsNumber)
{
    // Moving the code column and adding an unknown column shows that values are taken by column
    // name and that extra columns are ignored.
    QStringList columns = customer.table().columnNames();
    columns.move(0, 5); // the order of a table's columns does not matter
    columns << "額外";
    // Every column other than code, name and rate holds its own name, so a stored field shows
    // which column filled it; for example, Terms comes out as "收款方式".
    auto row = [&](const QString& code, const QString& name, const QVariant& rate) {
        std::vector<QVariant> r;
        for (const QString& c : columns)
            r.push_back(c == "客戶代號" ? QVariant(code)
                    : c == "客戶全銜"   ? QVariant(name)
                    : c == "發票稅率"   ? rate
                                        : QVariant(c));
        return r;
    };
    addParty(db(), customer, "C002", "已有");
    source.tables["客戶資料"]
        = { columns, { row("C003", "丙", QVariant()), row("C001", "甲", "12.55"), row("C002", "乙", 5) } };
    const ImportCounts counts = runImport(db(), customer, readSameTableSource(source, customer));
    EXPECT_EQ(counts.refusedNames, QStringList({ "乙" }));
    EXPECT_EQ(storedRow(db(), customer, "C001")[TaxRate], "12.5");
    // A null rate is stored as "0", and "12.55" as "12.5".
    EXPECT_EQ(storedRow(db(), customer, "C003")[TaxRate], "0");
    EXPECT_EQ(storedRow(db(), customer, "C003")[Terms], "收款方式");
}

TEST_F(DatabaseSourceImportTest, eachMissingPieceHasItsMessageAndNothingIsWritten)
{
    // No table of that name (the program's own database as an English source): the file is
    // there, so it is its format that is wrong, and the message says which table it lacks.
    source.tables["客戶資料"] = { customer.table().columnNames(), {} };
    const ImportError noTable = failure([&] { return readEnglishSource(source, customer); });
    EXPECT_EQ(noTable.kind(), ImportError::Kind::SourceFormat);
    EXPECT_EQ(noTable.detail(), "缺少資料表「CUST」");
    // Cleared so that CUST is the only table and the same-table reader misses its own.
    source.tables.clear();
    source.tables["CUST"] = { english, {} };
    const ImportError noSameTable = failure([&] { return readSameTableSource(source, customer); });
    EXPECT_EQ(noSameTable.kind(), ImportError::Kind::SourceFormat);
    EXPECT_EQ(noSameTable.detail(), "缺少資料表「客戶資料」");
    // No code column to order by.
    QStringList noId = english;
    noId.removeFirst();
    // One row of nulls with no ID column: without a code to order by, the read is refused as a
    // format error.
    source.tables["CUST"] = { noId, { std::vector<QVariant>(size_t(noId.size())) } };
    EXPECT_EQ(failure([&] { return readEnglishSource(source, customer); }).kind(), ImportError::Kind::SourceFormat);
    // A vendor-shaped CUST lacks MAKE: its own description, once there is a row.
    QStringList vendorShaped = english;
    vendorShaped.removeAll("MAKE");
    vendorShaped.removeAll("PAYDATE");
    source.tables["CUST"] = { vendorShaped, {} };
    // With no rows, the missing columns are not noticed and the read gives nothing.
    EXPECT_EQ(readEnglishSource(source, customer).rows.size(), 0u);
    source.tables["CUST"].rows = { std::vector<QVariant>(size_t(vendorShaped.size())) };
    // Once there is a row, the missing MAKE gives an Other error. PAYDATE is missing too, but the
    // message names only MAKE.
    const ImportError missing = failure([&] { return readEnglishSource(source, customer); });
    EXPECT_EQ(missing.kind(), ImportError::Kind::Other);
    EXPECT_EQ(missing.detail(), "客戶檔缺少欄位「MAKE」!");
    // A page that cannot be read after some rows.
    source.tables["CUST"] = { english, { englishRow("C001", "甲") }, { SourceFailure::Kind::Format, "第 2 頁" } };
    const ImportError damaged = failure([&] { return readEnglishSource(source, customer); });
    EXPECT_EQ(damaged.kind(), ImportError::Kind::SourceFormat);
    EXPECT_EQ(damaged.detail(), "第 2 頁");
    EXPECT_TRUE(storedCodes(db(), customer).isEmpty());
}

TEST_F(DatabaseSourceImportTest, onlyASourceThatIsNotThereIsADatabasePath)
{
    struct Case {
        SourceFailure failure;
        ImportError::Kind kind;
        QString firstLine;
    };
    // Only a Path failure maps to DatabasePath. Format maps to SourceFormat and Other maps to
    // Other, and the detail passes through unchanged.
    const Case cases[] = {
        { { SourceFailure::Kind::Path, {} }, ImportError::Kind::DatabasePath, "資料庫路徑錯誤!" },
        { { SourceFailure::Kind::Format, "不是資料庫" }, ImportError::Kind::SourceFormat, "客戶檔格式錯誤!" },
        { { SourceFailure::Kind::Other, "磁碟錯誤" }, ImportError::Kind::Other, "磁碟錯誤" },
    };
    for (const Case& c : cases) {
        const ImportError e = sourceOpenError(c.failure);
        EXPECT_EQ(e.kind(), c.kind) << c.failure.detail.toStdString();
        EXPECT_EQ(e.detail(), c.failure.detail);
        const auto shown = importErrorMessage(customer, e, platform::MsgIcon::Exclamation);
        // A Path or Format failure gets its own first line in the shown message; an Other failure
        // shows its detail as the first line.
        EXPECT_EQ(shown.text.section('\n', 0, 0), c.firstLine) << c.failure.detail.toStdString();
    }
}

} // namespace
