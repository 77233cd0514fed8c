/*
 * Opens the customer import window by handing ImportParty::customer() to PartyImportWindow.
 */
#include "conversion/frm客戶基本資料_轉檔.h"

frm客戶基本資料_轉檔::frm客戶基本資料_轉檔(QWidget* parent)
    : conversion::PartyImportWindow(conversion::ImportParty::customer(), parent)
{
}
