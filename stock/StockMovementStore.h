#pragma once
// The data routines of the receipt and issue documents, the kind as data: the greatest and the
// next number, one document with its lines, and the save and delete that move 庫存 of every
// material their lines name, backing out the lines as stored, all in one transaction.

#include "stock/物料資料.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace platform {
class Db;
}

namespace stock {

using core::SerialOverflowError;

// One line in the sheet's four columns: 物料代號, 物料名稱, 數量, 單位.
using MovementLine = std::array<QString, 4>;

struct MovementHeader {
    QString number;
    QString date; // ROC yyyMMdd or empty
    QString remark;
};

struct ShownMovement {
    MovementHeader header; // trimmed
    std::vector<QStringList> lines; // every column of a line in table order, trimmed, by 序
};

class StockMovementStore {
public:
    StockMovementStore(platform::Db& db, const MovementKind& kind);

    const MovementKind& kind() const { return m_kind; }

    // nullopt when there is no document. Throws DbError.
    std::optional<QString> greatestNumber();
    // yyyMM of `today` followed by the month's greatest serial plus one in four digits.
    // Throws SerialOverflowError past 9999, DbError on failure.
    QString nextNumber(const QDate& today);
    // nullopt when there is no such document. Throws DbError.
    std::optional<ShownMovement> load(const QString& number);

    // Each runs in one transaction and moves the stock of every material named: the lines
    // stored under `storedNumber` are backed out, read inside the transaction, and the new
    // lines applied. An update of a document deleted meanwhile is refused. Throw
    // DuplicateKeyError or DbError; nothing remains on failure.
    void add(const MovementHeader& header, const std::vector<MovementLine>& lines);
    void update(const QString& storedNumber, const MovementHeader& header, const std::vector<MovementLine>& lines);
    // Deleting a document already gone moves nothing.
    void remove(const QString& number);

private:
    void backOut(const QString& number);
    void writeLines(const QString& number, const std::vector<MovementLine>& lines);

    platform::Db& m_db;
    const MovementKind& m_kind;
};

} // namespace stock
