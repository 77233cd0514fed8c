/*
 * Builds the plate lists' roster spec and the printed roster from the plate list query, and writes
 * the same query's rows to an .xlsx workbook. Both paths share one column table, so the sheet's
 * headings, widths and cell order follow the printed columns. The workbook is written only after
 * every row has been read and the query finished.
 */
#include "sales/PlateLists.h"

#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

#include <QFile>
#include <xlsxwriter.h>

namespace sales {

namespace {

    const QString dateMask = QStringLiteral("###/##/##");

    // Every column built here passes false as the fifth roster field; only a date column passes a
    // mask.
    masters::RosterColumn column(
        const QString& heading, const QString& field, int left, int width, const QString& mask = {})
    {
        return { heading, field, left, width, false, mask };
    }

    // A name or place stops short of the figures after it, and the figures after a date start
    // clear of it, so neighbouring values never read as one.
    std::vector<masters::RosterColumn> columns()
    {
        return {
            column(QStringLiteral("燙版代號"), QStringLiteral("燙版代號"), 90, 1100),
            column(QStringLiteral("日　期"), QStringLiteral("日期"), 1190, 970, dateMask),
            column(QStringLiteral("訂單單號"), QStringLiteral("訂單單號"), 2160, 1100),
            column(QStringLiteral("客　戶"), QStringLiteral("客戶"), 3260, 1130),
            column(QStringLiteral("品　　名"), QStringLiteral("品名"), 4390, 2230),
            column(QStringLiteral("尺　寸"), QStringLiteral("尺寸"), 6690, 1100),
            column(QStringLiteral("儲　位"), QStringLiteral("儲位"), 7790, 930),
            column(QStringLiteral("作　廢"), QStringLiteral("作廢"), 8790, 970, dateMask),
            column(QStringLiteral("備　註"), QStringLiteral("備註"), 9760, 950),
        };
    }

    // libxlsxwriter takes UTF-8 C strings; the returned array must outlive the call that reads its
    // constData().
    QByteArray utf8(const QString& s) { return s.toUtf8(); }

} // namespace

masters::RosterSpec plateRosterSpec(const PlateListCriteria& criteria)
{
    masters::RosterSpec s;
    s.table = QStringLiteral("燙版資料");
    s.keyColumn = QStringLiteral("燙版代號");
    s.title = plateListTitle(criteria.list);
    s.points = 10;
    s.columns = columns();
    // The lambda holds its own copy of the criteria, so the statement is built whenever the roster
    // asks for it, even after the caller's criteria are gone.
    s.statement = [criteria] { return plateListQuery(criteria); };
    return s;
}

rpt燙版儲位明細::rpt燙版儲位明細(platform::Db& db, const PlateListCriteria& criteria, const QString& printDate)
    : masters::CodeRoster(db, plateRosterSpec(criteria), printDate)
{
}

QString writePlateWorkbook(platform::Db& db, const PlateListCriteria& criteria, const QString& path)
{
    const auto cols = columns();
    // The query's select list has one value per entry of `cols`, in the same order, so value i
    // belongs under column i.
    const masters::RosterQuery q = plateListQuery(criteria);
    QList<QStringList> rows;
    QSqlQuery& query = db.prepared(q.sql, q.params);
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < int(cols.size()); ++i) {
            const QString text = platform::textOf(query.value(i)).trimmed();
            // Only the two date columns have a mask, so formatting with dateMask here matches each
            // column's own mask.
            row << (cols[size_t(i)].mask.isEmpty() ? text : platform::formatMask(QVariant(text), dateMask));
        }
        rows << row;
    }
    // The query is finished before the file is opened, so a DbError thrown while reading leaves no
    // workbook behind.
    query.finish();

    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return QStringLiteral("無法建立檔案 %1").arg(path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, utf8(plateListTitle(criteria.list)).constData());
    lxw_format* heading = workbook_add_format(book);
    format_set_bold(heading);
    for (int c = 0; c < int(cols.size()); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), utf8(cols[size_t(c)].heading).constData(), heading);
        // Twips to character widths, roughly as the printed columns.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), cols[size_t(c)].width / 100.0, nullptr);
    }
    // Data starts at sheet row 1 because row 0 holds the headings; empty cells are left unwritten
    // rather than written as empty strings.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), utf8(rows[r][c]).constData(), nullptr);
    const lxw_error result = workbook_close(book);
    // Close is where the file is actually written, so its error is the one reported; an empty
    // string means success.
    return result == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(result));
}

} // namespace sales
