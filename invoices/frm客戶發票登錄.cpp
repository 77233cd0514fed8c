#include "invoices/frm客戶發票登錄.h"

frm客戶發票登錄::frm客戶發票登錄(QWidget* parent)
    : invoices::RegisterWindow(invoices::Register::customer(), parent)
{
}
