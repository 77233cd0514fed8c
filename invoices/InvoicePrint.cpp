/*
 * Prints uniform invoices. It selects the valid invoice numbers of a request and copies their
 * lines into a temporary work table, padded to whole forms. core::PrintRoutine then lays them out
 * through a temporary view that joins the work table to the invoice and customer tables.
 * Afterwards the printed invoices are marked. The job's setGlobals step reloads the settings,
 * picks the layout name from the company name's length and then spaces that name. The layout
 * closure reads the chosen name through a shared pointer, so setGlobals has to run before the
 * layout is made.
 */
#include "invoices/InvoicePrint.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "invoices/ValidInvoice.h"
#include "invoices/rpt發票列印作業.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/Messages.h"

namespace invoices {

// LoadInvoicePrintSettings restores these same defaults before each load.
QString InvoiceTopMargin = QStringLiteral("450");
QString InvoiceLeftMargin = QStringLiteral("200");
QString InvoiceOsMode = QStringLiteral("1");
bool InvoiceNoTime = false;

namespace {
    // Lines per form; each invoice in the work table is padded to a multiple of this.
    constexpr int LinesPerForm = 4;
    constexpr int NameLineLength = 19; // characters the company-name box holds on one line

    // The text columns compare without regard to ASCII case.
    const QString workTableSql = QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS 發票明細報表 ("
        "發票號碼 TEXT COLLATE NOCASE, 序 INTEGER, 品名代號 TEXT COLLATE NOCASE, 發票品名 TEXT COLLATE NOCASE, "
        "數量 TEXT COLLATE NOCASE, 單價 TEXT COLLATE NOCASE, 金額 TEXT COLLATE NOCASE)");

    // The layouts read positions 0 to 16; position 3 is the customer's code. An invoice whose
    // customer is missing prints with an empty buyer name.
    const QString queryViewSql = QStringLiteral(
        "CREATE TEMP VIEW IF NOT EXISTS 發票列印作業查詢 AS SELECT "
        "發票明細報表.發票號碼 AS 發票號碼, 發票列印作業.建檔日期 AS 建檔日期, 發票列印作業.建檔時間 AS 建檔時間, "
        "發票列印作業.客戶代號 AS 客戶代號, 客戶資料.客戶全銜 AS 客戶全銜, 發票列印作業.統一編號 AS 統一編號, "
        "發票列印作業.課稅別 AS 課稅別, 發票明細報表.發票品名 AS 發票品名, 發票明細報表.數量 AS 數量, "
        "發票明細報表.單價 AS 單價, 發票明細報表.金額 AS 金額, 發票列印作業.備註1 AS 備註1, "
        "發票列印作業.備註2 AS 備註2, 發票列印作業.備註3 AS 備註3, 發票列印作業.合計 AS 合計, "
        "發票列印作業.稅額 AS 稅額, 發票列印作業.總計 AS 總計, 發票明細報表.序 AS 序 "
        "FROM 發票明細報表 INNER JOIN main.發票列印作業 ON 發票列印作業.發票號碼 = 發票明細報表.發票號碼 "
        "LEFT JOIN main.客戶資料 ON 客戶資料.客戶代號 = 發票列印作業.客戶代號");
} // namespace

const platform::TableDef& invoiceSettingsTable()
{
    using platform::ColumnType;
    static const platform::TableDef t(QStringLiteral("發票設定"),
        { { QStringLiteral("上邊界"), ColumnType::Text, 8 }, { QStringLiteral("左邊界"), ColumnType::Text, 8 },
            { QStringLiteral("作業系統"), ColumnType::Text, 1 }, { QStringLiteral("不印時間"), ColumnType::Text, 1 } });
    return t;
}

std::optional<InvoiceSettings> loadInvoiceSettings(platform::Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 上邊界, 左邊界, 作業系統, 不印時間 FROM 發票設定 LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    const auto text = [&q](int c) { return platform::textOf(q.value(c)).trimmed(); };
    return InvoiceSettings { text(0), text(1), text(2), text(3) };
}

void saveInvoiceSettings(platform::Db& db, const InvoiceSettings& s)
{
    platform::Transaction t(db);
    // The delete and the insert share one transaction, so the table ends with the single new row.
    // osMode and noTime are stored untrimmed.
    db.exec(QStringLiteral("DELETE FROM 發票設定"));
    db.exec(QStringLiteral("INSERT INTO 發票設定 (上邊界, 左邊界, 作業系統, 不印時間) VALUES (?, ?, ?, ?)"),
        { s.topMargin.trimmed(), s.leftMargin.trimmed(), s.osMode, s.noTime });
    t.commit();
}

void LoadInvoicePrintSettings(platform::Db& db)
{
    // Defaults are set first, so an empty table also wipes values left by an earlier call.
    InvoiceTopMargin = QStringLiteral("450");
    InvoiceLeftMargin = QStringLiteral("200");
    InvoiceOsMode = QStringLiteral("1");
    InvoiceNoTime = false;
    if (const auto s = loadInvoiceSettings(db)) {
        InvoiceTopMargin = s->topMargin;
        InvoiceLeftMargin = s->leftMargin;
        InvoiceOsMode = s->osMode;
        // Only the exact text 1 hides the time; 0, blank or anything else shows it.
        InvoiceNoTime = s->noTime == u"1";
    }
}

QStringList invoicesInScope(platform::Db& db, const InvoicePrintRequest& r)
{
    QString where;
    QVariantList params;
    switch (r.scope) {
    case InvoiceScope::Single:
    // Given shares Single's filter: one trimmed number.
    case InvoiceScope::Given:
        where = QStringLiteral("發票號碼 = ? AND ");
        params << r.number.trimmed();
        break;
    case InvoiceScope::Range:
        params << r.rangeFrom.trimmed();
        // An empty upper box, or one that isOpenUpperKey accepts, leaves the range open above,
        // giving 發票號碼 >= from.
        if (r.rangeTo.trimmed().isEmpty() || core::isOpenUpperKey(r.rangeTo)) {
            where = QStringLiteral("發票號碼 >= ? AND ");
        } else {
            where = QStringLiteral("發票號碼 BETWEEN ? AND ? AND ");
            params << r.rangeTo.trimmed();
        }
        break;
    case InvoiceScope::All:
        // All adds no filter. Every other branch ends with AND, so validInvoiceCondition always
        // follows directly.
        break;
    }
    QStringList numbers;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 發票號碼 FROM 發票列印作業 WHERE ") + where + validInvoiceCondition()
            + QStringLiteral(" ORDER BY 發票號碼"),
        params);
    while (q.next())
        numbers << q.value(0).toString();
    return numbers;
}

void ensureInvoiceWorkTable(platform::Db& db)
{
    // IF NOT EXISTS makes both calls do nothing once the connection has the objects.
    db.exec(workTableSql);
    db.exec(queryViewSql);
}

void fillInvoiceWorkTable(platform::Db& db, const QStringList& numbers)
{
    ensureInvoiceWorkTable(db);
    // Cleared on every fill, so the print shows only the invoices passed now.
    db.exec(QStringLiteral("DELETE FROM temp.發票明細報表"));
    const QString insert = QStringLiteral("INSERT INTO temp.發票明細報表 (發票號碼, 序, 品名代號, 發票品名, 數量, 單價, 金額) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QString lines = QStringLiteral("SELECT 品名代號, 發票品名, 數量, 單價, 金額 FROM main.發票明細 "
                                         "WHERE 發票號碼 = ? ORDER BY 序");
    for (const QString& number : numbers) {
        QSqlQuery& q = db.prepared(lines, { number });
        std::vector<QVariantList> rows;
        // All lines of an invoice are collected and the select is finished before any insert runs.
        while (q.next())
            rows.push_back({ number, int(rows.size()) + 1, platform::textOf(q.value(0)), platform::textOf(q.value(1)),
                platform::textOf(q.value(2)), platform::textOf(q.value(3)), platform::textOf(q.value(4)) });
        q.finish();
        int n = int(rows.size());
        for (const QVariantList& row : rows)
            db.prepared(insert, row);
        // Pads to the next multiple of four: 5 lines give (4 − 5 % 4) % 4 = 3 blanks, and 8 lines
        // give 0. An invoice with no lines gets a whole blank form of 4.
        const int fill = n == 0 ? LinesPerForm : (LinesPerForm - n % LinesPerForm) % LinesPerForm;
        for (int f = 0; f < fill; ++f)
            db.prepared(insert, { number, ++n, QVariant(), QVariant(), QVariant(), QVariant(), QVariant() });
    }
}

int MarkInvoicesPrinted(platform::Db& db, const QStringList& numbers)
{
    platform::Transaction t(db);
    int marked = 0;
    for (const QString& number : numbers) {
        // The valid-invoice condition is checked again here, so an invoice that no longer passes
        // it is neither marked nor counted.
        QSqlQuery& q = db.prepared(
            QStringLiteral("UPDATE 發票列印作業 SET 列印 = 'Y' WHERE 發票號碼 = ? AND ") + validInvoiceCondition(),
            { number });
        marked += q.numRowsAffected();
    }
    t.commit();
    return marked;
}

QString invoiceLayoutName(const QString& osMode, const QString& companyName)
{
    // Only a name longer than 19 characters takes the two-line "1" layouts. osMode "2" picks the
    // _xp names, and any other value picks the plain ones.
    const bool longName = companyName.size() > NameLineLength;
    if (osMode == u"2")
        return longName ? QStringLiteral("rpt發票列印作業1_xp") : QStringLiteral("rpt發票列印作業_xp");
    return longName ? QStringLiteral("rpt發票列印作業1") : QStringLiteral("rpt發票列印作業");
}

QString spacedCompanyName(const QString& companyName)
{
    if (companyName.size() <= NameLineLength)
        return companyName;
    // A 25-character name becomes its first 19, a space, then the remaining 6.
    return companyName.left(NameLineLength) + QLatin1Char(' ') + companyName.mid(NameLineLength);
}

std::unique_ptr<platform::report::Report> makeInvoiceLayout(const QString& name)
{
    if (name == u"rpt發票列印作業1")
        return std::make_unique<rpt發票列印作業1>();
    if (name == u"rpt發票列印作業_xp")
        return std::make_unique<rpt發票列印作業_xp>();
    if (name == u"rpt發票列印作業1_xp")
        return std::make_unique<rpt發票列印作業1_xp>();
    // Any other name, including the empty one, builds the plain layout.
    return std::make_unique<rpt發票列印作業>();
}

core::PrintOutcome PrintInvoices(platform::Db& db, const InvoicePrintRequest& request, qint16 preview)
{
    QStringList numbers;
    try {
        // A database error is shown and Failed returned before anything reaches the print routine.
        numbers = invoicesInScope(db, request);
    } catch (const platform::DbError& e) {
        platform::showMessage({ e.message(), QStringLiteral("印表錯誤"), platform::MsgIcon::Information });
        return core::PrintOutcome::Failed;
    }
    if (numbers.isEmpty()) {
        platform::showMessage({ QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), platform::MsgIcon::Information });
        return core::PrintOutcome::NoRows;
    }

    core::PrintPolicy policy;
    policy.kind = core::PrintKind::Document;
    core::PrintJob job;
    job.checkSql = QStringLiteral("SELECT * FROM temp.發票列印作業查詢 ORDER BY 發票號碼, 序");
    // The list is copied into the closure, so the fill uses this request's numbers whenever the
    // routine calls it.
    job.fillWorkTable = [numbers](platform::Db& d) { fillInvoiceWorkTable(d, numbers); };
    // setGlobals writes this name and layout reads it. A layout made before setGlobals runs gets
    // the empty name, and so the plain layout.
    auto layoutName = std::make_shared<QString>();
    job.setGlobals = [&db, layoutName] {
        LoadInvoicePrintSettings(db);
        *layoutName = invoiceLayoutName(InvoiceOsMode, mod一般::CompanyName);
        mod一般::CompanyName = spacedCompanyName(mod一般::CompanyName);
    };
    job.arrayFeed = true;
    job.layout = [layoutName] { return makeInvoiceLayout(*layoutName); };
    job.title = QStringLiteral("發票列印作業");
    const core::PrintOutcome outcome = core::PrintRoutine(db, policy, job, preview);
    // Any outcome other than Printed or PreviewPrinted is returned as it is, and nothing is
    // marked.
    if (outcome != core::PrintOutcome::Printed && outcome != core::PrintOutcome::PreviewPrinted)
        return outcome;
    // Only pages that went to a printer lock their invoices.
    try {
        MarkInvoicesPrinted(db, numbers);
    } catch (const platform::DbError& e) {
        // Even when the pages did print, a failure while marking returns Failed.
        platform::showMessage({ e.message(), QStringLiteral("印表錯誤"), platform::MsgIcon::Information });
        return core::PrintOutcome::Failed;
    }
    return outcome;
}

} // namespace invoices
