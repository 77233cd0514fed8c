/*
 * Defines the hand-over globals between windows and their pickers or dialogs, and a reset that
 * empties every string and sets CopyConfirmed false.
 */
#include "lookups/LookupGlobals.h"

namespace lookups {

QString PickSearchText;
QString EmployeePickerMode;
QString CopyKind;
bool CopyConfirmed = false;
QString DialogNumber;
QString DialogNumber2;
QString DialogDate;
QString QuickFindKind;

void ResetLookupGlobals()
{
    for (QString* s :
        { &PickSearchText, &EmployeePickerMode, &CopyKind, &DialogNumber, &DialogNumber2, &DialogDate, &QuickFindKind })
        s->clear();
    CopyConfirmed = false;
}

} // namespace lookups
