#include "masters/frm廠商管理系統.h"

#include "masters/廠商資料.h"

frm廠商管理系統::frm廠商管理系統(QWidget* parent)
    : masters::PartyWindow({ QStringLiteral("frm廠商管理系統"), QStringLiteral("廠商"), QStringLiteral("付款方式"),
                               QStringLiteral("付款方式:"), false },
        masters::vendorPolicy(), parent)
{
}
