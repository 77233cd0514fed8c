/*
 * Builds the owing-customers picker once, from the general customer picker with its own unit name
 * and a scope that keeps only codes returned by owingCustomersSql. The write-off's customer box
 * and the picker window both use it.
 */
#include "receivables/frm客戶輔助視窗_帳款.h"

#include "core/PrintCriteria.h"
#include "lookups/DirectLookup.h"
#include "lookups/MasterPickers.h"
#include "receivables/OpenMonths.h"

namespace receivables {

const lookups::PickerSpec& owingCustomerPicker()
{
    static const lookups::PickerSpec spec = [] {
        lookups::PickerSpec s = lookups::customerPicker();
        s.unitName = QStringLiteral("frm客戶輔助視窗_帳款");
        // The owing customers in one pass over all months, not month by month through the view.
        s.scope = [](core::SqlConditions& where) {
            where.add(QStringLiteral("客戶代號 IN (%1)").arg(owingCustomersSql()));
        };
        return s;
    }();
    return spec;
}

bool lookUpWriteOffCustomer(platform::Db& db, const QString& typed)
{
    // An exact match on any customer wins before the owing list opens.
    if (lookups::lookUp(db, lookups::customerPicker(), typed))
        return true;
    return lookups::pick(owingCustomerPicker().unitName, typed.trimmed());
}

} // namespace receivables

frm客戶輔助視窗_帳款::frm客戶輔助視窗_帳款(QWidget* parent)
    : PickerWindow(receivables::owingCustomerPicker(), parent)
{
}
