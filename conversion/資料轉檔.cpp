/*
 * Converts an old database file into the current one in place. convertOldDatabase opens the source
 * and refuses a file that lacks the identifying tables. Then, inside one exclusive transaction, it
 * empties each requested table and refills it through copyTable. copyTable matches columns by
 * name, ignoring case, and binds each value through bindCopied. Whatever did not arrive as it was
 * is gathered in ConversionOutcome: leftBehind holds each case and refused holds the refused rows
 * per table. copyCurrentDatabase makes the copy beforehand, and writeLeftBehindReport and
 * completionText turn the outcome into the report file and the closing message. Any throw before
 * the commit rolls back everything.
 */
#include "conversion/資料轉檔.h"

#include "conversion/SourceDatabase.h"
#include "core/使用者資料.h"
#include "platform/db/Db.h"
#include "platform/db/DbFailure.h"
#include "platform/db/Vacuum.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace conversion {

using platform::ColumnType;
using platform::textOf;

namespace {

    // Its 密碼 column is hashed on the way in, and its presence in the request decides whether
    // addDemoWhenNoUser runs.
    const QString userTableName = QStringLiteral("使用者資料");

    // These two keep their text as the old file had it, blanks included, and take no numbers.
    bool copiedAsText(const QString& table)
    {
        return table == QStringLiteral("報價資料") || table == QStringLiteral("備註預設值");
    }

    bool isTextType(ColumnType t)
    {
        // DateTime counts as text here, so on the text-only path an absent or null date becomes an
        // empty text rather than null.
        return t == ColumnType::Text || t == ColumnType::Memo || t == ColumnType::DateTime;
    }

    QString percentText(qint64 part, qint64 whole)
    {
        // A whole of zero or less gives "100 %", so a table with an unknown count (-1) or no rows
        // shows as complete. Example: 3 of 8 gives qRound64(37.5) = 38, so "38 %".
        return QString::number(whole > 0 ? qRound64(double(part) * 100 / double(whole)) : 100) + QStringLiteral(" %");
    }

    bool sameFile(const QString& a, const QString& b)
    {
        // canonicalFilePath is empty for a missing file, so a path that does not exist never
        // counts as the open database.
        const QString ca = QFileInfo(a).canonicalFilePath();
        return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
    }

    QString describe(const SourceFailure& f, const QString& path)
    {
        // Path failures quote the path as given. Format failures marked as damage drop the
        // detail's first two characters, 檔案, and put the source phrase in their place: "檔案已損壞: X"
        // becomes "來源檔「path」已損壞: X", or "來源檔已損壞: X" without a path.
        switch (f.kind) {
        case SourceFailure::Kind::Path:
            return QStringLiteral("找不到來源檔「%1」!").arg(path);
        case SourceFailure::Kind::Format:
            // A damaged old file is told by table in the program's words ("檔案已損壞: 資料表…");
            // the reading library's own text never reaches the message.
            if (f.detail.startsWith(QStringLiteral("檔案已損壞")))
                return (path.isEmpty() ? QStringLiteral("來源檔")
                                       : QStringLiteral("來源檔「%1」").arg(QDir::toNativeSeparators(path)))
                    + f.detail.mid(2);
            if (!path.isEmpty())
                return QStringLiteral("來源檔「%1」不是可讀取的資料庫或已經損壞: %2")
                    .arg(QDir::toNativeSeparators(path), f.detail);
            return QStringLiteral("來源檔不是可讀取的資料庫或已經損壞: %1").arg(f.detail);
        // Other and None show their own detail unchanged.
        default:
            return f.detail;
        }
    }

    // Hashes of core::hashPassword are yescrypt's, which begin with "$y$".
    bool isPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$y$")); }

    // Owns one prepared statement and finalizes it on scope exit. A prepare failure passes
    // SQLite's message, the SQL and the result code to platform::throwDbError.
    class Statement {
    public:
        Statement(sqlite3* db, const QString& sql)
        {
            if (const int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr); rc != SQLITE_OK)
                platform::throwDbError(
                    QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(": ") + sql, QString::number(rc));
        }
        // sqlite3_finalize on a null statement does nothing, so a failed prepare needs no special
        // case.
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
        // The busy wait is raised only for BEGIN EXCLUSIVE and put back on both the success and
        // the throwing path, so later statements keep the usual limit.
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
        // Rolled back with a raw sqlite3_exec whose result is ignored, so the destructor cannot
        // throw while another exception unwinds.
        ~ExclusiveTransaction()
        {
            if (m_open)
                sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        void commit()
        {
            // m_open is cleared only after COMMIT succeeds; if COMMIT throws, the destructor still
            // rolls back.
            m_db.exec(QStringLiteral("COMMIT"));
            m_open = false;
        }

    private:
        platform::Db& m_db;
        bool m_open = true;
    };

    // Embedded double quotes are doubled, so a"b becomes "a""b".
    QString quoted(const QString& name)
    {
        QString q = name;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }

    void bindText(sqlite3_stmt* stmt, int index, const QString& text)
    {
        // The byte count is twice the UTF-16 unit count; SQLITE_TRANSIENT makes SQLite take its
        // own copy, since the text may not outlive the call.
        sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }

    // The number a whole text holds ("12.5", " 3 "), or 0 for one that holds none ("12abc");
    // false for such a text.
    bool bindWholeNumber(sqlite3_stmt* stmt, int index, const QVariant& old)
    {
        // Values that already are integers or doubles are bound as they are and always count as
        // taken.
        if (old.typeId() == QMetaType::LongLong || old.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(stmt, index, old.toLongLong());
            return true;
        }
        if (old.typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, index, old.toDouble());
            return true;
        }
        bool ok = false;
        const QString text = textOf(old).trimmed();
        // An integer parse comes first, so "12" stays an integer and "12.5" falls through to a
        // double. A text that parses to infinity or NaN is not taken.
        const qlonglong whole = text.toLongLong(&ok);
        if (ok) {
            sqlite3_bind_int64(stmt, index, whole);
            return true;
        }
        const double number = text.toDouble(&ok);
        if (ok && std::isfinite(number)) {
            sqlite3_bind_double(stmt, index, number);
            return true;
        }
        // The value is 0 here, and the result is true only for blank text, so an empty value
        // becomes 0 without being listed.
        sqlite3_bind_int64(stmt, index, 0);
        return text.isEmpty();
    }

    bool isBinary(const QVariant& v) { return v.typeId() == QMetaType::QByteArray; }

    // A text that a number column takes only in part ("12abc", "1,234"): its leading number is
    // stored, and the text is listed.
    bool isPartlyNumber(const QVariant& old)
    {
        if (old.typeId() != QMetaType::QString)
            return false;
        const QString text = old.toString().trimmed();
        bool ok = false;
        text.toDouble(&ok);
        return !text.isEmpty() && !ok;
    }

    bool tooLong(const platform::Column& column, const QString& text)
    {
        // A width of 0 or less means no limit, and only Text and Memo are checked, so a DateTime
        // text is never too long.
        return (column.type == ColumnType::Text || column.type == ColumnType::Memo) && column.width > 0
            && text.size() > column.width;
    }

    using Reason = LeftBehind::Reason;

    // One column of the new row from the old value (`present` false: the old table lacks it);
    // what the value lost, if anything.
    std::optional<Reason> bindCopied(sqlite3_stmt* stmt, int index, const platform::Column& column, bool asText,
        bool present, const QVariant& old, bool password)
    {
        // Returns the reason the value was not kept as it was, or nullopt. Bound parameters are
        // 1-based, so index is the column's position plus one.
        const ColumnType type = column.type;
        // Nothing of ours holds binary data: the column keeps its default.
        if (present && isBinary(old)) {
            sqlite3_bind_null(stmt, index);
            return Reason::Binary;
        }
        // The text-only tables keep the old text untrimmed. An absent or null value becomes an
        // empty text in text-type columns and null in the others.
        if (asText) {
            if (present && !old.isNull()) {
                const QString text = textOf(old);
                if (tooLong(column, text)) {
                    sqlite3_bind_null(stmt, index);
                    return Reason::TooLong;
                }
                bindText(stmt, index, text);
            } else if (isTextType(type)) {
                bindText(stmt, index, QString());
            } else {
                sqlite3_bind_null(stmt, index);
            }
            return std::nullopt;
        }
        switch (type) {
        case ColumnType::Long:
        case ColumnType::Double: {
            // A column the old table lacks is bound null; a null that is present becomes 0.
            if (!present) {
                sqlite3_bind_null(stmt, index);
                break;
            }
            const double number = old.isNull() ? 0.0 : platform::val(old);
            // nearbyint rounds halves to even under the default rounding mode, so 2.5 stores 2 and
            // 3.5 stores 4.
            if (type == ColumnType::Long)
                sqlite3_bind_int64(stmt, index, qint64(std::nearbyint(number))); // to even, as CLng
            else
                sqlite3_bind_double(stmt, index, number);
            // The number is stored either way; the listing only records that the text was not
            // wholly a number.
            if (isPartlyNumber(old))
                return Reason::NotANumber;
            break;
        }
        case ColumnType::Currency:
        case ColumnType::Boolean:
            // Currency and Boolean go through bindWholeNumber, so a text holding no number stores
            // 0 and is listed.
            if (!present)
                sqlite3_bind_null(stmt, index);
            else if (!bindWholeNumber(stmt, index, old))
                return Reason::NotANumber;
            break;
        case ColumnType::Text:
        case ColumnType::Memo:
        case ColumnType::DateTime: {
            // Trimmed, unlike the text-only path; an absent column becomes an empty text, not
            // null.
            QString text = present ? textOf(old).trimmed() : QString();
            if (tooLong(column, text)) {
                sqlite3_bind_null(stmt, index);
                return Reason::TooLong;
            }
            // A user's password that is not already in hash form is hashed; a stored hash passes
            // unchanged, so a second conversion does not hash it twice.
            if (password && !text.isEmpty() && !isPasswordHash(text))
                text = core::hashPassword(text);
            bindText(stmt, index, text);
            break;
        }
        }
        return std::nullopt;
    }

    // An old value as the list shows it.
    QString listedValue(const QVariant& v)
    {
        // Binary data is listed by its size only, never by its bytes.
        if (isBinary(v))
            return QStringLiteral("(二進位資料 %1 位元組)").arg(v.toByteArray().size());
        return textOf(v);
    }

    // Copies one old table into the emptied current table and returns the rows written, that is,
    // rows read minus rows refused.
    qint64 copyTable(platform::Db& db, SourceTable& source, const platform::TableDef& table, ConversionOutcome& outcome,
        const ConversionProgress& progress)
    {
        const QStringList oldColumns = source.columns();
        const auto& columns = table.columns();
        std::vector<int> from;
        std::vector<bool> matched(size_t(oldColumns.size()), false);
        // from[i] is the old column index for the current column i, or -1 when the old table lacks
        // it; the first case-blind match wins.
        for (const platform::Column& c : columns) {
            int found = -1;
            for (int i = 0; i < oldColumns.size(); ++i)
                if (oldColumns[i].compare(c.name, Qt::CaseInsensitive) == 0) {
                    found = i;
                    matched[size_t(i)] = true;
                    break;
                }
            from.push_back(found);
        }
        std::vector<int> unmatched; // old columns the current table lacks
        for (size_t i = 0; i < matched.size(); ++i)
            if (!matched[i])
                unmatched.push_back(int(i));
        std::vector<int> keyAt; // where the old row holds the key, per key column
        std::vector<bool> isKey(columns.size(), false);
        // Key names the table definition does not hold are skipped. keyAt can hold -1 when the old
        // file lacks a key column, and rowName skips those.
        for (const QString& key : table.primaryKey()) {
            const int at = table.indexOf(key);
            if (at >= 0) {
                isKey[size_t(at)] = true;
                keyAt.push_back(from[size_t(at)]);
            }
        }
        const bool asText = copiedAsText(table.name());
        const bool users = table.name() == userTableName;
        // Parameter i+1 is bound for columns()[i], so insertSql must list the columns in that same
        // order.
        Statement insert(db.handle(), table.insertSql());
        sqlite3_stmt* stmt = insert.get();
        // May be -1, in which case percentText shows 100 % throughout the table.
        const qint64 total = source.rowCount();
        qint64 read = 0;
        qint64 refused = 0;
        QElapsedTimer shown;
        shown.start();
        std::vector<QVariant> row;
        // A null QVariant that stands for every column the old row does not have.
        static const QVariant none;
        // Names the row by its 1-based read number plus any key values joined by '/'; row 7 with
        // keys A01 and C3 reads "第 7 筆 (A01/C3)".
        auto rowName = [&] {
            QStringList key;
            for (int at : keyAt)
                if (at >= 0 && size_t(at) < row.size())
                    key << textOf(row[size_t(at)]).trimmed();
            const QString number = QStringLiteral("第 %1 筆").arg(read);
            return key.isEmpty() ? number : number + QStringLiteral(" (%1)").arg(key.join(QLatin1Char('/')));
        };
        while (source.next(row)) {
            ++read;
            bool keyLost = false;
            for (size_t i = 0; i < columns.size(); ++i) {
                const int at = from[i];
                const bool present = at >= 0 && size_t(at) < row.size();
                const QVariant& old = present ? row[size_t(at)] : none;
                const std::optional<Reason> lost = bindCopied(stmt, int(i) + 1, columns[i], asText, present, old,
                    users && columns[i].name == QStringLiteral("密碼"));
                if (!lost)
                    continue;
                // A key value that was lost (too long or binary) drops the whole row. A NotANumber
                // key still has its number stored, so that row goes on.
                keyLost = keyLost || (isKey[i] && *lost != Reason::NotANumber);
                outcome.leftBehind.push_back({ .reason = *lost,
                    .table = table.name(),
                    .row = rowName(),
                    .column = columns[i].name,
                    .value = *lost == Reason::Binary ? QString() : listedValue(old) });
            }
            // An old column the current table lacks is listed per row, and only when its value
            // shows as non-blank text.
            for (int at : unmatched)
                if (size_t(at) < row.size() && !listedValue(row[size_t(at)]).trimmed().isEmpty())
                    outcome.leftBehind.push_back({ .reason = Reason::NoColumn,
                        .table = table.name(),
                        .row = rowName(),
                        .column = oldColumns[at],
                        .value = listedValue(row[size_t(at)]) });
            // A key the row cannot keep loses the row, as a key left empty would.
            const int rc = keyLost ? SQLITE_CONSTRAINT : sqlite3_step(stmt);
            // Reset and cleared after every row, even a skipped one, so no bound value of this row
            // carries into the next.
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            // Extended codes such as SQLITE_CONSTRAINT_PRIMARYKEY keep SQLITE_CONSTRAINT in their
            // low byte. Any constraint failure, and the forced code of a lost key, therefore
            // counts as a refused row.
            if ((rc & 0xff) == SQLITE_CONSTRAINT) {
                ++refused; // a repeated key: counted and named in the closing message
                outcome.leftBehind.push_back({ .reason = Reason::RowRefused, .table = table.name(), .row = rowName() });
            } else if (rc != SQLITE_DONE) {
                throw ConversionError(QStringLiteral("%1 第 %2 筆: %3")
                                          .arg(table.name())
                                          .arg(read)
                                          .arg(platform::dbErrorText(rc, QString::fromUtf8(sqlite3_errmsg(db.handle())))),
                    QString::number(rc));
            }
            // Progress is reported at most every 100 ms, so a large table does not spend its time
            // repainting.
            if (progress.rowsCopied && shown.elapsed() >= 100) {
                progress.rowsCopied(percentText(read, total));
                shown.restart();
            }
        }
        // A read failure after the loop is fatal. The message uses describe's wording without a
        // path and adds the table and the rows read so far.
        if (const SourceFailure f = source.failure())
            throw ConversionError(
                describe(f, QString()) + QStringLiteral(" (%1 第 %2 筆之後)").arg(table.name()).arg(read));
        // The final report always shows 100 %, an empty table included.
        if (progress.rowsCopied)
            progress.rowsCopied(percentText(read, read));
        if (refused > 0)
            outcome.refused.push_back({ .table = table.name(), .rows = refused });
        return read - refused;
    }

    // What the old file lacks of the tables every database of ours holds, as the refusal names it.
    QStringList whatItLacks(SourceDatabase& source)
    {
        // Each identifying table that is missing, unreadable, or short of a key column adds one
        // entry; an empty list means the file passes.
        QStringList lacks;
        const QStringList names = source.tableNames();
        for (const auto& [table, keys] : identifyingTables()) {
            if (!names.contains(table, Qt::CaseInsensitive)) {
                lacks << QStringLiteral("資料表「%1」").arg(table);
                continue;
            }
            SourceFailure failure;
            const std::unique_ptr<SourceTable> t = source.table(table, failure);
            if (!t) {
                lacks << QStringLiteral("可讀取的資料表「%1」").arg(table);
                continue;
            }
            const QStringList columns = t->columns();
            QStringList missing;
            for (const QString& key : keys)
                if (!columns.contains(key, Qt::CaseInsensitive))
                    missing << key;
            if (!missing.isEmpty())
                lacks << QStringLiteral("資料表「%1」的欄位「%2」").arg(table, missing.join(QStringLiteral("」「")));
        }
        return lacks;
    }

    // "demo" without a password only when the old file brought no user, so someone can log in;
    // an old file with users keeps them alone, or anyone could log in as "demo".
    void addDemoWhenNoUser(platform::Db& db)
    {
        // Runs after the copy, so demo is added only when the old file brought no user at all.
        if (db.exists(QStringLiteral("SELECT 1 FROM 使用者資料")))
            return;
        // demo gets an empty password and empty 備份時間 and 重整時間.
        db.exec(QStringLiteral("INSERT INTO 使用者資料 (使用者, 密碼, 備份時間, 重整時間) VALUES (?, ?, ?, ?)"),
            { QStringLiteral("demo"), QString(""), QString(""), QString("") });
    }

} // namespace

// These tables are neither emptied nor copied; convertOldDatabase skips them before any other
// step.
bool keepsItsRows(const QString& table)
{
    return table == QStringLiteral("科目分類預設值") || table == QStringLiteral("會計科目預設值");
}

std::vector<platform::TableDef> programTables(platform::Db& db)
{
    std::vector<platform::TableDef> tables;
    // Tables come in sqlite_master's rowid order. Names the registry does not know, and derived
    // tables, are dropped.
    QSqlQuery q = db.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    const platform::SchemaRegistry& registry = platform::SchemaRegistry::instance();
    // A derived table follows the tables it is kept from as they are copied.
    while (q.next())
        if (const platform::TableDef* t = registry.table(q.value(0).toString()); t && !registry.isDerived(t->name()))
            tables.push_back(*t);
    return tables;
}

// Built once. whatItLacks requires every listed table and key column in the old file.
const std::vector<std::pair<QString, QStringList>>& identifyingTables()
{
    // Customers, vendors and orders with their keys: every workshop's file has had them since the
    // program's first version, and another program's file hardly has all three under our names.
    // The user table is not among them: an old file without one still converts (and gets "demo").
    static const std::vector<std::pair<QString, QStringList>> tables = {
        { QStringLiteral("客戶資料"), { QStringLiteral("客戶代號") } },
        { QStringLiteral("廠商資料"), { QStringLiteral("廠商代號") } },
        { QStringLiteral("訂單資料"), { QStringLiteral("訂單單號"), QStringLiteral("客戶代號") } },
    };
    return tables;
}

// Example: rocToday R at 09:05:07 gives R-090507.db for serial 1 and R-090507-2.db for serial 2,
// in the database's own folder.
QString safetyCopyPath(const QString& databasePath, const QString& rocToday, const QTime& time, int serial)
{
    QString name = rocToday + QLatin1Char('-') + time.toString(QStringLiteral("HHmmss"));
    if (serial > 1)
        name += QLatin1Char('-') + QString::number(serial);
    return QFileInfo(databasePath).absoluteDir().filePath(name + QStringLiteral(".db"));
}

QString copyCurrentDatabase(platform::Db& db, const QString& rocToday, const QTime& time)
{
    // The work file has a hidden name with a random 8-digit hex part, beside the final copy, so
    // two runs do not share it.
    const QString first = safetyCopyPath(db.path(), rocToday, time);
    const QFileInfo info(first);
    const QString work = info.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                                 .arg(info.fileName())
                                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    try {
        // The copy is built under the work name first, so a half-written copy never holds a final
        // name; on failure the work file is removed.
        platform::vacuumInto(db, work);
    } catch (...) {
        QFile::remove(work);
        throw;
    }
    // QFile::rename never replaces an existing file: a name taken meanwhile moves on to the next.
    for (int serial = 1; serial <= 1000; ++serial) {
        const QString path = safetyCopyPath(db.path(), rocToday, time, serial);
        if (QFileInfo::exists(path))
            continue;
        QFile file(work);
        if (file.rename(path))
            return path;
        // A rename that failed while the target is still absent is a real error. If the target now
        // exists, another process took the name in between, and the loop moves on.
        if (!QFileInfo::exists(path)) {
            QFile::remove(work);
            throw platform::DbError(file.errorString() + QStringLiteral(": ") + path);
        }
    }
    QFile::remove(work);
    // All 1000 names were taken; the work file is removed before the throw.
    throw platform::DbError(QStringLiteral("安全備份檔名已用盡: ") + first);
}

ConversionOutcome convertOldDatabase(
    platform::Db& db, const ConversionRequest& request, const ConversionProgress& progress)
{
    // The trimmed path is used for every step below and in the messages.
    const QString path = request.oldPath.trimmed();
    // Checked before anything is opened, since the tables about to be emptied would be the source
    // itself.
    if (sameFile(path, db.path()))
        throw ConversionError(QStringLiteral("來源檔不可為使用中的資料庫檔案!"));
    SourceFailure failure;
    std::unique_ptr<SourceDatabase> source = SourceDatabase::open(path, failure);
    if (!source)
        throw ConversionError(describe(failure, path));
    const QStringList oldTables = source->tableNames();
    // Checked before the transaction below empties anything: converting from another program's
    // file would leave every table empty.
    if (const QStringList lacks = whatItLacks(*source); !lacks.isEmpty())
        throw ConversionError(QStringLiteral("「%1」不是本系統的舊資料庫，未執行轉檔。\n缺少: %2")
                                  .arg(QDir::toNativeSeparators(path), lacks.join(QStringLiteral("、"))));

    ConversionOutcome outcome;
    // Opened only after every check on the source passed. From here any throw leaves the
    // destructor to roll back.
    ExclusiveTransaction tx(db, request.lockWaitMilliseconds);
    const int count = int(request.tables.size());
    bool users = false;
    for (int i = 0; i < count; ++i) {
        const platform::TableDef& table = request.tables[size_t(i)];
        if (progress.tableStarted)
            progress.tableStarted(i + 1, count, percentText(i + 1, count));
        if (keepsItsRows(table.name()))
            continue;
        // True when the request includes the user table, which decides the demo step after the
        // loop.
        users = users || table.name() == userTableName;
        if (progress.tableShown)
            progress.tableShown(table.name());
        // Emptied before the old file is consulted, so a table the old file lacks ends empty.
        db.exec(QStringLiteral("DELETE FROM ") + quoted(table.name()));
        // A table the old file lacks stays empty.
        if (!oldTables.contains(table.name(), Qt::CaseInsensitive)) {
            // Reported with 0 of 0, which shows as 100 %.
            if (progress.rowsCopied)
                progress.rowsCopied(percentText(0, 0));
            continue;
        }
        std::unique_ptr<SourceTable> old = source->table(table.name(), failure);
        if (!old)
            throw ConversionError(describe(failure, path));
        // The sum excludes refused rows, since copyTable returns only the rows written.
        outcome.rowsCopied += copyTable(db, *old, table, outcome, progress);
    }
    // The old file's own tables that nothing of ours takes (a derived or kept table of ours is
    // no loss): each listed with its rows.
    const platform::SchemaRegistry& registry = platform::SchemaRegistry::instance();
    // Old tables that match no requested table (case-blind), are unknown to the registry, and are
    // not SQLite's own are each listed as NoTable.
    for (const QString& name : oldTables) {
        const bool converted = std::any_of(request.tables.begin(), request.tables.end(),
            [&name](const platform::TableDef& t) { return t.name().compare(name, Qt::CaseInsensitive) == 0; });
        if (converted || registry.table(name) || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        const std::unique_ptr<SourceTable> old = source->table(name, failure);
        // A table that fails to open is still listed, just without a row count.
        const qint64 rows = old ? old->rowCount() : -1;
        outcome.leftBehind.push_back({ .reason = LeftBehind::Reason::NoTable,
            .table = name,
            .value = rows >= 0 ? QStringLiteral("%1 筆").arg(rows) : QString() });
    }
    if (users)
        addDemoWhenNoUser(db);
    // The commit comes last, so the outcome is returned only for a conversion that was committed.
    tx.commit();
    return outcome;
}

namespace {

    QString reasonText(LeftBehind::Reason reason)
    {
        switch (reason) {
        case LeftBehind::Reason::TooLong:
            return QStringLiteral("文字超過欄位長度，欄位保留預設值");
        case LeftBehind::Reason::NotANumber:
            return QStringLiteral("數值欄位中不是數值的文字，只存入開頭的數字(沒有則為 0)");
        case LeftBehind::Reason::Binary:
            return QStringLiteral("二進位或 OLE 資料，欄位保留預設值");
        case LeftBehind::Reason::RowRefused:
            return QStringLiteral("代號重複或無法存入，整筆未轉入");
        case LeftBehind::Reason::NoColumn:
            return QStringLiteral("目前資料表沒有的欄位，未轉入");
        case LeftBehind::Reason::NoTable:
            return QStringLiteral("目前資料庫沒有的資料表，未轉入");
        }
        return {};
    }

    // Fixes the order of the report's sections and of the closing message's lines.
    constexpr LeftBehind::Reason reasons[]
        = { LeftBehind::Reason::TooLong, LeftBehind::Reason::NotANumber, LeftBehind::Reason::Binary,
              LeftBehind::Reason::RowRefused, LeftBehind::Reason::NoColumn, LeftBehind::Reason::NoTable };

    qint64 countOf(const ConversionOutcome& outcome, LeftBehind::Reason reason)
    {
        return std::count_if(outcome.leftBehind.begin(), outcome.leftBehind.end(),
            [reason](const LeftBehind& l) { return l.reason == reason; });
    }

} // namespace

// completeBaseName keeps everything before the last dot, so a.b.db becomes a.b.txt in the same
// folder.
QString reportPath(const QString& safetyCopy)
{
    const QFileInfo copy(safetyCopy);
    return copy.dir().filePath(copy.completeBaseName() + QStringLiteral(".txt"));
}

void writeLeftBehindReport(
    const QString& path, const QString& oldPath, const QDateTime& when, const ConversionOutcome& outcome)
{
    QString text
        = QStringLiteral("資料轉檔未能照原樣轉入的資料\n來源檔: %1\n轉檔時間: %2\n")
              .arg(QDir::toNativeSeparators(oldPath.trimmed()), when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    if (!outcome.safetyCopy.isEmpty())
        text += QStringLiteral("轉檔前的資料: %1\n").arg(QDir::toNativeSeparators(outcome.safetyCopy));
    // One section per reason; a line per case: table, row, column and the old value, by tabs.
    for (const LeftBehind::Reason reason : reasons) {
        // Only reasons that occurred get a section, and each section header gives its count.
        const qint64 count = countOf(outcome, reason);
        if (count == 0)
            continue;
        text += QStringLiteral("\n%1: %2 項\n").arg(reasonText(reason)).arg(count);
        for (const LeftBehind& l : outcome.leftBehind) {
            if (l.reason != reason)
                continue;
            QStringList fields = { l.table, l.row, l.column, l.value };
            // Trailing empty fields are dropped: a refused row reads "table<tab>row", and a
            // NoTable line without a count is just the table name.
            while (!fields.isEmpty() && fields.last().isEmpty())
                fields.removeLast();
            // A case is one line of the list, whatever lines its value held.
            text += fields.join(QLatin1Char('\t'))
                        .replace(QLatin1Char('\r'), QLatin1Char(' '))
                        .replace(QLatin1Char('\n'), QLatin1Char(' '))
                + QLatin1Char('\n');
        }
    }
    QFile file(path);
    // Written as UTF-8 over any earlier file. Failures throw DbError, which is the type the window
    // catches for this call.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush())
        throw platform::DbError(file.errorString() + QStringLiteral(": ") + path);
}

QString completionText(const ConversionOutcome& outcome)
{
    // Refused rows come first, then the copy's path, then the report and its per-reason counts.
    QString text = QStringLiteral("資料轉檔完畢！");
    if (!outcome.refused.empty()) {
        text += QStringLiteral("\n\n下列資料因代號重複未能轉入:");
        for (const RefusedRows& r : outcome.refused)
            text += QStringLiteral("\n%1  %2 筆").arg(r.table).arg(r.rows);
    }
    if (!outcome.safetyCopy.isEmpty())
        text += QStringLiteral("\n\n轉檔前的資料已備份於: %1").arg(QDir::toNativeSeparators(outcome.safetyCopy));
    // The per-reason counts appear only when the report was written; otherwise the window appends
    // its own line about the failed write.
    if (!outcome.report.isEmpty()) {
        text += QStringLiteral("\n\n未能照原樣轉入的資料 %1 項已列於: %2")
                    .arg(outcome.leftBehind.size())
                    .arg(QDir::toNativeSeparators(outcome.report));
        for (const LeftBehind::Reason reason : reasons)
            if (const qint64 count = countOf(outcome, reason))
                text += QStringLiteral("\n%1  %2 項").arg(reasonText(reason)).arg(count);
    }
    return text;
}

} // namespace conversion
