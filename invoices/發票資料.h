#pragma once
// The uniform invoices: 發票列印作業 (one row per invoice) and 發票明細 (its lines), with the
// data routines of the invoice window and of the split of an order: the next number within the
// period's books, loading, the save and delete that keep the orders' 發票號碼 in step, the
// split itself and the query statement.

#include "core/MasterStore.h"
#include "platform/text/Money.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace invoices {

const platform::TableDef& invoiceTable(); // 發票列印作業
const platform::TableDef& invoiceLineTable(); // 發票明細
// Navigation and the latest invoice by 建檔日期, 建檔時間, then 發票號碼.
core::MasterPolicy invoicePolicy();

inline const QString Taxable = QStringLiteral("應稅");
inline const QString ZeroRated = QStringLiteral("零稅率");
inline const QString Exempt = QStringLiteral("免稅");

struct InvoiceHeader {
    QString number; // 發票號碼
    QString date; // 建檔日期, yyy-MM-dd
    QString time; // 建檔時間, "Hh:Mm"
    QString period; // 發票月份
    QString customer; // 客戶代號
    QString taxId; // 統一編號
    QString taxClass; // 課稅別
    QString voided = QStringLiteral("N"); // 作廢
    QString taxIncluded = QStringLiteral("0"); // 內稅
    platform::Money total, tax, grandTotal; // 合計, 稅額, 總計
    QString remark1, remark2, remark3;
    QString printed = QStringLiteral("N"); // 列印
    QString order; // 訂單單號
};

// 品名代號, 發票品名, 數量, 單價, 金額 as the grid holds them.
using InvoiceLine = std::array<QString, 5>;

struct StoredInvoice {
    InvoiceHeader header;
    bool customerFound = false; // the customer is in 客戶資料
    QString customerShortName;
    std::vector<InvoiceLine> lines;
};

// The totals of an invoice from the sum of its line amounts, at the fixed 5 %. `firstEntry`:
// 課稅別's first entry (應稅) is the one chosen, not merely typed.
struct InvoiceTotals {
    platform::Money total, tax, grandTotal;
};
InvoiceTotals invoiceTotals(
    const platform::Money& lineSum, const QString& taxClass, bool firstEntry, bool taxIncluded);

// True when lines 0 to count - 1 have 發票品名, 數量 and 單價 filled in.
bool DetailRowsComplete(const std::vector<InvoiceLine>& lines, int count);

// 建檔日期 as stored: yyy-MM-dd of a real date.
bool isInvoiceDate(const QString& date);

// What a new invoice starts with: its proposed number (empty when none is left) and, when the
// period has invoices, the date of its latest one.
struct Proposal {
    QString number;
    std::optional<QString> date;
};

// A new invoice drawn from an order: its first four priced lines and its customer.
struct OrderDraft {
    std::vector<InvoiceLine> lines;
    bool customerFound = false;
    QString customer, customerShortName, taxId;
    double taxRate = 0;
};

struct SplitResult {
    int invoices = 0;
    QString lastNumber;
};

// Refusals of the split and the save that the window shows as exclamations.
class InvoiceRefused : public platform::DbError {
public:
    using platform::DbError::DbError;
};

class InvoiceStore {
public:
    explicit InvoiceStore(platform::Db& db);

    // The next number after the period's latest invoice, within its books. Throws DbError.
    Proposal proposeNext(const QString& period);
    // The header (with the customer's short name) and lines; nullopt when the invoice is
    // missing. Throws DbError.
    std::optional<StoredInvoice> load(const QString& number);
    // The greatest number of an order's valid invoices; nullopt when it has none.
    std::optional<QString> validInvoiceOf(const QString& order);
    OrderDraft draftFromOrder(const QString& order);
    // The invoice's 列印 as stored; nullopt when it is missing.
    std::optional<QString> printedFlag(const QString& number);

    // Adds (`oldNumber` empty) or rewrites the invoice stored under `oldNumber` with its lines,
    // then brings the orders it named and names up to date, in one transaction. A new or
    // renamed number, or a changed 發票月份, must lie in the period's books (InvoiceRefused).
    // A valid invoice new to its order (added, or moved from another order) is refused when
    // the order has a valid invoice already (InvoiceRefused "此訂單已開立發票!").
    // An invoice stored as printed keeps everything but its 作廢, and only a header that knows
    // it as printed (its `printed` "Y") may change that; one that took it for unprinted is
    // refused (InvoiceRefused). Throws DuplicateKeyError, InvoiceRefused or DbError; nothing
    // remains on failure.
    void save(const QString& oldNumber, const InvoiceHeader& header, const std::vector<InvoiceLine>& lines);
    // Deletes an unprinted invoice with its lines and corrects its order. Throws
    // InvoiceRefused for a printed invoice, DbError on failure.
    void remove(const QString& number);

    // Issues the order's priced lines as invoices of at most four lines, numbered on from the
    // period's greatest number within its books, dated `date` and `time` (yyy-MM-dd, Hh:Mm).
    // Throws InvoiceRefused (the order has a valid invoice already, no number left, customer
    // missing) or DbError; nothing remains.
    SplitResult splitOrder(const QString& order, const QString& period, const QString& date, const QString& time);

    // 訂單資料.發票號碼 of `order` becomes the greatest number of its valid invoices, or empty.
    void syncOrder(const QString& order);

private:
    platform::Db& m_db;
};

} // namespace invoices
