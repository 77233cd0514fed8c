/*
 * Lays out the two-across address labels: each detail cell holds one customer's address, code and
 * full name, and its rows come from the bulk-mail list query bound at initialisation. The address
 * and code are bound fields, while the full-name box is filled at format time.
 */
#include "receivables/rpt橫式標籤.h"

#include "platform/db/Db.h"
#include "receivables/BillingLayoutParts.h"
#include "receivables/大宗郵件.h"

using namespace platform::report;
using namespace receivables::layout;

rpt橫式標籤::rpt橫式標籤(platform::Db& db)
    : m_db(db)
{
    // The two detail columns are 5685 twips apart, and the widest field fits inside one because
    // 270 + 5400 = 5670.
    detailColumns = 2;
    detailColumnWidth = Twips(5685);
    Section& d = detail();
    d.height = Twips(2070);
    d.addField(QStringLiteral("txt通訊地址"), QStringLiteral("通訊地址"), at(270, 270, 5400, 450), ming(12));
    d.addField(QStringLiteral("txt客戶代號"), QStringLiteral("客戶代號"), at(270, 720, 2970, 270), ming(12));
    d.addField(QStringLiteral("txt客戶全銜"), {}, at(270, 990, 5400, 360), ming(12));
    d.onFormat = [this, &d] {
        d.control(QStringLiteral("txt客戶全銜"))
            .setText(platform::textOf(fieldValue(QStringLiteral("客戶全銜"))).trimmed() + QStringLiteral("　收"));
    };
}

void rpt橫式標籤::ActiveReport_Initialize() { setDataSource(m_db, receivables::bulkMailListSql()); }

void rpt橫式標籤::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(300), Twips(400), Twips(200), Twips(500));
}
