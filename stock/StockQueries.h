#pragma once
// The read-only statements of the materials area, each with its bound values: the movement
// search, the detail and summary lists, the material register and the material picker's
// lists. A "%" or "_" typed into a box matches only itself.

#include "stock/物料資料.h"

#include <QVariantList>

namespace stock {

struct StockQuery {
    QString sql;
    QVariantList params;
};

// The movement search: criterion 0 number, 1 物料代號, 2 物料名稱 contain `text`; always
// within the dates `from` to `to` (compared as text, so an empty upper date finds nothing).
// One row per line, documents by number descending, then 序; a document without lines only
// by number.
StockQuery movementSearch(const MovementKind& kind, int criterion, const QString& text, const QString& from,
    const QString& to);

// The criteria of the movement lists, from the print panel's boxes.
struct MovementListCriteria {
    QString dateFrom; // empty: no lower bound
    QString dateTo; // "9999999" when the box is empty
    QString codeFrom;
    QString codeTo; // the typed bound padded with "z"; only "z" means no upper bound
    QString name; // contained in 物料名稱
};
// One row per selected line (number, date, code, name, quantity, unit) by number and 序.
StockQuery movementDetail(const MovementKind& kind, const MovementListCriteria& c);
// One row per code and name with its total quantity (exact), totals of 0 left out, by code.
StockQuery movementSummary(const MovementKind& kind, const MovementListCriteria& c);

// The register's criteria: the code range, the name and vendor filters and the two boxes.
struct RegisterCriteria {
    QString codeFrom;
    QString codeTo;
    QString name;
    QString vendor; // contained in 廠商代號 or 廠商簡稱
    bool positiveStockOnly = false; // schk庫存: 庫存 > 0
    bool belowSafetyOnly = false; // schk安全存量: 庫存 < 安全存量
};
StockQuery materialRegister(const RegisterCriteria& c);

// The material picker's four statements, in the order tried: vendor and text, vendor alone,
// text alone, every material. The picker shows the first with rows; the last always.
std::vector<StockQuery> materialPickerLists(const QString& text, const QString& vendor);
QString materialPickerColumns(); // the eight columns, in PickResult order

// The master's search: 0 物料代號, 1 物料名稱, 2 廠商 (code or short name) contain `text`.
StockQuery materialSearch(int criterion, const QString& text);

} // namespace stock
