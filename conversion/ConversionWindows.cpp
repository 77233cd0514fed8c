#include "conversion/ConversionRegistration.h"
#include "conversion/frm資料轉檔.h"
#include "platform/forms/Windows.h"

namespace conversion {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("frm資料轉檔"), [] { return new frm資料轉檔; });
}

} // namespace conversion
