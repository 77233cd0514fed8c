#pragma once
// Small helpers of the import tests: a party on file, a stored row read back, the stored codes,
// the whole target.

#include "conversion/PartyImport.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace import_tests {

inline void addParty(platform::Db& db, const conversion::ImportParty& party, const QString& code,
    const QString& fullName, const QString& phone1 = {}, const QString& fax = {})
{
    QVariantList values;
    for (const auto& c : party.table().columns())
        values << (c.type == platform::ColumnType::Double ? QVariant(0.0) : QVariant(QString()));
    values[conversion::Code] = code;
    values[conversion::FullName] = fullName;
    values[conversion::Phone1] = phone1;
    values[conversion::Fax] = fax;
    db.exec(party.table().insertSql(), values);
}

// Every column of the row with `code`, as text ("" when there is no such row).
inline QStringList storedRow(platform::Db& db, const conversion::ImportParty& party, const QString& code)
{
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ?").arg(party.party.table(), party.party.code()), { code });
    QStringList row;
    if (q.next())
        for (int i = 0; i < conversion::stagedFields; ++i)
            row << q.value(i).toString();
    return row;
}

inline QStringList storedCodes(platform::Db& db, const conversion::ImportParty& party)
{
    QSqlQuery q
        = db.exec(QStringLiteral("SELECT [%2] FROM [%1] ORDER BY rowid").arg(party.party.table(), party.party.code()));
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

// Every row of every table of `db`, as text: what a refused run must leave as it was.
inline QString everyTable(platform::Db& db)
{
    QSqlQuery tables = db.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    QStringList rows;
    for (const QString& name : names) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(name));
        while (q.next()) {
            QStringList values { name };
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows.join(QLatin1Char('\n'));
}

} // namespace import_tests
