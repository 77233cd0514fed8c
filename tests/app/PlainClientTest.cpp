// The database file is a plain SQLite file: a connection that knows none of the program's
// functions (the sqlite3 shell, a reporting tool, a script) reads every saved query with the
// figures the program reads, and writes the voucher tables with the monthly totals following
// exactly as the program computes them. A file of an older version gets its views and
// triggers replaced when the program opens it, and its totals computed afresh.
#include "../accounting/LedgerFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/StoredSql.h"
#include "support/Fixtures.h"

#include <QRegularExpression>
#include <sqlite3.h>

using testing_support::rowsOf;

namespace {

// A connection opened with SQLite's C API alone: no function of the program is registered.
class PlainConnection {
public:
    explicit PlainConnection(const QString& path)
    {
        const QByteArray file = path.toUtf8();
        m_open = sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_db, 10000);
    }
    ~PlainConnection() { sqlite3_close_v2(m_db); }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;

    bool isOpen() const { return m_open == SQLITE_OK; }
    sqlite3* handle() const { return m_db; }

    // Runs `sql` with text values bound in order; "" on success, else SQLite's message.
    QString run(const QString& sql, const QStringList& values = {}) { return rows(sql, values, nullptr); }

    // Each row as its values' types and values joined with "|"; appends to `out` when given.
    static QString rows(sqlite3* db, const QString& sql, const QStringList& values, QStringList* out)
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(db));
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray v = values[i].toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (out) {
                QStringList fields;
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        fields << QStringLiteral("i") + QString::number(sqlite3_column_int64(st, c));
                        break;
                    case SQLITE_FLOAT:
                        fields << QStringLiteral("r") + QString::number(sqlite3_column_double(st, c), 'g', 17);
                        break;
                    case SQLITE_NULL:
                        fields << QStringLiteral("null");
                        break;
                    default:
                        fields << QStringLiteral("t")
                                + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                    }
                *out << fields.join(QLatin1Char('|'));
            }
        const QString error = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return error;
    }
    QString rows(const QString& sql, const QStringList& values, QStringList* out)
    {
        return rows(m_db, sql, values, out);
    }

private:
    sqlite3* m_db = nullptr;
    int m_open = SQLITE_ERROR;
};

class PlainClientTest : public testing_support::DatabaseTest {
protected:
    // Rows for every saved query to read: vouchers of the three kinds, orders with price lines
    // and accounts, purchases, write-offs and deliveries, amounts in the shapes files hold.
    void addFigures()
    {
        testing_support::addLedgerFixture(db());
        for (const char* sql : {
                 "INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率) VALUES ('C1', '甲', 5), ('C2', '乙', NULL)",
                 "INSERT INTO 訂單資料 (訂單單號, 客戶代號, 請款年月, 合計, 稅額, 總計, 數量, 已出數量) VALUES "
                 "('O1', 'C1', '11301', 1230, 61.5, 1291.5, '1000', '400'), "
                 "('O2', 'C1', '11302', '', NULL, 0, ' 1 000 張', '0'), ('O3', 'C2', '', 5, 0, 5, '3', '3.5')",
                 "INSERT INTO 訂單批價 (訂單單號, 序, 小計) VALUES ('O1', 1, '1000'), ('O1', 2, '230.50'), "
                 "('O2', 1, ' 77 '), ('O2', 2, '12kg'), ('O3', 1, '5')",
                 "INSERT INTO 客戶帳款 (客戶代號, 請款年月, 已收金額) VALUES ('C1', '11301', 1000), ('C1', '11303', "
                 "2.25)",
                 "INSERT INTO 收款銷帳資料 (銷帳單號, 客戶代號, 日期, 合計) VALUES ('W1', 'C1', '1130310', 1000)",
                 "INSERT INTO 收款銷帳明細 (銷帳單號, 請款年月, 本次沖帳, 折讓金額) VALUES ('W1', '11301', 999.5, 0.5)",
                 "INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V1', '丙')",
                 "INSERT INTO 採購資料 (採購單號, 廠商代號, 付款年月, 合計, 稅額, 總計) VALUES "
                 "('P1', 'V1', '11302', 100, 5, 105), ('P2', 'V1', '11302', 0.1, 0, 0.1)",
                 "INSERT INTO 採購明細 (採購單號, 序, 小計) VALUES ('P1', 1, '100'), ('P2', 1, '0.1')",
                 "INSERT INTO 廠商帳款 (廠商代號, 付款年月, 已付金額) VALUES ('V1', '11302', 50), ('V1', '11304', 1)",
                 "INSERT INTO 付款銷帳資料 (付款單號, 廠商代號, 日期, 合計) VALUES ('Q1', 'V1', '1130320', 50)",
                 "INSERT INTO 付款銷帳明細 (付款單號, 付款年月, 本次沖帳, 折讓金額) VALUES ('Q1', '11302', 49, 1)",
                 "INSERT INTO 送貨資料 (送貨單號, 客戶代號, 送貨日期) VALUES ('D1', 'C1', '1130115')",
                 "INSERT INTO 送貨明細 (送貨單號, 序, 訂單單號, 數量) VALUES ('D1', 1, 'O1', '250'), ('D1', 2, 'O1', "
                 "'150.004')",
             })
            db().exec(QString::fromUtf8(sql));
    }

    QStringList namesOf(const char* type)
    {
        return rowsOf(db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? ORDER BY name"),
            { QString::fromLatin1(type) });
    }

    // The monthly totals as kept, rows that count something.
    static QString totals(sqlite3* db)
    {
        QStringList rows;
        const QString error = PlainConnection::rows(db,
            QStringLiteral("SELECT 年月, 會計科目, 借方金額微, 貸方金額微, 筆數 FROM 科目月計 "
                           "WHERE 筆數 <> 0 OR 借方金額微 <> 0 OR 貸方金額微 <> 0 ORDER BY 年月, 會計科目"),
            {}, &rows);
        return error.isEmpty() ? rows.join(QLatin1Char('\n')) : error;
    }

    // The totals as the program computes them from the vouchers alone: the file opened as one
    // from before the totals were kept.
    QString recomputedTotals()
    {
        for (const QString& trigger : namesOf("trigger"))
            db().exec(QStringLiteral("DROP TRIGGER [%1]").arg(trigger));
        db().exec(QStringLiteral("DROP TABLE 科目月計"));
        db().exec(QStringLiteral("PRAGMA user_version = %1").arg(db().scalar("PRAGMA user_version")->toInt() - 1));
        platform::closeDatabase();
        platform::useDatabaseFile(databasePath());
        return totals(db().handle());
    }
};

// What a program-only function in a view or trigger does to a plain client; the checks below
// rest on it: preparing a statement compiles the triggers it fires.
TEST(PlainClientCheck, aProgramFunctionInATriggerStopsAPlainClientsWrite)
{
    PlainConnection plain(QStringLiteral(":memory:"));
    ASSERT_TRUE(plain.isOpen());
    EXPECT_EQ(plain.run("CREATE TABLE t (a)"), "");
    EXPECT_EQ(plain.run("CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT money_micros(NEW.a); END"), "");
    EXPECT_EQ(plain.run("INSERT INTO t SELECT * FROM t WHERE 0"), "no such function: money_micros");
}

TEST_F(PlainClientTest, everySavedQueryReadsWhatTheProgramReads)
{
    addFigures();
    PlainConnection plain(databasePath());
    ASSERT_TRUE(plain.isOpen());
    int rowsRead = 0;
    for (const QString& view : namesOf("view")) {
        const QString sql = QStringLiteral("SELECT * FROM [%1]").arg(view);
        QStringList theirs, ours;
        EXPECT_EQ(plain.rows(sql, {}, &theirs), "") << view.toStdString();
        EXPECT_EQ(PlainConnection::rows(db().handle(), sql, {}, &ours), "") << view.toStdString();
        theirs.sort();
        ours.sort();
        EXPECT_EQ(theirs, ours) << view.toStdString();
        rowsRead += int(theirs.size());
    }
    EXPECT_GT(rowsRead, 50);
}

// Registered later or not, no view or trigger may call a function only the program knows:
// every write that fires a trigger compiles on a plain connection.
TEST_F(PlainClientTest, everyWriteThatFiresATriggerCompilesOnAPlainConnection)
{
    PlainConnection plain(databasePath());
    ASSERT_TRUE(plain.isOpen());
    const QStringList tables = rowsOf(db(), "SELECT DISTINCT tbl_name FROM sqlite_master WHERE type = 'trigger'");
    ASSERT_FALSE(tables.isEmpty());
    for (const QString& table : tables) {
        QStringList sets;
        for (const QString& column : rowsOf(db(), "SELECT name FROM pragma_table_info(?)", { table }))
            sets << QStringLiteral("[%1] = [%1]").arg(column);
        for (const QString& write : { QStringLiteral("INSERT INTO [%1] SELECT * FROM [%1] WHERE 0").arg(table),
                 QStringLiteral("UPDATE [%1] SET %2 WHERE 0").arg(table, sets.join(QStringLiteral(", "))),
                 QStringLiteral("DELETE FROM [%1] WHERE 0").arg(table) })
            EXPECT_EQ(plain.run(write), "") << write.toStdString();
    }
    for (const QString& name : platform::stored::programFunctions())
        EXPECT_FALSE(db().exists("SELECT 1 FROM sqlite_master WHERE sql LIKE ?", { "%" + name + "(%" }))
            << name.toStdString() << " in the file";
}

TEST_F(PlainClientTest, vouchersWrittenByAPlainClientKeepTheMonthlyTotals)
{
    PlainConnection plain(databasePath());
    ASSERT_TRUE(plain.isOpen());
    const QStringList writes = {
        // Transfer: a line changed in amount and credit account, one deleted, a second voucher
        // whose header goes and leaves its lines behind.
        "INSERT INTO 轉帳傳票作業 (ID, DATE) VALUES ('T1', '1130105'), ('T2', '1130106')",
        "INSERT INTO 轉帳傳票作業明細 (ID, NO, 借方代號, 借方金額, 貸方代號, 貸方金額) VALUES "
        "('T1', 1, '6101', '1500', '1101', '1500'), ('T1', 2, '6102', '2.5', '', ''), "
        "('T2', 1, '6104', '100', '1101', '100')",
        "UPDATE 轉帳傳票作業明細 SET 借方金額 = '-30', 貸方代號 = '2101' WHERE ID = 'T1' AND NO = 1",
        "DELETE FROM 轉帳傳票作業明細 WHERE ID = 'T1' AND NO = 2",
        "DELETE FROM 轉帳傳票作業 WHERE ID = 'T2'",
        // Cash expense: amounts with blanks, a unit, half a millionth under no account; the
        // header moved to a day no calendar has; a line deleted.
        "INSERT INTO 現金支出資料 (傳票單號, 異動日期) VALUES ('E1', '1130210')",
        "INSERT INTO 現金支出明細 (傳票單號, 序, 會計科目, 金額) VALUES ('E1', 1, '6101', ' 7 '), "
        "('E1', 2, '6103', '12kg'), ('E1', 3, '', '0.0000005')",
        "UPDATE 現金支出資料 SET 異動日期 = '1130230' WHERE 傳票單號 = 'E1'",
        "DELETE FROM 現金支出明細 WHERE 傳票單號 = 'E1' AND 序 = 2",
        // Cash receipt: lines before their header; a voucher renamed away from its lines.
        "INSERT INTO 現金收入明細 (傳票單號, 序, 會計科目, 金額) VALUES ('R1', 1, '4101', '999'), "
        "('R3', 1, '4101', '1234567.891')",
        "INSERT INTO 現金收入資料 (傳票單號, 異動日期) VALUES ('R1', '1130301'), ('R3', '1130302')",
        "UPDATE 現金收入資料 SET 傳票單號 = 'R2' WHERE 傳票單號 = 'R1'",
    };
    for (const QString& write : writes)
        ASSERT_EQ(plain.run(write), "") << write.toStdString();

    const QString kept = totals(plain.handle());
    EXPECT_EQ(kept,
        "t#1130230|t|i1|i0|i1\n"
        "t#1130230|t1101|i0|i7000001|i2\n"
        "t#1130230|t6101|i7000000|i0|i1\n"
        "t11301|t2101|i0|i1500000000|i1\n"
        "t11301|t6101|i-30000000|i0|i1\n"
        "t11303|t1101|i1234567891000|i0|i1\n"
        "t11303|t4101|i0|i1234567891000|i1");
    EXPECT_EQ(totals(db().handle()), kept);
    EXPECT_EQ(recomputedTotals(), kept);
}

// A file the previous version wrote: views and triggers calling the program's functions,
// totals kept by them (here one row off). Opened, it is brought to this version: its views and
// triggers are replaced, the totals computed afresh, and a plain client can write it again.
TEST_F(PlainClientTest, anOlderFileGetsPlainViewsAndTriggersAndItsTotalsComputedAgain)
{
    testing_support::addLedgerFixture(db());
    const QString right = totals(db().handle());
    db().execScript(QStringLiteral("DROP VIEW 每月請款; CREATE VIEW 每月請款 AS SELECT "
                                   "money_value(sum(money_micros(合計))) AS 合計 FROM 訂單資料; "
                                   "DROP TRIGGER [科目月計_現金支出明細_新增]; CREATE TRIGGER "
                                   "[科目月計_現金支出明細_新增] AFTER INSERT ON 現金支出明細 "
                                   "FOR EACH ROW BEGIN UPDATE 科目月計 SET 筆數 = 筆數 + money_micros(NEW.金額); END; "
                                   "UPDATE 科目月計 SET 借方金額微 = 借方金額微 + 5 WHERE 會計科目 = '6101'"));
    db().exec(QStringLiteral("PRAGMA user_version = %1").arg(db().scalar("PRAGMA user_version")->toInt() - 1));
    ASSERT_NE(totals(db().handle()), right);
    platform::closeDatabase();
    platform::useDatabaseFile(databasePath());

    EXPECT_EQ(db().scalar("PRAGMA user_version")->toInt(),
        platform::schemaVersionMark | platform::SchemaRegistry::instance().version());
    EXPECT_EQ(totals(db().handle()), right);
    PlainConnection plain(databasePath());
    ASSERT_TRUE(plain.isOpen());
    QStringList monthly;
    EXPECT_EQ(plain.rows("SELECT * FROM 每月請款", {}, &monthly), "");
    EXPECT_EQ(
        plain.run("INSERT INTO 現金支出明細 (傳票單號, 序, 會計科目, 金額) VALUES ('11302100001', 9, '6101', '1')"),
        "");
    EXPECT_EQ(rowsOf(db(), "SELECT 借方金額微, 筆數 FROM 科目月計 WHERE 年月 = '11302' AND 會計科目 = '6101'"),
        QStringList { "2001000000|2" });
}

} // namespace
