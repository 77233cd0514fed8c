#pragma once
// The quotation window's data routines: the month's next number, one quotation with its
// customer and lines, the save (new, update with a changed number, copy) and delete in one
// transaction each, the deal closing, the default remark and the search statement.

#include "platform/text/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

namespace platform {
class Db;
}

namespace quotations {

// One line in the six columns of the sheet: 項目, 內容, 數量, 單位, 單價, 小計.
using QuotationLine = std::array<QString, 6>;

struct ShownQuotation {
    QVariantList header; // 報價資料 in its column order; amounts as plain numbers, texts trimmed
    QString customerShortName;
    platform::Money taxRatePercent; // the customer's 發票稅率; 0 when not above 0
    std::vector<QuotationLine> lines; // by 序
};

struct BoundQuery {
    QString sql;
    QVariantList params;
};

// The search: criterion 0 報價單號, 1 客戶代號, 2 客戶簡稱, 3 印件名稱, each within the
// quotation dates; any other value lists every quotation. Newest number first.
BoundQuery quotationSearch(int criterion, const QString& text, const QString& from, const QString& to);

class QuotationStore {
public:
    explicit QuotationStore(platform::Db& db);

    // yyyMM of `today` followed by the month's greatest serial plus one, four digits.
    // Throws SerialOverflowError past 9999, DbError on failure.
    QString nextNumber(const QDate& today);
    // nullopt when the quotation or its customer is missing. Throws DbError.
    std::optional<ShownQuotation> load(const QString& number);

    // Each runs in one transaction; the lines are stored as rows 1, 2, ... A customer deleted
    // meanwhile refuses the save (MissingRowError); a taken number throws DuplicateKeyError.
    // Nothing remains on failure. `header` is in the table's column order.
    void add(const QVariantList& header, const std::vector<QuotationLine>& lines);
    // The row stored under `storedNumber` takes the header, its number included, and the lines.
    void update(const QString& storedNumber, const QVariantList& header, const std::vector<QuotationLine>& lines);
    // Header and lines go; so do the quotation's print rows when this connection has them.
    void remove(const QString& number);
    // 成交狀態 = "Y". False when the quotation is gone.
    bool closeDeal(const QString& number);

    // The default remark, trimmed; empty when none is kept.
    QString defaultRemark();
    // Replaces the one row with the trimmed text, in one transaction.
    void saveDefaultRemark(const QString& text);

private:
    void writeLines(const QString& number, const std::vector<QuotationLine>& lines);
    QVariantList stored(const QVariantList& header) const;

    platform::Db& m_db;
};

} // namespace quotations
