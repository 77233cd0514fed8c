/*
 * Opens the party window on the customer policy, with the bank button.
 */
#include "masters/frm客戶管理系統.h"

#include "masters/客戶資料.h"

frm客戶管理系統::frm客戶管理系統(QWidget* parent)
    : masters::PartyWindow(
        { QStringLiteral("frm客戶管理系統"), masters::Party::customer(), true }, masters::customerPolicy(), parent)
{
}
