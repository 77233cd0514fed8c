/*
 * Registers the core's two windows by name, each with a factory that creates a new instance
 * whenever asked.
 */
#include "core/CoreRegistration.h"
#include "core/frm公司基本資料.h"
#include "core/frm關於系統.h"
#include "platform/forms/Windows.h"

namespace core {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("frm公司基本資料"), [] { return new frm公司基本資料; });
    platform::registerWindow(QStringLiteral("frm關於系統"), [] { return new frm關於系統; });
}

} // namespace core
