// The pay-run window's search panel (pay records of a pay-date range and an employee) and print
// panel (payslips of a pay date over an employee-code range).

#include "payroll/frm薪資發放系統.h"

#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "payroll/PayPrints.h"
#include "payroll/rpt員工薪資表_xp.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Both the Enter lookup and the picker button of the print panel open this unit, so both
// employee-code boxes use the same picker.
const QString pickerUnit = QStringLiteral("frm人事輔助視窗");
const QString payDatePrintBox = QStringLiteral("txt發薪日期列印");
// Index 0 names the first code box and 1 the last; the same index builds the scmd button names
// that buildPrintPanel connects.
QString codePrintBox(int i) { return QStringLiteral("txt員工代號_列印%1").arg(i); }
} // namespace

void frm薪資發放系統::buildQueryPanel()
{
    core::QueryPanelSpec search;
    search.table = QStringLiteral("發薪資料");
    search.selectList = QStringLiteral("*");
    search.orderBy = QStringLiteral("發薪日期 desc, 員工代號");
    // Six grid columns of the 發薪資料 rows. The zero widths at both ends hide the first and last
    // columns, and column 4 is right-aligned.
    search.widthsTwips = { 0, 1500, 3000, 2900, 2500, 0 };
    search.rightAlignedColumns = { 4 };
    // One pay-date criterion spread over two boxes (boxCount 2), used as a from and a to date of
    // at most seven characters each.
    search.criteria = { { .option = QStringLiteral("發薪日期"), .label = QStringLiteral("發薪日期:"),
        .column = QStringLiteral("發薪日期"), .maxLength = 7 } };
    search.boxCount = 2;
    search.upperCaseQueryText = false;
    search.focusGridOnEntry = true;
    // The first entry after add or edit mode proposes from the 5th of the month 180 days ago
    // to the end of this month.
    search.layoutCriterion = [](core::QueryPanel& panel, int) {
        panel.box(0)->setMaxLength(7);
        panel.box(0)->setText(mod一般::RocTodayMinus180().left(5) + QStringLiteral("05"));
        panel.box(1)->setMaxLength(7);
        panel.box(1)->setText(mod一般::RocMonthEnd());
        // Relabels the second box with a range sign, so the two boxes read as from and to.
        panel.boxLabel(1)->setText(QStringLiteral("～"));
        panel.box(0)->setFocus();
    };
    // The arguments the panel passes are ignored. The query is built from both date boxes and from
    // the combo's current text, so the employee combo, which lies outside the panel's own
    // criteria, still filters the search.
    search.statement = [this](int, const QString&, const QString&, const QString&) {
        const payroll::PayStatement q = payroll::BuildPaySearchQuery(
            m_query->box(0)->text(), m_query->box(1)->text(), m_employees->currentText());
        return core::QueryStatement { q.sql, q.params };
    };
    m_query = std::make_unique<core::QueryPanel>(*this, queryPanel(), std::move(search));
    platform::applyCharFilter(m_query->box(0), [](int key) { return mod一般::KeyFilter(key, 1); });
    platform::applyCharFilter(m_query->box(1), mod一般::UpperCaseKey);

    // The employee caption and combo are placed, in twips, inside the panel's own criteria frame
    // beside the pay-date boxes.
    QWidget* frame = queryPanel()->findChild<QWidget*>(QStringLiteral("frame查詢條件"));
    auto* caption = new QLabel(QStringLiteral("員工名稱:"), frame);
    caption->setObjectName(QStringLiteral("lbl員工代號"));
    caption->setGeometry(platform::rectTwips(3900, 2160, 1400, 360));
    m_employees = new QComboBox(frame);
    m_employees->setObjectName(QStringLiteral("cbo員工代號"));
    // Editable, so the text handed to BuildPaySearchQuery may be typed text and not a listed item.
    m_employees->setEditable(true);
    m_employees->setGeometry(platform::rectTwips(5300, 2130, 3600, 400));
    // Filled once; clearing the window's fields leaves it alone.
    platform::setTag(m_employees, QStringLiteral("-1"));
}

void frm薪資發放系統::buildPrintPanel()
{
    using core::Criterion;
    core::PrintPanelSpec spec;
    spec.scopeOptions = false;
    // Box 0 is the pay date and boxes 1 and 2 the employee-code range. Their range targets decide
    // which mod一般 criterion each box feeds.
    spec.boxes = {
        { .caption = QStringLiteral("發薪日期:"), .range = { .target = Criterion::ReportDateFrom, .maxLength = 7 },
            .name = payDatePrintBox },
        { .caption = QStringLiteral("員　　工:"),
            .range = { .target = Criterion::ReportFrom, .maxLength = 10, .upperCase = true },
            .pairedWithNext = true,
            .name = codePrintBox(0),
            .nameLabel = QStringLiteral("lbl員工姓名_列印0"),
            .pickerCaption = QStringLiteral("員工視窗") },
        { .caption = QString(), .range = { .target = Criterion::ReportTo, .maxLength = 10, .upperCase = true },
            .name = codePrintBox(1),
            .nameLabel = QStringLiteral("lbl員工姓名_列印1"),
            .pickerCaption = QStringLiteral("員工視窗") },
    };
    // One entry per box, in box order. The date box has no picker; the two code boxes get the
    // buttons that the loop below connects by name.
    spec.boxPickers = { QString(), QStringLiteral("scmd員工_列印0"), QStringLiteral("scmd員工_列印1") };
    spec.printerChoice = true;
    m_print = new core::PrintPanel(std::move(spec), printPanel());
    QLineEdit* date = m_print->box(0);
    platform::applyCharFilter(date, [](int key) { return mod一般::KeyFilter(key, 1); });
    // Padding when the box is left, and again in PrintButton, means the date is normalized before
    // printing whether or not focus left the box.
    connect(date, &QLineEdit::editingFinished, date, [date] { mod一般::PadRocDateBox(date, 0); });
    for (int i : { 0, 1 }) {
        // Box i + 1 is the code box for index i, because box 0 holds the pay date;
        // LookupPrintEmployee and PickPrintEmployee add the same 1.
        connect(m_print->box(i + 1), &QLineEdit::returnPressed, this, [this, i] { LookupPrintEmployee(i); });
        connect(m_print->findChild<QPushButton*>(QStringLiteral("scmd員工_列印%1").arg(i)), &QPushButton::clicked, this,
            [this, i] { PickPrintEmployee(i); });
    }
    connect(m_print, &core::PrintPanel::print, this, &frm薪資發放系統::PrintButton);
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
}

void frm薪資發放系統::EnterSearchMode()
{
    // The base class switches modes first; entering the panel afterwards applies its
    // layoutCriterion and focus.
    core::RecordWindowBase::EnterSearchMode();
    m_query->enter();
}

void frm薪資發放系統::EnterPrintMode()
{
    core::RecordWindowBase::EnterPrintMode();
    m_print->enterPrintMode(QString());
    // The list is read again each time print mode is entered; the result code is not checked here.
    LoadEmployeeList();
    // With no employee (or a failed read) the range stays empty.
    for (int i : { 0, 1 }) {
        // The range proposes the first and last employees in the order the list was read: with
        // three rows, the first row goes to box 1 and the third row to box 2.
        const QStringList row = EmployeeList.isEmpty() ? QStringList() : (i == 0 ? EmployeeList.first() : EmployeeList.last());
        m_print->box(i + 1)->setText(row.value(0).trimmed());
        m_print->nameLabel(i + 1)->setText(row.value(1).trimmed());
    }
    QLineEdit* date = m_print->box(0);
    // Proposes the pay date of the record in the window and selects it, so that typing replaces
    // it.
    date->setText(text("txt發薪日期"));
    date->setFocus();
    mod一般::SelectAllText(date);
}

int frm薪資發放系統::LoadEmployeeCombo(QComboBox* combo)
{
    platform::BusyCursor busy;
    combo->clear();
    try {
        combo->addItems(payroll::employeeComboItems(platform::database()));
    } catch (const platform::DbError& e) {
        // The busy cursor is restored before the message box, so the message is not shown under a
        // wait cursor.
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得所有員工代號資料錯誤"));
        return 9;
    }
    // The list starts with an empty item, so a count of 1 means no employee and returns 1, while a
    // count of 2 or more returns 0.
    return combo->count() > 1 ? 0 : 1;
}

int frm薪資發放系統::LoadEmployeeList()
{
    platform::BusyCursor busy;
    EmployeeList.clear();
    try {
        EmployeeList = payroll::employeeCodesAndNames(platform::database());
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得所有員工資料錯誤"));
        return 9;
    }
    return EmployeeList.isEmpty() ? 1 : 0;
}

void frm薪資發放系統::PrintButton(qint16 preview)
{
    QLineEdit* date = m_print->box(0);
    // The box is padded first so that CheckRocDate sees the normalized text; a result of 9 refuses
    // the print and returns focus to the date.
    mod一般::PadRocDateBox(date, 0);
    if (mod一般::CheckRocDate(date->text()) == 9) {
        platform::showMessage({ QStringLiteral("「發薪日期」日期輸入錯誤!"), QStringLiteral("錯誤"),
            platform::MsgIcon::Exclamation, platform::MsgButtons::Ok });
        date->setFocus();
        return;
    }
    PrintPayslips(preview, QString());
}

core::PrintOutcome frm薪資發放系統::PrintPayslips(qint16 preview, const QString& payNumber)
{
    // The criteria are written to mod一般's globals before payslipQuery is called, because that
    // function takes no arguments of its own.
    mod一般::DotMatrix = m_print->dotMatrix();
    if (!payNumber.isEmpty()) {
        // With a pay number, the record shown is printed: for employee A01, ReportFrom and
        // ReportTo are both A01, so the range holds that one employee on the record's pay date.
        mod一般::ReportDateFrom = text("txt發薪日期");
        mod一般::ReportFrom = mod一般::ReportTo = text("txt員工代號");
    } else {
        mod一般::ReportDateFrom = m_print->box(0)->text().trimmed();
        mod一般::ReportFrom = m_print->box(1)->text().trimmed();
        mod一般::ReportTo = m_print->box(2)->text().trimmed();
    }
    const payroll::PayStatement q = payroll::payslipQuery();
    core::PrintJob job;
    job.checkSql = q.sql;
    job.checkParams = q.params;
    // The layout is handed over as a factory and is given the database only.
    job.layout = [] { return std::make_unique<rpt員工薪資表_xp>(platform::database()); };
    job.title = QStringLiteral("員工薪資表");
    return core::PrintRoutine(platform::database(), core::PrintPolicy {}, job, preview);
}

void frm薪資發放系統::LookupPrintEmployee(int index)
{
    QLineEdit* box = m_print->box(index + 1);
    const QString typed = box->text().trimmed();
    std::optional<QStringList> row;
    try {
        row = payroll::LookupEmployeePayParameters(platform::database(), typed);
    } catch (const platform::DbError&) {
        // A failed lookup is a lookup that found nothing: the picker follows.
    }
    QString code, name;
    // A row with a blank code counts as not found, the same as no row or a failed read; the picker
    // then opens with the typed text.
    if (row && !row->value(0).trimmed().isEmpty()) {
        code = row->value(0).trimmed();
        name = row->value(1).trimmed();
    } else {
        // If the picker is cancelled or returns a blank code, the box and its name label stay as
        // they were.
        if (!lookups::pick(pickerUnit, typed) || mod一般::PickResult[0].trimmed().isEmpty())
            return;
        code = mod一般::PickResult[0].trimmed();
        name = mod一般::PickResult[1].trimmed();
    }
    box->setText(code);
    m_print->nameLabel(index + 1)->setText(name);
}

void frm薪資發放系統::PickPrintEmployee(int index)
{
    QLineEdit* box = m_print->box(index + 1);
    // Opens with whatever is in the box, typed or not; after a choice, focus returns to that code
    // box.
    if (!lookups::pick(pickerUnit, box->text()) || mod一般::PickResult[0].trimmed().isEmpty())
        return;
    box->setText(mod一般::PickResult[0].trimmed());
    m_print->nameLabel(index + 1)->setText(mod一般::PickResult[1].trimmed());
    box->setFocus();
}
