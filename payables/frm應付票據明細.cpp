/*
 * Builds the notes-payable criteria window wholly from notesPayableWindowSpec.
 */
#include "payables/frm應付票據明細.h"

#include "payables/PayablesPrints.h"

frm應付票據明細::frm應付票據明細(QWidget* parent)
    : core::CriteriaWindow(payables::notesPayableWindowSpec(), parent)
{
}
