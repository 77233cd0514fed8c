#pragma once
// The collection lists (收款明細表, 收款未銷明細) and the received-cheques list, read from the
// saved query 收款銷帳明細表: their statements built from the print criteria, the print jobs,
// the layouts' descriptions, the write-off search, and the cheque list's criteria window.

#include "core/CriteriaWindow.h"
#include "core/PrintRoutine.h"
#include "core/QueryPanel.h"

#include <functional>
#include <vector>

namespace receivables {

using Statement = core::QueryStatement;

// ---- The write-off window's search (core::writeOffSearch on the collections) ----
Statement collectionSearch(int criterion, const QString& text, const QString& from, const QString& to);
std::vector<int> collectionSearchWidths(); // twips, the last column (the key) hidden

// ---- The two collection lists: 0 收款明細表, 1 收款未銷明細 ----
enum class CollectionList { Collections = 0, Unapplied = 1 };
// From ReportDateFrom, ReportDateTo and ReportFrom (a part of a customer code or short name).
Statement collectionListStatement(CollectionList list);
// Sets the criteria from the print panel's boxes and describes the print of the chosen list;
// it prints under core::writeOffListPolicy().
core::PrintJob collectionListJob(
    CollectionList list, const QString& dateFrom, const QString& dateTo, const QString& customer);

// ---- The received cheques: by receipt date (應收票據明細表) or by due date (支票到期明細表) ----
enum class ChequeOrder { ByReceiptDate = 0, ByDueDate = 1 };
// From ReportDateFrom, ReportDateTo, ReportFrom (票面銀行) and ReportTo (customer); cash-only
// collections are left out.
Statement chequeListStatement(ChequeOrder order);
core::CriteriaWindowSpec chequeWindowSpec(); // frm應收票據明細

// ---- The layouts, as data ----
enum class ListCell { Text, Date, Amount, Blank };

struct ListColumn {
    QString heading;
    QString field; // the statement's column; the detail control is "txt" + field
    int left, width;
    ListCell cell = ListCell::Text;
};

struct CollectionListSpec {
    QString title;
    int margin = 180; // left edge of the company name, date range, rules and footer
    int titleLeft = 3960, titleWidth = 3060;
    int rightMargin = 200; // page margin on the right
    int ruleRight = 10800;
    bool dateRange = true; // dateCaption with the range; otherwise "票面銀行：" with ReportFrom
    QString dateCaption = QStringLiteral("日期起迄：");
    int dateFromLeft = 1260, dateSeparatorLeft = 2295, dateToLeft = 2565;
    std::vector<ListColumn> columns;
    int countLeft = 1260, countWidth = 810, pieceLeft = 2070;
    // The footer's sum of one amount column: its left, width and size; empty column: none.
    QString sumField;
    int sumLeft = 0, sumWidth = 0;
    double sumPoints = 11;
    std::function<Statement()> statement;
};

CollectionListSpec collectionListSpec(); // rpt收款銷帳明細表
CollectionListSpec unappliedListSpec(); // rpt收款未銷明細表
CollectionListSpec chequeListSpec(ChequeOrder order); // rpt應收票據明細

} // namespace receivables
