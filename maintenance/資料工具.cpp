#include "maintenance/資料工具.h"

#include "accounting/會計科目資料.h"
#include "accounting/科目分類資料.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/text/Big5.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <sqlite3.h>

namespace maintenance {

using platform::textOf;

namespace {

    QString quoted(const QString& identifier)
    {
        QString q = identifier;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }

    // A column in backquotes: SQLite reads a double-quoted name the table lacks as a text,
    // which would export the column's name on every line instead of failing.
    QString columnName(const QString& identifier)
    {
        QString q = identifier;
        q.replace(QLatin1Char('`'), QStringLiteral("``"));
        return QLatin1Char('`') + q + QLatin1Char('`');
    }

    // Only the ASCII space counts as a blank here, as the text import reads it back.
    QString trimBlanks(const QString& text)
    {
        qsizetype from = 0, to = text.size();
        while (from < to && text[from] == QLatin1Char(' '))
            ++from;
        while (to > from && text[to - 1] == QLatin1Char(' '))
            --to;
        return text.mid(from, to - from);
    }

    // The file side of the export in the words the clerk knows from the old program: a file
    // that cannot be opened lies in a missing folder or may not be written; one that fails
    // later could not be written out.
    [[noreturn]] void throwFileError(const QString& path, bool opening)
    {
        const QFileInfo info(path);
        QString what = QStringLiteral("寫入檔案錯誤");
        if (!info.absoluteDir().exists())
            what = QStringLiteral("找不到路徑");
        else if (opening || info.isDir())
            what = QStringLiteral("沒有使用權限");
        throw ExportError(QStringLiteral("%1: %2").arg(what, QDir::toNativeSeparators(info.absoluteFilePath())));
    }

} // namespace

QString exportFailureText(const platform::DbError& e)
{
    if (dynamic_cast<const ExportError*>(&e))
        return e.message();
    bool numeric = false;
    const int code = e.nativeCode().toInt(&numeric) & 0xff;
    if (!numeric)
        return e.message();
    switch (code) {
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_AUTH:
        return QStringLiteral("資料庫路徑錯誤!");
    case SQLITE_ERROR:
        // A column the export names that the table lacks: the table is of another make.
        if (e.message().contains(QLatin1String("no such column"), Qt::CaseInsensitive))
            return QStringLiteral("業務檔格式錯誤!");
        // A missing table, or a statement refused as written.
        return QStringLiteral("業務檔路徑錯誤!");
    default:
        return e.message();
    }
}

void exportTable(platform::Db& db, const QString& table, const QString& path)
{
    platform::registerAllSchemas();
    const platform::TableDef* def = platform::SchemaRegistry::instance().table(table);
    if (!def)
        throw ExportError(QStringLiteral("業務檔路徑錯誤!"));
    exportTable(db, *def, path);
}

void exportTable(platform::Db& db, const platform::TableDef& def, const QString& path)
{
    const QString table = def.name();
    QStringList columns;
    for (const QString& c : def.columnNames())
        columns << columnName(c);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throwFileError(path, true);
    try {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(QLatin1Char(',')), quoted(table)));
        const int count = int(columns.size());
        QStringList fields;
        while (q.next()) {
            fields.clear();
            for (int i = 0; i < count; ++i)
                fields << trimBlanks(textOf(q.value(i)));
            const QByteArray line = platform::toBig5(fields.join(QLatin1Char(','))) + "\r\n";
            if (file.write(line) != line.size())
                throwFileError(path, false);
        }
        if (q.lastError().isValid())
            platform::throwQueryError(q.lastError(), table);
    } catch (const ExportError&) {
        throw;
    } catch (const platform::DbError& e) {
        throw ExportError(exportFailureText(e), e.nativeCode());
    }
    if (!file.commit())
        throwFileError(path, false);
}

QStringList keptTables(bool keepPhrases)
{
    QStringList kept = { QStringLiteral("公司基本資料"), QStringLiteral("使用者資料"), QStringLiteral("科目分類預設值"),
        QStringLiteral("會計科目預設值") };
    if (keepPhrases)
        kept << QStringLiteral("科目分類資料") << QStringLiteral("會計科目資料") << QStringLiteral("片語資料")
             << QStringLiteral("發票設定");
    return kept;
}

QStringList clearTables(platform::Db& db, bool keepPhrases)
{
    const QStringList kept = keptTables(keepPhrases);
    QStringList tables;
    {
        QSqlQuery q = db.exec(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        while (q.next()) {
            const QString name = q.value(0).toString();
            // A derived table empties with the tables it is kept from, in whatever order.
            if (!kept.contains(name.trimmed()) && !platform::SchemaRegistry::instance().isDerived(name))
                tables << name;
        }
    }
    platform::Transaction tx(db);
    for (const QString& t : tables)
        db.exec(QStringLiteral("DELETE FROM ") + quoted(t));
    tx.commit();
    return tables;
}

void resetChartOfAccounts(platform::Db& db)
{
    platform::Transaction tx(db);
    const auto copy = [&](const platform::TableDef& target, const platform::TableDef& from) {
        QStringList columns;
        for (const QString& c : target.columnNames())
            columns << quoted(c);
        const QString list = columns.join(QLatin1Char(','));
        db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quoted(target.name()), list, quoted(from.name())));
    };
    db.exec(QStringLiteral("DELETE FROM ") + quoted(accounting::accountTable().name()));
    db.exec(QStringLiteral("DELETE FROM ") + quoted(accounting::accountClassTable().name()));
    copy(accounting::accountTable(), accounting::accountDefaultTable());
    copy(accounting::accountClassTable(), accounting::accountClassDefaultTable());
    tx.commit();
}

bool accessCodeMatches(const QString& typed)
{
    return !mod一般::DatabasePassword.isEmpty() && typed == mod一般::DatabasePassword;
}

} // namespace maintenance
