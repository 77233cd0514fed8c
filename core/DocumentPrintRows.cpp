/*
 * Builds the WHERE clause for a print panel's document-number scope, and copies the matching
 * documents' lines into a work table padded to whole pages. numberScopeCondition appends its bind
 * values to params in the order of its placeholders. fillPaddedLines splices that clause between
 * the header table and ORDER BY and binds the same params, so the two are used together.
 */
#include "core/DocumentPrintRows.h"

#include "platform/db/Db.h"

#include <QSqlQuery>

namespace core {

QString numberScopeCondition(const QString& keyColumn, PrintScope scope, const QString& single,
    const QString& rangeFrom, const QString& rangeTo, QVariantList& params)
{
    switch (scope) {
    case PrintScope::Single:
        params << single.trimmed();
        // Every clause starts and ends with a space, so it fits straight between the table name
        // and ORDER BY. For All, a single space keeps that spacing.
        return QStringLiteral(" WHERE %1 = ? ").arg(keyColumn);
    case PrintScope::Range:
        params << rangeFrom.trimmed();
        if (rangeTo.trimmed().isEmpty() || isOpenUpperKey(rangeTo))
            return QStringLiteral(" WHERE %1 >= ? ").arg(keyColumn);
        params << rangeTo.trimmed();
        return QStringLiteral(" WHERE %1 BETWEEN ? AND ? ").arg(keyColumn);
    case PrintScope::All:
        break;
    }
    return QStringLiteral(" ");
}

void fillPaddedLines(platform::Db& db, const PaddedLines& spec, const QString& where, const QVariantList& params)
{
    // The work table is emptied first, so the rows come only from this call.
    db.exec(QStringLiteral("DELETE FROM ") + spec.workTable);
    QStringList numbers;
    QSqlQuery documents = db.exec(
        QStringLiteral("SELECT %1 FROM %2%3ORDER BY %1").arg(spec.keyColumn, spec.headerTable, where), params);
    while (documents.next())
        numbers << documents.value(0).toString();

    const QString columns = spec.columns.join(QStringLiteral(", "));
    // The placeholders number columns + 2: the copied columns, then 序, then the key, which is the
    // order each row is built in.
    const QString insert
        = QStringLiteral("INSERT INTO %1 (%2, 序, %3) VALUES (%4)")
              .arg(spec.workTable, columns, spec.keyColumn,
                  QStringList(spec.columns.size() + 2, QStringLiteral("?")).join(QStringLiteral(", ")));
    const QString read
        = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY 序").arg(columns, spec.lineTable, spec.keyColumn);
    const int width = int(spec.columns.size());
    for (const QString& number : numbers) {
        QSqlQuery& q = db.prepared(read, { number });
        std::vector<QVariantList> lines;
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < width; ++c)
                row << platform::textOf(q.value(c));
            lines.push_back(row);
        }
        // The read's result set is finished before the inserts of the same document run.
        q.finish();
        int n = 0;
        for (QVariantList& row : lines) {
            row << ++n << number;
            db.prepared(insert, row).finish();
        }
        // Tops up to a multiple of linesPerPage. With 10 per page, 23 lines get (10 − 3) % 10 = 7
        // blanks, 20 lines get 0, and 0 lines get a full page of 10.
        const int blanks = n == 0 ? spec.linesPerPage : (spec.linesPerPage - n % spec.linesPerPage) % spec.linesPerPage;
        for (int b = 0; b < blanks; ++b) {
            QVariantList row(width, spec.blank);
            row << ++n << number;
            db.prepared(insert, row).finish();
        }
    }
}

} // namespace core
