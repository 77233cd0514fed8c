/*
 * Builds the payables criteria window wholly from payablesWindowSpec alone.
 */
#include "payables/frm應付帳齡分析.h"

#include "payables/PayablesPrints.h"

frm應付帳齡分析::frm應付帳齡分析(QWidget* parent)
    : core::CriteriaWindow(payables::payablesWindowSpec(), parent)
{
}
