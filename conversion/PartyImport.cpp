/*
 * Holds the shared machinery of the customer/vendor import: each party's settings, helpers that
 * trim and cut source values into staged rows, code generation for rows without a code, the choice
 * of target database, the single-transaction run, and the text lists written beside the target. A
 * source fills StagedRow values through stage(). runImport then takes each row in turn. It
 * optionally generates a code with NextPartyCode on the same connection, checks each width against
 * the master's TableDef, and inserts the row, recording any refusal in ImportCounts. Both report
 * writers share reportHead and the file naming of writeReport.
 */
#include "conversion/PartyImport.h"

#include "masters/客戶資料.h"
#include "masters/廠商資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/text/NumberFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace conversion {

// Indexed by staged field: Code is 10, FullName 100, TaxRate (7) 4. For example, stage(row, Code,
// "  AB12345678901 ") trims to 13 characters and keeps "AB12345678".
const std::array<int, stagedFields> stagedWidths
    = { 10, 15, 100, 7, 15, 20, 20, 4, 19, 19, 2, 15, 19, 14, 100, 100, 100, 100, 100, 100 };

ImportParty ImportParty::customer()
{
    return { .party = masters::Party::customer(),
        .unitName = QStringLiteral("frm客戶基本資料_轉檔"),
        .caption = QStringLiteral("匯入「客戶基本資料」"),
        .dbaseCodeColumn = QStringLiteral("CUST"),
        .englishTable = QStringLiteral("CUST"),
        .dbaseFilter = QStringLiteral("客戶資料(cust.dbf)"),
        .textFilter = QStringLiteral("客戶資料(客戶.txt) (*.txt)") };
}

ImportParty ImportParty::vendor()
{
    return { .party = masters::Party::vendor(),
        .unitName = QStringLiteral("frm廠商基本資料_轉檔"),
        .caption = QStringLiteral("匯入「廠商基本資料」"),
        .dbaseCodeColumn = QStringLiteral("VENDER"),
        .englishTable = QStringLiteral("VENDER"),
        .dbaseFilter = QStringLiteral("廠商資料(vender.dbf)"),
        .textFilter = QStringLiteral("廠商資料(廠商.txt) (*.txt)") };
}

const platform::TableDef& ImportParty::table() const
{
    return isCustomer() ? masters::customerTable() : masters::vendorTable();
}

namespace {

    // Blanks are the space character only, as the old trim removed.
    QString trimSpaces(const QString& text)
    {
        // Only U+0020 is removed; tabs and full-width spaces stay.
        qsizetype from = 0;
        qsizetype to = text.size();
        while (from < to && text[from] == QLatin1Char(' '))
            ++from;
        while (to > from && text[to - 1] == QLatin1Char(' '))
            --to;
        return text.mid(from, to - from);
    }

    // At most `width` characters, never half a surrogate pair.
    QString leftChars(const QString& text, int width)
    {
        if (text.size() <= width)
            return text;
        qsizetype n = width;
        // A kept high surrogate would lose its low half, so the cut moves one unit earlier: width
        // 3 on "ab" followed by an emoji gives "ab".
        if (n > 0 && text[n - 1].isHighSurrogate())
            --n;
        return text.left(n);
    }

    // Characters as a line edit counts them (a surrogate pair is two).
    bool fits(const QString& text, int width) { return width <= 0 || text.size() <= width; }

} // namespace

void stage(StagedRow& row, int field, const QString& value)
{
    // Trimming comes before cutting, so leading blanks never use up the width.
    row[size_t(field)] = leftChars(trimSpaces(value), stagedWidths[size_t(field)]);
}

QString numberText(const QString& text) { return platform::plainNumber(platform::val(text)); }

ImportError::ImportError(Kind kind, const QString& detail, const QString& diagnosis)
    : std::runtime_error(detail.toStdString())
    , m_kind(kind)
    , m_detail(detail)
    , m_diagnosis(diagnosis)
{
}

platform::Message importErrorMessage(const ImportParty& party, const ImportError& error, platform::MsgIcon namedIcon)
{
    QString text;
    switch (error.kind()) {
    case ImportError::Kind::DatabasePath:
        text = QStringLiteral("資料庫路徑錯誤!");
        break;
    case ImportError::Kind::SourcePath:
        text = party.pathMessage();
        break;
    case ImportError::Kind::SourceFormat:
        text = party.formatMessage();
        break;
    // Other returns early: always Critical, whatever namedIcon is, and its detail is the whole
    // text.
    case ImportError::Kind::Other:
        return { error.detail(), QStringLiteral("轉檔錯誤"), platform::MsgIcon::Critical, platform::MsgButtons::Ok };
    }
    // The detail, such as the table or file concerned, goes on a second line under the named
    // message.
    if (!error.detail().isEmpty())
        text += QLatin1Char('\n') + error.detail();
    return { text, QStringLiteral("轉檔錯誤"), namedIcon, platform::MsgButtons::Ok };
}

QString successorCode(const QString& code)
{
    qsizetype digit = 0;
    // The first run of ASCII digits is the number. Traces: "C0099" gives digit 1, end 5 and
    // "0100", so "C0100"; "A1B" gives "2", padded to width 2, so "A02"; "999" turns into "000",
    // then "1000".
    while (digit < code.size() && !(code[digit] >= QLatin1Char('0') && code[digit] <= QLatin1Char('9')))
        ++digit;
    // A code with no digit, the empty code included, comes back unchanged.
    if (digit == code.size())
        return code;
    qsizetype end = digit;
    while (end < code.size() && code[end] >= QLatin1Char('0') && code[end] <= QLatin1Char('9'))
        ++end;
    // The number is counted digit by digit so a long run of digits never overflows.
    QString number = code.mid(digit, end - digit);
    qsizetype i = number.size() - 1;
    while (i >= 0 && number[i] == QLatin1Char('9'))
        number[i--] = QLatin1Char('0');
    if (i < 0)
        number.prepend(QLatin1Char('1'));
    else
        number[i] = QChar(number[i].unicode() + 1);
    // Written to the width of the rest of the code from that digit on; whatever followed the
    // number is not kept, as the old generator dropped it.
    const qsizetype width = code.size() - digit;
    // rightJustified only pads here, since its truncate argument defaults to false, so a number
    // that grew longer (9 to 10) is kept whole.
    if (number.size() < width)
        number = number.rightJustified(width, QLatin1Char('0'));
    return code.left(digit) + number;
}

QString NextPartyCode(platform::Db& db, const ImportParty& party, const QString& phone1, const QString& fax)
{
    const QString table = QLatin1Char('[') + party.party.table() + QLatin1Char(']');
    const QString code = QLatin1Char('[') + party.party.code() + QLatin1Char(']');
    // The greatest code in the column's sort order, so codes are compared as text.
    QSqlQuery& last = db.prepared(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1").arg(code, table));
    // An empty master gives "00001" before phone and fax are checked.
    if (!last.next())
        return QStringLiteral("00001");
    const QString lastCode = platform::textOf(last.value(0));
    // Releases the cached query's result before db.exists runs further statements on the same
    // connection.
    last.finish();
    // Blank phone or fax values never count as known.
    auto known = [&](const QString& column, const QString& value) {
        const QString v = trimSpaces(value);
        return !v.isEmpty() && db.exists(QStringLiteral("SELECT 1 FROM %1 WHERE [%2] = ?").arg(table, column), { v });
    };
    // The empty code returned here makes runImport refuse the row as having no code.
    if (known(QStringLiteral("電話1"), phone1) || known(QStringLiteral("傳真號碼"), fax))
        return {};
    return successorCode(lastCode);
}

ImportTarget::ImportTarget(const QString& path, const ImportParty& party)
{
    const QFileInfo file(path);
    const QString own = platform::ConnectionString;
    // The program's own file is written through its open connection.
    if (!path.isEmpty() && file.exists() && file.canonicalFilePath() == QFileInfo(own).canonicalFilePath()) {
        try {
            m_db = &platform::database();
            return;
        } catch (const platform::DbError&) {
            throw ImportError(ImportError::Kind::DatabasePath, {});
        }
    }
    auto refuse = [] { return ImportError(ImportError::Kind::DatabasePath, {}); };
    if (path.isEmpty() || !file.isFile())
        throw refuse();
    {
        // SQLite would take an empty file as a fresh database; only a file with its header is one.
        QFile f(path);
        // A database file starts with the 16 bytes "SQLite format 3" plus its NUL, which the
        // two-argument QByteArray includes.
        if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArray("SQLite format 3", 16))
            throw refuse();
    }
    try {
        m_own = std::make_unique<platform::Db>(path);
        // Only a current or older schema of this program is accepted; anything newer or foreign is
        // refused.
        const auto state = platform::SchemaRegistry::instance().check(*m_own).state;
        using State = platform::SchemaCheck::State;
        if (state != State::Current && state != State::Older)
            throw refuse();
        // The master's table must already exist, since no table is ever created.
        if (!m_own->exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                { party.party.table() }))
            throw refuse();
    } catch (const platform::DbError&) {
        throw refuse();
    }
    // m_own owns an opened file; m_db points either to it or to the program's shared connection.
    m_db = m_own.get();
}

ImportTarget::~ImportTarget() = default;

ImportCounts runImport(platform::Db& target, const ImportParty& party, const StagedSource& source,
    const std::function<void(const ImportCounts&)>& progress)
{
    const platform::TableDef& table = party.table();
    const auto& columns = table.columns();
    ImportCounts counts;
    counts.total = qint64(source.rows.size());
    const QString insert = table.insertSql();
    platform::Transaction tx(target);
    QVariantList values;
    for (const StagedRow& staged : source.rows) {
        // A copy, so a generated code never changes the source's rows.
        StagedRow row = staged;
        // Codes come from the same connection inside the open transaction, so the rows inserted
        // earlier count: a last code of "00005" gives the next blank row "00006".
        if (source.generateCodes && trimSpaces(row[Code]).isEmpty())
            row[Code] = NextPartyCode(target, party, row[Phone1], row[Fax]);
        bool refused = trimSpaces(row[Code]).isEmpty();
        QString reason = refused ? QStringLiteral("沒有代號") : QString();
        values.clear();
        // Values are collected in the TableDef's column order for insertSql. The loop stops at the
        // first value too long, leaving that row refused.
        for (int i = 0; i < stagedFields && !refused; ++i) {
            const auto& column = columns[size_t(i)];
            // Double columns take the number read from the text, with no width check.
            if (column.type == platform::ColumnType::Double) {
                values << platform::val(row[size_t(i)]);
                continue;
            }
            const QString text = trimSpaces(row[size_t(i)]);
            refused = !fits(text, column.width);
            if (refused)
                reason = QStringLiteral("「%1」超過 %2 個字: %3").arg(column.name).arg(column.width).arg(text);
            values << text;
        }
        if (!refused) {
            try {
                target.prepared(insert, values);
            } catch (const platform::DuplicateKeyError&) {
                refused = true;
                reason = QStringLiteral("代號已存在");
            }
        }
        if (refused) {
            ++counts.refused;
            counts.refusedNames << trimSpaces(row[FullName]);
            // The row's 1-based place in the run: with 3 written and this the 2nd refused, it is
            // row 5.
            counts.refusedRows.push_back({ .row = counts.written + counts.refused,
                .code = trimSpaces(row[Code]),
                .fullName = trimSpaces(row[FullName]),
                .reason = reason });
        } else {
            ++counts.written;
        }
        // Called after every row, refused or written.
        if (progress)
            progress(counts);
    }
    tx.commit();
    return counts;
}

namespace {

    QString reportHead(
        const QString& title, const QString& sourcePath, const QString& targetPath, const QDateTime& when)
    {
        return QStringLiteral("%1\n來源檔: %2\n資料庫: %3\n匯入時間: %4\n\n")
            .arg(title, QDir::toNativeSeparators(sourcePath), QDir::toNativeSeparators(targetPath),
                when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    }

    // Beside the target database, named by the day and time of the run and the party.
    QString writeReport(const ImportParty& party, const QString& targetPath, const QString& rocToday,
        const QDateTime& when, const QString& text)
    {
        const QDir folder = QFileInfo(targetPath).absoluteDir();
        const QString name = rocToday + QLatin1Char('-') + when.toString(QStringLiteral("HHmmss")) + QLatin1Char('-')
            + party.party.word + QStringLiteral("匯入");
        // Opened only as a new file: an earlier list is never replaced.
        for (int serial = 1; serial <= 1000; ++serial) {
            const QString path = folder.filePath(
                name + (serial > 1 ? QStringLiteral("-%1").arg(serial) : QString()) + QStringLiteral(".txt"));
            QFile file(path);
            // NewOnly fails on an existing file, so an earlier list is never overwritten.
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                if (file.write(text.toUtf8()) < 0 || !file.flush())
                    throw ImportError(ImportError::Kind::Other, file.errorString() + QStringLiteral(": ") + path);
                return path;
            }
            // The open failed although no file holds the name, so another serial would not help;
            // the error stops here.
            if (!QFileInfo::exists(path))
                throw ImportError(ImportError::Kind::Other, file.errorString() + QStringLiteral(": ") + path);
        }
        // All 1000 names are taken.
        throw ImportError(ImportError::Kind::Other, QStringLiteral("清單檔名已用盡: ") + folder.filePath(name));
    }

} // namespace

QString writeImportReport(const ImportParty& party, const QString& sourcePath, const QString& targetPath,
    const QString& rocToday, const QDateTime& when, const ImportCounts& counts)
{
    QString text = reportHead(party.caption + QStringLiteral("未匯入的資料"), sourcePath, targetPath, when)
        + QStringLiteral("未匯入: %1 筆\n").arg(counts.refused);
    // A row per line: its place in the run, code, full name and why, by tabs.
    for (const RefusedImport& r : counts.refusedRows)
        text += QStringLiteral("第 %1 筆\t%2\t%3\t%4\n").arg(r.row).arg(r.code, r.fullName, r.reason);
    return writeReport(party, targetPath, rocToday, when, text);
}

QString writeRefusalReport(const ImportParty& party, const QString& sourcePath, const QString& targetPath,
    const QString& rocToday, const QDateTime& when, const QString& message, const QString& diagnosis)
{
    // The diagnosis appears in this file only, under the message the clerk saw.
    const QString text = reportHead(party.caption + QStringLiteral("未執行"), sourcePath, targetPath, when) + message
        + QStringLiteral("\n\n讀取程式的訊息:\n") + diagnosis + QLatin1Char('\n');
    return writeReport(party, targetPath, rocToday, when, text);
}

} // namespace conversion
