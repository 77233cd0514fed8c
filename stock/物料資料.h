#pragma once
// The material master and its stock: one row per material with its running balance `庫存`,
// the receipt and issue documents that move it, and the one routine every movement goes
// through. A receipt and an issue are one document shape; MovementKind holds what differs.

#include "core/MasterStore.h"

namespace platform {
class Db;
class Money;
class SchemaRegistry;
class TableDef;
} // namespace platform

namespace stock {

const platform::TableDef& materialTable(); // 物料資料
// The master as a keyed record: a changed code and name reach every receipt, issue and
// purchase line; a material on any such line cannot be deleted; the balance is never
// written back by an edit (movements saved elsewhere meanwhile would be undone).
core::MasterPolicy materialPolicy();

// Receipt (入庫, raises the balance) or issue (出庫, lowers it).
struct MovementKind {
    QString word; // 入庫 / 出庫
    int sign; // +1 a receipt line raises 庫存, -1 an issue line lowers it

    static const MovementKind& receipt();
    static const MovementKind& issue();

    QString headerTable() const { return QStringLiteral("物料") + word + QStringLiteral("資料"); }
    QString lineTable() const { return QStringLiteral("物料") + word + QStringLiteral("明細"); }
    QString numberColumn() const { return word + QStringLiteral("單號"); }
    QString dateColumn() const { return word + QStringLiteral("日期"); }
    QString unitName() const { return QStringLiteral("frm物料") + word + QStringLiteral("作業"); }
    const platform::TableDef& header() const;
    const platform::TableDef& lines() const;
};

// The documents of a kind as records keyed by their number, in number order.
core::MasterPolicy movementPolicy(const MovementKind& kind);

void registerStockSchema(platform::SchemaRegistry& registry);

// Moves the material's 庫存 by `quantity` (signed), read and written inside the caller's
// transaction, exactly, and written as plain number text ("10", "0.3", "-3"). A code that
// names no material moves nothing. Throws DbError.
void MoveStock(platform::Db& db, const QString& code, const platform::Money& quantity);

} // namespace stock
