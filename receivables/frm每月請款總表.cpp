/*
 * A criteria window whose fields, checks and print all come from monthlySummaryWindowSpec.
 */
#include "receivables/frm每月請款總表.h"

#include "receivables/BillingPrints.h"

frm每月請款總表::frm每月請款總表(QWidget* parent)
    : core::CriteriaWindow(receivables::monthlySummaryWindowSpec(), parent)
{
}
