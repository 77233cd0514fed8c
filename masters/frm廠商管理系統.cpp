/*
 * Opens the party window on the vendor policy, without the bank button.
 */
#include "masters/frm廠商管理系統.h"

#include "masters/廠商資料.h"

frm廠商管理系統::frm廠商管理系統(QWidget* parent)
    : masters::PartyWindow(
        { QStringLiteral("frm廠商管理系統"), masters::Party::vendor(), false }, masters::vendorPolicy(), parent)
{
}
