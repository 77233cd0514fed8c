/*
 * Opens the vendor payables criteria window from vendorPayablesWindowSpec alone.
 */
#include "payables/frm廠商應付明細.h"

#include "payables/PayablesPrints.h"

frm廠商應付明細::frm廠商應付明細(QWidget* parent)
    : core::CriteriaWindow(payables::vendorPayablesWindowSpec(), parent)
{
}
