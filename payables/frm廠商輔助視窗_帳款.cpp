#include "payables/frm廠商輔助視窗_帳款.h"

#include "core/PrintCriteria.h"
#include "lookups/MasterPickers.h"
#include "payables/PayableViews.h"

namespace payables {

const lookups::PickerSpec& owedVendorPicker()
{
    static const lookups::PickerSpec spec = [] {
        lookups::PickerSpec s = lookups::vendorPicker();
        s.unitName = QStringLiteral("frm廠商輔助視窗_帳款");
        s.select = QStringLiteral("Select 廠商代號, 廠商簡稱 From 廠商資料");
        s.widthsTwips = { 1400, 2100 };
        // The owed vendors in one pass over all months, not month by month through the view.
        s.scope = [](core::SqlConditions& where) {
            where.add(QStringLiteral("廠商代號 IN (%1)").arg(owingVendorsSql()));
        };
        return s;
    }();
    return spec;
}

} // namespace payables

frm廠商輔助視窗_帳款::frm廠商輔助視窗_帳款(QWidget* parent)
    : PickerWindow(payables::owedVendorPicker(), parent)
{
}
