#include "quotations/報價資料.h"

#include "platform/db/Schema.h"

namespace quotations {

using platform::ColumnType;
using platform::TableDef;

namespace {
    platform::Column text(const char16_t* name, int width = 0)
    {
        return { QString::fromUtf16(name), ColumnType::Text, width };
    }
    platform::Column amount(const char16_t* name) { return { QString::fromUtf16(name), ColumnType::Double, 0 }; }
} // namespace

const TableDef& quotationTable()
{
    // In the order a save writes them; quantities and prices are the plain text of a number.
    static const TableDef t(QStringLiteral("報價資料"),
        {
            text(u"報價單號", 9),
            text(u"報價日期", 7),
            text(u"成交狀態", 1),
            text(u"客戶代號", 10),
            text(u"印件名稱", 50),
            text(u"成品規格", 50),
            text(u"訂購數量", 20),
            text(u"單位", 10),
            text(u"成交單價", 20),
            text(u"稅率別", 4),
            text(u"成交總價", 20),
            text(u"聯絡電話", 20),
            text(u"傳真電話", 20),
            text(u"聯絡人", 20),
            amount(u"合計"),
            amount(u"稅額"),
            amount(u"總計"),
            text(u"備註", 255),
        },
        { QStringLiteral("報價單號") });
    return t;
}

const TableDef& quotationLineTable()
{
    // The first six are the sheet's columns, in order: a quotation's lines are read by position.
    static const TableDef t(QStringLiteral("報價明細"),
        {
            text(u"項目", 20),
            text(u"內容", 50),
            text(u"數量", 20),
            text(u"單位", 4),
            text(u"單價", 20),
            text(u"小計", 20),
            { QStringLiteral("序"), ColumnType::Long, 0 },
            text(u"報價單號", 9),
        });
    return t;
}

const TableDef& defaultRemarkTable()
{
    static const TableDef t(QStringLiteral("備註預設值"), { { QStringLiteral("備註"), ColumnType::Memo, 0 } });
    return t;
}

void registerQuotationSchema(platform::SchemaRegistry& registry)
{
    registry.addTable(quotationTable());
    registry.addTable(quotationLineTable());
    registry.addTable(defaultRemarkTable());
    // The customer master's cascade and delete check; the search's and the list's date range.
    registry.addIndex(QStringLiteral("報價資料_客戶代號"), QStringLiteral("報價資料"), { QStringLiteral("客戶代號") });
    registry.addIndex(QStringLiteral("報價資料_報價日期"), QStringLiteral("報價資料"), { QStringLiteral("報價日期") });
    // A quotation's lines: display, save, print and delete.
    registry.addIndex(QStringLiteral("報價明細_報價單號"), QStringLiteral("報價明細"),
        { QStringLiteral("報價單號"), QStringLiteral("序") });
    // One row per quotation with its customer's short name; a quotation whose customer row is
    // missing is still listed.
    registry.addView(QStringLiteral("報價一覽明細"),
        QStringLiteral("SELECT 報價資料.報價單號 AS 報價單號, 報價資料.報價日期 AS 報價日期, "
                       "報價資料.客戶代號 AS 客戶代號, 客戶資料.客戶簡稱 AS 客戶簡稱, 報價資料.印件名稱 AS 印件名稱, "
                       "報價資料.訂購數量 AS 訂購數量, 報價資料.成交單價 AS 成交單價, 報價資料.成交總價 AS 成交總價, "
                       "報價資料.聯絡電話 AS 聯絡電話, 報價資料.成交狀態 AS 成交狀態 "
                       "FROM 報價資料 LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 報價資料.客戶代號"));
}

core::MasterPolicy quotationPolicy()
{
    core::MasterPolicy p;
    p.table = &quotationTable();
    p.keyColumn = QStringLiteral("報價單號");
    return p;
}

} // namespace quotations
