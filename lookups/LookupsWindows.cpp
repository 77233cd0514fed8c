/*
 * Registers each picker and dialog window under its unit name, so that a window can be created
 * from that name alone.
 */
#include "lookups/LookupsRegistration.h"
#include "lookups/MasterPickers.h"
#include "lookups/frm複製資料.h"
#include "lookups/frm速查.h"
#include "lookups/frm速查_送貨.h"
#include "platform/forms/Windows.h"

namespace lookups {

namespace {
    // Each factory builds a fresh window with no parent on every call.
    template <typename Window> void add(const char16_t* unit)
    {
        platform::registerWindow(QString::fromUtf16(unit), [] { return new Window(); });
    }
}

void registerWindows()
{
    add<frm客戶輔助視窗>(u"frm客戶輔助視窗");
    add<frm廠商輔助視窗>(u"frm廠商輔助視窗");
    add<frm片語輔助視窗>(u"frm片語輔助視窗");
    add<frm員工輔助視窗>(u"frm員工輔助視窗");
    add<frm銀行輔助視窗>(u"frm銀行輔助視窗");
    add<frm銀行輔助視窗_客戶>(u"frm銀行輔助視窗_客戶");
    add<frm品名輔助視窗>(u"frm品名輔助視窗");
    add<frm複製資料>(u"frm複製資料");
    add<frm速查>(u"frm速查");
    add<frm速查_送貨>(u"frm速查_送貨");
}

} // namespace lookups
