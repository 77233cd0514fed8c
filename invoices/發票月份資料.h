#pragma once
// The invoice books of each two-month period (發票月份資料): one row per book of 250
// numbers, registered by its period and its first number. Numbering never leaves them: the
// next proposal, the split of an order and the save's check all read the books here.

#include "platform/db/DbError.h"

#include <QString>
#include <optional>
#include <vector>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace invoices {

constexpr int numbersPerBook = 250;

const platform::TableDef& bookTable(); // 發票月份資料

struct BookRow {
    QString period; // 發票月份, seven digits
    QString first; // 發票號碼, the book's first number
};

// Two upper-case letters and eight digits.
bool isInvoiceNumber(const QString& number);
// The number `steps` after `number` on its track, or nullopt past 99999999 or for a text that
// is no invoice number.
std::optional<QString> invoiceNumberAfter(const QString& number, int steps = 1);
// True when `number` is one of the 250 numbers of the book starting at `first`.
bool bookHolds(const QString& first, const QString& number);

// Every book, by period and first number, trimmed. Throws DbError.
std::vector<BookRow> loadBooks(platform::Db& db);
// A period's books by first number. Throws DbError.
std::vector<BookRow> booksOf(platform::Db& db, const QString& period);

// A refused book list: `message` names the row (from 1) and what is wrong.
class BookListError : public platform::DbError {
public:
    using platform::DbError::DbError;
};

// Checks the rows as typed (blank rows skipped), then replaces the table with them in one
// transaction. Throws BookListError for a malformed, half-filled, over-running or
// overlapping book (nothing changed), DuplicateKeyError or DbError.
void saveBooks(platform::Db& db, const std::vector<BookRow>& rows);

// The next number of the period's books after `start` (a number on file, or empty to begin
// at the lowest book's first number) that no invoice holds, moving on to the next book (by
// first number) when one is used up. Empty when none is left or the period has no book.
// Throws DbError.
QString nextFreeNumber(platform::Db& db, const QString& period, const QString& start);

// True when `number` lies in a book of `period`. Throws DbError.
bool numberInBooks(platform::Db& db, const QString& period, const QString& number);

} // namespace invoices
