#include "receivables/frm客戶輔助視窗_帳款.h"

#include "core/PrintCriteria.h"
#include "lookups/DirectLookup.h"
#include "lookups/MasterPickers.h"

namespace receivables {

const lookups::PickerSpec& owingCustomerPicker()
{
    static const lookups::PickerSpec spec = [] {
        lookups::PickerSpec s = lookups::customerPicker();
        s.unitName = QStringLiteral("frm客戶輔助視窗_帳款");
        // The owing customers are read once for the whole list, not once per customer.
        s.scope = [](core::SqlConditions& where) {
            where.add(QStringLiteral("客戶代號 IN (SELECT 客戶代號 FROM 訂單未銷明細 WHERE 未收金額 <> 0)"));
        };
        return s;
    }();
    return spec;
}

bool lookUpWriteOffCustomer(platform::Db& db, const QString& typed)
{
    if (lookups::lookUp(db, lookups::customerPicker(), typed))
        return true;
    return lookups::pick(owingCustomerPicker().unitName, typed.trimmed());
}

} // namespace receivables

frm客戶輔助視窗_帳款::frm客戶輔助視窗_帳款(QWidget* parent)
    : PickerWindow(receivables::owingCustomerPicker(), parent)
{
}
