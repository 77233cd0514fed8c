#include "conversion/資料轉檔.h"

#include "conversion/SourceDatabase.h"
#include "core/使用者資料.h"
#include "maintenance/系統維護.h"
#include "platform/db/Db.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cmath>
#include <sqlite3.h>

namespace conversion {

using platform::ColumnType;

namespace {

    const QString userTableName = QStringLiteral("使用者資料");

    // These two keep their text as the old file had it, blanks included, and take no numbers.
    bool copiedAsText(const QString& table)
    {
        return table == QStringLiteral("報價資料") || table == QStringLiteral("備註預設值");
    }

    bool isTextType(ColumnType t)
    {
        return t == ColumnType::Text || t == ColumnType::Memo || t == ColumnType::DateTime;
    }

    QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

    QString percentText(qint64 part, qint64 whole)
    {
        return QString::number(whole > 0 ? qRound64(double(part) * 100 / double(whole)) : 100) + QStringLiteral(" %");
    }

    bool sameFile(const QString& a, const QString& b)
    {
        const QString ca = QFileInfo(a).canonicalFilePath();
        return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
    }

    QString describe(const SourceFailure& f, const QString& path)
    {
        switch (f.kind) {
        case SourceFailure::Kind::Path:
            return QStringLiteral("找不到來源檔「%1」!").arg(path);
        case SourceFailure::Kind::Format:
            return QStringLiteral("來源檔不是可讀取的資料庫或已經損壞: %1").arg(f.detail);
        default:
            return f.detail;
        }
    }

    // Hashes of core::hashPassword are yescrypt's, which begin with "$y$".
    bool isPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$y$")); }

    class Statement {
    public:
        Statement(sqlite3* db, const QString& sql)
        {
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
                throw platform::DbError(QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(": ") + sql);
        }
        ~Statement() { sqlite3_finalize(m_stmt); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        sqlite3_stmt* get() const { return m_stmt; }

    private:
        sqlite3_stmt* m_stmt = nullptr;
    };

    // BEGIN EXCLUSIVE, rolled back unless committed: another PC in the middle of a write makes
    // the conversion fail before anything has changed instead of mixing with it.
    class ExclusiveTransaction {
    public:
        ExclusiveTransaction(platform::Db& db, int waitMilliseconds)
            : m_db(db)
        {
            const int usual = db.busyLimit();
            db.setBusyLimit(waitMilliseconds);
            try {
                db.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            } catch (...) {
                db.setBusyLimit(usual);
                throw;
            }
            db.setBusyLimit(usual);
        }
        ~ExclusiveTransaction()
        {
            if (m_open)
                sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        void commit()
        {
            m_db.exec(QStringLiteral("COMMIT"));
            m_open = false;
        }

    private:
        platform::Db& m_db;
        bool m_open = true;
    };

    QString quoted(const QString& name)
    {
        QString q = name;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }

    void bindText(sqlite3_stmt* stmt, int index, const QString& text)
    {
        sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }

    // The number a whole text holds ("12.5", " 3 "), or 0 for one that holds none ("12abc").
    void bindWholeNumber(sqlite3_stmt* stmt, int index, const QVariant& old)
    {
        if (old.typeId() == QMetaType::LongLong || old.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(stmt, index, old.toLongLong());
            return;
        }
        if (old.typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, index, old.toDouble());
            return;
        }
        bool ok = false;
        const QString text = textOf(old).trimmed();
        const qlonglong whole = text.toLongLong(&ok);
        if (ok) {
            sqlite3_bind_int64(stmt, index, whole);
            return;
        }
        const double number = text.toDouble(&ok);
        if (ok && std::isfinite(number))
            sqlite3_bind_double(stmt, index, number);
        else
            sqlite3_bind_int64(stmt, index, 0);
    }

    // One column of the new row from the old value (`present` false: the old table lacks it).
    void bindCopied(
        sqlite3_stmt* stmt, int index, ColumnType type, bool asText, bool present, const QVariant& old, bool password)
    {
        if (asText) {
            if (present && !old.isNull())
                bindText(stmt, index, textOf(old));
            else if (isTextType(type))
                bindText(stmt, index, QString());
            else
                sqlite3_bind_null(stmt, index);
            return;
        }
        switch (type) {
        case ColumnType::Long:
        case ColumnType::Double: {
            if (!present) {
                sqlite3_bind_null(stmt, index);
                break;
            }
            const double number = old.isNull() ? 0.0 : platform::val(old);
            if (type == ColumnType::Long)
                sqlite3_bind_int64(stmt, index, qint64(std::nearbyint(number))); // to even, as CLng
            else
                sqlite3_bind_double(stmt, index, number);
            break;
        }
        case ColumnType::Currency:
        case ColumnType::Boolean:
            if (present)
                bindWholeNumber(stmt, index, old);
            else
                sqlite3_bind_null(stmt, index);
            break;
        case ColumnType::Text:
        case ColumnType::Memo:
        case ColumnType::DateTime: {
            QString text = present ? textOf(old).trimmed() : QString();
            if (password && !text.isEmpty() && !isPasswordHash(text))
                text = core::hashPassword(text);
            bindText(stmt, index, text);
            break;
        }
        }
    }

    qint64 copyTable(platform::Db& db, SourceTable& source, const platform::TableDef& table, ConversionOutcome& outcome,
        const ConversionProgress& progress)
    {
        const QStringList oldColumns = source.columns();
        const auto& columns = table.columns();
        std::vector<int> from;
        for (const platform::Column& c : columns) {
            int found = -1;
            for (int i = 0; i < oldColumns.size(); ++i)
                if (oldColumns[i].compare(c.name, Qt::CaseInsensitive) == 0) {
                    found = i;
                    break;
                }
            from.push_back(found);
        }
        const bool asText = copiedAsText(table.name());
        const bool users = table.name() == userTableName;
        Statement insert(db.handle(), table.insertSql());
        sqlite3_stmt* stmt = insert.get();
        const qint64 total = source.rowCount();
        qint64 read = 0;
        qint64 refused = 0;
        QElapsedTimer shown;
        shown.start();
        std::vector<QVariant> row;
        static const QVariant none;
        while (source.next(row)) {
            ++read;
            for (size_t i = 0; i < columns.size(); ++i) {
                const int at = from[i];
                const bool present = at >= 0 && size_t(at) < row.size();
                bindCopied(stmt, int(i) + 1, columns[i].type, asText, present, present ? row[size_t(at)] : none,
                    users && columns[i].name == QStringLiteral("密碼"));
            }
            const int rc = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            if ((rc & 0xff) == SQLITE_CONSTRAINT)
                ++refused; // a repeated key: counted and named in the closing message
            else if (rc != SQLITE_DONE)
                throw ConversionError(
                    QStringLiteral("%1 第 %2 筆: %3").arg(table.name()).arg(read).arg(sqlite3_errmsg(db.handle())));
            if (progress.rowsCopied && shown.elapsed() >= 100) {
                progress.rowsCopied(percentText(read, total));
                shown.restart();
            }
        }
        if (const SourceFailure f = source.failure())
            throw ConversionError(
                describe(f, QString()) + QStringLiteral(" (%1 第 %2 筆之後)").arg(table.name()).arg(read));
        if (progress.rowsCopied)
            progress.rowsCopied(percentText(read, read));
        if (refused > 0)
            outcome.refused.push_back({ .table = table.name(), .rows = refused });
        return read - refused;
    }

    // "demo" without a password whenever the converted users leave no "demo", so someone can
    // always log in after a conversion.
    void keepDemoUser(platform::Db& db)
    {
        if (db.exists(QStringLiteral("SELECT 1 FROM 使用者資料 WHERE 使用者 = ?"), { QStringLiteral("demo") }))
            return;
        db.exec(QStringLiteral("INSERT INTO 使用者資料 (使用者, 密碼, 備份時間, 重整時間) VALUES (?, ?, ?, ?)"),
            { QStringLiteral("demo"), QString(""), QString(""), QString("") });
    }

} // namespace

bool keepsItsRows(const QString& table)
{
    return table == QStringLiteral("科目分類預設值") || table == QStringLiteral("會計科目預設值");
}

std::vector<platform::TableDef> programTables(platform::Db& db)
{
    std::vector<platform::TableDef> tables;
    QSqlQuery q = db.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    const platform::SchemaRegistry& registry = platform::SchemaRegistry::instance();
    // A derived table follows the tables it is kept from as they are copied.
    while (q.next())
        if (const platform::TableDef* t = registry.table(q.value(0).toString()); t && !registry.isDerived(t->name()))
            tables.push_back(*t);
    return tables;
}

QString safetyCopyPath(const QString& databasePath, const QString& rocToday)
{
    return QFileInfo(databasePath).absoluteDir().filePath(rocToday + QStringLiteral(".db"));
}

void copyCurrentDatabase(platform::Db& db, const QString& rocToday)
{
    maintenance::backupDatabase(db, safetyCopyPath(db.path(), rocToday));
}

ConversionOutcome convertOldDatabase(
    platform::Db& db, const ConversionRequest& request, const ConversionProgress& progress)
{
    const QString path = request.oldPath.trimmed();
    if (sameFile(path, db.path()))
        throw ConversionError(QStringLiteral("來源檔不可為使用中的資料庫檔案!"));
    SourceFailure failure;
    std::unique_ptr<SourceDatabase> source = SourceDatabase::open(path, failure);
    if (!source)
        throw ConversionError(describe(failure, path));
    const QStringList oldTables = source->tableNames();

    ConversionOutcome outcome;
    ExclusiveTransaction tx(db, request.lockWaitMilliseconds);
    const int count = int(request.tables.size());
    bool users = false;
    for (int i = 0; i < count; ++i) {
        const platform::TableDef& table = request.tables[size_t(i)];
        if (progress.tableStarted)
            progress.tableStarted(i + 1, count, percentText(i + 1, count));
        if (keepsItsRows(table.name()))
            continue;
        users = users || table.name() == userTableName;
        if (progress.tableShown)
            progress.tableShown(table.name());
        db.exec(QStringLiteral("DELETE FROM ") + quoted(table.name()));
        // A table the old file lacks stays empty.
        if (!oldTables.contains(table.name(), Qt::CaseInsensitive)) {
            if (progress.rowsCopied)
                progress.rowsCopied(percentText(0, 0));
            continue;
        }
        std::unique_ptr<SourceTable> old = source->table(table.name(), failure);
        if (!old)
            throw ConversionError(describe(failure, path));
        outcome.rowsCopied += copyTable(db, *old, table, outcome, progress);
    }
    if (users)
        keepDemoUser(db);
    tx.commit();
    return outcome;
}

QString completionText(const ConversionOutcome& outcome)
{
    QString text = QStringLiteral("資料轉檔完畢！");
    if (!outcome.refused.empty()) {
        text += QStringLiteral("\n\n下列資料因代號重複未能轉入:");
        for (const RefusedRows& r : outcome.refused)
            text += QStringLiteral("\n%1  %2 筆").arg(r.table).arg(r.rows);
    }
    return text;
}

} // namespace conversion
