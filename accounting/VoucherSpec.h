#pragma once
// What one kind of voucher is, as data: its two tables and their columns, the lines sheet's
// columns by heading with their role and side, the total boxes, the checks and messages, and
// the names its search and print use. The voucher window, its store, search and print
// routines read nothing else, so a further kind of voucher is a further VoucherSpec.

#include "core/FieldPlacement.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {
class TableDef;
}

namespace accounting {

// ClassCode and ClassName: the account's class, filled with the account.
enum class LineRole { Code, Name, Amount, Reference, Description, ClassCode, ClassName };
enum class Side { Debit, Credit };

struct VoucherColumn {
    QString heading; // the sheet's heading; the two sides share code, amount and reference headings
    QString field; // the lines table's field
    LineRole role;
    Side side;
    int widthTwips; // 0 hides the column
};

struct VoucherTotalBox {
    QString name; // txt借方金額
    QString caption; // 借方合計:
    Side side;
};

// One option of the search panel: the number (no roles) or the line fields of these roles.
struct VoucherCriterion {
    QString option; // "單　號"
    QString label; // "傳票單號:"
    int maxLength;
    std::vector<LineRole> roles {};
    // Every entry into the search with this option chosen starts it afresh (empty text, the
    // default dates) instead of giving the last texts back.
    bool resetsOnEntry = false;
};

struct VoucherSpec {
    QString unitName; // frm傳票輸入作業
    QString caption; // 傳票輸入作業
    QString headerTable; // 轉帳傳票作業
    QString linesTable; // 轉帳傳票作業明細
    QString numberField; // the voucher number in both tables (ID)
    QString dateField; // DATE
    QString referenceField; // 單號: stored empty by a new voucher and a copy, kept by an edit; empty: none
    // 合計: the exact sum of the stored lines, written by every save; empty: none.
    QString totalField {};
    QString approvalField; // 審單
    QString lineNoField; // NO
    std::vector<VoucherColumn> columns; // in sheet order = the lines table's first fields
    std::vector<VoucherTotalBox> totals;
    // Stops a save whose sides differ; empty: the kind has one side and no balance check.
    QString unbalancedMessage;
    QString closeQuestion; // 確定離開傳票輸入作業嗎？
    bool exitAsks = true; // false: 離開 closes at once (Esc and the close box still ask)
    QString dateMessage; // an empty or impossible date
    // Every line needs an amount ("金額不可為零!", an empty row too) and an amount needs an
    // account ("科目不可為空白!"); false: a zero amount is refused only on a line with an account.
    bool everyLineNeedsAmount = false;

    // The lines sheet: F9 on the code lists every account (true) or searches the cell's
    // text; the name column has a picker of its own; a summary phrase picked moves on to the
    // next cell; an accepted amount moves the cursor this many columns on (0: Enter's move).
    bool codePickerListsAll = false;
    bool namePicker = true;
    bool summaryMovesOn = true;
    int amountAdvance = 0;

    // The search panel: its options, result widths and aligned columns; the result titles
    // are the sheet's headings (true) or the lines' field names; 審 shows the approval mark.
    std::vector<VoucherCriterion> criteria;
    std::vector<int> searchWidths;
    bool searchScrollsSideways = false; // the search list is wider than its grid, on purpose
    std::vector<int> searchRightAligned, searchCentred;
    bool searchTitlesAreHeadings = false;
    bool searchShowsApproval = false;

    // The implied other side of every line (1101 現金), printed on the voucher form after
    // the lines (the lines are debits) or before them (credits); empty: none.
    QString cashCode {}, cashName {};
    // The lists by number and by date (rpt現金支出明細表): their title, saved query and layout.
    QString listTitle {}, listView {}, listUnit {};
    QString printTitle; // VoucherTitle: 轉帳傳票
    QString printView; // the saved query the print reads: 傳票查詢_轉帳

    // The record panel: its header boxes (names txt + numberBox, txt + dateBox, chk +
    // approvalField, the total boxes), the sheet and the buttons beside it, in twips.
    QString numberBox; // 傳票單號
    QString dateBox; // 日期
    std::vector<core::FieldPlace> headerPlaces;
    core::FieldGrid headerGrid;
    QRect sheetTwips, helperButtonTwips, deleteButtonTwips, copyBarTwips;

    const platform::TableDef& header() const;
    const platform::TableDef& lines() const;
    // 1-based sheet columns of a role, debit side first.
    std::vector<int> columnsOf(LineRole role) const;
    int columnOf(LineRole role, Side side) const; // 0 when absent
    QStringList lineFields() const; // the sheet's fields in sheet order
};

// frm傳票輸入作業: two-sided lines, debit total equal to credit total.
const VoucherSpec& transferVoucherSpec();
// frm現金支出傳票 and frm現金收入傳票: one-sided lines, the cash account the other side.
const VoucherSpec& cashExpenseVoucherSpec();
const VoucherSpec& cashReceiptVoucherSpec();

// The kinds batch approval marks, in the order it runs them.
std::vector<const VoucherSpec*> approvedVoucherKinds();

// Text-keyed voucher numbers: ROC yyyMMdd and a four-digit serial.
constexpr int VoucherNumberWidth = 11;

} // namespace accounting
