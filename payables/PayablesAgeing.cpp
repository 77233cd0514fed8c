/*
 * Fills the receivables' ageing vocabulary with the payables' words, so the shared receivables
 * layout prints vendors, payment months and 應付/已付/未付.
 */
#include "payables/PayablesAgeing.h"

#include "payables/PayablesPrints.h"

namespace payables {

receivables::AgeingWords payablesWords()
{
    receivables::AgeingWords w;
    w.party = QStringLiteral("廠商");
    w.month = QStringLiteral("付款年月");
    w.monthHeading = QStringLiteral("付款月");
    // An empty mask prints the month text as it is stored.
    w.monthMask.clear(); // the month prints as stored
    w.owed = QStringLiteral("應付金額");
    w.paid = QStringLiteral("已付金額");
    w.open = QStringLiteral("未付金額");
    w.openTotal = QStringLiteral("未付總計");
    w.title = QStringLiteral("應付帳齡分析表");
    w.stateField = QStringLiteral("lbl付款");
    // The two state labels go to the field named by stateField.
    w.states = { QStringLiteral("已付款"), QStringLiteral("未付款") };
    // The layout calls back into payablesStatement to get its SQL, choosing by vendor or by month.
    w.statement = &payablesStatement;
    // With no paper code set, nothing prints a paper name.
    w.paperCode.reset(); // the payables lists name no paper
    return w;
}

} // namespace payables
