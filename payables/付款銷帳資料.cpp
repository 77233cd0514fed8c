/*
 * Defines the two payment write-off tables and the write-off spec that ties them to the vendor,
 * account and bank columns. The two table definitions and the spec are function-local statics:
 * each is built on its first call and returned by reference, so every caller shares one instance.
 * The spec holds pointers to the two table definitions.
 */
#include "payables/付款銷帳資料.h"

#include "platform/db/Schema.h"

namespace payables {

using platform::ColumnType;
using platform::TableDef;

namespace {
    // A text column of the given width.
    platform::Column text(const char16_t* name, int width)
    {
        return { QString::fromUtf16(name), ColumnType::Text, width };
    }
    // A double column, which takes width 0.
    platform::Column amount(const char16_t* name) { return { QString::fromUtf16(name), ColumnType::Double, 0 }; }
} // namespace

const TableDef& paymentTable()
{
    // Keyed on 付款單號, so there is one row per payment number.
    static const TableDef t(QStringLiteral("付款銷帳資料"),
        {
            text(u"付款單號", 10),
            text(u"廠商代號", 10),
            text(u"日期", 7),
            amount(u"支票金額"),
            text(u"支票號碼", 14),
            text(u"到期日", 7),
            text(u"銀行代號", 4),
            text(u"付款銀行", 20),
            amount(u"現金"),
            amount(u"合計"),
            text(u"付款年月", 5),
            text(u"備註", 250),
            amount(u"付款未銷"),
            amount(u"總未付款"),
        },
        { QStringLiteral("付款單號") });
    return t;
}

const TableDef& paymentLineTable()
{
    // The display reads every column into the grid by position: the order is the grid's.
    static const TableDef t(QStringLiteral("付款銷帳明細"),
        {
            text(u"付款年月", 5),
            amount(u"應付金額"),
            amount(u"已付金額"),
            amount(u"未付金額"),
            amount(u"本次沖帳"),
            amount(u"折讓金額"),
            text(u"原資料", 1),
            amount(u"原本次沖帳"),
            amount(u"原折讓金額"),
            { QStringLiteral("序"), ColumnType::Long, 0 },
            text(u"付款單號", 10),
        },
        { QStringLiteral("付款單號"), QStringLiteral("序") });
    return t;
}

const core::WriteOffSpec& paymentSpec()
{
    // Built by an immediately invoked lambda, so the static is set up once, and the calls to
    // paymentTable and paymentLineTable make sure the tables it points to exist first.
    static const core::WriteOffSpec spec = [] {
        core::WriteOffSpec s;
        s.header = &paymentTable();
        s.lines = &paymentLineTable();
        s.keyColumn = QStringLiteral("付款單號");
        s.partyColumn = QStringLiteral("廠商代號");
        s.partyTable = QStringLiteral("廠商資料");
        s.partyShortNameColumn = QStringLiteral("廠商簡稱");
        s.monthColumn = QStringLiteral("付款年月");
        s.appliedColumn = QStringLiteral("本次沖帳");
        s.discountColumn = QStringLiteral("折讓金額");
        s.accountTable = QStringLiteral("廠商帳款");
        s.accountColumn = QStringLiteral("已付金額");
        // Open payment months are read from the view 採購未付明細 through the four columns listed next.
        s.openMonthsView = QStringLiteral("採購未付明細");
        s.openMonthsColumns = { QStringLiteral("付款年月"), QStringLiteral("應付金額"), QStringLiteral("已付金額"),
            QStringLiteral("未付金額") };
        s.bankCodeColumn = QStringLiteral("銀行代號");
        s.bankNameColumn = QStringLiteral("付款銀行");
        // A payment names no bank on the cheque and keeps no vendor banks.
        s.partyWord = QStringLiteral("廠商");
        s.unappliedColumn = QStringLiteral("付款未銷");
        s.outstandingColumn = QStringLiteral("總未付款");
        s.listView = QStringLiteral("付款銷帳明細表");
        return s;
    }();
    return spec;
}

} // namespace payables
