/*
 * The invoice register window opened on Register::vendor().
 */
#include "invoices/frm廠商發票登錄.h"

frm廠商發票登錄::frm廠商發票登錄(QWidget* parent)
    : invoices::registers::RegisterWindow(invoices::registers::Register::vendor(), parent)
{
}
