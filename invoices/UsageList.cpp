/*
 * Builds and prints the usage list of a period's invoice books. FillUsageList reads the first
 * number of each of the period's books from 發票月份資料 and walks 250 numbers from each one. Every
 * number with an invoice in 發票列印作業 is copied into the temporary report table, and every number
 * without one gets a blank row. Each book's counts and sums go into ten vectors, published only
 * after the commit. LoadInvoiceListRows reads the company heading, and usageListJob prints the
 * report table in fill order, so FillUsageList has to run before that job is printed.
 */
#include "invoices/UsageList.h"

#include "invoices/ValidInvoice.h"
#include "invoices/rpt統一發票明細.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"
#include "platform/text/Money.h"

#include <QDate>
#include <array>

namespace invoices {

mod一般::ValueTable InvoiceListRows;
std::vector<double> InvoiceListSums1, InvoiceListSums2, InvoiceListSums3, InvoiceListSums4, InvoiceListSums5,
    InvoiceListSums6, InvoiceListSums7, InvoiceListSums8, InvoiceListSums9, InvoiceListSums10;

std::vector<double>& InvoiceListSums(int n)
{
    // Maps n to its vector, so n = 3 gives InvoiceListSums3 at index 2; any n outside 1 to 10
    // makes std::array::at throw std::out_of_range.
    static const std::array<std::vector<double>*, 10> sums = { &InvoiceListSums1, &InvoiceListSums2,
        &InvoiceListSums3, &InvoiceListSums4, &InvoiceListSums5, &InvoiceListSums6, &InvoiceListSums7,
        &InvoiceListSums8, &InvoiceListSums9, &InvoiceListSums10 };
    return *sums.at(size_t(n - 1));
}

namespace {
    const QString reportTableSql = QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS 發票列印作業報表 ("
        "序 INTEGER, 發票號碼 TEXT COLLATE NOCASE, 建檔日期 TEXT COLLATE NOCASE, 建檔時間 TEXT COLLATE NOCASE, "
        "發票月份 TEXT COLLATE NOCASE, 客戶代號 TEXT COLLATE NOCASE, 統一編號 TEXT COLLATE NOCASE, "
        "作廢 TEXT COLLATE NOCASE, 課稅別 TEXT COLLATE NOCASE, 合計 REAL, 稅額 REAL, 總計 REAL)");
    const QString periodTableSql
        = QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS 發票明細表 (年 TEXT COLLATE NOCASE, 月份 TEXT COLLATE NOCASE)");

    // The next number of a book: the two letters, then the eight digits plus one.
    QString nextNumber(const QString& number)
    {
        // Everything after the two letters is read as one number: "AB12345678" gives 12345678, and
        // the result is "AB12345679". The width 8 is a minimum, so the zero padding keeps short
        // values at eight digits.
        const qlonglong digits = number.mid(2).toLongLong();
        return number.left(2) + QStringLiteral("%1").arg(digits + 1, 8, 10, QLatin1Char('0'));
    }

    // An amount rounded to whole units, halves away from zero.
    double wholeUnits(const QVariant& v) { return platform::Money::fromVariant(v).round(0).toDouble(); }

    QString text(const QVariant& v) { return platform::textOf(v).trimmed(); }
} // namespace

// IF NOT EXISTS lets every fill and every print job call this again; the tables are TEMP, so each
// connection has its own.
void ensureUsageListTables(platform::Db& db)
{
    db.exec(reportTableSql);
    db.exec(periodTableSql);
}

int FillUsageList(platform::Db& db, const QString& periodText, const QString& bookText)
{
    // PadRocDate pads a copy; the padded text builds the 發票明細表 row, while its trimmed form is the
    // key compared against 發票月份.
    QString padded = periodText;
    mod一般::PadRocDate(padded, 7);
    const QString period = padded.trimmed();
    const QString book = bookText.trimmed();
    platform::BusyCursor busy;
    try {
        ensureUsageListTables(db);
        platform::Transaction t(db);
        db.exec(QStringLiteral("DELETE FROM temp.發票明細表"));
        // For a padded period of 1000304 the row is 年 "100" and 月份 "03-04": the first three
        // characters, then characters 3–4 and the last two joined by a dash.
        db.exec(QStringLiteral("INSERT INTO temp.發票明細表 (年, 月份) VALUES (?, ?)"),
            { padded.left(3), padded.mid(3, 2) + QLatin1Char('-') + padded.right(2) });
        db.exec(QStringLiteral("DELETE FROM temp.發票列印作業報表"));
        // With a book given, only the row whose 發票號碼 equals it is taken; otherwise every book of
        // the period is taken, in number order.
        QString sql = QStringLiteral("SELECT 發票號碼 FROM 發票月份資料 WHERE 發票月份 = ?");
        QVariantList params { period };
        if (!book.isEmpty()) {
            sql += QStringLiteral(" AND 發票號碼 = ?");
            params << book;
        }
        QStringList books;
        QSqlQuery q = db.exec(sql + QStringLiteral(" ORDER BY 發票號碼"), params);
        while (q.next())
            books << text(q.value(0));
        // The commit keeps both DELETEs, so no book still leaves empty work tables, and the
        // vectors keep their former contents.
        if (books.isEmpty()) {
            t.commit();
            return 1;
        }
        // The sums are built locally, one slot per book, and replace the published vectors only
        // after the commit; a database error therefore leaves those vectors unchanged.
        std::array<std::vector<double>, 10> sums;
        for (auto& s : sums)
            s.assign(size_t(books.size()), 0);
        const QString lookup = QStringLiteral("SELECT 發票號碼, 建檔日期, 建檔時間, 發票月份, 客戶代號, 統一編號, 作廢, 課稅別, "
                                              "合計, 稅額, 總計 FROM main.發票列印作業 WHERE 發票號碼 = ?");
        const QString insert = QStringLiteral("INSERT INTO temp.發票列印作業報表 (序, 發票號碼, 建檔日期, 建檔時間, 發票月份, "
                                              "客戶代號, 統一編號, 作廢, 課稅別, 合計, 稅額, 總計) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // 序 runs on across books, so book k holds rows 250k + 1 to 250k + 250, and ORDER BY 序
        // gives back the walk order.
        int order = 0;
        for (qsizetype k = 0; k < books.size(); ++k) {
            const size_t b = size_t(k);
            QString number = books[k];
            for (int i = 0; i < NumbersPerBook; ++i, number = nextNumber(number)) {
                QSqlQuery& found = db.prepared(lookup, { number });
                // A number with no invoice becomes a blank row: it carries the period and a fixed
                // 建檔日期 text, and it adds one to the book's 空白 count in sums[4].
                if (!found.next()) {
                    found.finish();
                    db.prepared(insert,
                        { ++order, number, QStringLiteral("9999999"), QString(), period, QString(), QString(),
                            QString(), QString(), QVariant(), QVariant(), QVariant() });
                    sums[4][b] += 1;
                    continue;
                }
                // row[0] is 序 and row[1] to row[8] are the eight text columns of the SELECT, so
                // every column index in the row is one higher than in the query.
                QVariantList row { ++order };
                for (int c = 0; c < 8; ++c)
                    row << text(found.value(c));
                // The three amounts are read before finish(), because a finished query no longer
                // gives values.
                const QVariant total = found.value(8), tax = found.value(9), grand = found.value(10);
                found.finish();
                for (const QVariant& v : { total, tax, grand })
                    row << platform::Money::fromVariant(v).toDouble();
                db.prepared(insert, row);
                // row[7] is 作廢 and row[8] is 課稅別, each shifted by one because of 序.
                const QString voided = row[7].toString();
                const QString taxClass = row[8].toString();
                // A valid invoice adds to its own class's count and sums. A valid invoice of any
                // other tax class adds to none of the ten.
                if (isValidInvoiceFlag(voided)) {
                    if (taxClass == u"應稅") {
                        sums[0][b] += 1;
                        sums[5][b] += wholeUnits(grand);
                        sums[6][b] += wholeUnits(total);
                        sums[7][b] += wholeUnits(tax);
                    } else if (taxClass == u"零稅率") {
                        sums[1][b] += 1;
                        sums[8][b] += wholeUnits(total);
                    } else if (taxClass == u"免稅") {
                        sums[2][b] += 1;
                        sums[9][b] += wholeUnits(total);
                    }
                } else {
                    // Every invoice whose flag isValidInvoiceFlag rejects counts as voided,
                    // whatever its tax class.
                    sums[3][b] += 1;
                }
            }
        }
        t.commit();
        for (int n = 1; n <= 10; ++n)
            InvoiceListSums(n) = std::move(sums[size_t(n - 1)]);
        return 0;
    } catch (const platform::DbError& e) {
        // The busy cursor is restored before the message box, so the message is not shown under a
        // wait cursor.
        busy.restore();
        platform::showMessage({ e.message(), QStringLiteral("查詢錯誤"), platform::MsgIcon::Critical });
        return 9;
    }
}

void LoadInvoiceListRows(platform::Db& db)
{
    // The table is column first: rows[c] holds column c of every company row, one value for each
    // row read.
    mod一般::ValueTable rows(5);
    QSqlQuery q = db.exec(QStringLiteral("SELECT 公司名稱, 公司地址, 統一編號, 電話, 稅籍編號 FROM 公司基本資料"));
    while (q.next())
        for (int c = 0; c < 5; ++c)
            rows[size_t(c)].push_back(q.value(c));
    if (rows[0].empty())
        rows = mod一般::ValueTable(6, std::vector<QVariant>(1, QString()));
    InvoiceListRows = std::move(rows);
}

QString rocLongDate(const QDate& date)
{
    // The ROC year is the AD year minus 1911, so 13 April 2011 gives "100年4月13日"; month and day
    // are not zero-padded.
    return QStringLiteral("%1年%2月%3日").arg(date.year() - 1911).arg(date.month()).arg(date.day());
}

core::PrintJob usageListJob(QString printDate)
{
    core::PrintJob job;
    // Book by book as filled: rows 250k to 250k + 249 are book k, whatever period an invoice
    // under those numbers carries.
    job.checkSql = QStringLiteral("SELECT 發票號碼, 發票月份, 統一編號, 作廢, 課稅別, 稅額, 合計, 總計, 建檔日期 "
                                  "FROM temp.發票列印作業報表 ORDER BY 序");
    // The job's own fill only makes sure the tables exist and reloads the company heading. The
    // book rows it prints are whatever the last FillUsageList left in the temporary table.
    job.fillWorkTable = [](platform::Db& db) {
        ensureUsageListTables(db);
        LoadInvoiceListRows(db);
    };
    job.arrayFeed = true;
    // printDate is captured by value, so each layout built by the job gets the date given when the
    // job was made.
    job.layout = [printDate] { return std::make_unique<rpt統一發票明細>(printDate); };
    job.title = QStringLiteral("統一發票明細");
    return job;
}

} // namespace invoices
