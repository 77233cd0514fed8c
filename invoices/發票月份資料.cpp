/*
 * Keeps each period's invoice books and answers number questions against them. An invoice number
 * is two letters (its track) and an eight-digit serial; serialOf and numberOf split and rebuild
 * it, so invoiceNumberAfter and bookHolds do their arithmetic on the serial within one track.
 * saveBooks checks the whole list in memory before it writes anything. nextFreeNumber walks a
 * period's books in first-number order and reads, for each book, the numbers that 發票列印作業 already
 * holds in its range.
 */
#include "invoices/發票月份資料.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace invoices {

using platform::ColumnType;
using platform::Db;
using platform::TableDef;

const TableDef& bookTable()
{
    // Built once on first use and kept, so the reference returned stays valid; the key is the pair
    // of period and first number.
    static const TableDef t(QStringLiteral("發票月份資料"),
        {
            { QStringLiteral("發票月份"), ColumnType::Text, 7 },
            { QStringLiteral("發票號碼"), ColumnType::Text, 10 },
        },
        { QStringLiteral("發票月份"), QStringLiteral("發票號碼") });
    return t;
}

bool isInvoiceNumber(const QString& number)
{
    // The anchors make the whole text match, so padding or lower-case letters fail.
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}[0-9]{8}$"));
    return form.match(number).hasMatch();
}

namespace {
    // Valid only for a number that passed isInvoiceNumber; numberOf pads the serial back to eight
    // digits, e.g. ("AB", 42) gives "AB00000042".
    qint64 serialOf(const QString& number) { return number.mid(2).toLongLong(); }
    QString numberOf(const QString& track, qint64 serial)
    {
        return track + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
    }
    constexpr qint64 lastSerial = 99'999'999;
} // namespace

std::optional<QString> invoiceNumberAfter(const QString& number, int steps)
{
    if (!isInvoiceNumber(number))
        return std::nullopt;
    // steps may be negative; a serial below zero or above 99999999 gives nullopt, e.g. AB99999990
    // plus 10 gives 100000000.
    const qint64 next = serialOf(number) + steps;
    if (next > lastSerial || next < 0)
        return std::nullopt;
    return numberOf(number.left(2), next);
}

bool bookHolds(const QString& first, const QString& number)
{
    if (!isInvoiceNumber(first) || !isInvoiceNumber(number) || first.left(2) != number.left(2))
        return false;
    const qint64 offset = serialOf(number) - serialOf(first);
    // Example: first AB00000001 holds AB00000250 (offset 249) but not AB00000251 (offset 250).
    return offset >= 0 && offset < numbersPerBook;
}

namespace {
    std::vector<BookRow> readBooks(QSqlQuery& q)
    {
        std::vector<BookRow> rows;
        while (q.next())
            rows.push_back({ platform::textOf(q.value(0)).trimmed(), platform::textOf(q.value(1)).trimmed() });
        q.finish();
        return rows;
    }
} // namespace

std::vector<BookRow> loadBooks(Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 發票月份, 發票號碼 FROM 發票月份資料 ORDER BY 發票月份, 發票號碼"));
    return readBooks(q);
}

std::vector<BookRow> booksOf(Db& db, const QString& period)
{
    QSqlQuery& q = db.prepared(
        QStringLiteral("SELECT 發票月份, 發票號碼 FROM 發票月份資料 WHERE 發票月份 = ? ORDER BY 發票號碼"),
        { period.trimmed() });
    return readBooks(q);
}

void saveBooks(Db& db, const std::vector<BookRow>& rows)
{
    std::vector<std::pair<int, BookRow>> books; // row number (from 1), trimmed book
    // Blank rows still count, so each message names the row as it was typed.
    for (size_t i = 0; i < rows.size(); ++i) {
        const BookRow b { rows[i].period.trimmed(), rows[i].first.trimmed() };
        const int row = int(i) + 1;
        if (b.period.isEmpty() && b.first.isEmpty())
            continue;
        if (b.period.isEmpty() || b.first.isEmpty())
            throw BookListError(QStringLiteral("第%1列的「發票月份」、「發票號碼」需同時輸入!").arg(row));
        if (!isInvoiceNumber(b.first))
            throw BookListError(QStringLiteral("第%1列的發票號碼需為兩個大寫英文字母加八位數字!").arg(row));
        // Asks for the book's 250th number, e.g. AB99999800 plus 249 passes 99999999 and is
        // refused.
        if (!invoiceNumberAfter(b.first, numbersPerBook - 1))
            throw BookListError(QStringLiteral("第%1列的發票本超過99999999號!").arg(row));
        books.emplace_back(row, b);
    }
    // Pairwise over the kept rows; an exact duplicate is reported as a key error first, since
    // bookHolds would also flag it (offset 0).
    for (size_t i = 0; i < books.size(); ++i)
        for (size_t j = i + 1; j < books.size(); ++j) {
            const BookRow& a = books[i].second;
            const BookRow& b = books[j].second;
            if (a.period == b.period && a.first == b.first)
                throw platform::DuplicateKeyError(QStringLiteral("「發票月份」、「發票號碼」重複!"));
            // Two books sharing a number would let one invoice number serve twice.
            if (bookHolds(a.first, b.first) || bookHolds(b.first, a.first))
                throw BookListError(
                    QStringLiteral("第%1列與第%2列的發票號碼重疊!").arg(books[i].first).arg(books[j].first));
        }
    // Every check has run before this point, so a refused list writes nothing; the table is then
    // emptied and refilled with the kept, trimmed rows.
    platform::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM 發票月份資料"));
    for (const auto& [row, b] : books)
        db.exec(bookTable().insertSql(), { b.period, b.first });
    tx.commit();
}

QString nextFreeNumber(Db& db, const QString& period, const QString& start)
{
    // booksOf orders by first number; all numbers have the same width, so text order is track
    // order and then serial order.
    const std::vector<BookRow> books = booksOf(db, period);
    const QString from = start.trimmed();
    for (const BookRow& book : books) {
        if (!isInvoiceNumber(book.first))
            continue;
        // A book stored before its form was checked may run past the track's last number.
        const QString last
            = invoiceNumberAfter(book.first, numbersPerBook - 1).value_or(numberOf(book.first.left(2), lastSerial));
        // Numbers of this book after the starting point; a book wholly before it is passed.
        QString low = book.first;
        // An empty start searches every book from its first number; otherwise a book holding start
        // is searched from the number after it, and a book whose first number is not after start
        // is passed.
        if (!from.isEmpty()) {
            if (bookHolds(book.first, from)) {
                const auto after = invoiceNumberAfter(from);
                // start was the book's last number, or the track's last, so the search moves to
                // the next book.
                if (!after || !bookHolds(book.first, *after))
                    continue;
                low = *after;
            } else if (book.first <= from) {
                continue;
            }
        }
        // Stored numbers are upper-cased before comparison; the range works on text because all
        // numbers in it share one track and one width.
        std::set<QString> used;
        QSqlQuery& q = db.prepared(
            QStringLiteral("SELECT 發票號碼 FROM 發票列印作業 WHERE 發票號碼 >= ? AND 發票號碼 <= ?"), { low, last });
        while (q.next())
            used.insert(platform::textOf(q.value(0)).trimmed().toUpper());
        q.finish();
        // n stays below last until the break, so each step has a successor.
        for (QString n = low;; n = *invoiceNumberAfter(n)) {
            if (!used.count(n))
                return n;
            if (n == last)
                break;
        }
    }
    // Empty when every book is used up or lies before start.
    return {};
}

bool numberInBooks(Db& db, const QString& period, const QString& number)
{
    // Trimmed but not upper-cased, so a lower-case number is reported as not in any book.
    const QString n = number.trimmed();
    if (!isInvoiceNumber(n))
        return false;
    const std::vector<BookRow> books = booksOf(db, period);
    return std::any_of(books.begin(), books.end(), [&](const BookRow& b) { return bookHolds(b.first, n); });
}

} // namespace invoices
