/*
 * A criteria window whose fields, checks and print all come from chequeWindowSpec.
 */
#include "receivables/frm應收票據明細.h"

#include "receivables/CollectionLists.h"

frm應收票據明細::frm應收票據明細(QWidget* parent)
    : core::CriteriaWindow(receivables::chequeWindowSpec(), parent)
{
}
