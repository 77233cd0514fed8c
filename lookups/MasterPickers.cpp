/*
 * Builds the PickerSpec of each master-table picker once, on its first call, as a function-local
 * static, and defines each picker window's constructor as a PickerWindow over that spec. A spec
 * holds the select, the columns searched with PickSearchText, the columns an exact lookUp matches,
 * the sort column, the window size and the column widths in twips, where 0 hides a column.
 * Customers and vendors share one builder; the employee spec adds a scope callback that reads
 * EmployeePickerMode.
 */
#include "lookups/MasterPickers.h"

#include "core/PrintCriteria.h"
#include "lookups/LookupGlobals.h"

namespace lookups {

namespace {
    // Customers and vendors share their twelve columns; only the party word differs.
    // Widths of code, short name and telephone; the other nine columns are hidden.
    PickerSpec partyPicker(
        const QString& party, const QString& unit, int width, int codeWidth, int nameWidth, int phoneWidth)
    {
        // Column and table names come from the party word: 客戶 gives 客戶代號, 客戶簡稱 and the table 客戶資料.
        const QString code = party + QStringLiteral("代號");
        const QString shortName = party + QStringLiteral("簡稱");
        PickerSpec spec;
        spec.unitName = unit;
        spec.caption = party + QStringLiteral("輔助視窗");
        spec.clientTwips = { width, 6660 };
        spec.errorTitle = QStringLiteral("取得所有%1資料錯誤").arg(party);
        spec.select = QStringLiteral("Select %1, %2, 電話1 as 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, "
                                     "統一編號, 結帳日, 通訊地址, 送貨地址1, 送貨地址2, 送貨地址3 From %3資料")
                          .arg(code, shortName, party);
        // The same code and short-name columns serve both the picker's search and the exact
        // lookUp.
        spec.searchColumns = spec.lookupColumns = { code, shortName };
        spec.orderBy = code;
        spec.fallbackToAll = true;
        // The twelve widths match the twelve selected columns. For vendors the telephone width is
        // 0 as well, so only code and short name show.
        spec.widthsTwips = { codeWidth, nameWidth, phoneWidth, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
        return spec;
    }
} // namespace

const PickerSpec& customerPicker()
{
    // Built on the first call and then shared by every caller and every window.
    static const PickerSpec spec
        = partyPicker(QStringLiteral("客戶"), QStringLiteral("frm客戶輔助視窗"), 5685, 1300, 2000, 1800);
    return spec;
}

const PickerSpec& vendorPicker()
{
    static const PickerSpec spec
        = partyPicker(QStringLiteral("廠商"), QStringLiteral("frm廠商輔助視窗"), 4125, 1400, 2100, 0);
    return spec;
}

const PickerSpec& phrasePicker()
{
    static const PickerSpec spec = [] {
        PickerSpec s;
        s.unitName = QStringLiteral("frm片語輔助視窗");
        s.caption = QStringLiteral("片語輔助視窗");
        s.captionShowsSearch = true;
        s.clientTwips = { 5850, 6660 };
        s.errorTitle = QStringLiteral("取得所有片語資料錯誤");
        s.select = QStringLiteral("Select 代號, 內容, 備註 From 片語資料");
        // Searched by 類別 with BeginsWith, so PickSearchText holds a category. With no
        // lookupColumns, lookUp on this spec returns false at once.
        s.searchColumns = { QStringLiteral("類別") };
        s.match = SearchMatch::BeginsWith;
        s.orderBy = QStringLiteral("代號");
        s.widthsTwips = { 1100, 3000, 1150 };
        return s;
    }();
    return spec;
}

const PickerSpec& employeePicker()
{
    static const PickerSpec spec = [] {
        PickerSpec s;
        s.unitName = QStringLiteral("frm員工輔助視窗");
        s.caption = QStringLiteral("員工輔助視窗");
        s.clientTwips = { 3690, 6660 };
        s.errorTitle = QStringLiteral("取得所有員工資料錯誤");
        s.select = QStringLiteral("Select 員工代號, 員工姓名 From 員工資料");
        s.searchColumns = s.lookupColumns = { QStringLiteral("員工代號"), QStringLiteral("員工姓名") };
        // The global is read when the scope is applied, not when the static spec is built, so a
        // mode set before opening takes effect. Only employees with an empty or null 離職日期 are
        // listed.
        s.scope = [](core::SqlConditions& c) {
            c.add(QStringLiteral("(離職日期 = '' or 離職日期 is null)"));
            // Any non-empty mode means drivers; the value itself is not read.
            if (!EmployeePickerMode.isEmpty())
                c.add(QStringLiteral("司機 = '1'"));
        };
        s.orderBy = QStringLiteral("員工代號");
        s.fallbackToAll = true;
        s.widthsTwips = { 1400, 1700 };
        return s;
    }();
    return spec;
}

const PickerSpec& bankPicker()
{
    static const PickerSpec spec = [] {
        PickerSpec s;
        s.unitName = QStringLiteral("frm銀行輔助視窗");
        s.caption = QStringLiteral("銀行輔助視窗");
        s.clientTwips = { 7290, 6660 };
        s.errorTitle = QStringLiteral("取得所有銀行資料錯誤");
        s.select = QStringLiteral("Select 銀行代號, 銀行名稱, 戶名, 帳號 From 銀行資料");
        // With Ignored and no search columns the list is every bank; lookUp still matches 銀行代號 or
        // 銀行名稱, whose code column is selected but hidden by width 0.
        s.match = SearchMatch::Ignored;
        s.lookupColumns = { QStringLiteral("銀行代號"), QStringLiteral("銀行名稱") };
        s.orderBy = QStringLiteral("銀行代號");
        s.widthsTwips = { 0, 2500, 2000, 2200 };
        return s;
    }();
    return spec;
}

const PickerSpec& customerBankPicker()
{
    static const PickerSpec spec = [] {
        PickerSpec s;
        s.unitName = QStringLiteral("frm銀行輔助視窗_客戶");
        s.caption = QStringLiteral("銀行輔助視窗(客戶)");
        s.clientTwips = { 5685, 6660 };
        s.errorTitle = QStringLiteral("取得所有銀行資料錯誤");
        s.select = QStringLiteral("Select 銀行名稱 From 客戶銀行資料");
        // Equals on 客戶代號 lists one customer's banks in 序 order. With no lookupColumns, lookUp on
        // this spec always returns false.
        s.searchColumns = { QStringLiteral("客戶代號") };
        s.match = SearchMatch::Equals;
        s.orderBy = QStringLiteral("序");
        s.widthsTwips = { 5100 };
        s.headingKeepsDefaultColours = true;
        return s;
    }();
    return spec;
}

const PickerSpec& productNamePicker()
{
    static const PickerSpec spec = [] {
        PickerSpec s;
        s.unitName = QStringLiteral("frm品名輔助視窗");
        s.caption = QStringLiteral("品名輔助視窗");
        s.clientTwips = { 8565, 6660 };
        s.errorTitle = QStringLiteral("取得所有品名資料錯誤");
        s.select = QStringLiteral("Select 品名代號, 發票品名, 單價 From 品名資料");
        s.searchColumns = s.lookupColumns = { QStringLiteral("品名代號"), QStringLiteral("發票品名") };
        s.trimSearch = true;
        s.orderBy = QStringLiteral("品名代號");
        s.fallbackToAll = true;
        s.widthsTwips = { 2200, 4400, 1300 };
        // Index 2 is the 單價 column of the select.
        s.rightAligned = { 2 };
        s.busyStatus = QStringLiteral("篩選資料中, 請稍等...");
        return s;
    }();
    return spec;
}

} // namespace lookups

using namespace lookups;

// Each window only hands its static spec to PickerWindow; the parent defaults to null, and
// registration passes none.
frm客戶輔助視窗::frm客戶輔助視窗(QWidget* parent)
    : PickerWindow(customerPicker(), parent)
{
}
frm廠商輔助視窗::frm廠商輔助視窗(QWidget* parent)
    : PickerWindow(vendorPicker(), parent)
{
}
frm片語輔助視窗::frm片語輔助視窗(QWidget* parent)
    : PickerWindow(phrasePicker(), parent)
{
}
frm員工輔助視窗::frm員工輔助視窗(QWidget* parent)
    : PickerWindow(employeePicker(), parent)
{
}
frm銀行輔助視窗::frm銀行輔助視窗(QWidget* parent)
    : PickerWindow(bankPicker(), parent)
{
}
frm銀行輔助視窗_客戶::frm銀行輔助視窗_客戶(QWidget* parent)
    : PickerWindow(customerBankPicker(), parent)
{
}
frm品名輔助視窗::frm品名輔助視窗(QWidget* parent)
    : PickerWindow(productNamePicker(), parent)
{
}
