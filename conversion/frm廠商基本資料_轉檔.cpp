/*
 * Opens the vendor import window by handing ImportParty::vendor() to PartyImportWindow.
 */
#include "conversion/frm廠商基本資料_轉檔.h"

frm廠商基本資料_轉檔::frm廠商基本資料_轉檔(QWidget* parent)
    : conversion::PartyImportWindow(conversion::ImportParty::vendor(), parent)
{
}
