/*
 * Prints vouchers either as forms or as cash-voucher lists. For forms, the chosen vouchers' lines
 * are copied into the temporary table 傳票報表, and each voucher is padded with blank rows to whole
 * pages. A temporary view then joins those rows to the voucher header, the company name and
 * per-voucher totals; the layout reads the view by voucher and 序. A spec with a cash code gets one
 * cash row that balances its lines. PrintVouchers hands either path to PrintRoutine as a job. The
 * list path sets the mod一般 report globals; the form path supplies fill and global-setting steps
 * plus an rpt傳票 layout.
 */
#include "accounting/VoucherPrint.h"

#include "accounting/VoucherStore.h"
#include "accounting/rpt傳票.h"
#include "accounting/rpt現金支出明細表.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/text/Money.h"

#include <QSqlQuery>

namespace accounting {

// Rows per printed voucher page, set from the request by the form job's setGlobals step; it is 7
// until then.
qint16 VoucherLinesPerPage = 7;
// The form's title, set in the same step as VoucherLinesPerPage.
QString VoucherTitle;

namespace {
    // Amounts are stored as TEXT, and the view sums them through money_micros. Being TEMP, the
    // table exists only for this connection.
    const QString workTableSql = QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS 傳票報表 ("
                                                "傳票號碼 TEXT COLLATE NOCASE, 序 INTEGER, "
                                                "會計科目 TEXT COLLATE NOCASE, 科目名稱 TEXT COLLATE NOCASE, "
                                                "借方金額 TEXT, 貸方金額 TEXT, 摘要 TEXT COLLATE NOCASE)");

    // Positions 0 to 12 as the layouts read them (1 to 3 are free: 序, the header's 單號 and
    // 審單); the voucher totals are exact sums of the rows.
    QString viewSql(const VoucherSpec& s)
    {
        // %1 is the view name and %2 the header table, joined on %6, the voucher-number field. %3
        // is the date field and %5 the approval field. %4 is the header's reference field, or an
        // empty literal when the spec has none. The inner join to the header drops rows whose
        // voucher has no header. The grouped subquery gives every row its voucher's exact debit
        // and credit sums.
        return QStringLiteral(
            "CREATE TEMP VIEW IF NOT EXISTS %1 AS SELECT "
            "ifnull((SELECT 公司名稱 FROM main.公司基本資料 LIMIT 1), '') AS 公司名稱, "
            "r.序 AS 序, %4 AS 單號, ifnull(h.%5, '') AS 審單, "
            "r.傳票號碼 AS 傳票單號, ifnull(h.%3, '') AS 日期, "
            "ifnull(r.會計科目, '') AS 會計科目, ifnull(r.科目名稱, '') AS 科目名稱, ifnull(r.摘要, '') AS 摘要, "
            "ifnull(r.借方金額, 0) AS 借方金額, ifnull(r.貸方金額, 0) AS 貸方金額, "
            "ifnull(money_value(t.借方), 0) AS 借方合計, ifnull(money_value(t.貸方), 0) AS 貸方合計 "
            "FROM temp.傳票報表 r INNER JOIN main.%2 h ON h.%6 = r.傳票號碼 "
            "INNER JOIN (SELECT 傳票號碼, sum(money_micros(借方金額)) AS 借方, sum(money_micros(貸方金額)) AS 貸方 "
            "FROM temp.傳票報表 GROUP BY 傳票號碼) t ON t.傳票號碼 = r.傳票號碼")
            .arg(s.printView, s.headerTable, s.dateField,
                s.referenceField.isEmpty() ? QStringLiteral("''")
                                           : QStringLiteral("ifnull(h.%1, '')").arg(s.referenceField),
                s.approvalField, s.numberField);
    }

    // Builds the WHERE clause on `column` and appends the bound values to params in the same
    // order. Single scope binds one trimmed key. A range binds its lower key, plus the upper key
    // unless that key is empty or open. For example, A001 to A009 gives BETWEEN ? AND ?, while
    // A001 to an empty box gives >= ?. The trailing space matters because callers append "ORDER
    // BY" directly.
    QString scopeCondition(const VoucherPrintRequest& r, const QString& column, QVariantList& params)
    {
        if (r.scope == core::PrintScope::Single) {
            params << r.single.trimmed();
            return QStringLiteral(" WHERE %1 = ? ").arg(column);
        }
        params << r.rangeFrom.trimmed();
        const QString to = r.rangeTo.trimmed();
        if (to.isEmpty() || core::isOpenUpperKey(to))
            return QStringLiteral(" WHERE %1 >= ? ").arg(column);
        params << to;
        return QStringLiteral(" WHERE %1 BETWEEN ? AND ? ").arg(column);
    }

    const QString insertRow = QStringLiteral("INSERT INTO temp.傳票報表 (傳票號碼, 序, 會計科目, 科目名稱, 借方金額, "
                                             "貸方金額, 摘要) VALUES (?, ?, ?, ?, ?, ?, ?)");

    // A cash voucher's rows: its lines on their side and the cash row with the voucher's total
    // on the other, then blank rows to whole pages.
    void fillCashRows(platform::Db& db, const VoucherSpec& spec, const QString& where, const QVariantList& params,
        int perPage)
    {
        // The cash form takes its side from the spec's first column. If the lines are debits, a
        // credit cash row is written after them; if they are credits, a debit cash row comes
        // first.
        const Side side = spec.columns.front().side;
        const bool linesAreDebits = side == Side::Debit;
        // columnOf gives a 1-based column, hence the - 1. Every role is read from the column
        // belonging to this side.
        auto field = [&spec, side](LineRole role) {
            return QStringLiteral("l.") + spec.columns[size_t(spec.columnOf(role, side) - 1)].field;
        };
        // The LEFT JOIN keeps a voucher with no lines as one row whose third column is true, so
        // that voucher still gets its cash row and padding.
        QSqlQuery q = db.exec(QStringLiteral("SELECT h.%1, h.%2, l.%3 IS NULL, %4, %5, %6, %7 FROM main.%8 h "
                                             "LEFT JOIN main.%9 l ON l.%1 = h.%1")
                                  .arg(spec.numberField, spec.totalField, spec.lineNoField, field(LineRole::Code),
                                      field(LineRole::Name), field(LineRole::Amount), field(LineRole::Description),
                                      spec.headerTable, spec.linesTable)
                + where + QStringLiteral("ORDER BY h.%1, l.%2").arg(spec.numberField, spec.lineNoField),
            params);
        const QVariant none;
        QString voucher;
        QVariant total;
        int count = 0;
        bool open = false;
        // Null stays a null QVariant so the cell prints blank; any other value becomes trimmed
        // text.
        auto text = [&q](int c) { return q.value(c).isNull() ? QVariant() : QVariant(platform::textOf(q.value(c)).trimmed()); };
        auto cashRow = [&] {
            ++count;
            db.prepared(insertRow, { voucher, count, spec.cashCode, spec.cashName, linesAreDebits ? none : total,
                                       linesAreDebits ? total : none, QString() });
        };
        auto closeVoucher = [&] {
            if (!open)
                return;
            if (linesAreDebits)
                cashRow();
            // Pads to a whole page. With perPage 7 and 9 rows, (7 - 9 % 7) % 7 = 5 blanks make 14;
            // with exactly 7 rows, the outer % gives 0. count is at least 1 here, since every
            // voucher has its cash row.
            for (int fill = (perPage - count % perPage) % perPage; fill > 0; --fill)
                db.prepared(insertRow, { voucher, ++count, none, none, none, none, none });
        };
        while (q.next()) {
            const QString number = platform::textOf(q.value(0)).trimmed();
            // Rows arrive ordered by voucher number, so a change of number closes the previous
            // voucher. `open` lets the first row start a voucher without closing one, and the
            // header total is read once per voucher.
            if (!open || number != voucher) {
                closeVoucher();
                voucher = number;
                total = text(1);
                count = 0;
                open = true;
                if (!linesAreDebits)
                    cashRow();
            }
            if (q.value(2).toBool())
                continue;
            ++count;
            const QVariant amount = text(5);
            db.prepared(insertRow, { voucher, count, text(3), text(4), linesAreDebits ? amount : none,
                                       linesAreDebits ? none : amount, text(6) });
        }
        closeVoucher();
    }
} // namespace

core::PrintPanelSpec voucherPanelSpec()
{
    core::PrintPanelSpec s;
    s.scopeOptions = true;
    s.offersAll = false;
    s.initialScope = core::PrintScope::Single;
    s.scopeLocksBoxes = true;
    // Both boxes are VoucherNumberWidth wide; only the upper box carries a Key upper bound.
    const core::RangeBox lower { core::Criterion::ReportFrom, VoucherNumberWidth, core::UpperBound::None,
        VoucherNumberWidth, false, true };
    const core::RangeBox upper { core::Criterion::ReportTo, VoucherNumberWidth, core::UpperBound::Key,
        VoucherNumberWidth, false, true };
    s.boxes = { { QStringLiteral("傳票單號:"), lower, true }, { QString(), upper, false } };
    s.lowerBoxTakesShownKey = true;
    s.reports = { QStringLiteral("傳票格式1"), QStringLiteral("傳票格式2") };
    s.printerChoice = true;
    return s;
}

core::PrintPanelSpec cashVoucherPanelSpec()
{
    // Takes the voucher panel and changes only the first box's caption and the report choices:
    // three choices, with the second (日期) chosen at start.
    core::PrintPanelSpec s = voucherPanelSpec();
    s.boxes.front().caption = QStringLiteral("範圍:");
    s.reports = { QStringLiteral("單號"), QStringLiteral("日期"), QStringLiteral("傳票") };
    s.initialReport = 1;
    return s;
}

void ensureVoucherWorkTable(platform::Db& db, const VoucherSpec& spec)
{
    db.exec(workTableSql);
    // The print view joins each row to its voucher's totals and reads the rows in voucher
    // order: without this index each voucher scans every row of the table.
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS temp.傳票報表_傳票號碼 ON 傳票報表 (傳票號碼, 序)"));
    db.exec(viewSql(spec));
}

void fillVoucherWorkTable(platform::Db& db, const VoucherSpec& spec, const VoucherPrintRequest& request)
{
    const int perPage = request.linesPerPage();
    ensureVoucherWorkTable(db, spec);
    // Emptied first, so the table holds only this request's vouchers.
    db.exec(QStringLiteral("DELETE FROM temp.傳票報表"));

    // The 1-based sheet columns of one side's code, name, amount and description. A side with no
    // code column (columnOf gives 0) is left out of halves.
    struct Half {
        int code, name, amount, description;
    };
    std::vector<Half> halves;
    for (Side side : { Side::Debit, Side::Credit })
        if (const int code = spec.columnOf(LineRole::Code, side))
            halves.push_back({ code, spec.columnOf(LineRole::Name, side), spec.columnOf(LineRole::Amount, side),
                spec.columnOf(LineRole::Description, side) });

    // Every spec column is selected in spec order, after the voucher number and the no-lines flag.
    QStringList fields;
    for (const VoucherColumn& c : spec.columns)
        fields << QStringLiteral("l.") + c.field;
    QVariantList params;
    const QString where = scopeCondition(request, QStringLiteral("h.") + spec.numberField, params);
    // One pass over the chosen vouchers and their lines, a voucher without lines included.
    if (!spec.cashCode.isEmpty()) {
        // A spec with a cash code takes the cash path, using the same where clause and params.
        fillCashRows(db, spec, where, params, perPage);
        return;
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT h.%1, l.%2 IS NULL, %3 FROM main.%4 h LEFT JOIN main.%5 l ON l.%1 = h.%1")
                              .arg(spec.numberField, spec.lineNoField, fields.join(QStringLiteral(", ")),
                                  spec.headerTable, spec.linesTable)
            + where + QStringLiteral("ORDER BY h.%1, l.%2").arg(spec.numberField, spec.lineNoField),
        params);
    const QString insert = QStringLiteral("INSERT INTO temp.傳票報表 (傳票號碼, 序, 會計科目, 科目名稱, 借方金額, "
                                          "貸方金額, 摘要) VALUES (?, ?, ?, ?, ?, ?, ?)");
    QString voucher;
    int count = 0;
    bool open = false;
    auto closeVoucher = [&] {
        if (!open)
            return;
        // Unlike the cash path, a voucher with no lines gets a full page of blanks, perPage rows.
        // Any other voucher is padded up to a whole page.
        const int fill = count == 0 ? perPage : (perPage - count % perPage) % perPage;
        for (int f = 0; f < fill; ++f) {
            ++count;
            // Blanks are numbered count + 300, debit rows count and credit rows count + 200, so 序
            // orders debits, then credits, then blanks. For example, two lines with both sides
            // filled and perPage 7 give 1, 202, 3, 204, then blanks 305, 306, 307. After ordering
            // that is 1, 3, 202, 204, 305, 306, 307.
            db.prepared(insert, { voucher, count + 300, QVariant(), QVariant(), QVariant(), QVariant(), QVariant() });
        }
    };
    // A line's fields start at column 2 of the statement; sheet column c is at c + 1.
    auto text = [&q](int sheetColumn) { return platform::textOf(q.value(sheetColumn + 1)).trimmed(); };
    while (q.next()) {
        const QString number = platform::textOf(q.value(0)).trimmed();
        if (!open || number != voucher) {
            closeVoucher();
            voucher = number;
            count = 0;
            open = true;
        }
        if (q.value(1).toBool())
            continue;
        for (size_t side = 0; side < halves.size(); ++side) {
            const Half& half = halves[side];
            // A side with an empty code writes no row, so a line filled on one side yields a
            // single row.
            if (text(half.code).isEmpty())
                continue;
            ++count;
            const QString amount = storedAmount(text(half.amount));
            db.prepared(insert,
                { voucher, count + (side == 0 ? 0 : 200), text(half.code), text(half.name),
                    side == 0 ? QVariant(amount) : QVariant(), side == 0 ? QVariant() : QVariant(amount),
                    text(half.description) });
        }
    }
    closeVoucher();
}

QString voucherPrintSql(const VoucherSpec& spec)
{
    // Serves as the form job's check statement and reads the view created by
    // ensureVoucherWorkTable.
    return QStringLiteral("SELECT * FROM temp.%1 ORDER BY 傳票單號, 序").arg(spec.printView);
}

core::PrintOutcome PrintVouchers(
    platform::Db& db, const VoucherSpec& spec, const VoucherPrintRequest& request, qint16 preview)
{
    core::PrintPolicy policy;
    policy.kind = core::PrintKind::List; // "查無任何資料!" for the forms too
    core::PrintJob job;
    // A list value of 0 or more prints a cash-voucher list: 0 sets ReportOption "1", any other
    // value "2". A negative value prints forms.
    if (request.list >= 0) {
        // The lists read their own saved query from the criteria; they ignore DotMatrix.
        mod一般::ReportOption = request.list == 0 ? QStringLiteral("1") : QStringLiteral("2");
        if (request.scope == core::PrintScope::Single) {
            // A single-voucher list stores PrintScopeSingle as ReportFrom and the voucher itself
            // as ReportTo.
            mod一般::ReportFrom = mod一般::PrintScopeSingle;
            mod一般::ReportTo = request.single.trimmed();
        } else {
            mod一般::ReportFrom = request.rangeFrom.trimmed();
            mod一般::ReportTo = request.rangeTo.trimmed();
        }
        mod一般::DotMatrix = request.dotMatrix;
        // The two globals are kept before cashVoucherListQuery and written back after it.
        const QString from = mod一般::ReportFrom;
        const QString to = mod一般::ReportTo;
        const CashListStatement check = cashVoucherListQuery(spec);
        mod一般::ReportFrom = from; // the layout builds the same statement again
        mod一般::ReportTo = to;
        job.checkSql = check.sql;
        job.checkParams = check.params;
        // The factory holds db and spec by reference, so both must outlive every use of the job.
        // The print date is read when the layout is made.
        job.layout = [&spec, &db]() -> std::unique_ptr<platform::report::Report> {
            return std::make_unique<CashVoucherListLayout>(db, spec, mod一般::RocTodayText());
        };
        job.title = spec.listTitle;
        return core::PrintRoutine(db, policy, job, preview);
    }
    // Created before the check statement is handed over, since voucherPrintSql reads the view.
    ensureVoucherWorkTable(db, spec);
    job.checkSql = voucherPrintSql(spec);
    job.fillWorkTable = [&spec, request](platform::Db& d) { fillVoucherWorkTable(d, spec, request); };
    // Passes the page length, title and DotMatrix to the form layouts through globals; request is
    // captured by copy.
    job.setGlobals = [&spec, request] {
        VoucherLinesPerPage = qint16(request.linesPerPage());
        VoucherTitle = spec.printTitle;
        mod一般::DotMatrix = request.dotMatrix;
    };
    job.arrayFeed = true;
    job.layout = [form = request.form]() -> std::unique_ptr<platform::report::Report> {
        // Form 1 picks rpt傳票1; any other value picks rpt傳票.
        if (form == 1)
            return std::make_unique<rpt傳票1>();
        return std::make_unique<rpt傳票>();
    };
    job.title = spec.printTitle;
    return core::PrintRoutine(db, policy, job, preview);
}

} // namespace accounting
