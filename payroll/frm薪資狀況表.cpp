/*
 * Describes the salary status window to core::CriteriaWindow and builds its print jobs. The job
 * lambda writes the dates, employee text and salary month into the mod一般 Report* globals, rereads
 * the custom item names, builds the statement with salaryStatusQuery, and returns a PrintJob whose
 * layout creates the monthly, annual or personal report. The constructor ties the month box's
 * visibility to the report kind.
 */
#include "payroll/frm薪資狀況表.h"

#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "payroll/PayPrints.h"
#include "payroll/rpt薪資狀況表.h"
#include "payroll/rpt薪資狀況表_年報.h"
#include "payroll/rpt薪資狀況表_個人年報.h"
#include "payroll/發薪資料.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>

namespace payroll {
void LoadCustomItemNamesForPrint()
{
    // The busy cursor is restored before the message so the error box is not shown under a wait
    // cursor.
    platform::BusyCursor busy;
    try {
        LoadCustomItemNames(platform::database());
    } catch (const platform::DbError& e) {
        // The error is only shown and not rethrown, so a print job that calls this still gets
        // built.
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得加減項名稱錯誤"));
    }
}
} // namespace payroll

namespace {
const QString kindGroup = QStringLiteral("sopt報表種類");
const QString monthBox = QStringLiteral("txt薪資月份");

// Nothing when the picker is cancelled or returns an empty code; otherwise the picked name,
// trimmed, is put in the box.
std::optional<QString> pickEmployeeName(const QString& typed)
{
    if (!lookups::pick(QStringLiteral("frm人事輔助視窗"), typed) || mod一般::PickResult[0].isEmpty())
        return std::nullopt;
    return mod一般::PickResult[1].trimmed();
}

core::CriteriaWindowSpec salaryStatusSpec()
{
    using core::CriteriaKind;
    core::CriteriaWindowSpec s;
    s.unitName = QStringLiteral("frm薪資狀況表");
    s.caption = QStringLiteral("薪資狀況表");
    const auto fifth = [] { return mod一般::RocToday().left(5) + QStringLiteral("05"); };
    s.boxes = {
        { .name = QStringLiteral("txt發薪日期_起"), .caption = QStringLiteral("發薪日期:"), .maxLength = 7,
            .kind = CriteriaKind::DateFrom, .initial = fifth },
        { .name = QStringLiteral("txt發薪日期_末"), .caption = QString(), .maxLength = 7, .kind = CriteriaKind::DateTo,
            .initial = fifth },
        { .name = QStringLiteral("txt員工"), .caption = QStringLiteral("員工姓名:"), .maxLength = 20,
            .kind = CriteriaKind::Upper, .pickerButton = QStringLiteral("scmd員工"),
            .pickerCaption = QStringLiteral("人事視窗"), .pick = pickEmployeeName },
        { .name = monthBox, .caption = QStringLiteral("薪資月份:"), .maxLength = 5, .kind = CriteriaKind::MonthFrom,
            .initial = [] { return mod一般::RocTodayMinus30().left(5); }, .captionName = QStringLiteral("Label14") },
    };
    s.optionGroups = { { .name = kindGroup, .caption = QStringLiteral("報表種類:"),
        .options = { QStringLiteral("月報"), QStringLiteral("年報"), QStringLiteral("個人年報") }, .chosen = 0 } };
    s.dateError = QStringLiteral("「發薪日期」日期輸入錯誤!");
    s.monthError = QStringLiteral("「薪資月份」日期輸入錯誤!");
    s.datesBeforeMonths = true;
    s.job = [](core::CriteriaWindow& w) {
        mod一般::ReportDateFrom = w.text(QStringLiteral("txt發薪日期_起"));
        const QString to = w.text(QStringLiteral("txt發薪日期_末"));
        mod一般::ReportDateTo = to.isEmpty() ? QStringLiteral("9999999") : to;
        mod一般::ReportFrom = w.text(QStringLiteral("txt員工"));
        // The salary month goes out through ReportOption.
        mod一般::ReportOption = w.text(monthBox);
        // Runs on every job, so a rename of a custom item since the window opened is picked up.
        payroll::LoadCustomItemNamesForPrint();
        // Option 1 is annual, 2 personal, and any other value monthly.
        const int kind = w.chosen(kindGroup);
        const payroll::SalaryReport report = kind == 1 ? payroll::SalaryReport::Annual
            : kind == 2                                ? payroll::SalaryReport::Personal
                                                       : payroll::SalaryReport::Monthly;
        const payroll::PayStatement q = payroll::salaryStatusQuery(report);
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        const QString printDate = mod一般::RocTodayText();
        job.layout = [report, printDate]() -> std::unique_ptr<platform::report::Report> {
            platform::Db& db = platform::database();
            if (report == payroll::SalaryReport::Annual)
                return std::make_unique<rpt薪資狀況表_年報>(db, printDate);
            if (report == payroll::SalaryReport::Personal)
                return std::make_unique<rpt薪資狀況表_個人年報>(db, printDate);
            return std::make_unique<rpt薪資狀況表>(db, printDate);
        };
        // The title is the same for all three kinds.
        job.title = QStringLiteral("薪資狀況表");
        return job;
    };
    return s;
}
} // namespace

frm薪資狀況表::frm薪資狀況表(QWidget* parent)
    : core::CriteriaWindow(salaryStatusSpec(), parent)
{
    // The salary month belongs to the monthly report alone.
    auto* kinds = findChild<QButtonGroup*>(kindGroup);
    // idClicked fires on clicks only, so the month box and its label stay visible at start while
    // the first option is chosen; index 0 is 月報.
    connect(kinds, &QButtonGroup::idClicked, this, [this](int index) {
        box(monthBox)->setVisible(index == 0);
        findChild<QLabel*>(QStringLiteral("Label14"))->setVisible(index == 0);
    });
}
