/*
 * Builds the three picker specifications and gives each picker window a constructor that passes
 * its spec to PickerWindow. Each spec is built once, on its first call, by a lambda that
 * initialises a function-local static. A spec holds the caption, the client size and column widths
 * in twips, the query, the search and lookup columns, the sort order and the error title. All
 * three set fallbackToAll.
 */
#include "accounting/ChartPickers.h"

namespace accounting {

using lookups::PickerSpec;
using lookups::SearchMatch;

const PickerSpec& classPicker()
{
    static const PickerSpec spec = [] {
        PickerSpec s;
        s.unitName = QStringLiteral("frm分類輔助視窗");
        s.caption = QStringLiteral("分類輔助視窗");
        s.clientTwips = { 3645, 6660 };
        s.errorTitle = QStringLiteral("取得所有分類資料錯誤");
        s.select = QStringLiteral("Select 分類代號 as 分類, 分類說明 From 科目分類資料");
        // Chained assignment: the class code is both the column the typed text is searched in and
        // the column a direct lookup compares.
        s.searchColumns = s.lookupColumns = { QStringLiteral("分類代號") };
        s.orderBy = QStringLiteral("分類代號");
        s.fallbackToAll = true;
        s.widthsTwips = { 800, 2200 };
        return s;
    }();
    return spec;
}

const PickerSpec& accountPicker()
{
    static const PickerSpec spec = [] {
        PickerSpec s;
        s.unitName = QStringLiteral("frm會計科目輔助視窗");
        s.caption = QStringLiteral("會計科目輔助視窗");
        s.clientTwips = { 5610, 6660 };
        s.errorTitle = QStringLiteral("取得所有會計目科資料錯誤");
        s.select = QStringLiteral("Select 會計科目, 科目名稱, 分類代號, 科目分類, 借貸 From 會計科目資料");
        // The search covers code or name, while the lookup below compares the code alone.
        s.searchColumns = { QStringLiteral("會計科目"), QStringLiteral("科目名稱") };
        s.lookupColumns = { QStringLiteral("會計科目") };
        s.orderBy = QStringLiteral("會計科目");
        s.fallbackToAll = true;
        // Zero widths hide 分類代號, 科目分類 and 借貸, which the select still returns in each row.
        s.widthsTwips = { 1500, 3500, 0, 0, 0 };
        return s;
    }();
    return spec;
}

const PickerSpec& summaryPhrasePicker()
{
    static const PickerSpec spec = [] {
        PickerSpec s;
        s.unitName = QStringLiteral("frm摘要輔助視窗");
        s.caption = QStringLiteral("摘要輔助視窗");
        s.clientTwips = { 4845, 6660 };
        s.errorTitle = QStringLiteral("取得所有摘要資料錯誤");
        s.select = QStringLiteral("Select 代號, 摘要說明, 備註 From 摘要資料");
        s.searchColumns = { QStringLiteral("摘要說明") };
        // Only this picker sets BeginsWith; the other two keep the default match, which their
        // header describes as contains.
        s.match = SearchMatch::BeginsWith;
        s.orderBy = QStringLiteral("摘要說明");
        s.fallbackToAll = true;
        s.widthsTwips = { 1200, 3000, 0 };
        return s;
    }();
    return spec;
}

} // namespace accounting

// Each constructor passes a reference to a static spec, which outlives every window built on it.
frm分類輔助視窗::frm分類輔助視窗(QWidget* parent)
    : PickerWindow(accounting::classPicker(), parent)
{
}
frm會計科目輔助視窗::frm會計科目輔助視窗(QWidget* parent)
    : PickerWindow(accounting::accountPicker(), parent)
{
}
frm摘要輔助視窗::frm摘要輔助視窗(QWidget* parent)
    : PickerWindow(accounting::summaryPhrasePicker(), parent)
{
}
