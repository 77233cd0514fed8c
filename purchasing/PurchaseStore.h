#pragma once
// The purchase order window's data routines: the month's next number, one order with its
// vendor and lines, the save (new, update with a changed number, copy) and delete, each in
// one transaction that moves 物料資料.庫存 through stock::MoveStock and opens the vendor's
// payment month, and the search statement.

#include "platform/text/Money.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

namespace platform {
class Db;
}

namespace purchasing {

// One line in the sheet's six columns: 物料代號, 物料名稱, 數量, 單位, 單價, 小計.
using PurchaseLine = std::array<QString, 6>;

struct PurchaseHeader {
    QString number; // 採購單號
    QString date; // 採購日期, ROC yyyMMdd
    QString deliveryDate; // 交貨日期
    QString invoice; // 發票號碼
    QString paymentMonth; // 付款年月, ROC yyyMM or empty
    QString vendor; // 廠商代號
    QString employee; // 業務員代號
    QString employeeName; // 業務員名稱
    QString remark; // 備註
    // 合計, 稅額, 總計 as stored. A save derives them itself (PurchaseStore), whatever they hold.
    platform::Money sum, tax, total;
};

struct ShownPurchase {
    PurchaseHeader header; // texts trimmed
    QString vendorShortName;
    platform::Money taxRatePercent; // the vendor's 發票稅率
    QString closingDay; // the vendor's 結帳日, trimmed
    std::vector<PurchaseLine> lines; // by 序, trimmed
};

struct BoundQuery {
    QString sql;
    QVariantList params;
};

// The search: criterion 0 採購單號, 1 廠商名稱 (code or short name), 2 物料代號, 3 物料名稱,
// 5 採購人員 (code or name), each within the purchase dates; 4 發票號碼 without dates. One row
// per order line (an order without lines once), newest date first, then the greater number.
BoundQuery purchaseSearch(int criterion, const QString& text, const QString& from, const QString& to);

// The subtotal of a line: quantity × unit price rounded half away to whole units.
platform::Money lineSubtotal(const QString& quantity, const QString& unitPrice);
// 稅額 at a rate in percent, rounded half away to whole units.
platform::Money purchaseTax(const platform::Money& sum, const platform::Money& ratePercent);

class PurchaseStore {
public:
    explicit PurchaseStore(platform::Db& db);

    // yyyMM of `today` followed by the month's greatest serial plus one, four digits. Throws
    // SerialOverflowError when serial 9999 is used, DbError on failure.
    QString nextNumber(const QDate& today);
    // nullopt when the order or its vendor row is missing. Throws DbError.
    std::optional<ShownPurchase> load(const QString& number);
    bool exists(const QString& number);

    // Each runs in one transaction. A vendor deleted meanwhile refuses the save
    // (MissingRowError); a taken number throws DuplicateKeyError; nothing remains on failure.
    // Lines are stored as rows 1, 2, ... with quantities, prices and subtotals as plain
    // numbers; each line's quantity is added to its material's stock, and the vendor's month
    // is opened when the order has one. The header's 合計 is the sum of the stored lines'
    // 小計, its 稅額 that sum at the vendor's 發票稅率 as stored now (purchaseTax) and its 總計
    // their sum, as the window computes them at its save; the header's own totals are not
    // used. `add` also stores copies.
    void add(const PurchaseHeader& header, const std::vector<PurchaseLine>& lines);
    // The row stored under `storedNumber` takes the header, its number included, and the
    // lines; the stock of the lines as stored, read inside the transaction, is backed out
    // first. An order deleted meanwhile is refused.
    void update(const QString& storedNumber, const PurchaseHeader& header, const std::vector<PurchaseLine>& lines);
    // Header and lines go and their stock is backed out; so do the order's print rows when this
    // connection has them. Deleting an order already gone moves nothing.
    void remove(const QString& number);

private:
    void backOut(const QString& number);
    void writeHeader(const PurchaseHeader& header, const QString& storedNumber, const std::vector<PurchaseLine>& lines);
    void writeLines(const QString& number, const std::vector<PurchaseLine>& lines);

    platform::Db& m_db;
};

} // namespace purchasing
