/*
 * Registers the four materials windows by name with platform::registerWindow, each paired with a
 * lambda that returns a new instance with no parent.
 */
#include "platform/forms/Windows.h"
#include "stock/StockRegistration.h"
#include "stock/frm物料入庫作業.h"
#include "stock/frm物料出庫作業.h"
#include "stock/frm物料管理系統.h"
#include "stock/frm物料輔助視窗.h"

namespace stock {

void registerWindows()
{
    // The main screen's img物料管理系統1, img物料入庫作業1 and img物料出庫作業1 open them.
    platform::registerWindow(QStringLiteral("frm物料管理系統"), [] { return new frm物料管理系統; });
    platform::registerWindow(QStringLiteral("frm物料入庫作業"), [] { return new frm物料入庫作業; });
    platform::registerWindow(QStringLiteral("frm物料出庫作業"), [] { return new frm物料出庫作業; });
    platform::registerWindow(QStringLiteral("frm物料輔助視窗"), [] { return new frm物料輔助視窗; });
}

} // namespace stock
