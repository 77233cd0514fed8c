#include "platform/db/Db.h"

#include "platform/db/DbFailure.h"
#include "platform/text/Money.h"
#include "platform/text/NumberFormat.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>
#include <sqlite3.h>
#include <thread>

namespace platform {

namespace {

    QAtomicInt connectionCounter;

    // Qt binds a null QString as SQL Null; a text typed empty is stored and compared as ''.
    // A caller that means Null passes QVariant().
    void bindAll(QSqlQuery& q, const QVariantList& params)
    {
        for (int i = 0; i < params.size(); ++i) {
            const QVariant& p = params[i];
            if (p.typeId() == QMetaType::QString && p.toString().isNull())
                q.bindValue(i, QStringLiteral(""));
            else
                q.bindValue(i, p);
        }
    }

    void sqlVal(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        if (argc < 1) {
            sqlite3_result_double(ctx, 0);
            return;
        }
        switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL:
            sqlite3_result_double(ctx, 0);
            return;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
            return;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            const int bytes = sqlite3_value_bytes(argv[0]);
            sqlite3_result_double(ctx, val(QString::fromUtf8(text, bytes)));
        }
        }
    }

    // An argument read as an amount: Null 0, INTEGER exact, REAL through its shortest decimal
    // text, TEXT (or a BLOB) by val()'s rule.
    Money moneyArgument(sqlite3_value* v)
    {
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return Money(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return Money::fromDouble(sqlite3_value_double(v));
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int bytes = sqlite3_value_bytes(v);
            // Nearly every stored amount is a whole number in plain digits ("1500"): read so,
            // as val() reads it, without a QString. Twelve digits stay far inside Money's range.
            if (bytes > 0 && bytes <= 12) {
                qint64 units = 0;
                int i = 0;
                for (; i < bytes && text[i] >= '0' && text[i] <= '9'; ++i)
                    units = units * 10 + (text[i] - '0');
                if (i == bytes)
                    return Money(units);
            }
            return Money::fromText(QString::fromUtf8(text, bytes));
        }
        }
    }

    // A count of millionths handed back to SQL: an INTEGER, or Null for Null (SUM over no rows).
    std::optional<qint64> microsArgument(sqlite3_value* v)
    {
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return sqlite3_value_int64(v);
        default: {
            const double d = sqlite3_value_double(v);
            if (!(std::fabs(d) < 9.2e18) || d != std::trunc(d))
                throw MoneyError(QStringLiteral("金額超出範圍!"));
            return qint64(d);
        }
        }
    }

    void resultError(sqlite3_context* ctx, const DbError& e)
    {
        const QByteArray text = e.message().toUtf8();
        sqlite3_result_error(ctx, text.constData(), int(text.size()));
    }

    // money_micros(x): x's exact value in integer millionths, so SUM over it is exact.
    void sqlMoneyMicros(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        try {
            sqlite3_result_int64(ctx, moneyArgument(argv[0]).micros());
        } catch (const DbError& e) {
            resultError(ctx, e);
        }
    }

    // money_value(m): the number m millionths stand for; INTEGER when whole, else the nearest REAL.
    // Null stays Null, so coalesce() says what an empty sum means.
    void sqlMoneyValue(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        try {
            const std::optional<qint64> micros = microsArgument(argv[0]);
            if (!micros)
                sqlite3_result_null(ctx);
            else if (*micros % Money::microsPerUnit == 0)
                sqlite3_result_int64(ctx, *micros / Money::microsPerUnit);
            else
                sqlite3_result_double(ctx, Money::fromMicros(*micros).toDouble());
        } catch (const DbError& e) {
            resultError(ctx, e);
        }
    }

    // money_percent(m, rate, places): m millionths × rate ÷ 100, rounded once half away from zero
    // to `places` decimals (0 to 6), in millionths; the tax of a summed amount at a rate in percent.
    void sqlMoneyPercent(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        try {
            const std::optional<qint64> micros = microsArgument(argv[0]);
            const int places = sqlite3_value_int(argv[2]);
            if (places < 0 || places > 6) {
                sqlite3_result_error(ctx, "money_percent: places 0 to 6", -1);
                return;
            }
            sqlite3_result_int64(
                ctx, Money::fromMicros(micros.value_or(0)).percent(moneyArgument(argv[1]), places).micros());
        } catch (const DbError& e) {
            resultError(ctx, e);
        }
    }

    [[noreturn]] void throwSqliteError(sqlite3* h, int code)
    {
        throwDbError(QString::fromUtf8(sqlite3_errmsg(h)), QString::number(code));
    }

    int bindText(sqlite3_stmt* st, int index, const QString& text)
    {
        // A null QString has no characters; SQLite binds a null pointer as Null, and the text is ''.
        static const char16_t empty = 0;
        const void* chars = text.isNull() ? static_cast<const void*>(&empty) : static_cast<const void*>(text.utf16());
        return sqlite3_bind_text16(st, index, chars, int(text.size() * 2), SQLITE_TRANSIENT);
    }

    // One value bound as exec() binds it: bindAll()'s rule for a text, then the SQLite driver's.
    int bindValue(sqlite3_stmt* st, int index, const QVariant& v)
    {
        const int type = v.typeId();
        if (type == QMetaType::QString)
            return bindText(st, index, v.toString());
        const bool null = v.isNull() || (type == QMetaType::QByteArray && v.toByteArray().isNull())
            || (type == QMetaType::QDate && v.toDate().isNull())
            || (type == QMetaType::QDateTime && v.toDateTime().isNull())
            || (type == QMetaType::QTime && v.toTime().isNull());
        if (null)
            return sqlite3_bind_null(st, index);
        switch (type) {
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            return sqlite3_bind_blob(st, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            return sqlite3_bind_int(st, index, v.toInt());
        case QMetaType::Double:
            return sqlite3_bind_double(st, index, v.toDouble());
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return sqlite3_bind_int64(st, index, v.toLongLong());
        case QMetaType::QDateTime:
            return bindText(st, index, v.toDateTime().toString(Qt::ISODateWithMs));
        case QMetaType::QTime:
            return bindText(st, index, v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        default:
            return bindText(st, index, v.toString());
        }
    }

    constexpr int defaultBusyLimit = 10000;

    // How a connection waits for a lock another PC holds. SQLite's own wait backs off to a look
    // every 100 ms, while a PC that has just asked (or just saved) looks again within
    // milliseconds: under steady saves the newcomers take the file each time it falls free, and
    // a PC that has waited long waits out the whole limit (2 PCs saving at full speed were
    // enough). Short sleeps of random length, the same however long a PC has waited, give every
    // waiting PC about the same chance each time; longer ones (1 to 10 ms) let waits grow to
    // seconds again.
    struct BusyWait {
        int limit = defaultBusyLimit; // ms
        QElapsedTimer waited;
        std::minstd_rand random { std::random_device {}() };
    };

    constexpr int shortestSleep = 500; // µs
    constexpr int longestSleep = 2500; // µs

    int waitWhileBusy(void* arg, int previousCalls)
    {
        auto& wait = *static_cast<BusyWait*>(arg);
        if (previousCalls == 0)
            wait.waited.start();
        const qint64 left = qint64(wait.limit) * 1000 - wait.waited.nsecsElapsed() / 1000; // µs
        if (left <= 0)
            return 0;
        std::uniform_int_distribution<int> sleep(shortestSleep, longestSleep);
        std::this_thread::sleep_for(std::chrono::microseconds(std::min<qint64>(sleep(wait.random), left)));
        return 1;
    }

} // namespace

struct Db::Cache {
    QHash<QString, QSqlQuery> statements;
    // firstRow()'s statements, on SQLite itself: always reset after use, so they hold no lock.
    QHash<QString, sqlite3_stmt*> firstRowStatements;
    BusyWait busy;

    // Finalized before the connection closes: an open statement would keep it from closing.
    ~Cache()
    {
        for (sqlite3_stmt* st : std::as_const(firstRowStatements))
            sqlite3_finalize(st);
    }
};

Db::Db(const QString& path)
    : m_path(path)
    , m_name(QStringLiteral("vantrel-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
    , m_cache(std::make_unique<Cache>())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throwDbError(error.databaseText().isEmpty() ? error.text() : error.databaseText(), error.nativeErrorCode());
    }
    sqlite3* h = handle();
    sqlite3_busy_handler(h, waitWhileBusy, &m_cache->busy);
    sqlite3_create_function_v2(
        h, "val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlVal, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        h, "money_micros", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlMoneyMicros, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        h, "money_value", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlMoneyValue, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        h, "money_percent", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlMoneyPercent, nullptr, nullptr, nullptr);
    try {
        // A rollback journal works on a shared network drive; WAL does not.
        exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (...) {
        sqlite3_busy_handler(h, nullptr, nullptr);
        m_cache.reset();
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

Db::~Db()
{
    if (sqlite3* h = handle())
        sqlite3_busy_handler(h, nullptr, nullptr); // its state goes with the cache
    m_cache.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) {
            if (m_depth > 0)
                db.exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Db::connection() const { return QSqlDatabase::database(m_name, false); }

sqlite3* Db::handle() const
{
    QVariant v = connection().driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3**>(v.data());
    return nullptr;
}

QSqlQuery Db::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throwQueryError(q.lastError(), sql);
    bindAll(q, params);
    if (!q.exec())
        throwQueryError(q.lastError(), sql);
    return q;
}

QSqlQuery& Db::prepared(const QString& sql, const QVariantList& params)
{
    auto it = m_cache->statements.find(sql);
    if (it == m_cache->statements.end()) {
        QSqlQuery q(connection());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throwQueryError(q.lastError(), sql);
        it = m_cache->statements.insert(sql, q);
    }
    QSqlQuery& q = it.value();
    q.finish();
    bindAll(q, params);
    if (!q.exec())
        throwQueryError(q.lastError(), sql);
    return q;
}

std::optional<QVariant> Db::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery& q = prepared(sql, params);
    std::optional<QVariant> result;
    if (q.next())
        result = q.value(0);
    q.finish();
    return result;
}

bool Db::exists(const QString& sql, const QVariantList& params) { return scalar(sql, params).has_value(); }

QVariant SqlValue::toVariant() const
{
    switch (type) {
    case Type::Integer:
        return QVariant(qlonglong(integer));
    case Type::Real:
        return QVariant(real);
    case Type::Text:
        // An empty text is an empty string, not a null one.
        return bytes.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(QString::fromUtf8(bytes));
    case Type::Blob:
        return QVariant(bytes.toByteArray());
    case Type::Null:
        break;
    }
    return QVariant(QMetaType::fromType<QString>());
}

bool Db::firstRow(const QString& sql, const QVariantList& params, std::span<QString> texts)
{
    sqlite3* h = handle();
    sqlite3_stmt* st = m_cache->firstRowStatements.value(sql);
    if (!st) {
        const QByteArray text = sql.toUtf8();
        if (const int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr); rc != SQLITE_OK)
            throwSqliteError(h, rc);
        m_cache->firstRowStatements.insert(sql, st);
    }
    // Reset on every way out (the error is read first), so the statement holds no lock between reads.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> resetLater(st, sqlite3_reset);
    if (params.size() != sqlite3_bind_parameter_count(st))
        throw DbError(QStringLiteral("Parameter count mismatch"), {}, __FILE__, __LINE__);
    for (int i = 0; i < params.size(); ++i)
        if (const int rc = bindValue(st, i + 1, params[i]); rc != SQLITE_OK)
            throwSqliteError(h, rc);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        throwSqliteError(h, rc);
    const int count = std::min(sqlite3_column_count(st), int(texts.size()));
    for (int i = 0; i < count; ++i) {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL:
            texts[size_t(i)] = QString();
            break;
        case SQLITE_FLOAT:
            // As textOf() reads the double Qt's driver gives, not SQLite's own text of it.
            texts[size_t(i)] = plainNumber(sqlite3_column_double(st, i));
            break;
        default: {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            texts[size_t(i)] = QString::fromUtf8(bytes, sqlite3_column_bytes(st, i));
        }
        }
    }
    return true;
}

void Db::readRows(const QString& sql, const QVariantList& params, RowSink& sink)
{
    sqlite3* h = handle();
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (const int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr); rc != SQLITE_OK)
        throwSqliteError(h, rc);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(st, sqlite3_finalize);
    if (params.size() != sqlite3_bind_parameter_count(st))
        throw DbError(QStringLiteral("Parameter count mismatch"), {}, __FILE__, __LINE__);
    for (int i = 0; i < params.size(); ++i)
        if (const int rc = bindValue(st, i + 1, params[i]); rc != SQLITE_OK)
            throwSqliteError(h, rc);

    const int count = sqlite3_column_count(st);
    QStringList columns;
    for (int i = 0; i < count; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(st, i)).remove(u'"');
    sink.setColumns(std::move(columns));

    int rc;
    SqlValue value;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                value.type = SqlValue::Type::Integer;
                value.integer = sqlite3_column_int64(st, i);
                break;
            case SQLITE_FLOAT:
                value.type = SqlValue::Type::Real;
                value.real = sqlite3_column_double(st, i);
                break;
            case SQLITE_NULL:
                value.type = SqlValue::Type::Null;
                break;
            case SQLITE_BLOB: {
                value.type = SqlValue::Type::Blob;
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, i));
                value.bytes = QByteArrayView(bytes, sqlite3_column_bytes(st, i));
                break;
            }
            default: {
                value.type = SqlValue::Type::Text;
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                value.bytes = QByteArrayView(bytes, sqlite3_column_bytes(st, i));
            }
            }
            sink.addValue(i, value);
        }
    }
    if (rc != SQLITE_DONE)
        throwSqliteError(h, rc);
}

void Db::execScript(const QString& sql)
{
    char* error = nullptr;
    const QByteArray text = sql.toUtf8();
    if (const int rc = sqlite3_exec(handle(), text.constData(), nullptr, nullptr, &error); rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "SQL error");
        sqlite3_free(error);
        throwDbError(message, QString::number(rc));
    }
}

void Db::setBusyLimit(int milliseconds) { m_cache->busy.limit = std::max(milliseconds, 0); }

int Db::busyLimit() const { return m_cache->busy.limit; }

void Db::begin()
{
    for (auto& q : m_cache->statements)
        q.finish();
    if (m_depth == 0)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    ++m_depth;
}

void Db::commit()
{
    --m_depth;
    if (m_depth == 0)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE sp%1").arg(m_depth));
}

void Db::rollback()
{
    for (auto& q : m_cache->statements)
        q.finish();
    --m_depth;
    if (m_depth == 0)
        exec(QStringLiteral("ROLLBACK"));
    else
        execScript(QStringLiteral("ROLLBACK TO sp%1; RELEASE sp%1").arg(m_depth));
}

Transaction::Transaction(Db& db)
    : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    if (m_open) {
        try {
            m_db.rollback();
        } catch (...) {
            // A failed rollback leaves SQLite to discard the transaction when the connection closes.
        }
    }
}

void Transaction::commit()
{
    if (!m_open)
        return;
    m_open = false;
    try {
        m_db.commit();
    } catch (...) {
        // COMMIT can fail (busy) and leaves the transaction open: the work must not stay
        // half-open behind the caller's message, nor be applied later by another statement.
        // The caller hears why the commit failed, even when the rollback fails as well.
        ++m_db.m_depth;
        try {
            m_db.rollback();
        } catch (...) {
        }
        throw;
    }
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_db.rollback();
}

void throwQueryError(const QSqlError& error, const QString& sql)
{
    Q_UNUSED(sql);
    throwDbError(error.databaseText().isEmpty() ? error.text() : error.databaseText(), error.nativeErrorCode());
}

QString textOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        return plainNumber(v.toDouble());
    case QMetaType::Float: {
        // The single's own shortest digits (0.1, not the 0.100000001490116 it widens to).
        char digits[32];
        const auto written = std::to_chars(digits, digits + sizeof digits, v.toFloat());
        return plainNumber(QByteArray(digits, written.ptr - digits).toDouble());
    }
    default:
        return v.toString();
    }
}

double val(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toDouble();
    default:
        return val(value.toString());
    }
}

double val(const QString& text)
{
    // Val() skips blanks, tabs and line feeds anywhere and reads as far as a number goes.
    const QByteArray s = valText(text);
    if (s.size() >= 2 && s[0] == '&') {
        const char kind = char(s[1] | 0x20);
        const int base = kind == 'h' ? 16 : kind == 'o' ? 8 : 0;
        if (base) {
            qint64 n = 0;
            for (int i = 2; i < s.size(); ++i) {
                const int d = QChar(s[i]).isDigit()                                ? s[i] - '0'
                    : (base == 16 && (s[i] | 0x20) >= 'a' && (s[i] | 0x20) <= 'f') ? (s[i] | 0x20) - 'a' + 10
                                                                                   : -1;
                if (d < 0 || d >= base)
                    break;
                n = n * base + d;
            }
            return double(n);
        }
    }
    int i = 0;
    QByteArray num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num.append(s[i++]);
    bool digits = false, point = false;
    while (i < s.size()) {
        if (s[i] >= '0' && s[i] <= '9') {
            digits = true;
            num.append(s[i++]);
        } else if (s[i] == '.' && !point) {
            point = true;
            num.append(s[i++]);
        } else
            break;
    }
    if (!digits)
        return 0;
    if (i < s.size() && ((s[i] | 0x20) == 'e' || (s[i] | 0x20) == 'd')) {
        int j = i + 1;
        QByteArray exp("e");
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp.append(s[j++]);
        const int start = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            exp.append(s[j++]);
        if (j > start)
            num.append(exp);
    }
    return num.toDouble();
}

} // namespace platform
