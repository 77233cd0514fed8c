#include "conversion/DbaseFile.h"

#include "platform/text/Big5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <shapefil.h>

namespace conversion {

int DbaseTable::indexOf(const QString& column) const
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

namespace {

    // shapelib's hooks are plain functions: the file being opened and the last error it reported
    // live here for the one open in progress.
    thread_local QByteArray openingPath;
    thread_local QString lastError;

    // shapelib swaps the extension for ".dbf" (and then ".DBF") and looks for a ".cpg" beside it;
    // the file chosen is opened as it is named, and no code page file is read.
    SAFile openChosen(const char* name, const char* /*access*/)
    {
        const QByteArray asked(name);
        if (asked.endsWith(".cpg") || asked.endsWith(".CPG"))
            return nullptr;
        return reinterpret_cast<SAFile>(std::fopen(openingPath.constData(), "rb"));
    }

    void keepError(const char* message) { lastError = QString::fromLocal8Bit(message); }

    quint32 le32(const QByteArray& b, int at)
    {
        return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
            | quint32(quint8(b[at + 3])) << 24;
    }
    int le16(const QByteArray& b, int at) { return int(quint8(b[at])) | int(quint8(b[at + 1])) << 8; }

    // The header read on its own: shapelib opens a truncated file without a word and gives
    // nulls for the records that are missing, and takes many foreign files for tables.
    QString headerFault(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("檔案無法讀取");
        const qint64 size = file.size();
        const QByteArray head = file.read(32);
        if (head.size() < 32)
            return QStringLiteral("檔頭不完整");
        const auto version = quint8(head[0]);
        if (version != 0x03 && version != 0x83 && version != 0x04 && version != 0x8B)
            return QStringLiteral("不是 dBase 資料表");
        const qint64 records = le32(head, 4);
        const int headerLength = le16(head, 8);
        const int recordLength = le16(head, 10);
        if (headerLength < 32 + 32 + 1 || recordLength < 2)
            return QStringLiteral("檔頭已損壞");
        const QByteArray fields = file.read(headerLength - 32);
        if (fields.size() < headerLength - 32)
            return QStringLiteral("檔頭不完整");
        int widths = 1; // the deletion flag
        int at = 0;
        for (; at + 32 <= fields.size() && fields[at] != '\r'; at += 32)
            widths += quint8(fields[at + 16]);
        if (at >= fields.size() || fields[at] != '\r' || at == 0 || widths != recordLength)
            return QStringLiteral("欄位定義已損壞");
        // The records the header counts fill the file exactly, an end-of-file byte after them
        // allowed: a count too small would import part of the file and call it done.
        const qint64 end = qint64(headerLength) + records * recordLength;
        if (size < end)
            return QStringLiteral("檔案不完整 (應有 %1 筆資料)").arg(records);
        if (size > end + 1 || (size == end + 1 && !(file.seek(end) && file.read(1) == "\x1A")))
            return QStringLiteral("檔案已損壞: 檔頭記載 %1 筆資料, 與檔案大小不符").arg(records);
        return {};
    }

    constexpr qint64 memoBlock = 512;

    // The .dbt beside a table: its name with that extension, as dBase writes it or in capitals.
    QString memoFileName(const QString& path) { return QFileInfo(path).completeBaseName() + QStringLiteral(".dbt"); }

    // A dBase III memo file read whole: block 0 is its header, and a memo is the text from the
    // start of its block up to the first 0x1A.
    class MemoFile {
    public:
        // False when there is no such file or it cannot hold a memo.
        bool open(const QString& tablePath)
        {
            const QFileInfo table(tablePath);
            const QString base = table.dir().filePath(table.completeBaseName());
            for (const QString& candidate : { base + QStringLiteral(".dbt"), base + QStringLiteral(".DBT") }) {
                QFile file(candidate);
                if (QFileInfo(candidate).isFile() && file.open(QIODevice::ReadOnly)) {
                    m_bytes = file.readAll();
                    m_found = true;
                    return m_bytes.size() > memoBlock;
                }
            }
            return false;
        }
        bool found() const { return m_found; }

        // The memo at `block`; nothing when the file does not hold it whole.
        std::optional<QByteArray> text(qint64 block) const
        {
            if (block < 1 || block > m_bytes.size() / memoBlock)
                return std::nullopt;
            const qint64 start = block * memoBlock;
            const qsizetype end = m_bytes.indexOf('\x1A', start);
            if (start >= m_bytes.size() || end < 0)
                return std::nullopt;
            return m_bytes.mid(start, end - start);
        }

    private:
        QByteArray m_bytes;
        bool m_found = false;
    };

    // A memo column holds its block number as digits, blank for no memo.
    std::optional<qint64> memoBlockOf(const QByteArray& field)
    {
        if (field.isEmpty())
            return 0;
        for (const char c : field)
            if (c < '0' || c > '9')
                return std::nullopt;
        bool ok = false;
        const qint64 block = field.toLongLong(&ok);
        return ok ? std::optional<qint64>(block) : std::nullopt;
    }

    // A number as dBase writes it, right-aligned: sign, digits, a point, an exponent.
    bool isNumber(const QByteArray& text)
    {
        qsizetype i = 0;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        qsizetype digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++digits;
        if (i < text.size() && text[i] == '.')
            for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
                ++digits;
        if (digits == 0)
            return false;
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            if (i < text.size() && (text[i] == '+' || text[i] == '-'))
                ++i;
            const qsizetype from = i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                ++i;
            if (i == from)
                return false;
        }
        return i == text.size();
    }

    // Blank is no value in every kind of column; a number column filled with "*" is none either
    // (some writers, shapelib among them, mark an empty number so).
    bool isEmptyNumber(const QByteArray& text) { return text.count('*') == text.size(); }

    struct Handle {
        DBFHandle h = nullptr;
        ~Handle()
        {
            if (h)
                DBFClose(h);
        }
    };

} // namespace

DbaseTable readDbase(const QString& path, SourceFailure& failure)
{
    DbaseTable table;
    failure = {};
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        failure = { SourceFailure::Kind::Path, {} };
        return table;
    }
    if (const QString fault = headerFault(path); !fault.isEmpty()) {
        failure = { SourceFailure::Kind::Format, fault };
        return table;
    }
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openChosen;
    hooks.Error = keepError;
    openingPath = QFile::encodeName(path);
    lastError.clear();
    Handle dbf;
    dbf.h = DBFOpenLL(openingPath.constData(), "rb", &hooks);
    if (!dbf.h) {
        failure = { SourceFailure::Kind::Format, lastError };
        return table;
    }
    const int fieldCount = DBFGetFieldCount(dbf.h);
    for (int f = 0; f < fieldCount; ++f) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(dbf.h, f, name, nullptr, nullptr);
        table.columns << QString::fromLatin1(name).trimmed();
        table.types << DBFGetNativeFieldType(dbf.h, f);
    }
    MemoFile memos;
    if (table.types.contains('M') && !memos.open(path)) {
        failure = { SourceFailure::Kind::Format,
            memos.found() ? QStringLiteral("備註檔「%1」已損壞").arg(memoFileName(path))
                          : QStringLiteral("找不到備註檔「%1」").arg(memoFileName(path)) };
        return {};
    }
    const auto damaged = [&](int r, int f, const QString& what) {
        failure = { SourceFailure::Kind::Format,
            QStringLiteral("檔案已損壞: 第 %1 筆資料的「%2」欄%3").arg(r + 1).arg(table.columns[f], what) };
        return DbaseTable();
    };
    const int recordCount = DBFGetRecordCount(dbf.h);
    table.records.reserve(size_t(recordCount));
    for (int r = 0; r < recordCount; ++r) {
        if (DBFIsRecordDeleted(dbf.h, r))
            continue;
        auto values = std::vector<QVariant>(size_t(fieldCount));
        for (int f = 0; f < fieldCount; ++f) {
            const char* raw = DBFReadStringAttribute(dbf.h, r, f);
            if (!raw) {
                failure = { SourceFailure::Kind::Format,
                    QStringLiteral("第 %1 筆資料的「%2」欄無法讀取").arg(r + 1).arg(table.columns[f]) };
                return {};
            }
            const QByteArray bytes = QByteArray(raw).trimmed();
            QVariant& value = values[size_t(f)];
            switch (table.types[f]) {
            case 'C': {
                qsizetype bad = -1;
                const auto text = platform::fromBig5Strict(bytes, &bad);
                if (!text) {
                    failure = {
                        SourceFailure::Kind::Format,
                        QStringLiteral("第 %1 筆資料的「%2」欄有 Big5 無法解讀的字元").arg(r + 1).arg(table.columns[f])
                    };
                    return {};
                }
                value = *text;
                break;
            }
            case 'M': {
                const std::optional<qint64> block = memoBlockOf(bytes);
                const std::optional<QByteArray> memo = !block ? std::nullopt
                    : *block == 0                             ? std::optional<QByteArray>(QByteArray())
                                                              : memos.text(*block);
                if (!memo) {
                    failure = { SourceFailure::Kind::Format,
                        QStringLiteral("備註檔「%1」已損壞: 第 %2 筆資料的「%3」欄")
                            .arg(memoFileName(path))
                            .arg(r + 1)
                            .arg(table.columns[f]) };
                    return {};
                }
                qsizetype bad = -1;
                const auto text = platform::fromBig5Strict(memo->trimmed(), &bad);
                if (!text) {
                    failure = { SourceFailure::Kind::Format,
                        QStringLiteral("備註檔「%1」第 %2 筆資料的「%3」欄有 Big5 無法解讀的字元")
                            .arg(memoFileName(path))
                            .arg(r + 1)
                            .arg(table.columns[f]) };
                    return {};
                }
                value = *text;
                break;
            }
            // A number, date or logical column holds only what its kind can: anything else means
            // its field description was damaged, and its bytes are some other column's text.
            case 'N':
            case 'F':
                if (!isEmptyNumber(bytes) && !isNumber(bytes))
                    return damaged(r, f, QStringLiteral("不是數字"));
                value = isEmptyNumber(bytes) ? QString() : QString::fromLatin1(bytes);
                break;
            case 'D': {
                // Zeros are no date either: dBase writes an empty date as blanks, others as zeros.
                if (bytes.count('0') == bytes.size()) {
                    value = QDate();
                    break;
                }
                const QDate date = bytes.size() == 8 && isNumber(bytes)
                    ? QDate::fromString(QString::fromLatin1(bytes), QStringLiteral("yyyyMMdd"))
                    : QDate();
                if (!date.isValid())
                    return damaged(r, f, QStringLiteral("不是日期"));
                value = date;
                break;
            }
            case 'L':
                if (bytes.size() > 1 || (bytes.size() == 1 && !QByteArray("TtFfYyNn?").contains(bytes[0])))
                    return damaged(r, f, QStringLiteral("不是邏輯值"));
                value = QString::fromLatin1(bytes);
                break;
            default: {
                // A kind dBase III does not know: its text is still the file's text.
                const auto text = platform::fromBig5Strict(bytes);
                if (!text)
                    return damaged(r, f, QStringLiteral("有 Big5 無法解讀的字元"));
                value = *text;
            }
            }
        }
        table.records.push_back(std::move(values));
        table.recordNumbers.push_back(r + 1);
    }
    return table;
}

} // namespace conversion
