/*
 * Defines the stock tables: the material master with its running balance, plus a header and a line
 * table for each movement kind, both built from one shape around the kind's word. It also builds
 * the master-record policies over those tables, registers the tables and their indexes with the
 * schema registry, and applies a signed quantity to one material's balance. Each table definition
 * is a function-local static, built on the first call and returned by reference. The policies can
 * therefore hold plain pointers to them, and registerStockSchema adds the same objects the
 * policies point at.
 */
#include "stock/物料資料.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/text/Money.h"

#include <QSqlQuery>

namespace stock {

using platform::ColumnType;
using platform::TableDef;

namespace {
    // Builds a Text column from a UTF-16 literal, so the column lists below can name their columns
    // as u"" literals.
    platform::Column text(const char16_t* name, int width) { return { QString::fromUtf16(name), ColumnType::Text, width }; }

    // For the word 入庫 this gives table 物料入庫資料 with columns 入庫單號, 入庫日期 and 備註, keyed by 入庫單號. These
    // are the same names MovementKind::headerTable, numberColumn and dateColumn produce.
    TableDef headerDef(const QString& word)
    {
        return TableDef(QStringLiteral("物料") + word + QStringLiteral("資料"),
            {
                { word + QStringLiteral("單號"), ColumnType::Text, 9 },
                { word + QStringLiteral("日期"), ColumnType::Text, 7 },
                text(u"備註", 50),
            },
            { word + QStringLiteral("單號") });
    }

    // The display reads a line's columns by position: the first four are the sheet's.
    TableDef lineDef(const QString& word)
    {
        // No key columns are passed here. A document's lines share its number and are told apart
        // and ordered by 序, through the number-plus-序 index added in registerStockSchema.
        return TableDef(QStringLiteral("物料") + word + QStringLiteral("明細"),
            {
                text(u"物料代號", 15),
                text(u"物料名稱", 50),
                text(u"數量", 10),
                text(u"單位", 4),
                { QStringLiteral("序"), ColumnType::Long, 0 },
                { word + QStringLiteral("單號"), ColumnType::Text, 9 },
            });
    }
} // namespace

const TableDef& materialTable()
{
    // 成本, 庫存 and 安全存量 are number texts; 庫存 is wider than its box, since movements
    // may carry it past eight characters.
    static const TableDef t(QStringLiteral("物料資料"),
        {
            text(u"物料代號", 15),
            text(u"物料名稱", 50),
            text(u"成本", 10),
            text(u"單位", 50),
            text(u"庫存", 0),
            text(u"安全存量", 8),
            text(u"規格", 50),
            text(u"廠商代號", 10),
            text(u"廠商簡稱", 15),
            text(u"說明1", 100),
            text(u"說明2", 100),
        },
        { QStringLiteral("物料代號") });
    // The same static object comes back on every call, so the &materialTable() held by
    // materialPolicy stays valid for the program's life.
    return t;
}

core::MasterPolicy materialPolicy()
{
    core::MasterPolicy p;
    p.table = &materialTable();
    p.keyColumn = QStringLiteral("物料代號");
    p.shortNameColumn = QStringLiteral("物料名稱");
    // All three line tables name a material by 物料代號 and 物料名稱. One list therefore serves both the
    // rename cascade and the delete check, and the two can never cover different tables.
    const std::vector<core::DocumentColumns> lines = {
        { QStringLiteral("物料入庫明細"), QStringLiteral("物料代號"), QStringLiteral("物料名稱") },
        { QStringLiteral("物料出庫明細"), QStringLiteral("物料代號"), QStringLiteral("物料名稱") },
        { QStringLiteral("採購明細"), QStringLiteral("物料代號"), QStringLiteral("物料名稱") },
    };
    p.references.renamedWithName = lines;
    p.references.blockingDeleteAt = lines;
    p.inUseMessage = QStringLiteral("此筆物料資料有出、入庫資料, 故無法刪除資料!");
    p.keptOnUpdate = { QStringLiteral("庫存") };
    return p;
}

const MovementKind& MovementKind::receipt()
{
    // The sign is what MovementKind::header and lines test to pick the receipt tables, so any kind
    // with a positive sign uses the 入庫 tables.
    static const MovementKind k { QStringLiteral("入庫"), +1 };
    return k;
}

const MovementKind& MovementKind::issue()
{
    static const MovementKind k { QStringLiteral("出庫"), -1 };
    return k;
}

const TableDef& MovementKind::header() const
{
    // Both statics are built on the first call, whichever kind asks. The choice then goes by sign
    // alone: sign -1 returns the 物料出庫資料 definition.
    static const TableDef receipts = headerDef(QStringLiteral("入庫"));
    static const TableDef issues = headerDef(QStringLiteral("出庫"));
    return sign > 0 ? receipts : issues;
}

const TableDef& MovementKind::lines() const
{
    static const TableDef receipts = lineDef(QStringLiteral("入庫"));
    static const TableDef issues = lineDef(QStringLiteral("出庫"));
    return sign > 0 ? receipts : issues;
}

core::MasterPolicy movementPolicy(const MovementKind& kind)
{
    // Only the table and key column are set; every other policy field keeps its default.
    core::MasterPolicy p;
    p.table = &kind.header();
    p.keyColumn = kind.numberColumn();
    return p;
}

void registerStockSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(materialTable());
    // The picker and the register by vendor.
    registry.addIndex(QStringLiteral("物料資料_廠商代號"), QStringLiteral("物料資料"), { QStringLiteral("廠商代號") });
    // For the receipt kind this loop adds tables 物料入庫資料 and 物料入庫明細, and indexes 物料入庫資料_入庫日期,
    // 物料入庫明細_入庫單號 and 物料入庫明細_物料代號. The issue kind gets the same with 出庫.
    for (const MovementKind* kind : { &MovementKind::receipt(), &MovementKind::issue() }) {
        registry.addTable(kind->header());
        registry.addTable(kind->lines());
        // The searches and lists by date; a document's lines in order; a material's lines
        // (the master's cascade and delete check, the searches by code).
        registry.addIndex(kind->headerTable() + QStringLiteral("_") + kind->dateColumn(), kind->headerTable(),
            { kind->dateColumn(), kind->numberColumn() });
        registry.addIndex(kind->lineTable() + QStringLiteral("_") + kind->numberColumn(), kind->lineTable(),
            { kind->numberColumn(), QStringLiteral("序") });
        registry.addIndex(
            kind->lineTable() + QStringLiteral("_物料代號"), kind->lineTable(), { QStringLiteral("物料代號") });
    }
}

// The balance is stored as text. It is read, parsed into a Money, moved by the signed quantity and
// written back as text. For example, a stored "10" with quantity -3 is written back as "7".
void MoveStock(platform::Db& db, const QString& code, const platform::Money& quantity)
{
    platform::Transaction tx(db);
    // The code is trimmed both here and in the UPDATE, so a code passed with surrounding spaces
    // still finds its row.
    QSqlQuery& read = db.prepared(QStringLiteral("SELECT 庫存 FROM 物料資料 WHERE 物料代號 = ?"), { code.trimmed() });
    if (!read.next()) {
        // A missing material ends the call here, before any UPDATE and without reaching the
        // commit.
        read.finish();
        return;
    }
    const platform::Money balance = platform::Money::fromText(read.value(0).toString()) + quantity;
    // The read's result set is released before the UPDATE is run on the same connection.
    read.finish();
    db.prepared(QStringLiteral("UPDATE 物料資料 SET 庫存 = ? WHERE 物料代號 = ?"), { balance.toString(), code.trimmed() })
        .finish();
    // The commit comes only after the UPDATE, so the read and the write land together.
    tx.commit();
}

} // namespace stock
