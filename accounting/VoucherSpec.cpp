#include "accounting/VoucherSpec.h"

#include "platform/db/Schema.h"

#include <deque>

namespace accounting {

using platform::ColumnType;
using platform::TableDef;

namespace {
    constexpr int charTwips = 95; // the sheet's standard character

    const QString D = QStringLiteral("代號");
    const QString M = QStringLiteral("金額");
    const QString R = QStringLiteral("單號");

    VoucherSpec makeTransfer()
    {
        VoucherSpec s;
        s.unitName = QStringLiteral("frm傳票輸入作業");
        s.caption = QStringLiteral("傳票輸入作業");
        s.headerTable = QStringLiteral("轉帳傳票作業");
        s.linesTable = QStringLiteral("轉帳傳票作業明細");
        s.numberField = QStringLiteral("ID");
        s.dateField = QStringLiteral("DATE");
        s.referenceField = QStringLiteral("單號");
        s.approvalField = QStringLiteral("審單");
        s.lineNoField = QStringLiteral("NO");
        const int description = int(21.8 * charTwips);
        s.columns = {
            { D, QStringLiteral("借方代號"), LineRole::Code, Side::Debit, 8 * charTwips },
            { QStringLiteral("借方科目"), QStringLiteral("借方科目"), LineRole::Name, Side::Debit, 20 * charTwips },
            { M, QStringLiteral("借方金額"), LineRole::Amount, Side::Debit, 10 * charTwips },
            { R, QStringLiteral("借方單號"), LineRole::Reference, Side::Debit, 0 },
            { QStringLiteral("借方說明"), QStringLiteral("說明"), LineRole::Description, Side::Debit, description },
            { D, QStringLiteral("貸方代號"), LineRole::Code, Side::Credit, 8 * charTwips },
            { QStringLiteral("貸方科目"), QStringLiteral("貸方科目"), LineRole::Name, Side::Credit, 20 * charTwips },
            { M, QStringLiteral("貸方金額"), LineRole::Amount, Side::Credit, 10 * charTwips },
            { R, QStringLiteral("貸方單號"), LineRole::Reference, Side::Credit, 0 },
            { QStringLiteral("貸方說明"), QStringLiteral("貸方說明"), LineRole::Description, Side::Credit, description },
        };
        s.totals = { { QStringLiteral("txt借方金額"), QStringLiteral("借方合計:"), Side::Debit },
            { QStringLiteral("txt貸方金額"), QStringLiteral("貸方合計:"), Side::Credit } };
        s.unbalancedMessage = QStringLiteral("借貸不合不能儲存!");
        s.closeQuestion = QStringLiteral("確定離開傳票輸入作業嗎？");
        s.printTitle = QStringLiteral("轉帳傳票");
        s.printView = QStringLiteral("傳票查詢_轉帳");
        s.numberBox = QStringLiteral("傳票單號");
        s.dateBox = QStringLiteral("日期");
        using K = core::FieldKind;
        // x is where a box's caption begins; the boxes stand where the clerks know them.
        s.headerPlaces = {
            { K::Text, u"txt傳票單號", u"傳票單號:", 1740 - 1140, 0, 1515, VoucherNumberWidth, 1140 },
            { K::Text, u"txt日期", u"日期:", 5640 - 700, 0, 1035, 7, 700 },
            { K::Check, u"chk審單", u"審單", 8460, 0, 855 },
            { K::Text, u"txt借方金額", u"借方合計:", 5220 - 1140, 1, 1155, 20, 1140 },
            { K::Text, u"txt貸方金額", u"貸方合計:", 8880 - 1140, 1, 1155, 20, 1140 },
        };
        s.headerGrid = { 420, 5955, 1000 };
        s.sheetTwips = QRect(120, 1080, 11535, 5100);
        s.helperButtonTwips = QRect(120, 6300, 1000, 450);
        s.deleteButtonTwips = QRect(1160, 6300, 1000, 450);
        s.copyBarTwips = QRect(2200, 6240, 1300, 700);
        return s;
    }

    int fieldWidth(const VoucherColumn& c)
    {
        switch (c.role) {
        case LineRole::Code:
        case LineRole::Amount:
            return 10;
        case LineRole::Name:
            return 30;
        case LineRole::Reference:
            return 20;
        case LineRole::Description:
            return 50;
        }
        return 0;
    }

    TableDef headerDef(const VoucherSpec& s)
    {
        return TableDef(s.headerTable,
            {
                { s.numberField, ColumnType::Text, VoucherNumberWidth },
                { s.dateField, ColumnType::Text, 7 },
                { s.referenceField, ColumnType::Text, 20 },
                { s.approvalField, ColumnType::Text, 1 },
            },
            { s.numberField });
    }

    // The sheet's fields first, in sheet order: a voucher is shown by position.
    TableDef linesDef(const VoucherSpec& s)
    {
        std::vector<platform::Column> columns;
        for (const VoucherColumn& c : s.columns)
            columns.push_back({ c.field, ColumnType::Text, fieldWidth(c) });
        columns.push_back({ s.numberField, ColumnType::Text, VoucherNumberWidth });
        columns.push_back({ s.lineNoField, ColumnType::Long, 0 });
        return TableDef(s.linesTable, std::move(columns), { s.numberField, s.lineNoField });
    }
} // namespace

const VoucherSpec& transferVoucherSpec()
{
    static const VoucherSpec s = makeTransfer();
    return s;
}

std::vector<const VoucherSpec*> approvedVoucherKinds() { return { &transferVoucherSpec() }; }

const TableDef& VoucherSpec::header() const
{
    // One definition per spec; specs live for the program's life.
    static std::deque<std::pair<const VoucherSpec*, TableDef>> defs; // stable addresses
    for (const auto& [spec, def] : defs)
        if (spec == this)
            return def;
    defs.emplace_back(this, headerDef(*this));
    return defs.back().second;
}

const TableDef& VoucherSpec::lines() const
{
    static std::deque<std::pair<const VoucherSpec*, TableDef>> defs; // stable addresses
    for (const auto& [spec, def] : defs)
        if (spec == this)
            return def;
    defs.emplace_back(this, linesDef(*this));
    return defs.back().second;
}

std::vector<int> VoucherSpec::columnsOf(LineRole role) const
{
    std::vector<int> out;
    for (Side side : { Side::Debit, Side::Credit })
        if (const int c = columnOf(role, side); c > 0)
            out.push_back(c);
    return out;
}

int VoucherSpec::columnOf(LineRole role, Side side) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].role == role && columns[i].side == side)
            return int(i) + 1;
    return 0;
}

QStringList VoucherSpec::lineFields() const
{
    QStringList out;
    for (const VoucherColumn& c : columns)
        out << c.field;
    return out;
}

} // namespace accounting
