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
        // Each vendor the search leaves is read for an open month, not every vendor's months
        // through the view.
        s.scope
            = [](core::SqlConditions& where) { where.add(owedVendorCondition(QStringLiteral("廠商資料.廠商代號"))); };
        return s;
    }();
    return spec;
}

} // namespace payables

frm廠商輔助視窗_帳款::frm廠商輔助視窗_帳款(QWidget* parent)
    : PickerWindow(payables::owedVendorPicker(), parent)
{
}
