#pragma once
// The values a window hands to a picker or a small dialog and reads back after it closes.
// The picker's answer itself is mod一般::PickResult (the core's in-memory lookup fills it too).

#include <QString>

namespace lookups {

extern QString PickSearchText; // what the user typed, "" for the whole list, or a phrase category
extern QString EmployeePickerMode; // non-empty: the employee picker lists drivers only

// The copy dialog: the caller sets CopyConfirmed false, CopyKind and DialogNumber (the proposed
// number); on 複製 the dialog returns CopyConfirmed true, DialogNumber and DialogDate.
extern QString CopyKind; // "訂單", "報價", "採購" or "傳票"
extern bool CopyConfirmed;
extern QString DialogNumber;
extern QString DialogNumber2;
extern QString DialogDate;

// The quick-find dialog's kind: "訂單" or "採購".
extern QString QuickFindKind;

void ResetLookupGlobals();

} // namespace lookups
