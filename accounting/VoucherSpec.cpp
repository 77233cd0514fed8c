/*
 * Builds the three voucher kinds as data and answers questions about their sheet columns.
 * makeTransfer and makeCash fill a VoucherSpec with table and field names, sheet columns sized in
 * twips, search options and panel placements. Each public accessor keeps its kind in a
 * function-local static, so a kind's address stays fixed for the program's life. header() and
 * lines() build table definitions from a kind's fields through headerDef and linesDef, and
 * definitionOf caches them by that address. columnOf and columnsOf map a role and side to a
 * 1-based sheet column, with 0 meaning absent.
 */
#include "accounting/VoucherSpec.h"

#include "platform/db/Schema.h"

#include <deque>

namespace accounting {

using platform::ColumnType;
using platform::TableDef;

namespace {
    // Widths below are counted in characters and converted with int(), which truncates: 12.6
    // characters gives 1197 twips, and 28.5 gives 2707.5, kept as 2707.
    constexpr int charTwips = 95; // the sheet's standard character

    // Headings the two sides share. Functions, not namespace-scope strings: a spec first asked
    // for while another unit is being initialised must not take them still empty.
    QString D() { return QStringLiteral("代號"); }
    QString M() { return QStringLiteral("金額"); }
    QString R() { return QStringLiteral("單號"); }

    // The two-sided kind: each sheet row holds a debit half and a credit half, and its
    // unbalancedMessage turns on the balance check in voucherLinesRefusal. It has no totalField,
    // so its header table has no total column and load reads '' in its place.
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
        // A code and an amount of ten digits show whole.
        const int figure = int(12.6 * charTwips);
        // Debit half in columns 1–5, credit half in 6–10, so columnOf(Code, Credit) is 6. The
        // reference columns have width 0 yet stay in the lines table. The debit description's
        // field is 說明 while the credit one's is 貸方說明.
        s.columns = {
            { D(), QStringLiteral("借方代號"), LineRole::Code, Side::Debit, figure },
            { QStringLiteral("借方科目"), QStringLiteral("借方科目"), LineRole::Name, Side::Debit, 20 * charTwips },
            { M(), QStringLiteral("借方金額"), LineRole::Amount, Side::Debit, figure },
            { R(), QStringLiteral("借方單號"), LineRole::Reference, Side::Debit, 0 },
            { QStringLiteral("借方說明"), QStringLiteral("說明"), LineRole::Description, Side::Debit, description },
            { D(), QStringLiteral("貸方代號"), LineRole::Code, Side::Credit, figure },
            { QStringLiteral("貸方科目"), QStringLiteral("貸方科目"), LineRole::Name, Side::Credit, 20 * charTwips },
            { M(), QStringLiteral("貸方金額"), LineRole::Amount, Side::Credit, figure },
            { R(), QStringLiteral("貸方單號"), LineRole::Reference, Side::Credit, 0 },
            { QStringLiteral("貸方說明"), QStringLiteral("貸方說明"), LineRole::Description, Side::Credit, description },
        };
        // One box per side; the names match the txt借方金額 and txt貸方金額 header places below.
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
        s.sheetTwips = QRect(120, 1080, 13620, 5100);
        s.helperButtonTwips = QRect(120, 6300, 1000, 450);
        s.deleteButtonTwips = QRect(1160, 6300, 1000, 450);
        s.copyBarTwips = QRect(2200, 6240, 1300, 700);
        s.dateMessage = QStringLiteral("「日期」日期輸入錯誤!");
        // The first option has no roles, so voucherSearch matches the voucher number; the second
        // searches the code and name fields of both sides.
        s.criteria = {
            { .option = QStringLiteral("傳票單號"), .label = QStringLiteral("傳票單號:"), .maxLength = VoucherNumberWidth },
            { .option = QStringLiteral("科       目"), .label = QStringLiteral("科　　目:"), .maxLength = 30,
                .roles = { LineRole::Code, LineRole::Name }, .resetsOnEntry = true },
        };
        // One width per search title: number, date, the eight listed line columns (references left
        // out), then H傳票單號. The zero widths fall on the date and on H傳票單號.
        s.searchWidths = { 1320, 0, 960, 1500, 970, 3000, 960, 1500, 970, 3000, 0 };
        s.searchScrollsSideways = true;
        // Counted from 0 over the search titles, 4 and 8 fall on the two amount columns, and 2 and
        // 6 below fall on the two code columns.
        s.searchRightAligned = { 4, 8 };
        s.searchCentred = { 2, 6 };
        return s;
    }

    // The two cash kinds differ in their names and in the side their lines take.
    VoucherSpec makeCash(bool expense)
    {
        const QString kind = expense ? QStringLiteral("現金支出") : QStringLiteral("現金收入");
        VoucherSpec s;
        s.unitName = QStringLiteral("frm") + kind + QStringLiteral("傳票");
        s.caption = kind + QStringLiteral("傳票");
        s.headerTable = kind + QStringLiteral("資料");
        s.linesTable = kind + QStringLiteral("明細");
        s.numberField = QStringLiteral("傳票單號");
        s.dateField = QStringLiteral("異動日期");
        s.approvalField = QStringLiteral("審單");
        // Gives the cash kinds' header table a 合計 column (headerDef), which save fills with the
        // derived total.
        s.totalField = QStringLiteral("合計");
        s.lineNoField = QStringLiteral("序");
        // An expense's lines are debits and a receipt's are credits. Every column takes this one
        // side, so columnOf answers 0 for the other side.
        const Side side = expense ? Side::Debit : Side::Credit;
        s.columns = {
            { D(), QStringLiteral("會計科目"), LineRole::Code, side, int(12.6 * charTwips) },
            { QStringLiteral("科目"), QStringLiteral("科目名稱"), LineRole::Name, side, int(28.5 * charTwips) },
            { M(), QStringLiteral("金額"), LineRole::Amount, side, int(12.6 * charTwips) },
            { QStringLiteral("分類代號"), QStringLiteral("分類代號"), LineRole::ClassCode, side, 0 },
            { QStringLiteral("分類"), QStringLiteral("科目分類"), LineRole::ClassName, side, 11 * charTwips },
            { QStringLiteral("說明"), QStringLiteral("說明"), LineRole::Description, side, 29 * charTwips },
        };
        s.totals = { { QStringLiteral("txt合計"), QStringLiteral("合計:"), side } };
        s.closeQuestion = QStringLiteral("確定離開") + s.caption + QStringLiteral("嗎？");
        s.exitAsks = false;
        s.dateMessage = QStringLiteral("「日期」輸入錯誤!");
        // voucherLinesRefusal then checks every line for a non-zero amount and an account, not
        // only lines that have an account.
        s.everyLineNeedsAmount = true;
        s.codePickerListsAll = true;
        s.namePicker = false;
        s.summaryMovesOn = false;
        // No unbalancedMessage is set here, so a cash kind skips the balance check.
        s.amountAdvance = 2;
        s.criteria = {
            { .option = QStringLiteral("單　號"), .label = QStringLiteral("傳票單號:"), .maxLength = VoucherNumberWidth },
            { .option = QStringLiteral("代　號"), .label = QStringLiteral("代　　號:"), .maxLength = 10,
                .roles = { LineRole::Code }, .resetsOnEntry = true },
            { .option = QStringLiteral("科　目"), .label = QStringLiteral("科　　目:"), .maxLength = 50,
                .roles = { LineRole::Name } },
            { .option = QStringLiteral("說　明"), .label = QStringLiteral("說　　明:"), .maxLength = 50,
                .roles = { LineRole::Description } },
        };
        // Titles here are number, date, 代號, 科目, 金額, 分類 and 說明 (分類代號 is not listed), then 審 and
        // H傳票單號: nine in all. Position 4, counted from 0, is the amount.
        s.searchWidths = { 1320, 0, 1000, 3000, 980, 1200, 2100, 300, 0 };
        s.searchRightAligned = { 4 };
        s.searchTitlesAreHeadings = true;
        s.searchShowsApproval = true;
        s.printTitle = expense ? QStringLiteral("現支傳票") : QStringLiteral("現收傳票");
        s.printView = expense ? QStringLiteral("傳票查詢") : QStringLiteral("傳票查詢_收入");
        // The implied other side of every line; the print adds it as a row carrying the voucher's
        // 合計.
        s.cashCode = QStringLiteral("1101");
        s.cashName = QStringLiteral("現金");
        s.listTitle = kind + QStringLiteral("明細表");
        s.listView = kind + QStringLiteral("表");
        s.listUnit = QStringLiteral("rpt") + s.listTitle;
        s.numberBox = QStringLiteral("傳票單號");
        s.dateBox = QStringLiteral("日期");
        using K = core::FieldKind;
        s.headerPlaces = {
            { K::Text, u"txt傳票單號", u"傳票單號:", 1740 - 1140, 0, 1515, VoucherNumberWidth, 1140 },
            { K::Text, u"txt日期", u"日期:", 5640 - 700, 0, 1035, 7, 700 },
            { K::Check, u"chk審單", u"審單", 8460, 0, 855 },
        };
        s.headerGrid = { 360, 5955, 1000 };
        s.sheetTwips = QRect(240, 1020, 11355, 5100);
        s.helperButtonTwips = QRect(240, 6240, 1000, 450);
        s.deleteButtonTwips = QRect(1280, 6240, 1000, 450);
        s.copyBarTwips = QRect(2320, 6210, 1300, 700);
        return s;
    }

    // Text lengths of the lines table's fields by role. The final 0 is reached only by a value
    // outside the enumeration.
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
        case LineRole::ClassCode:
            return 10;
        case LineRole::ClassName:
            return 30;
        case LineRole::Description:
            return 50;
        }
        return 0;
    }

    // Transfer gives ID, DATE, 單號, 審單; a cash kind gives 傳票單號, 異動日期, 審單, 合計. The number alone is
    // the key.
    TableDef headerDef(const VoucherSpec& s)
    {
        std::vector<platform::Column> columns { { s.numberField, ColumnType::Text, VoucherNumberWidth },
            { s.dateField, ColumnType::Text, 7 } };
        if (!s.referenceField.isEmpty())
            columns.push_back({ s.referenceField, ColumnType::Text, 20 });
        columns.push_back({ s.approvalField, ColumnType::Text, 1 });
        if (!s.totalField.isEmpty())
            columns.push_back({ s.totalField, ColumnType::Text, 20 });
        return TableDef(s.headerTable, std::move(columns), { s.numberField });
    }

    // The sheet's fields first, in sheet order: a voucher is shown by position.
    TableDef linesDef(const VoucherSpec& s)
    {
        // A transfer voucher gets its ten sheet fields, then ID and NO, keyed on (ID, NO). A
        // voucher's lines are therefore unique by line number.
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
    // Built on the first call; later calls return the same object, whose address definitionOf uses
    // as its key.
    static const VoucherSpec s = makeTransfer();
    return s;
}

const VoucherSpec& cashExpenseVoucherSpec()
{
    static const VoucherSpec s = makeCash(true);
    return s;
}

const VoucherSpec& cashReceiptVoucherSpec()
{
    static const VoucherSpec s = makeCash(false);
    return s;
}

std::vector<const VoucherSpec*> approvedVoucherKinds()
{
    // Pointers into the three statics above, so they stay valid for as long as the program runs.
    return { &transferVoucherSpec(), &cashExpenseVoucherSpec(), &cashReceiptVoucherSpec() };
}

namespace {
    // One table definition per kind of voucher and table, built once: the kinds live for the
    // program's life, and a deque keeps the definitions' addresses.
    const TableDef& definitionOf(const VoucherSpec& kind, TableDef (*build)(const VoucherSpec&))
    {
        // The key is the kind's address together with the builder, so one kind's header and lines
        // definitions are separate entries.
        struct Entry {
            const VoucherSpec* kind;
            TableDef (*build)(const VoucherSpec&);
            TableDef def;
        };
        // Searched linearly; a deque's push_back never moves existing elements, so references
        // returned earlier stay valid.
        static std::deque<Entry> defs;
        for (const Entry& e : defs)
            if (e.kind == &kind && e.build == build)
                return e.def;
        defs.push_back({ &kind, build, build(kind) });
        return defs.back().def;
    }
} // namespace

const TableDef& VoucherSpec::header() const { return definitionOf(*this, &headerDef); }

const TableDef& VoucherSpec::lines() const { return definitionOf(*this, &linesDef); }

// Holds at most two entries, one per side. Transfer Amount gives {3, 8} and a cash kind's Amount
// gives {3}; a role with no column gives an empty list.
std::vector<int> VoucherSpec::columnsOf(LineRole role) const
{
    std::vector<int> out;
    for (Side side : { Side::Debit, Side::Credit })
        if (const int c = columnOf(role, side); c > 0)
            out.push_back(c);
    return out;
}

// Returns the first column that matches, counted from 1, so 0 is free to mean absent.
int VoucherSpec::columnOf(LineRole role, Side side) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].role == role && columns[i].side == side)
            return int(i) + 1;
    return 0;
}

// load selects exactly these fields in this order, so a loaded line's cells line up with the
// sheet's columns.
QStringList VoucherSpec::lineFields() const
{
    QStringList out;
    for (const VoucherColumn& c : columns)
        out << c.field;
    return out;
}

} // namespace accounting
