// The report rows read straight from SQLite must be exactly what the Qt query gives every other
// reader: the same names, types, values and bound parameters, and a failure as a failure.

#include "platform/db/Db.h"
#include "platform/report/RowSet.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using platform::Db;
using platform::report::RowSet;

namespace {

struct Read {
    QStringList columns;
    std::vector<QVariantList> rows;
};

Read throughQt(Db& db, const QString& sql, const QVariantList& params = {})
{
    Read r;
    QSqlQuery q = db.exec(sql, params);
    for (int i = 0; i < q.record().count(); ++i)
        r.columns << q.record().fieldName(i);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < r.columns.size(); ++i)
            row << q.value(i);
        r.rows.push_back(row);
    }
    if (q.lastError().isValid())
        platform::throwQueryError(q.lastError(), sql);
    return r;
}

Read throughRowSet(Db& db, const QString& sql, const QVariantList& params = {})
{
    const RowSet set = RowSet::fromQuery(db, sql, params);
    Read r { set.columns(), {} };
    for (int row = 0; row < set.rowCount(); ++row) {
        QVariantList values;
        for (int c = 0; c < set.columns().size(); ++c)
            values << set.value(row, c);
        r.rows.push_back(values);
    }
    return r;
}

// Type, nullness and value, and for a text whether it is a null string: what callers test.
std::string described(const QVariant& v)
{
    QString text
        = QStringLiteral("%1 null=%2 %3").arg(QString::fromLatin1(v.typeName())).arg(v.isNull()).arg(v.toString());
    if (v.typeId() == QMetaType::QString)
        text += QStringLiteral(" nullString=%1").arg(v.toString().isNull());
    if (v.typeId() == QMetaType::QByteArray)
        text += QStringLiteral(" bytes=") + QString::fromLatin1(v.toByteArray().toHex());
    return text.toStdString();
}

void expectSameRead(const Read& expected, const Read& actual)
{
    EXPECT_EQ(actual.columns, expected.columns);
    ASSERT_EQ(actual.rows.size(), expected.rows.size());
    for (size_t r = 0; r < expected.rows.size(); ++r)
        for (int c = 0; c < expected.rows[r].size(); ++c)
            EXPECT_EQ(described(actual.rows[r][c]), described(expected.rows[r][c])) << "row " << r << " column " << c;
}

class ReadRowsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Db db { dir.filePath("rows.db") };
    void SetUp() override
    {
        db.execScript("CREATE TABLE t (k, n INTEGER, x REAL, b BLOB, \"say\" TEXT);"
                      "INSERT INTO t VALUES ('1130105', 5, 1.5, x'00ff', '摘要'), ('1130105', 5, 2.25, NULL, '摘要'),"
                      "  ('1130105', NULL, NULL, x'', ''), (NULL, 7, 1e300, NULL, ''), ('', 7, -0.5, NULL, NULL),"
                      "  (1130105, 8, 3, NULL, '摘要'), ('1130105', 9, 4, NULL, '現金');");
    }
};

TEST_F(ReadRowsTest, givesTheNamesTypesAndValuesOfTheQtQuery)
{
    for (const char* sql :
        { "SELECT * FROM t", "SELECT t.k, n + 1 AS \"n.1\", \"say\", x * 2, b, NULL AS z, 'a' || k FROM t",
            "SELECT k, money_micros(n) AS 微, count(*) AS c FROM t GROUP BY k ORDER BY k",
            "SELECT * FROM t WHERE 0" }) {
        SCOPED_TRACE(sql);
        expectSameRead(throughQt(db, sql), throughRowSet(db, sql));
    }
}

TEST_F(ReadRowsTest, bindsEachValueAsExecBindsIt)
{
    const QString sql = QStringLiteral("SELECT typeof(v), quote(v) FROM (SELECT ? AS v)");
    const QVariantList values { QStringLiteral("現金"), QString(), QStringLiteral(""), QVariant(),
        QVariant(QMetaType::fromType<QString>()), 5, qlonglong(9007199254740993), 1.25, true, uint(4000000000u),
        qulonglong(18000000000000000000ull), QByteArray("ab"), QByteArray(), QDate(2026, 12, 14), QDate(),
        QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15, 250)), QTime(9, 30), QTime(), QVariant(QStringList { "x" }) };
    for (const QVariant& v : values) {
        SCOPED_TRACE(described(v));
        expectSameRead(throughQt(db, sql, { v }), throughRowSet(db, sql, { v }));
    }
}

TEST_F(ReadRowsTest, aTextReadAgainIsHeldOnceAndOnlyATextIsThatText)
{
    const RowSet set = RowSet::fromQuery(db, "SELECT k, say FROM t");
    auto chars = [&](int row, int column) { return set.value(row, column).toString().constData(); };
    EXPECT_EQ(chars(1, 0), chars(0, 0));
    EXPECT_EQ(chars(6, 0), chars(0, 0));
    EXPECT_EQ(chars(5, 1), chars(0, 1));
    // The integer 1130105 between texts of the same digits stays an integer; the text after it is a text.
    EXPECT_EQ(set.value(5, 0).typeId(), QMetaType::LongLong);
    EXPECT_EQ(set.value(6, 0).typeId(), QMetaType::QString);
    EXPECT_EQ(set.value(6, 0).toString(), "1130105");
    // '' after Null is an empty text, not a null one, and Null after '' is Null.
    EXPECT_TRUE(set.value(3, 0).isNull());
    EXPECT_FALSE(set.value(4, 0).toString().isNull());
    EXPECT_TRUE(set.value(4, 1).isNull());
    EXPECT_FALSE(set.value(3, 1).toString().isNull());
}

// More distinct texts than a column keeps at hand, texts that share a place and numbers that
// repeat: every row keeps its own values in its place.
TEST_F(ReadRowsTest, manyRowsKeepTheirValuesInOrder)
{
    const QString sql
        = QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 20000) "
                         "SELECT i / 2 AS n, 'v' || (i % 7000) AS v, CASE WHEN i % 5 = 0 THEN NULL ELSE i % 3 END AS r "
                         "FROM s");
    const Read expected = throughQt(db, sql);
    const RowSet set = RowSet::fromQuery(db, sql);
    ASSERT_EQ(set.rowCount(), int(expected.rows.size()));
    const platform::report::ColumnTable byColumn = set.byColumn();
    for (int row = 0; row < set.rowCount(); ++row)
        for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(described(set.value(row, c)), described(expected.rows[size_t(row)][c])) << "row " << row;
            ASSERT_EQ(byColumn[size_t(c)][size_t(row)], set.value(row, c));
        }
}

// Rows handed over by column read as the same rows handed over by row: a column the table
// lacks, or one shorter than the first, reads as Null; columns beyond the names are dropped.
TEST(RowSetFromColumnsTest, readsAsTheSameRowsHandedOverByRow)
{
    using platform::report::ColumnTable;
    const QStringList names { "a", "b", "c" };
    struct Case {
        const char* name;
        ColumnTable byColumn;
        std::vector<std::vector<QVariant>> byRow;
    };
    const Case cases[] = {
        { "every column full", { { 1, 2 }, { "x", "y" }, { QVariant(), 3.5 } },
            { { 1, "x", QVariant() }, { 2, "y", 3.5 } } },
        { "a short column", { { 1, 2 }, { "x" }, { 7, 8 } }, { { 1, "x", 7 }, { 2, QVariant(), 8 } } },
        { "a column missing", { { 1, 2 }, { "x", "y" } }, { { 1, "x", QVariant() }, { 2, "y", QVariant() } } },
        { "a column too many", { { 1 }, { "x" }, { 7 }, { 9 } }, { { 1, "x", 7 } } },
        { "no rows", { {}, {}, {} }, {} },
        { "no table", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RowSet got = RowSet::fromColumns(names, c.byColumn);
        const RowSet expected(names, c.byRow);
        ASSERT_EQ(got.rowCount(), expected.rowCount());
        EXPECT_EQ(got.columns(), names);
        EXPECT_EQ(got.byColumn(), expected.byColumn());
        EXPECT_EQ(got.columnIndex("B"), 1);
    }
}

// A name asked again is found again, whether it is the same text, a copy made anew (and freed,
// so the next one may lie where it lay) or another case; a name the rows lack is -1.
TEST(RowSetColumnIndexTest, findsEveryNameHoweverItsTextIsMadeOrWhereItLies)
{
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << (i % 2 ? QStringLiteral("欄%1").arg(i) : QStringLiteral("Col%1").arg(i));
    const RowSet rows(names, { std::vector<QVariant>(size_t(names.size()), QVariant(1)) });
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i].toStdString());
            EXPECT_EQ(rows.columnIndex(names[i]), i);
            EXPECT_EQ(rows.columnIndex(QString(names[i].data(), names[i].size())), i);
            EXPECT_EQ(rows.columnIndex(names[i].toUpper()), i);
            EXPECT_EQ(rows.columnIndex(names[i] + QStringLiteral("x")), -1);
        }
    EXPECT_EQ(rows.columnIndex(QString()), -1);
    EXPECT_EQ(rows.columnIndex(QStringLiteral("")), -1);
}

TEST_F(ReadRowsTest, aFailedStatementOrStepIsAnError)
{
    // The third row's amount overflows the sum: the rows read before are no result.
    db.execScript(
        "CREATE TABLE m (a INTEGER); INSERT INTO m VALUES (1), (9000000000000000000), (9000000000000000000);");
    for (const auto& [sql, params] :
        std::vector<std::pair<QString, QVariantList>> { { "SELECT sum(a) OVER (ORDER BY rowid) FROM m", {} },
            { "SELECT * FROM nowhere", {} }, { "SELECT * FROM t WHERE k = ?", {} }, { "SELECT * FROM t", { 1 } } }) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(throughQt(db, sql, params), platform::DbError);
        EXPECT_THROW(RowSet::fromQuery(db, sql, params), platform::DbError);
    }
}

// The first row read for a code typed: each value's text is the one the Qt query's value gives,
// as many as the row and the room both have; no row leaves the texts as they were.
TEST_F(ReadRowsTest, aFirstRowReadsAsTheTextsOfTheQtQuery)
{
    const QString sql = QStringLiteral("SELECT k, n, x, b, say, x * 2, n / 2.0, NULL FROM t LIMIT 1 OFFSET ?");
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        const Read expected = throughQt(db, sql, { row });
        ASSERT_EQ(expected.rows.size(), 1u);
        std::array<QString, 10> texts;
        texts.fill(QStringLiteral("stale"));
        ASSERT_TRUE(db.firstRow(sql, { row }, texts));
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(texts[size_t(c)], platform::textOf(expected.rows[0][c])) << "column " << c;
        EXPECT_EQ(texts[8], "stale") << "beyond the row";
        QString two[2];
        ASSERT_TRUE(db.firstRow(sql, { row }, two));
        EXPECT_EQ(two[1], texts[1]) << "the room ends the row";
    }
    QString none[1] = { QStringLiteral("stale") };
    EXPECT_FALSE(db.firstRow(sql, { 7 }, none));
    EXPECT_EQ(none[0], "stale");
}

// The statement is kept between reads but holds nothing: another connection writes in between,
// the next read sees what it wrote, and a failed step leaves the statement fit for the next.
TEST_F(ReadRowsTest, aKeptFirstRowStatementHoldsNoLockAndReadsTheRowsAsTheyAreNow)
{
    const QString sql = QStringLiteral("SELECT say FROM t WHERE k = ? AND n IS NOT NULL ORDER BY n");
    QString say[1];
    ASSERT_TRUE(db.firstRow(sql, { "1130105" }, say));
    EXPECT_EQ(say[0], "摘要");
    {
        Db other(dir.filePath("rows.db"));
        other.setBusyLimit(100);
        EXPECT_NO_THROW(other.execScript("BEGIN EXCLUSIVE; UPDATE t SET say = '零用金' WHERE n = 5; COMMIT"));
    }
    ASSERT_TRUE(db.firstRow(sql, { "1130105" }, say));
    EXPECT_EQ(say[0], "零用金");

    const QString percent = QStringLiteral("SELECT money_percent(1000000, 5, ?)");
    QString tax[1];
    EXPECT_THROW(db.firstRow(percent, { 9 }, tax), platform::DbError);
    ASSERT_TRUE(db.firstRow(percent, { 2 }, tax));
    EXPECT_EQ(tax[0], "50000");
    EXPECT_THROW(db.firstRow("SELECT * FROM nowhere", {}, tax), platform::DbError);
    EXPECT_THROW(db.firstRow(sql, {}, tax), platform::DbError);
}

// A connection closed and another opened in its very place (another file) reads the other file:
// nothing kept for the first outlives it.
TEST(FirstRowTest, aConnectionOpenedWhereAnotherClosedReadsItsOwnFile)
{
    QTemporaryDir dir;
    std::optional<Db> db;
    const QString sql = QStringLiteral("SELECT v FROM t WHERE v <> ?");
    for (const char* value : { "一", "二", "三" }) {
        SCOPED_TRACE(value);
        db.emplace(dir.filePath(QString::fromUtf8(value) + ".db"));
        db->exec("CREATE TABLE t (v TEXT)");
        db->exec("INSERT INTO t VALUES (?)", { QString::fromUtf8(value) });
        QString read[1];
        ASSERT_TRUE(db->firstRow(sql, { "" }, read));
        EXPECT_EQ(read[0], QString::fromUtf8(value));
    }
}

} // namespace
