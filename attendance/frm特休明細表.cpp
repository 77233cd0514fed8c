#include "attendance/frm特休明細表.h"

#include "attendance/AnnualLeaveList.h"
#include "attendance/rpt特休明細表.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QString codeBox(int index) { return QStringLiteral("txt員工代號%1").arg(index); }

core::CriteriaWindowSpec annualLeaveSpec(frm特休明細表* window)
{
    core::CriteriaWindowSpec s;
    s.unitName = QStringLiteral("frm特休明細表");
    s.caption = QStringLiteral("特休明細表");
    s.boxes = {
        { QStringLiteral("txt年度"), QStringLiteral("年　　度:"), 3, core::CriteriaKind::Year },
        { codeBox(0), QStringLiteral("員　　工:"), 10, core::CriteriaKind::Upper },
        { codeBox(1), QStringLiteral("　　～　　"), 10, core::CriteriaKind::Upper },
    };
    s.optionGroups = { { QStringLiteral("sopt特休狀況"), QStringLiteral("特休狀況:"),
        { QStringLiteral("已休"), QStringLiteral("未休"), QStringLiteral("全部") }, 1 } };
    s.job = [window](core::CriteriaWindow& w) {
        // A code the list does not hold is emptied, which opens that end of the range.
        for (int i : { 0, 1 }) {
            mod一般::FindRowInArray(window->EmployeeList, w.text(codeBox(i)));
            w.box(codeBox(i))->setText(mod一般::PickResult[0].trimmed());
            window->nameLabel(i)->setText(mod一般::PickResult[1].trimmed());
        }
        mod一般::ReportDateFrom = w.text(QStringLiteral("txt年度"));
        mod一般::ReportFrom = w.text(codeBox(0));
        mod一般::ReportTo = w.text(codeBox(1)).isEmpty() ? QStringLiteral("zzzzzzzzzz") : w.text(codeBox(1));
        static const char* options[] = { "1", "2", "0" };
        const int chosen = w.chosen(QStringLiteral("sopt特休狀況"));
        mod一般::ReportOption = QString::fromLatin1(options[chosen >= 0 && chosen < 3 ? chosen : 2]);
        const attendance::ListQuery q = attendance::annualLeaveQuery();
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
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
    for (int i : { 0, 1 }) {
        QLineEdit* code = box(codeBox(i));
        m_names[i] = new QLabel(this);
        m_names[i]->setObjectName(QStringLiteral("lbl員工姓名%1").arg(i));
        m_names[i]->setMinimumWidth(120);
        // The name stands right after its box.
        for (QBoxLayout* row : findChildren<QBoxLayout*>())
            if (const int at = row->indexOf(code); at >= 0)
                row->insertWidget(at + 1, m_names[i]);
        connect(code, &QLineEdit::textChanged, m_names[i], [label = m_names[i]] { label->clear(); });
        connect(code, &QLineEdit::returnPressed, this, [this, i] { LookUpEmployee(i); });
    }
}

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
    if (EmployeeList[0].empty()) {
        // A single empty row, as reading an empty table left it.
        EmployeeList[0].push_back(QString());
        EmployeeList[1].push_back(QString());
        return 1;
    }
    return 0;
}

void frm特休明細表::onFirstActivation()
{
    setEnabled(false);
    const int read = LoadEmployeeList();
    if (read == 1)
        platform::showInformation(QStringLiteral("請先新增「人事資料」!"), QStringLiteral("訊息"));
    if (read == 0) {
        box(QStringLiteral("txt年度"))->setText(mod一般::RocToday().left(3));
        const auto& codes = EmployeeList[0];
        const auto& names = EmployeeList[1];
        box(codeBox(0))->setText(codes.front().toString().trimmed());
        m_names[0]->setText(names.front().toString().trimmed());
        box(codeBox(1))->setText(codes.back().toString().trimmed());
        m_names[1]->setText(names.back().toString().trimmed());
    }
    setEnabled(true);
    QLineEdit* year = box(QStringLiteral("txt年度"));
    year->setFocus();
    year->selectAll();
}

void frm特休明細表::LookUpEmployee(int index)
{
    QLineEdit* code = box(codeBox(index));
    QLabel* name = nameLabel(index);
    const QString typed = code->text().trimmed();
    mod一般::FindRowInArray(EmployeeList, typed);
    if (mod一般::PickResult[0].isEmpty() && lookups::pick(QStringLiteral("frm人事輔助視窗"), typed)) {
        code->setText(mod一般::PickResult[0].trimmed());
        name->setText(mod一般::PickResult[1].trimmed());
        return;
    }
    if (!mod一般::PickResult[0].isEmpty()) {
        code->setText(mod一般::PickResult[0].trimmed());
        name->setText(mod一般::PickResult[1].trimmed());
        return;
    }
    // Nothing chosen: a code shown with its name stays, an unknown one goes.
    if (name->text().trimmed().isEmpty())
        code->clear();
}
