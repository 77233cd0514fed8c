/*
 * Registers the three data conversion windows under their names, each with a factory that creates
 * a new window every time it is called.
 */
#include "conversion/ConversionRegistration.h"
#include "conversion/frm客戶基本資料_轉檔.h"
#include "conversion/frm廠商基本資料_轉檔.h"
#include "conversion/frm資料轉檔.h"
#include "platform/forms/Windows.h"

namespace conversion {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("frm客戶基本資料_轉檔"), [] { return new frm客戶基本資料_轉檔; });
    platform::registerWindow(QStringLiteral("frm廠商基本資料_轉檔"), [] { return new frm廠商基本資料_轉檔; });
    platform::registerWindow(QStringLiteral("frm資料轉檔"), [] { return new frm資料轉檔; });
}

} // namespace conversion
