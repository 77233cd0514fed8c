#pragma once
// What one kind of voucher is, as data: its two tables and their columns, the lines sheet's
// columns by heading with their role and side, the total boxes, the checks and messages, and
// the names its search and print use. The voucher window, its store, search and print
// routines read nothing else, so a further kind of voucher is a further spec.

#include "core/FieldPlacement.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {
class TableDef;
}

namespace accounting {

enum class LineRole { Code, Name, Amount, Reference, Description };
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

struct VoucherSpec {
    QString unitName; // frm傳票輸入作業
    QString caption; // 傳票輸入作業
    QString headerTable; // 轉帳傳票作業
    QString linesTable; // 轉帳傳票作業明細
    QString numberField; // the voucher number in both tables (ID)
    QString dateField; // DATE
    QString referenceField; // 單號: stored empty by a new voucher and a copy, kept by an edit
    QString approvalField; // 審單
    QString lineNoField; // NO
    std::vector<VoucherColumn> columns; // in sheet order = the lines table's first fields
    std::vector<VoucherTotalBox> totals;
    // Stops a save whose sides differ; empty: the kind has one side and no balance check.
    QString unbalancedMessage;
    QString closeQuestion; // 確定離開傳票輸入作業嗎？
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

// The kinds batch approval marks, in the order it runs them.
std::vector<const VoucherSpec*> approvedVoucherKinds();

// Text-keyed voucher numbers: ROC yyyMMdd and a four-digit serial.
constexpr int VoucherNumberWidth = 11;

} // namespace accounting
