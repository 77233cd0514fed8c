/*
 * Opens an .mdb file by running the program's own executable in reading mode as a child process
 * and decoding the messages it writes to standard output. openMdbSource starts one child without a
 * table to get the table names (a Tables message followed by End). Each ChildSource::table call
 * starts a fresh child for that table and expects a Columns message with the column names and row
 * count; ChildTable::next then pulls Row messages until End. ReadingChild buffers the pipe and
 * decodes little-endian integers, length-prefixed UTF-8 text and tagged values, with every wait
 * bounded by one shared, settable time limit. serveSourceReading is the child's side, recognising
 * the reading-mode arguments and handing over to serveMdbReading.
 */
#include "conversion/MdbSource.h"

#include "conversion/MdbPipe.h"
#include "conversion/MdbReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace conversion {

namespace {

    // Milliseconds each wait for a child's output may last, shared by every child; fill reads it
    // at each wait, so a change also reaches children already running.
    int timeLimit = 10000;

    // A damaged file as the clerk is told it, "檔案已損壞" and the table being read; what the
    // reader found, in the library's words, goes along for the report only.
    SourceFailure damage(const QString& path, const QString& table, const QString& how, const QString& found)
    {
        // `how` is appended straight after the damage phrase, so it carries its own punctuation;
        // callers pass either nothing or text beginning with a full-width comma.
        QString detail = QStringLiteral("檔案已損壞") + how;
        if (!table.isEmpty())
            detail += QStringLiteral(": 資料表「%1」").arg(table);
        // The clerk sees only `detail`; the path in native separators, followed by what the reader
        // found, goes into `diagnosis`.
        return { .kind = SourceFailure::Kind::Format,
            .detail = detail,
            .diagnosis = QDir::toNativeSeparators(path) + QStringLiteral(": ") + found };
    }

    // The program's executable: this one, or (for the tests and benches built beside it) the
    // program in the same folder.
    QString readerProgram()
    {
        const QString dir = QCoreApplication::applicationDirPath();
        // Searching only `dir` gives an empty result when no such executable sits there, and then
        // this process's own file is used.
        const QString beside = QStandardPaths::findExecutable(QStringLiteral("vantrel"), { dir });
        return beside.isEmpty() ? QCoreApplication::applicationFilePath() : beside;
    }

    // One run of the reading child and the messages it hands back. Every wait for more is
    // bounded by the time limit; a child that ends without its closing message crashed.
    class ReadingChild {
    public:
        ReadingChild(const QString& path, const QString& table)
            : m_path(path)
            , m_table(table)
        {
            // The layout is the one serveSourceReading checks: mode, path, and a table only when
            // it is non-null; a null table asks for the list of tables, but an empty non-null one
            // is still passed.
            QStringList arguments { QString::fromLatin1(mdbpipe::readingMode), path };
            if (!table.isNull())
                arguments << table;
            // Only standard output carries messages: stderr is discarded, stdin is empty, and the
            // process is opened for reading only.
            m_process.setStandardErrorFile(QProcess::nullDevice());
            m_process.setStandardInputFile(QProcess::nullDevice());
            m_process.start(readerProgram(), arguments, QIODevice::ReadOnly);
            // Starting is the system's part, not the file's: it gets its own, longer wait.
            if (!m_process.waitForStarted(std::max(timeLimit, 30000)))
                m_failure = { .kind = SourceFailure::Kind::Other,
                    .detail = QStringLiteral("無法啟動讀取程式: %1").arg(m_process.errorString()) };
        }
        ~ReadingChild()
        {
            // A child still running here, such as one whose table was dropped midway, is killed
            // and waited for.
            if (m_process.state() != QProcess::NotRunning)
                stop();
        }

        const SourceFailure& failure() const { return m_failure; }
        SourceFailure damaged(const QString& how, const QString& found) const
        {
            return damage(m_path, m_table, how, found);
        }

        // The next message's tag; End's failure is taken in here.
        std::optional<char> tag()
        {
            // An End message carries a kind byte and a text. Kind 0 is success and leaves
            // m_failure empty; Format goes through damaged, so the clerk gets the standard wording
            // and the library text goes only to the diagnosis; other kinds are kept as sent.
            std::optional<char> t = byte();
            if (t == char(mdbpipe::End)) {
                const std::optional<char> kind = byte();
                std::optional<QString> detail = text();
                if (!kind || !detail)
                    return std::nullopt;
                // A kind below zero or above Other's value is no known failure, so the reply
                // counts as garbled.
                if (*kind < 0 || *kind > char(SourceFailure::Kind::Other)) {
                    garbled();
                    return std::nullopt;
                }
                if (*kind == char(SourceFailure::Kind::Format))
                    m_failure = damaged({}, *detail);
                else if (*kind != 0)
                    m_failure = { .kind = SourceFailure::Kind(*kind), .detail = *detail };
                // Set on success too, so ChildTable::next stops without reading past End.
                m_ended = true;
            }
            // End itself is returned so callers can tell the end of the stream from a missing tag.
            return t;
        }
        bool ended() const { return m_ended; }

        std::optional<char> byte()
        {
            if (!need(1))
                return std::nullopt;
            return m_buffer.at(m_at++);
        }
        std::optional<qint64> int64()
        {
            if (!need(8))
                return std::nullopt;
            // Eight bytes, little-endian, from the current read position.
            const qint64 v = qFromLittleEndian<qint64>(m_buffer.constData() + m_at);
            m_at += 8;
            return v;
        }
        std::optional<quint32> int32()
        {
            if (!need(4))
                return std::nullopt;
            const quint32 v = qFromLittleEndian<quint32>(m_buffer.constData() + m_at);
            m_at += 4;
            return v;
        }
        std::optional<QString> text()
        {
            const std::optional<quint32> size = int32();
            // The size is capped at 64 << 20 = 67108864 bytes before need runs, so a corrupt
            // length fails at once instead of waiting for, or allocating, a huge buffer.
            if (!size || *size > quint32(64 << 20) || !need(qsizetype(*size)))
                return std::nullopt;
            QString s = QString::fromUtf8(m_buffer.constData() + m_at, qsizetype(*size));
            m_at += qsizetype(*size);
            return s;
        }
        std::optional<QStringList> texts()
        {
            const std::optional<quint32> count = int32();
            // A count above 100000 is refused before any entry is read.
            if (!count || *count > 100000)
                return std::nullopt;
            QStringList list;
            for (quint32 i = 0; i < *count; ++i) {
                std::optional<QString> s = text();
                if (!s)
                    return std::nullopt;
                list << *s;
            }
            return list;
        }
        // A value is a kind byte and then its payload; returns false on a short stream or, through
        // garbled, on an unknown kind.
        bool value(QVariant& out)
        {
            const std::optional<char> kind = byte();
            if (!kind)
                return false;
            switch (*kind) {
            case mdbpipe::Null:
                out = QVariant();
                return true;
            case mdbpipe::Integer:
                if (const std::optional<qint64> v = int64()) {
                    out = qlonglong(*v);
                    return true;
                }
                return false;
            case mdbpipe::Real:
                if (const std::optional<qint64> bits = int64()) {
                    double d = 0;
                    // A Real travels as the 8-byte bit pattern of a double, which memcpy copies
                    // back into one.
                    std::memcpy(&d, &*bits, 8);
                    out = d;
                    return true;
                }
                return false;
            case mdbpipe::Text:
                if (std::optional<QString> s = text()) {
                    out = std::move(*s);
                    return true;
                }
                return false;
            default:
                return garbled();
            }
        }

        // The child said something that is none of its messages.
        bool garbled()
        {
            // The first failure is kept; returning false lets callers write `return garbled()`.
            if (!m_failure)
                m_failure = damaged({}, QStringLiteral("讀取程式的回覆無法辨認"));
            return false;
        }

    private:
        // A killed child is waited for whatever the time limit: none is left behind.
        void stop()
        {
            // Kill, then wait up to 30 seconds whatever the time limit.
            m_process.kill();
            m_process.waitForFinished(30000);
        }

        // Bytes already buffered are used without touching the pipe.
        bool need(qsizetype n) { return m_buffer.size() - m_at >= n || fill(n); }

        // Waits for the child until `n` bytes are at hand, taken straight from its pipe.
        bool fill(qsizetype n)
        {
            while (m_buffer.size() - m_at < n) {
                if (m_failure)
                    return false;
                // Consumed bytes are dropped before more are read, so the buffer holds only unread
                // data, not the whole stream.
                if (m_at > 0) {
                    m_buffer.remove(0, m_at);
                    m_at = 0;
                }
                // Output already waiting in the process is taken before any wait; a read of zero
                // or less falls through to the state check.
                if (const qint64 available = m_process.bytesAvailable(); available > 0) {
                    const qsizetype had = m_buffer.size();
                    m_buffer.resize(had + qsizetype(available));
                    const qint64 got = m_process.read(m_buffer.data() + had, available);
                    m_buffer.resize(had + qsizetype(std::max<qint64>(got, 0)));
                    if (got > 0)
                        continue;
                }
                // Checked only after draining, so output written just before the child exited is
                // still read.
                if (m_process.state() == QProcess::NotRunning) {
                    // Ended before its closing message: killed by a signal, or out of memory.
                    m_failure = damaged(QStringLiteral("，讀取中斷"), QStringLiteral("讀取程式未回覆完就結束"));
                    return false;
                }
                // waitForReadyRead also returns false when the child exits during the wait; then
                // the loop runs again, drains the pipe and reaches the NotRunning branch, so only
                // a child still running counts as timed out.
                if (!m_process.waitForReadyRead(timeLimit) && m_process.state() != QProcess::NotRunning) {
                    stop();
                    m_failure = damaged(
                        QStringLiteral("，讀取逾時"), QStringLiteral("讀取程式 %1 毫秒沒有回應").arg(timeLimit));
                    return false;
                }
            }
            return true;
        }

        QString m_path;
        QString m_table; // null while the list of tables is read
        QProcess m_process;
        QByteArray m_buffer;
        // Index in m_buffer of the next unread byte.
        qsizetype m_at = 0;
        // Empty until the first failure; its truth value is what every read checks.
        SourceFailure m_failure;
        bool m_ended = false;
    };

    // A table whose rows stream from its own child, which it owns until it is destroyed.
    class ChildTable : public SourceTable {
    public:
        ChildTable(std::unique_ptr<ReadingChild> child, QStringList columns, qint64 rows)
            : m_child(std::move(child))
            , m_columns(std::move(columns))
            , m_rows(rows)
        {
        }

        QStringList columns() const override { return m_columns; }
        SourceFailure failure() const override { return m_child->failure(); }
        // The count the child announced with the columns, not a count of rows read.
        qint64 rowCount() const override { return m_rows; }

        bool next(std::vector<QVariant>& row) override
        {
            // After End or a failure the pipe is not touched again.
            if (m_child->ended() || m_child->failure())
                return false;
            const std::optional<char> tag = m_child->tag();
            if (tag == char(mdbpipe::End) || !tag)
                return false;
            if (*tag != char(mdbpipe::Row))
                return m_child->garbled();
            // Each Row holds exactly one value per column, in column order.
            row.resize(size_t(m_columns.size()));
            for (QVariant& v : row)
                if (!m_child->value(v))
                    return false;
            return true;
        }

    private:
        std::unique_ptr<ReadingChild> m_child;
        QStringList m_columns;
        qint64 m_rows;
    };

    class ChildSource : public SourceDatabase {
    public:
        ChildSource(QString path, QStringList names)
            : m_path(std::move(path))
            , m_names(std::move(names))
        {
        }

        QStringList tableNames() const override { return m_names; }

        std::unique_ptr<SourceTable> table(const QString& name, SourceFailure& failure) override
        {
            // Each call starts its own child, so tables can be read independently of one another.
            failure = {};
            auto child = std::make_unique<ReadingChild>(m_path, name);
            const std::optional<char> tag = child->tag();
            std::optional<QStringList> columns;
            std::optional<qint64> rows;
            if (tag == char(mdbpipe::Columns)) {
                columns = child->texts();
                rows = child->int64();
            }
            if (!columns || !rows) {
                // A tag other than End or Columns is garbled; an End that reported a failure keeps
                // that failure.
                if (tag && *tag != char(mdbpipe::End) && *tag != char(mdbpipe::Columns))
                    child->garbled();
                // With no failure recorded, for example after a successful End with no columns,
                // the report says no column list came.
                failure = child->failure() ? child->failure() : child->damaged({}, QStringLiteral("沒有欄位清單"));
                return nullptr;
            }
            return std::make_unique<ChildTable>(std::move(child), *columns, *rows);
        }

    private:
        QString m_path;
        QStringList m_names;
    };

} // namespace

int sourceReadingTimeLimit() { return timeLimit; }
void setSourceReadingTimeLimit(int milliseconds) { timeLimit = milliseconds; }

std::unique_ptr<SourceDatabase> openMdbSource(const QString& path, SourceFailure& failure)
{
    failure = {};
    // A null table asks the child for the list of tables.
    ReadingChild child(path, QString());
    std::optional<QStringList> names;
    const std::optional<char> tag = child.tag();
    if (tag == char(mdbpipe::Tables)) {
        names = child.texts();
        // Names count only when End follows at once; an End that carries a failure is caught by
        // the check below.
        if (names && child.tag() != char(mdbpipe::End))
            names.reset();
    } else if (tag && *tag != char(mdbpipe::End)) {
        child.garbled();
    }
    // Returning destroys the child, killing it if it has not yet exited.
    if (!names || child.failure()) {
        failure = child.failure() ? child.failure() : child.damaged({}, QStringLiteral("沒有資料表清單"));
        return nullptr;
    }
    return std::make_unique<ChildSource>(path, *names);
}

std::optional<int> serveSourceReading(int argc, char** argv)
{
    // Only the program name, the reading mode, a path and an optional table qualify; any other run
    // gets nullopt and proceeds normally.
    if (argc < 3 || argc > 4 || std::strcmp(argv[1], mdbpipe::readingMode) != 0)
        return std::nullopt;
    // The path is decoded with the local file-name encoding, while the table name is decoded as
    // UTF-8.
    return serveMdbReading(QFile::decodeName(argv[2]), argc == 4 ? QString::fromUtf8(argv[3]) : QString());
}

} // namespace conversion
