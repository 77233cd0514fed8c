/*
 * Opens an SQLite file read-only and serves its tables as forward-only row cursors. openOwnSource
 * opens the connection and has OwnSource::load list the tables up front. table() matches a name
 * case-insensitively, counts the rows, then prepares a SELECT * whose statement the returned
 * OwnTable owns and finalizes. Errors come back as SourceFailure values, which failureOf sorts
 * into Format (damaged or foreign file) or Other.
 */
#include "conversion/OwnSource.h"

#include <sqlite3.h>

namespace conversion {

namespace {

    // A file SQLite finds damaged or foreign is the source's format, told in the program's words
    // with SQLite's own kept for the report; anything else (locked, unreadable, out of memory)
    // keeps SQLite's own description.
    SourceFailure failureOf(sqlite3* db, int code, const QString& where)
    {
        // With a handle, sqlite3_errmsg describes the latest error; when opening failed before any
        // handle existed, sqlite3_errstr describes the code alone.
        const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        // Extended result codes keep the primary code in the low byte, e.g. SQLITE_CORRUPT_VTAB
        // (267 = 11 | 1 << 8) masks to SQLITE_CORRUPT (11) and counts as damage.
        const int primary = code & 0xff;
        const bool format = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT
            || primary == SQLITE_SCHEMA;
        if (format)
            return { .kind = SourceFailure::Kind::Format,
                .detail = where.isEmpty() ? QStringLiteral("檔案已損壞")
                                          : QStringLiteral("檔案已損壞: 資料表「%1」").arg(where),
                .diagnosis = where.isEmpty() ? text : where + QStringLiteral(": ") + text };
        return { .kind = SourceFailure::Kind::Other,
            .detail = where.isEmpty() ? text : where + QStringLiteral(": ") + text };
    }

    // Double quotes inside the name are doubled, so a table named a"b becomes "a""b" and can't end
    // the identifier early.
    QString quoted(const QString& name)
    {
        QString q = name;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }

    class OwnTable : public SourceTable {
    public:
        OwnTable(sqlite3* db, sqlite3_stmt* stmt, QString name, qint64 rows)
            : m_db(db)
            , m_stmt(stmt)
            , m_name(std::move(name))
            , m_rows(rows)
        {
            // Column names come from the prepared statement before any step, so an empty table
            // still reports its columns.
            const int n = sqlite3_column_count(stmt);
            for (int i = 0; i < n; ++i)
                m_columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
        }
        ~OwnTable() override { sqlite3_finalize(m_stmt); }

        QStringList columns() const override { return m_columns; }
        SourceFailure failure() const override { return m_failure; }
        qint64 rowCount() const override { return m_rows; }

        bool next(std::vector<QVariant>& row) override
        {
            // Once the end or an error is reached, later calls return false without stepping the
            // finished statement again.
            if (m_done)
                return false;
            const int rc = sqlite3_step(m_stmt);
            if (rc != SQLITE_ROW) {
                m_done = true;
                // SQLITE_DONE is the normal end; any other code, such as damage found part-way
                // through the scan, is kept for failure() under the table's name.
                if (rc != SQLITE_DONE)
                    m_failure = failureOf(m_db, rc, m_name);
                return false;
            }
            const int n = int(m_columns.size());
            row.resize(size_t(n));
            for (int i = 0; i < n; ++i) {
                // Values are taken by the storage class each cell actually holds, since one SQLite
                // column can mix types across rows.
                switch (sqlite3_column_type(m_stmt, i)) {
                case SQLITE_NULL:
                    row[size_t(i)] = QVariant();
                    break;
                case SQLITE_INTEGER:
                    row[size_t(i)] = qlonglong(sqlite3_column_int64(m_stmt, i));
                    break;
                case SQLITE_FLOAT:
                    row[size_t(i)] = sqlite3_column_double(m_stmt, i);
                    break;
                case SQLITE_BLOB:
                    row[size_t(i)] = QByteArray(
                        static_cast<const char*>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
                    break;
                // The only storage class left here is SQLITE_TEXT.
                default:
                    row[size_t(i)] = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
                }
            }
            return true;
        }

    private:
        // Used only to word a step failure through failureOf.
        sqlite3* m_db;
        sqlite3_stmt* m_stmt;
        QString m_name;
        QStringList m_columns;
        qint64 m_rows;
        SourceFailure m_failure;
        bool m_done = false;
    };

    class OwnSource : public SourceDatabase {
    public:
        explicit OwnSource(sqlite3* db)
            : m_db(db)
        {
        }
        ~OwnSource() override { sqlite3_close_v2(m_db); }

        SourceFailure load()
        {
            sqlite3_stmt* stmt = nullptr;
            // A failed prepare leaves rc not SQLITE_DONE and stmt null, and
            // sqlite3_finalize(nullptr) does nothing, so one check below covers both failures.
            int rc = sqlite3_prepare_v2(
                m_db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", -1, &stmt, nullptr);
            if (rc == SQLITE_OK)
                while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                    m_tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE)
                return failureOf(m_db, rc, {});
            return {};
        }

        QStringList tableNames() const override { return m_tables; }

        std::unique_ptr<SourceTable> table(const QString& name, SourceFailure& failure) override
        {
            failure = {};
            QString stored;
            for (const QString& t : m_tables)
                if (t.compare(name, Qt::CaseInsensitive) == 0) {
                    stored = t;
                    break;
                }
            // An unknown name is reported as a format failure, with the requested name as its
            // detail.
            if (stored.isEmpty()) {
                failure = { .kind = SourceFailure::Kind::Format, .detail = name };
                return nullptr;
            }
            // The count is read before the cursor is made, so a caller knows the total before the
            // first row; a table too damaged to count fails here.
            qint64 rows = -1;
            sqlite3_stmt* count = nullptr;
            int rc = sqlite3_prepare_v2(
                m_db, ("SELECT count(*) FROM " + quoted(stored)).toUtf8().constData(), -1, &count, nullptr);
            if (rc == SQLITE_OK && (rc = sqlite3_step(count)) == SQLITE_ROW)
                rows = sqlite3_column_int64(count, 0);
            sqlite3_finalize(count);
            // After a successful step rc is SQLITE_ROW; any other value means the prepare or the
            // step failed.
            if (rc != SQLITE_ROW) {
                failure = failureOf(m_db, rc, stored);
                return nullptr;
            }
            sqlite3_stmt* stmt = nullptr;
            rc = sqlite3_prepare_v2(m_db, ("SELECT * FROM " + quoted(stored)).toUtf8().constData(), -1, &stmt, nullptr);
            if (rc != SQLITE_OK) {
                failure = failureOf(m_db, rc, stored);
                sqlite3_finalize(stmt);
                return nullptr;
            }
            return std::make_unique<OwnTable>(m_db, stmt, stored, rows);
        }

    private:
        sqlite3* m_db;
        QStringList m_tables;
    };

} // namespace

std::unique_ptr<SourceDatabase> openOwnSource(const QString& path, SourceFailure& failure)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE, a missing file fails instead of being created.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        failure = failureOf(db, rc, {});
        // sqlite3_open_v2 can return a handle even when it fails; sqlite3_close_v2 frees it and
        // also accepts null.
        sqlite3_close_v2(db);
        return nullptr;
    }
    // A lock held by another connection is waited on for up to 10 seconds before SQLITE_BUSY is
    // returned.
    sqlite3_busy_timeout(db, 10000);
    auto source = std::make_unique<OwnSource>(db);
    failure = source->load();
    if (failure)
        return nullptr;
    return source;
}

} // namespace conversion
