/*
 * The invoice register window opened on Register::customer().
 */
#include "invoices/frm客戶發票登錄.h"

frm客戶發票登錄::frm客戶發票登錄(QWidget* parent)
    : invoices::registers::RegisterWindow(invoices::registers::Register::customer(), parent)
{
}
