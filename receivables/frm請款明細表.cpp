#include "receivables/frm請款明細表.h"

#include "receivables/BillingPrints.h"

// A criteria window whose fields, checks and print all come from billingDetailWindowSpec.
frm請款明細表::frm請款明細表(QWidget* parent)
    : core::CriteriaWindow(receivables::billingDetailWindowSpec(), parent)
{
}
