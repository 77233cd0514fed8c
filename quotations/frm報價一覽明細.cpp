/*
 * Builds the spec that core::CriteriaWindow turns into the quotation list's criteria form: a date
 * range, a print-job name, a customer box with a picker, and a three-way deal-state option. When
 * the window runs its job, the job copies the typed criteria into mod一般's shared report globals
 * and returns a print job whose check query and layout both use the chosen deal state. The
 * constructor below only hands this spec to the base window.
 */
#include "quotations/frm報價一覽明細.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "quotations/rpt報價一覽明細.h"

namespace quotations {

core::CriteriaWindowSpec quotationListWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm報價一覽明細");
    w.caption = QStringLiteral("報價一覽明細");
    w.boxes = {
        { QStringLiteral("txt日期_起"), QStringLiteral("報價日期:"), 7, core::CriteriaKind::DateFrom },
        { QStringLiteral("txt日期_末"), QString(), 7, core::CriteriaKind::DateTo },
        { QStringLiteral("txt印件名稱"), QStringLiteral("印件名稱:"), 50, core::CriteriaKind::Text },
        { QStringLiteral("txt客戶代號"), QStringLiteral("客戶名稱:"), 20, core::CriteriaKind::Upper,
            QStringLiteral("scmd客戶代號"), QStringLiteral("客戶視窗"),
            [](const QString& typed) -> std::optional<QString> {
                if (!lookups::pick(QStringLiteral("frm客戶輔助視窗"), typed))
                    return std::nullopt;
                return mod一般::PickResult[1].trimmed(); // the short name, not the code
            } },
    };
    w.optionGroups = { { QStringLiteral("sopt成交"), QStringLiteral("成交狀態:"),
        { QStringLiteral("已成交"), QStringLiteral("未成交"), QStringLiteral("全部") }, 2 } };
    w.dateError = QStringLiteral("「報價日期」輸入錯誤!");
    w.job = [](core::CriteriaWindow& window) {
        mod一般::ReportDateFrom = window.text(QStringLiteral("txt日期_起"));
        mod一般::ReportDateTo = core::upperDateBound(window.text(QStringLiteral("txt日期_末")), 7);
        mod一般::ReportFilter1 = window.text(QStringLiteral("txt印件名稱"));
        mod一般::ReportFilter2 = window.text(QStringLiteral("txt客戶代號"));
        const auto state = DealState(window.chosen(QStringLiteral("sopt成交")));
        core::PrintJob job;
        // quotationListSql is given job.checkParams to fill as it builds the SQL, so the statement
        // and its bound values come from one call.
        job.checkSql = quotationListSql(state, job.checkParams);
        // The layout is built later and captures only the state. The date and text filters are not
        // passed to rpt報價一覽明細 here and live only in the mod一般 globals set above.
        job.layout = [state] {
            return std::make_unique<rpt報價一覽明細>(platform::database(), state, mod一般::RocTodayText());
        };
        job.title = QStringLiteral("報價一覽明細表");
        return job;
    };
    return w;
}

} // namespace quotations

frm報價一覽明細::frm報價一覽明細(QWidget* parent)
    : core::CriteriaWindow(quotations::quotationListWindowSpec(), parent)
{
}
