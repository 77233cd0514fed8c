/*
 * Builds the monthly payment criteria window from monthlyPaymentWindowSpec alone.
 */
#include "payables/frm每月付款總表.h"

#include "payables/PayablesPrints.h"

frm每月付款總表::frm每月付款總表(QWidget* parent)
    : core::CriteriaWindow(payables::monthlyPaymentWindowSpec(), parent)
{
}
