/*
 * Registers each personnel window under its unit name through platform::registerWindow. Each name
 * is paired with a factory lambda that creates a new instance of the window's class.
 */
#include "personnel/DetailGridDialog.h"
#include "personnel/PersonnelPickers.h"
#include "personnel/PersonnelRegistration.h"
#include "personnel/frm人事勞健保.h"
#include "personnel/frm人事管理系統.h"
#include "personnel/frm壽星明細表.h"
#include "platform/forms/Windows.h"

namespace personnel {

namespace {
    // The unit string is converted at registration. The lambda captures nothing, so each call
    // builds a fresh Window with its default parent.
    template <typename Window> void add(const char16_t* unit)
    {
        platform::registerWindow(QString::fromUtf16(unit), [] { return new Window(); });
    }
}

void registerWindows()
{
    add<frm人事管理系統>(u"frm人事管理系統");
    add<frm人事家庭>(u"frm人事家庭");
    add<frm人事經歷>(u"frm人事經歷");
    add<frm人事學歷>(u"frm人事學歷");
    add<frm人事特休>(u"frm人事特休");
    add<frm人事調薪>(u"frm人事調薪");
    add<frm人事勞健保>(u"frm人事勞健保");
    add<frm人事輔助視窗>(u"frm人事輔助視窗");
    add<frm員工輔助視窗_人事>(u"frm員工輔助視窗_人事");
    add<frm壽星明細表>(u"frm壽星明細表");
}

} // namespace personnel
