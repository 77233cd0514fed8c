/*
 * Describes the insurance and tax window to core::CriteriaWindow: two pay-date boxes, an employee
 * box with a picker, and a choice between the detail and totals lists. On print, the job lambda
 * writes the criteria into the mod一般 Report* globals, builds the statement with insuranceQuery and
 * returns a PrintJob whose layout creates the matching report.
 */
#include "payroll/frm勞健保稅金明細表.h"

#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "payroll/PayPrints.h"
#include "payroll/rpt勞健保稅金總表.h"
#include "platform/db/Database.h"

namespace {
core::CriteriaWindowSpec insuranceSpec()
{
    using core::CriteriaKind;
    core::CriteriaWindowSpec s;
    s.unitName = QStringLiteral("frm勞健保稅金明細表");
    s.caption = QStringLiteral("勞健保稅金明細表");
    // The first five characters of RocToday() followed by "05", i.e. the fifth day of the current
    // month in the seven-character form; both date boxes start with it.
    const auto fifth = [] { return mod一般::RocToday().left(5) + QStringLiteral("05"); };
    s.boxes = {
        { .name = QStringLiteral("txt發薪日期_起"), .caption = QStringLiteral("發薪日期:"), .maxLength = 7,
            .kind = CriteriaKind::DateFrom, .initial = fifth },
        { .name = QStringLiteral("txt發薪日期_末"), .caption = QString(), .maxLength = 7, .kind = CriteriaKind::DateTo,
            .initial = fifth },
        { .name = QStringLiteral("txt員工"), .caption = QStringLiteral("員工姓名:"), .maxLength = 20,
            .kind = CriteriaKind::Upper, .pickerButton = QStringLiteral("scmd員工"),
            .pickerCaption = QStringLiteral("人事視窗"),
            .pick = [](const QString& typed) -> std::optional<QString> {
                // Returns nothing when the picker is cancelled or yields an empty code; otherwise
                // the picked name, trimmed, fills the box.
                if (!lookups::pick(QStringLiteral("frm人事輔助視窗"), typed) || mod一般::PickResult[0].isEmpty())
                    return std::nullopt;
                return mod一般::PickResult[1].trimmed();
            } },
    };
    s.optionGroups = { { .name = QStringLiteral("sopt選擇報表"), .caption = QStringLiteral("選擇報表"),
        .options = { QStringLiteral("明細表"), QStringLiteral("總表") }, .chosen = 0 } };
    s.dateError = QStringLiteral("「發薪日期」日期輸入錯誤!");
    s.job = [](core::CriteriaWindow& w) {
        mod一般::ReportDateFrom = w.text(QStringLiteral("txt發薪日期_起"));
        const QString to = w.text(QStringLiteral("txt發薪日期_末"));
        // An empty end date becomes "9999999", so the text BETWEEN has no upper end.
        mod一般::ReportDateTo = to.isEmpty() ? QStringLiteral("9999999") : to;
        mod一般::ReportFrom = w.text(QStringLiteral("txt員工"));
        // Any choice other than the second option (總表) prints the detail list.
        const bool detail = w.chosen(QStringLiteral("sopt選擇報表")) != 1;
        const payroll::PayStatement q = payroll::insuranceQuery(detail);
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        // Taken when the job is built and captured by value, so the report prints this date even
        // if the layout is created later.
        const QString printDate = mod一般::RocTodayText();
        // Creates the report only when called, using the current platform::database() connection.
        job.layout = [detail, printDate]() -> std::unique_ptr<platform::report::Report> {
            if (detail)
                return std::make_unique<rpt勞健保稅金明細表>(platform::database(), printDate);
            return std::make_unique<rpt勞健保稅金總表>(platform::database(), printDate);
        };
        job.title = detail ? QStringLiteral("勞健保稅金明細表") : QStringLiteral("勞健保稅金總表");
        return job;
    };
    return s;
}
} // namespace

frm勞健保稅金明細表::frm勞健保稅金明細表(QWidget* parent)
    : core::CriteriaWindow(insuranceSpec(), parent)
{
}
