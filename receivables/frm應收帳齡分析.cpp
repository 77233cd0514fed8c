/*
 * A criteria window whose fields, checks and print all come from receivablesWindowSpec.
 */
#include "receivables/frm應收帳齡分析.h"

#include "receivables/BillingPrints.h"

frm應收帳齡分析::frm應收帳齡分析(QWidget* parent)
    : core::CriteriaWindow(receivables::receivablesWindowSpec(), parent)
{
}
