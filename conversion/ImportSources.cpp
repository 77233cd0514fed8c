/*
 * Turns each of four sources into a StagedSource without writing anything: a dBase table, a Big5
 * comma-separated text, or a table of an opened SourceDatabase read either by the target table's
 * own column names or by fixed English names. Each reader builds an array that maps the
 * stagedFields positions to source column indexes, with -1 where a field has no source, and then
 * stages one text per field for every row. The database readers go through readRows, which checks
 * the table and its code column, reads every row and sorts by code before stageByName fills the
 * fields. Every problem surfaces as a thrown ImportError.
 */
#include "conversion/ImportSources.h"

#include "conversion/DbaseFile.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/text/Big5.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <numeric>

namespace conversion {

namespace {

    using Kind = ImportError::Kind;

    // Null gives empty text, dates give yyyy/MM/dd and date-times add the time; every other type
    // goes to platform::textOf.
    QString textOf(const QVariant& v)
    {
        if (v.isNull())
            return {};
        switch (v.typeId()) {
        case QMetaType::QDate:
            // A null QDate, which is how an empty dBase date arrives, gives empty text rather than
            // an invalid-date string.
            return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("yyyy/MM/dd")) : QString();
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        default:
            return platform::textOf(v);
        }
    }

    ImportError missingColumn(const ImportParty& party, const QString& column)
    {
        return ImportError(Kind::Other, QStringLiteral("%1檔缺少欄位「%2」!").arg(party.party.word, column));
    }

    // Rows in ascending order of a code, as the old queries sorted them: case-blind, and rows
    // of one code in the order the file holds them.
    template <class Row> void sortByCode(std::vector<Row>& rows, int column)
    {
        // Only an index vector is sorted, so each key is computed once. stable_sort keeps rows of
        // one code in file order, and the rows are then moved once into their new order.
        std::vector<size_t> order(rows.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::vector<QString> keys(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            keys[i] = textOf(rows[i][size_t(column)]).trimmed();
        std::stable_sort(order.begin(), order.end(),
            [&keys](size_t a, size_t b) { return keys[a].compare(keys[b], Qt::CaseInsensitive) < 0; });
        std::vector<Row> sorted;
        sorted.reserve(rows.size());
        for (size_t i : order)
            sorted.push_back(std::move(rows[i]));
        rows = std::move(sorted);
    }

    // A ROC date yyyMMdd; empty before 1912, which has no ROC year.
    QString rocDate(const QDate& date)
    {
        // For example, 2024-03-05 gives year 113 and 1130305. The date 2010-01-02 gives 990102,
        // which rightJustified pads to "0990102".
        const int year = date.year() - 1911;
        if (year < 1)
            return {};
        return QString::number(year * 10000 + date.month() * 100 + date.day()).rightJustified(7, QLatin1Char('0'));
    }

    // A character DATE column: the date forms the old platform read.
    QDate parseDate(const QString& text)
    {
        // The forms are tried in order and the first valid parse wins. Empty or unmatched text
        // gives a null date, which the caller reports when the text was not empty.
        for (const char* format : { "yyyy/M/d", "yyyy-M-d", "yyyyMMdd", "yyyy.M.d", "M/d/yyyy" }) {
            const QDate d = QDate::fromString(text, QString::fromLatin1(format));
            if (d.isValid())
                return d;
        }
        return {};
    }

} // namespace

ImportError sourceOpenError(const SourceFailure& failure)
{
    // Only a path that names no file is a wrong path; a file that is there but is no database
    // these readers know (an .accdb, another program's file, a damaged one) is a wrong format,
    // told with what it lacks.
    switch (failure.kind) {
    case SourceFailure::Kind::Other:
        return ImportError(Kind::Other, failure.detail);
    case SourceFailure::Kind::Format:
        return ImportError(Kind::SourceFormat, failure.detail, failure.diagnosis);
    // A None kind falls through with Path, so an open that returns no source without naming a
    // failure is also reported as a database path error.
    case SourceFailure::Kind::None:
    case SourceFailure::Kind::Path:
        break;
    }
    return ImportError(Kind::DatabasePath, failure.detail);
}

StagedSource readDatabase(
    const QString& path, const ImportParty& party, StagedSource (*read)(SourceDatabase&, const ImportParty&))
{
    SourceFailure failure;
    const auto source = SourceDatabase::open(path, failure);
    // A failure counts even when a source came back, so either condition alone throws.
    if (!source || failure)
        throw sourceOpenError(failure);
    return read(*source, party);
}

// ---------------------------------------------------------------- dBase

StagedSource readDbaseSource(const QString& path, const ImportParty& party, const QDate& today)
{
    SourceFailure failure;
    DbaseTable file = readDbase(path, failure);
    // A dBase path failure carries no detail, unlike the database path error built by
    // sourceOpenError.
    if (failure.kind == SourceFailure::Kind::Path)
        throw ImportError(Kind::SourcePath, {});
    // Every other dBase failure becomes a format error with its detail only; the diagnosis is not
    // passed on.
    if (failure)
        throw ImportError(Kind::SourceFormat, failure.detail);
    // The code column is required even in a file without records, unlike the columns checked
    // below.
    const int code = file.indexOf(party.dbaseCodeColumn);
    if (code < 0)
        throw ImportError(Kind::SourceFormat, QStringLiteral("缺少欄位「%1」").arg(party.dbaseCodeColumn));

    // Source columns in the order of the twenty fields; empty where the field has no column.
    const bool customer = party.isCustomer();
    // Positions 17 and 18 have no dBase column. PAY and DDAY are read only for customers and stay
    // empty for vendors.
    const QStringList sources = { party.dbaseCodeColumn, QStringLiteral("NAME"), QStringLiteral("COMPANY"),
        QStringLiteral("DATE"), customer ? QStringLiteral("PAY") : QString(), QStringLiteral("NAM1"),
        QStringLiteral("NAM2"), QStringLiteral("RATE"), QStringLiteral("TEL1"), QStringLiteral("TEL2"),
        customer ? QStringLiteral("DDAY") : QString(), QStringLiteral("TEL3"), QStringLiteral("FAX"),
        QStringLiteral("TNO"), QStringLiteral("ADD1"), QStringLiteral("ADD2"), QStringLiteral("ADD3"), QString(),
        QString(), QStringLiteral("REM") };
    std::array<int, stagedFields> at {};
    for (int i = 0; i < stagedFields; ++i) {
        at[size_t(i)] = sources[i].isEmpty() ? -1 : file.indexOf(sources[i]);
        // A file without rows imports nothing whatever its columns; DDAY may be missing.
        if (at[size_t(i)] < 0 && !sources[i].isEmpty() && i != ClosingDay && !file.records.empty())
            throw missingColumn(party, sources[i]);
    }

    // Sort keys here are the code value's toString without trimming, and the stable sort keeps
    // file order among equal codes.
    std::vector<size_t> order(file.records.size());
    std::iota(order.begin(), order.end(), size_t(0));
    {
        std::vector<QString> keys(file.records.size());
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = file.records[i][size_t(code)].toString();
        std::stable_sort(order.begin(), order.end(),
            [&keys](size_t a, size_t b) { return keys[a].compare(keys[b], Qt::CaseInsensitive) < 0; });
    }

    StagedSource staged;
    // Among the readers here, only the dBase reader sets generateCodes.
    staged.generateCodes = true;
    staged.rows.reserve(order.size());
    for (size_t r : order) {
        // `r` is still the index in file order, so recordNumbers[r] names the record as it stands
        // in the file.
        const auto& values = file.records[r];
        StagedRow row;
        for (int i = 0; i < stagedFields; ++i) {
            const int c = at[size_t(i)];
            // A field without a column gets a null value, which textOf turns into empty text.
            const QVariant value = c < 0 ? QVariant() : values[size_t(c)];
            if (i == CreatedOn) {
                QDate date;
                // A dBase date column is taken as is. A character column is parsed, and nonempty
                // text that parses to no date throws with the record number, column and text. For
                // example, "20240305" matches yyyyMMdd and is staged as 1130305.
                if (value.typeId() == QMetaType::QDate)
                    date = value.toDate();
                else if (!textOf(value).trimmed().isEmpty() && !(date = parseDate(textOf(value).trimmed())).isValid())
                    throw ImportError(Kind::SourceFormat,
                        QStringLiteral("第 %1 筆資料的「%2」欄「%3」不是日期")
                            .arg(file.recordNumbers[r])
                            .arg(sources[i], textOf(value).trimmed()));
                // An empty or null date is staged as `today`.
                stage(row, i, rocDate(date.isValid() ? date : today));
            } else if (i == TaxRate) {
                stage(row, i, numberText(textOf(value)));
            } else {
                stage(row, i, textOf(value));
            }
        }
        // Vendors have no PAY or DDAY source, so Terms is staged empty and ClosingDay as "31"
        // after the field loop.
        if (!customer) {
            stage(row, Terms, {});
            stage(row, ClosingDay, QStringLiteral("31"));
        }
        staged.rows.push_back(std::move(row));
    }
    return staged;
}

// ---------------------------------------------------------------- text

StagedSource readTextSource(const QString& path, const ImportParty& party)
{
    const QFileInfo info(path);
    QFile file(path);
    // An empty path, a folder or a file that cannot be opened is a path error.
    if (path.isEmpty() || !info.isFile() || !file.open(QIODevice::ReadOnly))
        throw ImportError(Kind::SourcePath, {});
    const QByteArray bytes = file.readAll();
    // Only a UTF-8 byte order mark is caught here; text without one goes on to the strict Big5
    // decode.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        throw ImportError(Kind::SourceFormat, QStringLiteral("檔案是 UTF-8 文字, 不是 Big5"));

    StagedSource staged;
    staged.rows.reserve(size_t(bytes.count('\n')) + 1);
    qsizetype from = 0;
    int line = 0;
    // `line` counts every line, empty ones too, so messages give the file's own line numbers. A
    // final newline ends the loop without producing an extra empty line.
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        ++line;
        qsizetype stop = end;
        // The CR of a CR LF ending is dropped so that it does not end up in the last column.
        if (stop > from && bytes[stop - 1] == '\r')
            --stop;
        const QByteArray raw = bytes.mid(from, stop - from);
        from = end + 1;
        if (raw.isEmpty())
            continue;
        qsizetype bad = -1;
        // `bad` is the offset of the first undecodable byte. The column named is the number of
        // commas before it plus one: in "A,B,\xFF", bad is 4, so the message names column 3.
        const auto text = platform::fromBig5Strict(raw, &bad);
        if (!text)
            throw ImportError(Kind::SourceFormat,
                QStringLiteral("第 %1 行第 %2 欄有 Big5 無法解讀的字元").arg(line).arg(raw.left(bad).count(',') + 1));
        const QStringList columns = text->split(QLatin1Char(','));
        // Fewer than stagedFields columns throws, while extra columns are ignored; values are
        // staged untrimmed.
        if (columns.size() < stagedFields)
            throw ImportError(Kind::SourceFormat,
                QStringLiteral("第 %1 行只有 %2 欄, 應有 %3 欄").arg(line).arg(columns.size()).arg(stagedFields));
        StagedRow row;
        for (int i = 0; i < stagedFields; ++i)
            stage(row, i, columns[i]);
        staged.rows.push_back(std::move(row));
    }
    return staged;
}

// ---------------------------------------------------------------- databases

namespace {

    // The rows of `name` read whole, with the column that orders them checked first.
    struct SourceRows {
        QStringList columns;
        std::vector<std::vector<QVariant>> rows;
        // Matching is case-blind and takes the first match.
        int indexOf(const QString& column) const
        {
            for (qsizetype i = 0; i < columns.size(); ++i)
                if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
                    return int(i);
            return -1;
        }
    };

    SourceRows readRows(SourceDatabase& source, const QString& name, const QString& codeColumn)
    {
        const QStringList names = source.tableNames();
        // The name is checked case-blind against the table list first, so a missing table gets a
        // message naming it.
        if (!names.contains(name, Qt::CaseInsensitive))
            throw ImportError(Kind::SourceFormat, QStringLiteral("缺少資料表「%1」").arg(name));
        SourceFailure failure;
        auto table = source.table(name, failure);
        // An Other failure keeps its kind and every other failure becomes a format error; the
        // diagnosis travels with it.
        if (!table || failure)
            throw ImportError(failure.kind == SourceFailure::Kind::Other ? Kind::Other : Kind::SourceFormat,
                failure.detail, failure.diagnosis);
        SourceRows read;
        read.columns = table->columns();
        // The code column is checked before any row is read.
        const int code = read.indexOf(codeColumn);
        if (code < 0)
            throw ImportError(Kind::SourceFormat, QStringLiteral("缺少欄位「%1」").arg(codeColumn));
        std::vector<QVariant> row;
        // One buffer is reused for every row, and each row is copied into `rows`.
        while (table->next(row))
            read.rows.push_back(row);
        // next() also returns false on a read failure, so the failure is checked here to keep a
        // partial read from passing as a whole table.
        if (const SourceFailure f = table->failure())
            throw ImportError(
                f.kind == SourceFailure::Kind::Other ? Kind::Other : Kind::SourceFormat, f.detail, f.diagnosis);
        sortByCode(read.rows, code);
        return read;
    }

    // Fills the fields named in `columns` (empty: left to the caller) from each row.
    StagedSource stageByName(const SourceRows& read, const ImportParty& party, const QStringList& columns,
        const std::function<QString(int field, const QString& text)>& convert)
    {
        // `columns` needs at least stagedFields entries. A named column that is missing throws
        // only when there are rows.
        std::array<int, stagedFields> at {};
        for (int i = 0; i < stagedFields; ++i) {
            at[size_t(i)] = columns[i].isEmpty() ? -1 : read.indexOf(columns[i]);
            if (at[size_t(i)] < 0 && !columns[i].isEmpty() && !read.rows.empty())
                throw missingColumn(party, columns[i]);
        }
        StagedSource staged;
        staged.rows.reserve(read.rows.size());
        for (const auto& values : read.rows) {
            StagedRow row;
            for (int i = 0; i < stagedFields; ++i) {
                const int c = at[size_t(i)];
                // Values are trimmed before `convert`, and a field without a column passes empty
                // text through it.
                stage(row, i, convert(i, c < 0 ? QString() : textOf(values[size_t(c)]).trimmed()));
            }
            staged.rows.push_back(std::move(row));
        }
        return staged;
    }

} // namespace

StagedSource readSameTableSource(SourceDatabase& source, const ImportParty& party)
{
    // Fields are filled from the columns named as in the target table itself, from the table and
    // code column that party.party names.
    const QStringList columns = party.table().columnNames();
    const SourceRows read = readRows(source, party.party.table(), party.party.code());
    return stageByName(read, party, columns,
        [](int field, const QString& text) { return field == TaxRate ? numberText(text) : text; });
}

StagedSource readEnglishSource(SourceDatabase& source, const ImportParty& party)
{
    const bool customer = party.isCustomer();
    // Twenty names in field order. For vendors MAKE and PAYDATE are empty, so those fields are
    // staged as empty text.
    const QStringList columns = { QStringLiteral("ID"), QStringLiteral("SNAME"), QStringLiteral("NAME"),
        QStringLiteral("DATE"), customer ? QStringLiteral("MAKE") : QString(), QStringLiteral("NAM1"),
        QStringLiteral("NAM2"), QStringLiteral("RATE"), QStringLiteral("TEL1"), QStringLiteral("TEL2"),
        customer ? QStringLiteral("PAYDATE") : QString(), QStringLiteral("MPHONE"), QStringLiteral("FAX"),
        QStringLiteral("TNO"), QStringLiteral("ADD1"), QStringLiteral("ADD3"), QStringLiteral("ADD4"),
        QStringLiteral("ADD5"), QStringLiteral("EMAIL"), QStringLiteral("REM") };
    // The code column is ID whatever the party, so rows come in ID order.
    const SourceRows read = readRows(source, party.englishTable, QStringLiteral("ID"));
    return stageByName(read, party, columns, [customer](int field, const QString& text) {
        // Vendors get "31" for ClosingDay, replacing the empty text their empty PAYDATE source
        // gives.
        if (!customer && field == ClosingDay)
            return QStringLiteral("31");
        return text;
    });
}

} // namespace conversion
