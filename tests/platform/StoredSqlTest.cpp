// The SQL the file's own views and triggers compute with (SQLite's built-in functions only)
// gives what the program's functions give, value and type, for every kind of stored value and
// column: the fixed cases name the rules, a seeded sweep of texts of every shape backs them.
#include "platform/db/StoredSql.h"
#include "platform/db/Db.h"
#include "platform/db/DbError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>

using platform::Db;
namespace stored = platform::stored;

namespace {

// An expression over the column `a` of table t, prepared once and read row by row.
class Probe {
public:
    Probe(Db& db, const QString& expression)
    {
        const QByteArray sql = QStringLiteral("SELECT %1 FROM t WHERE rowid = ?").arg(expression).toUtf8();
        if (sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK)
            m_error = QString::fromUtf8(sqlite3_errmsg(db.handle()));
    }
    ~Probe() { sqlite3_finalize(m_statement); }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // The result on `row` as its SQLite type and exact value; "refused" when the statement stops.
    QString at(qint64 row)
    {
        if (!m_statement)
            return QStringLiteral("not prepared: ") + m_error;
        sqlite3_reset(m_statement);
        sqlite3_bind_int64(m_statement, 1, row);
        if (sqlite3_step(m_statement) != SQLITE_ROW)
            return QStringLiteral("refused");
        switch (sqlite3_column_type(m_statement, 0)) {
        case SQLITE_INTEGER:
            return QStringLiteral("integer ") + QString::number(sqlite3_column_int64(m_statement, 0));
        case SQLITE_FLOAT:
            return QStringLiteral("real ") + QString::number(sqlite3_column_double(m_statement, 0), 'g', 17);
        case SQLITE_NULL:
            return QStringLiteral("null");
        default:
            return QStringLiteral("text ")
                + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, 0)));
        }
    }

private:
    sqlite3_stmt* m_statement = nullptr;
    QString m_error;
};

QString outcome(Db& db, const QString& expression, qint64 row) { return Probe(db, expression).at(row); }

class StoredSqlTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Db db { dir.filePath(QStringLiteral("a.db")) };

    // The rows of a table t whose one column `a` is declared `type`.
    std::vector<qint64> rows(const char* type, const QVariantList& values)
    {
        db.exec(QStringLiteral("DROP TABLE IF EXISTS t"));
        db.exec(QStringLiteral("CREATE TABLE t (a %1)").arg(QLatin1String(type)));
        std::vector<qint64> ids;
        platform::Transaction tx(db);
        for (const QVariant& v : values)
            ids.push_back(db.exec(QStringLiteral("INSERT INTO t VALUES (?)"), { v }).lastInsertId().toLongLong());
        tx.commit();
        return ids;
    }

    // Each pair of expressions over `a`, row by row; the rows where they differ, described.
    QStringList differences(const std::vector<qint64>& ids, const std::vector<std::pair<QString, QString>>& pairs)
    {
        QStringList out;
        Probe stored(db, QStringLiteral("typeof(a) || ' ' || quote(a)"));
        for (const auto& [ours, theirs] : pairs) {
            Probe a(db, ours), b(db, theirs);
            for (qint64 id : ids)
                if (const QString x = a.at(id), y = b.at(id); x != y)
                    out << QStringLiteral("%1 of %2: %3, the program's %4").arg(theirs, stored.at(id), x, y);
        }
        return out;
    }

    static std::vector<std::pair<QString, QString>> amountPairs()
    {
        const QString a = QStringLiteral("a");
        return { { stored::micros(a), QStringLiteral("money_micros(a)") },
            { stored::amount(a), QStringLiteral("money_value(money_micros(a))") },
            { stored::number(a), QStringLiteral("val(a)") } };
    }
};

// Amounts as the program stores them, as other programs may, and as no count of millionths holds.
const QVariantList& storedValues()
{
    static const QVariantList values = { // texts of the usual shapes
        "", "0", "12", "-3", "+5", "2.5", "-0.5", ".5", "5.", "12.50", "0.000001", "-0.000001", "007", " 12 ",
        "\t7\r\n", "999999999.999999", "123456789012", "-123456789012",
        // past six decimals: half a millionth rounds away from zero
        "0.0000005", "0.00000049", "-2.0000015", "9.9999995", "1234.5678905",
        // val()'s rule: blanks anywhere, the leading number, exponents in e and d
        " 1 2.50 kg", "12.5.3", "12kg", "1,234", "12元5", "abc", "-", "--5", "+-5", ".", "-.", "-.5", "1e3", "1.5E-2",
        "1e", "2.5e-6", "1d3", "-1.5D+2", "0e999", "1e-999", "0000000000000012.5",
        // large and past the range
        "1234567890123", "9223372036854", "92233720368.5477", "9223372036854775807", "1e20", "1e30",
        // numbers
        0, 5, -7, qint64(9223372036854), qint64(9223372036855), qint64(-9223372036855), 2.5, 0.1, 0.1 + 0.2, 1e-7, 5e-7,
        1.0 / 3, 4294967295.5, 4294967296.25, 12345678901.123, 9223372036853.5, 1234.5678905, -0.0, 1e20, QVariant()
    };
    return values;
}

TEST_F(StoredSqlTest, amountsReadAsTheProgramReadsThemInEveryKindOfColumn)
{
    for (const char* type : { "TEXT COLLATE NOCASE", "NUMERIC", "REAL", "INTEGER", "" })
        EXPECT_EQ(differences(rows(type, storedValues()), amountPairs()).join('\n').toStdString(), "")
            << "column type " << type;
    // The very edge of the range, kept as text: a REAL holds no 19 digits.
    const QVariantList edge = { "9223372036854.775807", "-9223372036854.775807", "9223372036854.775808",
        "922337203685477580.7e-5", "9223372036854.7758065", "9223372036854.7758075" };
    EXPECT_EQ(differences(rows("TEXT", edge), amountPairs()).join('\n').toStdString(), "");
}

// Texts built from every piece val() knows, blanks and leftovers among them, in a fixed order.
TEST_F(StoredSqlTest, textsOfEveryShapeReadAsTheProgramReadsThem)
{
    std::mt19937 random(38);
    auto chance = [&random](int percent) { return int(random() % 100) < percent; };
    auto digits = [&random](int most) {
        QString s;
        for (int n = int(random() % unsigned(most + 1)); n > 0; --n)
            s += QChar(u'0' + char16_t(random() % 10));
        return s;
    };
    auto pick = [&random](std::initializer_list<const char*> pool) {
        return QString::fromUtf8(*(pool.begin() + random() % pool.size()));
    };
    QVariantList texts;
    for (int n = 0; n < 1500; ++n) {
        QString s = pick({ "", "", "", "-", "+", "--", "+-" }) + digits(chance(10) ? 16 : 9);
        if (chance(60))
            s += QStringLiteral(".") + digits(chance(20) ? 10 : 6);
        if (chance(10))
            s += pick({ "e", "E", "d", "D" }) + pick({ "", "+", "-" }) + digits(2);
        s += pick({ "", "", "", "", "kg", ",5", "元", ".7", "-1", " ", "e", "x9" });
        if (chance(15))
            s.insert(int(random() % unsigned(s.size() + 1)), pick({ " ", "\t", "\r\n" }));
        texts << s;
    }
    EXPECT_EQ(differences(rows("TEXT COLLATE NOCASE", texts), amountPairs()).join('\n').toStdString(), "");
}

TEST_F(StoredSqlTest, countsOfMillionthsBecomeTheNumbersTheProgramGives)
{
    const QVariantList counts = { QVariant(), 0, 1, -1, 1000000, -2000000, 1500000, -1500000, 999999,
        qint64(9223372036854775807), qint64(-9223372036854775807), qint64(123456789012345678) };
    const QString ours = stored::value(QStringLiteral("a"));
    EXPECT_EQ(
        differences(rows("INTEGER", counts), { { ours, QStringLiteral("money_value(a)") } }).join('\n').toStdString(),
        "");
}

// The tax of a month at a rate: the exact product rounded once, half away from zero, for rates
// stored as numbers and as texts, signs both ways and sums far past what a 64-bit product holds.
TEST_F(StoredSqlTest, wholePercentIsTheProgramsTaxOfASum)
{
    const QVariantList sums = { QVariant(), 0, 1, -1, 499999, 500000, 1050000000, -1050000000, 1230000000,
        qint64(10000000000), qint64(1234567890123456), qint64(-987654321098765432), qint64(900000000000000000) };
    const QVariantList rates = { QVariant(), 0, 5, -5, 100, 5.5, 0.000001, 12.345678, "5", "7.5", "", "abc" };
    QStringList wrong;
    for (const QVariant& rate : rates) {
        const std::vector<qint64> ids = rows("INTEGER", sums);
        db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS r (v)"));
        db.exec(QStringLiteral("DELETE FROM temp.r"));
        db.exec(QStringLiteral("INSERT INTO temp.r VALUES (?)"), { rate });
        wrong << differences(ids,
            { { stored::wholePercent(QStringLiteral("a"), QStringLiteral("(SELECT v FROM temp.r)")),
                QStringLiteral("money_percent(a, (SELECT v FROM temp.r), 0)") } });
    }
    EXPECT_EQ(wrong.join('\n').toStdString(), "");
}

// The notations stored SQL leaves alone (the program reads them as hexadecimal and octal).
TEST_F(StoredSqlTest, hexadecimalAndOctalTextsReadAsZero)
{
    const std::vector<qint64> ids = rows("TEXT", { "&H1F", "&o17" });
    for (qint64 id : ids) {
        EXPECT_EQ(outcome(db, stored::micros(QStringLiteral("a")), id), "integer 0");
        EXPECT_EQ(outcome(db, stored::number(QStringLiteral("a")), id), "real 0");
    }
}

} // namespace
