/*
 * Defines the two collection write-off tables and a WriteOffSpec, each held as a function-local
 * static built on first call. The spec names the tables, columns, views and words that the shared
 * write-off store uses for collections. It points at the two table definitions, so all three live
 * for the rest of the program.
 */
#include "receivables/收款銷帳資料.h"

#include "platform/db/Schema.h"

namespace receivables {

using platform::ColumnType;
using platform::TableDef;

namespace {
    // In these column helpers, text columns carry a width, and amounts are Double columns with
    // width 0.
    platform::Column text(const char16_t* name, int width)
    {
        return { QString::fromUtf16(name), ColumnType::Text, width };
    }
    platform::Column amount(const char16_t* name) { return { QString::fromUtf16(name), ColumnType::Double, 0 }; }
} // namespace

const TableDef& collectionTable()
{
    // The table is keyed by 銷帳單號 alone, so a write-off has exactly one header row.
    static const TableDef t(QStringLiteral("收款銷帳資料"),
        {
            text(u"銷帳單號", 10),
            text(u"客戶代號", 10),
            text(u"日期", 7),
            amount(u"支票金額"),
            text(u"支票號碼", 14),
            text(u"到期日", 7),
            text(u"銀行代號", 4),
            text(u"入帳銀行", 20),
            text(u"票面銀行", 20),
            amount(u"現金"),
            amount(u"合計"),
            text(u"請款年月", 5),
            text(u"備註", 250),
            amount(u"收款未銷"),
            amount(u"總未收款"),
        },
        { QStringLiteral("銷帳單號") });
    return t;
}

// Lines are keyed by write-off number plus 序, so one write-off holds several lines; 序 is the only
// Long column.
const TableDef& collectionLineTable()
{
    // The display reads every column into the grid by position: the order is the grid's.
    static const TableDef t(QStringLiteral("收款銷帳明細"),
        {
            text(u"請款年月", 5),
            amount(u"應收金額"),
            amount(u"已收金額"),
            amount(u"未收金額"),
            amount(u"本次沖帳"),
            amount(u"折讓金額"),
            text(u"原資料", 1),
            amount(u"原本次沖帳"),
            amount(u"原折讓金額"),
            { QStringLiteral("序"), ColumnType::Long, 0 },
            text(u"銷帳單號", 10),
        },
        { QStringLiteral("銷帳單號"), QStringLiteral("序") });
    return t;
}

// The spec is built once by an immediately invoked lambda. Its header and lines point at the
// statics above, so those pointers stay valid for the program's life.
const core::WriteOffSpec& collectionSpec()
{
    static const core::WriteOffSpec spec = [] {
        core::WriteOffSpec s;
        s.header = &collectionTable();
        s.lines = &collectionLineTable();
        s.keyColumn = QStringLiteral("銷帳單號");
        s.partyColumn = QStringLiteral("客戶代號");
        s.partyTable = QStringLiteral("客戶資料");
        s.partyShortNameColumn = QStringLiteral("客戶簡稱");
        s.monthColumn = QStringLiteral("請款年月");
        s.appliedColumn = QStringLiteral("本次沖帳");
        s.discountColumn = QStringLiteral("折讓金額");
        s.accountTable = QStringLiteral("客戶帳款");
        s.accountColumn = QStringLiteral("已收金額");
        s.openMonthsView = QStringLiteral("訂單未銷明細");
        // These are the first four columns of 收款銷帳明細, in the same order.
        s.openMonthsColumns = { QStringLiteral("請款年月"), QStringLiteral("應收金額"), QStringLiteral("已收金額"),
            QStringLiteral("未收金額") };
        s.bankCodeColumn = QStringLiteral("銀行代號");
        s.bankNameColumn = QStringLiteral("入帳銀行");
        s.draweeBankColumn = QStringLiteral("票面銀行");
        s.partyBankTable = QStringLiteral("客戶銀行資料");
        s.partyWord = QStringLiteral("客戶");
        s.unappliedColumn = QStringLiteral("收款未銷");
        s.outstandingColumn = QStringLiteral("總未收款");
        s.listView = QStringLiteral("收款銷帳明細表");
        return s;
    }();
    return spec;
}

} // namespace receivables
