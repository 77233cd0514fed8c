#pragma once
// Printing an invoice register as a list: the print panel of the register windows, the
// criteria its five boxes give (dates from and to, numbers from and to, party text), the one
// statement the row check and the layout run, and the print routine.

#include "core/PrintPanelSpec.h"
#include "core/PrintRoutine.h"
#include "invoices/發票登錄資料.h"

#include <QStringList>

namespace platform {
class Db;
}

namespace invoices::registers {

// Box 4 is followed by the party picker button scmd廠商 / scmd客戶.
core::PrintPanelSpec invoiceListPanelSpec(const Register& reg);

// ReportDateFrom, ReportDateTo ("9999999" when empty), ReportFrom, ReportTo (box 3 padded
// with "z" to ten characters; ten "z" when empty, which has no upper end) and ReportFilter1
// from the five box texts.
void setInvoiceListCriteria(const QStringList& boxTexts);

// The invoices dated ReportDateFrom to ReportDateTo, numbered ReportFrom to ReportTo, whose
// party code or short name holds ReportFilter1 (an empty filter keeps invoices without a
// party), oldest first and by number within a date.
BoundQuery invoiceListQuery(const Register& reg);

// Sets the criteria, shows "查無任何資料!" when nothing matches, loads the company header and
// prints (`preview` 0) or previews (-1) the list, dated today.
core::PrintOutcome printInvoiceList(platform::Db& db, const Register& reg, const QStringList& boxTexts, qint16 preview);

} // namespace invoices::registers
