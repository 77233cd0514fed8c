/*
 * Builds SQL text with its parameters for the stock lists: the movement search, the movement
 * detail and summary lists, the material register, and the material picker's and search's lists.
 * Conditions are gathered in SqlConditions, whose where() is placed between the select and the
 * order clause and whose params() return with the text as a StockQuery. The movement queries take
 * their table and column names from the MovementKind. Quantities are compared and summed through
 * money_micros.
 */
#include "stock/StockQueries.h"

#include "core/PrintCriteria.h"

namespace stock {

using core::SqlConditions;

StockQuery movementSearch(
    const MovementKind& kind, int criterion, const QString& text, const QString& from, const QString& to)
{
    const QString h = kind.headerTable(), l = kind.lineTable(), n = kind.numberColumn(), d = kind.dateColumn();
    SqlConditions c;
    // Criterion 1 and 2 search line columns; any other value searches the header number.
    const QString column = criterion == 1 ? l + QStringLiteral(".物料代號")
        : criterion == 2                  ? l + QStringLiteral(".物料名稱")
                                          : h + QLatin1Char('.') + n;
    // The text condition is added before the date range, so its parameters come first in params().
    c.contains(column, text.trimmed());
    c.add(QStringLiteral("%1.%2 between ? And ?").arg(h, d), { from.trimmed(), to.trimmed() });
    // The LEFT JOIN keeps a header that has no lines, with empty line columns. The number is
    // selected twice, the copy aliased H plus the column name.
    const QString sql = QStringLiteral("Select %1.%3, %1.%4, %2.物料代號, %2.物料名稱, %2.數量, %2.單位, "
                                       "%1.%3 as H%3 From %1 LEFT JOIN %2 ON %1.%3 = %2.%3")
                            .arg(h, l, n, d)
        + c.where() + QStringLiteral("Order by %1.%3 DESC, %2.序").arg(h, l, n);
    return { sql, c.params() };
}

namespace {
    // Shared by the detail and summary lists, so both select the same lines.
    SqlConditions listConditions(const MovementKind& kind, const MovementListCriteria& c)
    {
        const QString h = kind.headerTable(), l = kind.lineTable();
        SqlConditions s;
        // The date range is always added, whatever the boxes held.
        s.add(QStringLiteral("%1.%2 between ? And ?").arg(h, kind.dateColumn()), { c.dateFrom, c.dateTo });
        s.between(l + QStringLiteral(".物料代號"), c.codeFrom, c.codeTo);
        s.contains(l + QStringLiteral(".物料名稱"), c.name);
        return s;
    }
} // namespace

StockQuery movementDetail(const MovementKind& kind, const MovementListCriteria& c)
{
    const QString h = kind.headerTable(), l = kind.lineTable(), n = kind.numberColumn();
    const SqlConditions s = listConditions(kind, c);
    // The INNER JOIN leaves out headers without lines; documents come in ascending number order.
    const QString sql = QStringLiteral("select %1.%3, %1.%4, %2.物料代號, %2.物料名稱, %2.數量, %2.單位 "
                                       "from %1 INNER JOIN %2 ON %1.%3 = %2.%3")
                            .arg(h, l, n, kind.dateColumn())
        + s.where() + QStringLiteral("order by %1.%3, %2.序").arg(h, l, n);
    return { sql, s.params() };
}

StockQuery movementSummary(const MovementKind& kind, const MovementListCriteria& c)
{
    const QString h = kind.headerTable(), l = kind.lineTable(), n = kind.numberColumn();
    const SqlConditions s = listConditions(kind, c);
    // Quantities are summed as micros and turned back into a value: 1.50 + 2.25 gives 3.75.
    const QString sql = QStringLiteral("select %2.物料代號, %2.物料名稱, money_value(sum(money_micros(%2.數量))) as 數量 "
                                       "from %1 INNER JOIN %2 ON %1.%3 = %2.%3")
                            .arg(h, l, n)
        + s.where()
        + QStringLiteral("group by %1.物料代號, %1.物料名稱 having sum(money_micros(%1.數量)) <> 0 "
                         "order by %1.物料代號")
              .arg(l);
    return { sql, s.params() };
}

StockQuery materialRegister(const RegisterCriteria& c)
{
    SqlConditions s;
    s.between(QStringLiteral("物料代號"), c.codeFrom, c.codeTo);
    s.contains(QStringLiteral("物料名稱"), c.name);
    s.anyContains({ QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱") }, c.vendor);
    // Both filters compare stock as micros.
    if (c.positiveStockOnly)
        s.add(QStringLiteral("money_micros(庫存) > 0"));
    if (c.belowSafetyOnly)
        s.add(QStringLiteral("money_micros(庫存) < money_micros(安全存量)"));
    return { QStringLiteral("select * from 物料資料") + s.where() + QStringLiteral("order by 物料代號"), s.params() };
}

QString materialPickerColumns()
{
    return QStringLiteral("物料代號, 物料名稱, 成本, 庫存, 單位, 規格, 廠商代號, 廠商簡稱");
}

std::vector<StockQuery> materialPickerLists(const QString& text, const QString& vendor)
{
    // Selects the columns materialPickerColumns names, with 廠商簡稱 aliased 廠商.
    const QString head = QStringLiteral("select 物料代號, 物料名稱, 成本, 庫存, 單位, 規格, 廠商代號, 廠商簡稱 as 廠商 "
                                        "from 物料資料");
    const QString order = QStringLiteral("order by 物料代號");
    const QStringList vendorColumns = { QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱") };
    const QStringList textColumns = { QStringLiteral("物料代號"), QStringLiteral("物料名稱") };
    // Four lists from narrowest to widest: vendor and text, vendor only, text only, then no
    // filter.
    std::vector<StockQuery> lists;
    SqlConditions both;
    both.anyContains(vendorColumns, vendor);
    both.anyContains(textColumns, text);
    lists.push_back({ head + both.where() + order, both.params() });
    SqlConditions vendorOnly;
    vendorOnly.anyContains(vendorColumns, vendor);
    lists.push_back({ head + vendorOnly.where() + order, vendorOnly.params() });
    SqlConditions textOnly;
    textOnly.anyContains(textColumns, text);
    lists.push_back({ head + textOnly.where() + order, textOnly.params() });
    // With no conditions, the space keeps the table name and order by apart.
    lists.push_back({ head + QLatin1Char(' ') + order, {} });
    return lists;
}

StockQuery materialSearch(int criterion, const QString& text)
{
    const QString head = QStringLiteral("select 物料代號, 物料名稱, 成本, 庫存, 單位, 規格, 廠商簡稱 as 廠商, "
                                        "物料代號 as H物料代號 from 物料資料");
    SqlConditions s;
    switch (criterion) {
    case 0:
        s.contains(QStringLiteral("物料代號"), text);
        break;
    case 1:
        s.contains(QStringLiteral("物料名稱"), text);
        break;
    case 2:
        s.anyContains({ QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱") }, text);
        break;
    default:
        // Any other criterion gives the bare select, with no filter and no order.
        return { head, {} };
    }
    return { head + s.where() + QStringLiteral("order by 物料代號"), s.params() };
}

} // namespace stock
