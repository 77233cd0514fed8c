/*
 * Builds the annual-leave list's criteria window from a spec. The spec holds a year box, two
 * employee code boxes that form a range, and a choice of taken, untaken or all rows. At its first
 * activation the window reads every employee once into EmployeeList, and the year and range are
 * filled from that list. The print job first writes mod一般's report globals from the boxes, then
 * takes annualLeaveQuery's SQL as the check query. The rpt特休明細表 layout builds the same query again
 * when it initialises.
 */
#include "attendance/frm特休明細表.h"

#include "attendance/AnnualLeaveList.h"
#include "attendance/rpt特休明細表.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Index 0 gives the range's lower box, txt員工代號0, and index 1 its upper box, txt員工代號1.
QString codeBox(int index) { return QStringLiteral("txt員工代號%1").arg(index); }

// The boxes are ten upper-case characters wide. Only the first carries the caption. The second
// pairs with the first as the range's upper end. Each box shows its employee's name in lbl員工姓名0 or
// lbl員工姓名1.
core::CriteriaBox employeeBox(frm特休明細表* window, int index)
{
    core::CriteriaBox b { codeBox(index), index == 0 ? QStringLiteral("員　　工:") : QString(), 10,
        core::CriteriaKind::Upper };
    b.pairsWithPrevious = index == 1;
    b.nameLabel = QStringLiteral("lbl員工姓名%1").arg(index);
    // The list read when the window opened, not the table: an employee added since is not in it.
    b.lookup = [window](const QString& typed) -> std::optional<core::CodeAndName> {
        // FindRowInArray leaves its match in PickResult, and an empty code there means the typed
        // text matched no row.
        mod一般::FindRowInArray(window->EmployeeList, typed);
        if (mod一般::PickResult[0].isEmpty())
            return std::nullopt;
        return core::CodeAndName { mod一般::PickResult[0], mod一般::PickResult[1] };
    };
    // When lookups::pick returns false nothing is taken. Otherwise the picker's code and name are
    // trimmed before use.
    b.pickNamed = [](const QString& typed) -> std::optional<core::CodeAndName> {
        if (!lookups::pick(QStringLiteral("frm人事輔助視窗"), typed))
            return std::nullopt;
        return core::CodeAndName { mod一般::PickResult[0].trimmed(), mod一般::PickResult[1].trimmed() };
    };
    b.resolvedAtPrint = true;
    return b;
}

core::CriteriaWindowSpec annualLeaveSpec(frm特休明細表* window)
{
    core::CriteriaWindowSpec s;
    s.unitName = QStringLiteral("frm特休明細表");
    s.caption = QStringLiteral("特休明細表");
    s.boxes = { { QStringLiteral("txt年度"), QStringLiteral("年　　度:"), 3, core::CriteriaKind::Year },
        employeeBox(window, 0), employeeBox(window, 1) };
    s.optionGroups = { { QStringLiteral("sopt特休狀況"), QStringLiteral("特休狀況:"),
        { QStringLiteral("已休"), QStringLiteral("未休"), QStringLiteral("全部") }, 1 } };
    // LoadEmployeeList returns 0, 1 or 9. A 1 also tells the user to add 人事資料 first. Any non-zero
    // result leaves the year and range boxes empty.
    s.firstActivation = [window](core::CriteriaWindow& w) {
        const int read = window->LoadEmployeeList();
        if (read == 1)
            platform::showInformation(QStringLiteral("請先新增「人事資料」!"), QStringLiteral("訊息"));
        if (read != 0)
            return;
        // The year is the first three characters of RocToday.
        w.box(QStringLiteral("txt年度"))->setText(mod一般::RocToday().left(3));
        const auto& codes = window->EmployeeList[0];
        const auto& names = window->EmployeeList[1];
        // A return of 0 means the list has rows, so front() and back() are rows read from the
        // table. The range starts out covering the first to the last employee.
        w.setCode(codeBox(0), { codes.front().toString().trimmed(), names.front().toString().trimmed() });
        w.setCode(codeBox(1), { codes.back().toString().trimmed(), names.back().toString().trimmed() });
    };
    s.job = [](core::CriteriaWindow& w) {
        mod一般::ReportDateFrom = w.text(QStringLiteral("txt年度"));
        mod一般::ReportFrom = w.text(codeBox(0));
        // An empty upper code is replaced by ten 'z's as the range's upper end.
        mod一般::ReportTo = w.text(codeBox(1)).isEmpty() ? QStringLiteral("zzzzzzzzzz") : w.text(codeBox(1));
        // Option index 0 (已休) maps to "1", index 1 (未休) to "2" and index 2 (全部) to "0". Any index
        // outside 0–2, such as -1, falls back to "0".
        static const char* options[] = { "1", "2", "0" };
        const int chosen = w.chosen(QStringLiteral("sopt特休狀況"));
        mod一般::ReportOption = QString::fromLatin1(options[chosen >= 0 && chosen < 3 ? chosen : 2]);
        const attendance::ListQuery q = attendance::annualLeaveQuery();
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        // The print date is read when the job is built. It is captured by value, so a layout
        // created later prints that same text.
        const QString printDate = mod一般::RocTodayText();
        job.layout = [printDate] { return std::make_unique<rpt特休明細表>(platform::database(), printDate); };
        job.title = QStringLiteral("特休明細表");
        return job;
    };
    return s;
}

} // namespace

frm特休明細表::frm特休明細表(QWidget* parent)
    : core::CriteriaWindow(annualLeaveSpec(this), parent)
{
}

QLabel* frm特休明細表::nameLabel(int index) const
{
    return findChild<QLabel*>(QStringLiteral("lbl員工姓名%1").arg(index));
}

// The busy cursor is restored before the error message, so the dialog is not shown under it. A
// failed read clears the list and returns 9.
int frm特休明細表::LoadEmployeeList()
{
    platform::BusyCursor busy;
    try {
        EmployeeList = attendance::loadEmployeeList(platform::database());
    } catch (const platform::DbError& e) {
        EmployeeList.clear();
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得所有人事資料錯誤"));
        return 9;
    }
    // An empty table still gets one blank code and one blank name, and the result is 1.
    if (EmployeeList[0].empty()) {
        // A single empty row, as reading an empty table left it.
        EmployeeList[0].push_back(QString());
        EmployeeList[1].push_back(QString());
        return 1;
    }
    return 0;
}
