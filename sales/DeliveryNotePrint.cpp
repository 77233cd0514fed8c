/*
 * Prints delivery notes by copying the chosen notes into a temporary work table and reading them
 * back through a temporary view. PrintDeliveryNotes hands the print routine a job whose rows check
 * uses deliveryNoteQuery and whose fill step runs fillDeliveryNoteWorkTable. The job's layout
 * depends on the spacing choice. The fill pads each note with blank lines so its lines end on a
 * page boundary. The same scopeCondition restricts both the notes copied and the notes printed.
 */
#include "sales/DeliveryNotePrint.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "sales/rpt送貨單_xp.h"

namespace sales {

namespace {
    // Length of a delivery number, used as the width of both range boxes.
    constexpr int NumberWidth = 9; // 送貨資料.送貨單號

    // The same widths as the lines of 送貨明細, collated like every text of the file.
    const QString workTableSql = QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS 送貨明細報表 ("
        "送貨單號 TEXT COLLATE NOCASE, 序 INTEGER, 訂單單號 TEXT COLLATE NOCASE, 品名 TEXT COLLATE NOCASE, "
        "客戶單號 TEXT COLLATE NOCASE, 尺寸 TEXT COLLATE NOCASE, 數量 TEXT COLLATE NOCASE, "
        "模數 TEXT COLLATE NOCASE, 備註 TEXT COLLATE NOCASE)");

    // The layouts read the first eighteen columns by position; a note whose customer is
    // missing prints with empty customer columns.
    const QString noteViewSql = QStringLiteral(
        "CREATE TEMP VIEW IF NOT EXISTS 送貨單 AS SELECT "
        "送貨明細報表.送貨單號 AS 送貨單號, 送貨資料.送貨日期 AS 送貨日期, 送貨資料.客戶代號 AS 客戶代號, "
        "客戶資料.客戶全銜 AS 客戶全銜, 送貨資料.聯絡電話 AS 聯絡電話, 送貨資料.傳真號碼 AS 傳真號碼, "
        "送貨資料.統一編號 AS 統一編號, 送貨資料.送貨地址 AS 送貨地址, 客戶資料.聯絡人 AS 聯絡人, "
        "送貨明細報表.訂單單號 AS 訂單單號, 送貨明細報表.品名 AS 品名, 送貨明細報表.客戶單號 AS 客戶單號, "
        "送貨明細報表.尺寸 AS 尺寸, 送貨明細報表.數量 AS 數量, 送貨明細報表.模數 AS 模數, "
        "送貨明細報表.備註 AS 明細備註, 送貨資料.備註 AS 備註, 送貨資料.司機 AS 司機, 送貨明細報表.序 AS 序 "
        "FROM 送貨明細報表 INNER JOIN main.送貨資料 ON 送貨資料.送貨單號 = 送貨明細報表.送貨單號 "
        "LEFT JOIN main.客戶資料 ON 客戶資料.客戶代號 = 送貨資料.客戶代號");

    // The header condition of the scope: 列印單筆 the shown number as it stands, 列印範圍 the
    // trimmed bounds compared as text, an empty or open upper box without an upper end.
    QString scopeCondition(const DeliveryNoteRequest& r, const QString& column, QVariantList& params)
    {
        // Each case's text ends in a space because deliveryNoteQuery appends ORDER BY straight
        // after it; All gives that space alone.
        switch (r.scope) {
        case core::PrintScope::Single:
            params << r.single;
            return QStringLiteral(" WHERE %1 = ? ").arg(column);
        case core::PrintScope::Range:
            params << r.rangeFrom.trimmed();
            // An upper box that is empty or holds the open upper key drops the upper end. For
            // example, a lower bound with an empty upper box gives WHERE 送貨單號 >= ? with one bound
            // value.
            if (r.rangeTo.trimmed().isEmpty() || core::isOpenUpperKey(r.rangeTo))
                return QStringLiteral(" WHERE %1 >= ? ").arg(column);
            params << r.rangeTo.trimmed();
            return QStringLiteral(" WHERE %1 BETWEEN ? AND ? ").arg(column);
        case core::PrintScope::All:
            break;
        }
        return QStringLiteral(" ");
    }
} // namespace

core::PrintPanelSpec deliveryNotePanelSpec()
{
    core::PrintPanelSpec s;
    s.scopeOptions = true;
    s.initialScope = core::PrintScope::Single;
    s.scopeLocksBoxes = true;
    const core::RangeBox lower { core::Criterion::ReportFrom, 10, core::UpperBound::None, NumberWidth, false, true };
    const core::RangeBox upper { core::Criterion::ReportTo, 10, core::UpperBound::Key, NumberWidth, false, true };
    s.boxes = { { QStringLiteral("送貨單號:"), lower, true }, { QString(), upper, false } };
    s.lowerBoxTakesShownKey = true;
    s.reports = { QStringLiteral("送貨單"), QStringLiteral("不印車數") };
    s.printerChoice = true;
    return s;
}

void ensureDeliveryNoteWorkTable(platform::Db& db)
{
    db.exec(workTableSql);
    db.exec(noteViewSql);
}

void fillDeliveryNoteWorkTable(platform::Db& db, const DeliveryNoteRequest& request)
{
    const int lines = request.shortSpacing ? 8 : 5;
    ensureDeliveryNoteWorkTable(db);
    // Emptied on every call so notes from an earlier print never mix in.
    db.exec(QStringLiteral("DELETE FROM temp.送貨明細報表"));
    QVariantList params;
    const QString where = scopeCondition(request, QStringLiteral("送貨單號"), params);
    QStringList numbers;
    // All chosen numbers are collected first; then each note's lines are read and copied in 序
    // order.
    QSqlQuery notes = db.exec(QStringLiteral("SELECT 送貨單號 FROM main.送貨資料") + where, params);
    while (notes.next())
        numbers << notes.value(0).toString();

    const QString insert = QStringLiteral("INSERT INTO temp.送貨明細報表 "
                                          "(送貨單號, 序, 訂單單號, 品名, 客戶單號, 尺寸, 數量, 模數, 備註) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QString& number : numbers) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT 訂單單號, 品名, 客戶單號, 尺寸, 數量, 模數, 備註 "
                                             "FROM main.送貨明細 WHERE 送貨單號 = ? ORDER BY 序"),
            { number });
        int k = 0;
        while (q.next()) {
            // 序 is renumbered from 1 for each note, so gaps in the stored 序 do not carry over.
            QVariantList row { number, ++k };
            for (int c = 0; c < 7; ++c)
                row << platform::textOf(q.value(c));
            db.prepared(insert, row);
        }
        // Blanks needed to reach the next multiple of the page's lines. With 5 per page, 7 lines
        // get (5 - 2) % 5 = 3 blanks, 10 lines get 0, and a note with no lines gets a full 5. The
        // blanks continue the 序 count, so they sort after the real lines.
        const int fill = k == 0 ? lines : (lines - k % lines) % lines;
        for (int f = 0; f < fill; ++f)
            db.prepared(insert,
                { number, ++k, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant() });
    }
}

NoteQuery deliveryNoteQuery(const DeliveryNoteRequest& request)
{
    NoteQuery q;
    // The printed view gets the same scope as the fill, so only the copied notes print, ordered by
    // note and line.
    q.sql = QStringLiteral("SELECT * FROM temp.送貨單") + scopeCondition(request, QStringLiteral("送貨單號"), q.params)
        + QStringLiteral("ORDER BY 送貨單號, 序");
    return q;
}

core::PrintOutcome PrintDeliveryNotes(platform::Db& db, const DeliveryNoteRequest& request, qint16 preview)
{
    core::PrintPolicy policy;
    policy.kind = core::PrintKind::Document;
    core::PrintJob job;
    const NoteQuery q = deliveryNoteQuery(request);
    job.checkSql = q.sql;
    job.checkParams = q.params;
    job.fillWorkTable = [request](platform::Db& d) { fillDeliveryNoteWorkTable(d, request); };
    // The printer choice is captured when the job is made and written to the global only when the
    // routine calls setGlobals.
    job.setGlobals = [dotMatrix = request.dotMatrix] { mod一般::DotMatrix = dotMatrix; };
    job.arrayFeed = true;
    // rpt送貨單_xp goes with the 8-line spacing and rpt送貨單1_xp with 5, matching the page size the
    // fill step padded to.
    job.layout = [shortSpacing = request.shortSpacing]() -> std::unique_ptr<platform::report::Report> {
        if (shortSpacing)
            return std::make_unique<rpt送貨單_xp>();
        return std::make_unique<rpt送貨單1_xp>();
    };
    job.title = QStringLiteral("送貨單");
    return core::PrintRoutine(db, policy, job, preview);
}

} // namespace sales
