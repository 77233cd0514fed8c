/*
 * Registers seven maintenance windows under their unit names. Each factory makes a new window on
 * every call. A window is found only by the exact string registered here.
 */
#include "maintenance/MaintenanceRegistration.h"
#include "maintenance/frm備忘錄及公告.h"
#include "maintenance/frm系統維護作業.h"
#include "maintenance/frm系統設定.h"
#include "maintenance/frm資料匯出.h"
#include "maintenance/frm資料匯入.h"
#include "maintenance/frm資料庫資料清除.h"
#include "maintenance/frm通關密碼1.h"
#include "platform/forms/Windows.h"

namespace maintenance {

void registerWindows()
{
    // The name must match the one callers pass to open the window; for frm備忘錄及公告 it also equals
    // the objectName set in its constructor.
    platform::registerWindow(QStringLiteral("frm系統維護作業"), [] { return new frm系統維護作業; });
    platform::registerWindow(QStringLiteral("frm備忘錄及公告"), [] { return new frm備忘錄及公告; });
    platform::registerWindow(QStringLiteral("frm系統設定"), [] { return new frm系統設定; });
    platform::registerWindow(QStringLiteral("frm資料匯出"), [] { return new frm資料匯出; });
    platform::registerWindow(QStringLiteral("frm資料庫資料清除"), [] { return new frm資料庫資料清除; });
    platform::registerWindow(QStringLiteral("frm資料匯入"), [] { return new frm資料匯入; });
    platform::registerWindow(QStringLiteral("frm通關密碼1"), [] { return new frm通關密碼1; });
}

} // namespace maintenance
