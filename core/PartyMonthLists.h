#pragma once
// The lists that billing and payables print over a range of months and a part of the party's
// code or short name (每月請款總表, 請款明細表, 應收帳齡分析; 每月付款總表, 廠商應付明細,
// 應付帳齡分析): their criteria boxes, the criteria they set, their statements with bound values.

#include "core/CriteriaWindow.h"
#include "core/PrintRoutine.h"
#include "core/QueryPanel.h"

namespace core {

struct PartyMonthNames {
    QString monthColumn; // 請款年月
    QString codeColumn; // 客戶代號
    QString shortNameColumn; // 客戶簡稱
    QString monthCaption; // "請款年月:"
    QString partyCaption; // "客戶名稱:"
    QString partyBox; // "txt客戶代號"
    QString pickerButton; // "scmd客戶代號"
    QString pickerCaption; // "客戶視窗"
    QString pickerWindow; // "frm客戶輔助視窗": its short name fills the box, not its code
    QString monthError; // empty: the criteria window's own
};

// The month range of ReportDateFrom to ReportDateTo, and ReportFrom within the code or the
// short name.
SqlConditions monthAndParty(const PartyMonthNames& names);
// "SELECT * FROM view" with those conditions and the order.
QueryStatement partyMonthStatement(const PartyMonthNames& names, const QString& view, const QString& order);

// The ageing lists: by party one row per party and month, otherwise one summed row per month;
// ReportOption picks the rows first (paidState: paid above 0, openState: open above 0, else all).
struct AgeingNames {
    QString view; // 應收帳齡分析
    QString billed, paid, open; // 應收金額, 已收金額, 未收金額 (折讓 in both)
    QString paidState, openState; // "已收款", "未收款"
    bool codeBeginsOrNameContains = false; // else either contains ReportFrom
};
QueryStatement ageingStatement(const PartyMonthNames& names, const AgeingNames& ageing, bool byParty);

// A criteria window of the two month boxes and the party box with its picker.
CriteriaWindowSpec partyMonthWindow(const PartyMonthNames& names, const QString& unitName, const QString& caption);
// ReportDateFrom, ReportDateTo and ReportFrom from that window's boxes.
void setPartyMonthCriteria(const PartyMonthNames& names, const CriteriaWindow& window);
// A print checked on the statement's rows.
PrintJob checkedJob(const QueryStatement& statement, const QString& title);

} // namespace core
