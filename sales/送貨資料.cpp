#include "sales/送貨資料.h"

#include "platform/db/Schema.h"
#include "platform/db/StoredSql.h"

namespace sales {

using platform::ColumnType;
using platform::TableDef;

namespace {
    platform::Column text(const char16_t* name, int width)
    {
        return { QString::fromUtf16(name), ColumnType::Text, width };
    }
} // namespace

const TableDef& deliveryTable()
{
    static const TableDef t(QStringLiteral("送貨資料"),
        {
            text(u"送貨單號", 9),
            text(u"送貨日期", 7),
            text(u"客戶代號", 10),
            text(u"聯絡電話", 20),
            text(u"傳真號碼", 20),
            text(u"統一編號", 10),
            text(u"送貨地址", 0),
            text(u"備註", 100),
            text(u"司機代號", 10),
            text(u"司機", 10),
        },
        { QStringLiteral("送貨單號") });
    return t;
}

const TableDef& deliveryLineTable()
{
    // The four quantities are the plain text of a number, as the order's 已出數量 is.
    static const TableDef t(QStringLiteral("送貨明細"),
        {
            text(u"訂單單號", 9),
            text(u"品名", 100),
            text(u"客戶單號", 15),
            text(u"尺寸", 20),
            text(u"應出數量", 20),
            text(u"已出數量", 20),
            text(u"數量", 20),
            text(u"模數", 20),
            text(u"備註", 50),
            text(u"送清", 1),
            { QStringLiteral("序"), ColumnType::Long, 0 },
            text(u"送貨單號", 9),
        });
    return t;
}

void registerDeliverySchema(platform::SchemaRegistry& registry)
{
    registry.addTable(deliveryTable());
    registry.addTable(deliveryLineTable());
    // Newest delivery and navigation; the customer and employee masters' cascades and checks.
    registry.addIndex(QStringLiteral("送貨資料_送貨日期"), QStringLiteral("送貨資料"),
        { QStringLiteral("送貨日期"), QStringLiteral("送貨單號") });
    registry.addIndex(QStringLiteral("送貨資料_客戶代號"), QStringLiteral("送貨資料"), { QStringLiteral("客戶代號") });
    registry.addIndex(QStringLiteral("送貨資料_司機代號"), QStringLiteral("送貨資料"), { QStringLiteral("司機代號") });
    // A delivery's lines; an order's lines (its recomputed state, the order's delete check,
    // the quick find and the repair views).
    registry.addIndex(QStringLiteral("送貨明細_送貨單號"), QStringLiteral("送貨明細"),
        { QStringLiteral("送貨單號"), QStringLiteral("序") });
    registry.addIndex(QStringLiteral("送貨明細_訂單單號"), QStringLiteral("送貨明細"),
        { QStringLiteral("訂單單號"), QStringLiteral("數量"), QStringLiteral("送清") });
    // A customer's open orders (the pickers).
    registry.addIndex(QStringLiteral("訂單資料_客戶代號_送清"), QStringLiteral("訂單資料"),
        { QStringLiteral("客戶代號"), QStringLiteral("送清") });

    // "Y" as soon as one line closed the order: "Y" sorts after "N" and the empty text.
    registry.addView(QStringLiteral("訂單送清與送貨不符合"),
        QStringLiteral("SELECT 訂單資料.訂單單號 AS 訂單單號, 明細.送清之最大值 AS 送清之最大值 "
                       "FROM 訂單資料 INNER JOIN (SELECT 訂單單號, max(trim(ifnull(送清, ''))) AS 送清之最大值 "
                       "FROM 送貨明細 GROUP BY 訂單單號) AS 明細 ON 明細.訂單單號 = 訂單資料.訂單單號 "
                       "WHERE trim(ifnull(訂單資料.送清, '')) <> 明細.送清之最大值"));
    registry.addView(QStringLiteral("送貨數量不符合"),
        QStringLiteral("SELECT 訂單資料.訂單單號 AS 訂單單號, 明細.送貨數量 AS 送貨數量 "
                       "FROM 訂單資料 INNER JOIN (SELECT 訂單單號, round(sum(%1), 2) AS 送貨數量 "
                       "FROM 送貨明細 GROUP BY 訂單單號) AS 明細 ON 明細.訂單單號 = 訂單資料.訂單單號 "
                       "WHERE round(%2, 2) <> 明細.送貨數量")
            .arg(platform::stored::number(QStringLiteral("數量")),
                platform::stored::number(QStringLiteral("訂單資料.已出數量"))));
}

core::MasterPolicy deliveryPolicy()
{
    core::MasterPolicy p;
    p.table = &deliveryTable();
    p.keyColumn = QStringLiteral("送貨單號");
    p.orderColumns = { QStringLiteral("送貨日期") };
    return p;
}

} // namespace sales
