#pragma once
// The pay-run window: one pay record per pay date and employee. Choosing the employee copies
// the rates and fixed amounts from personnel, sets the base pay by the pay basis, counts and
// prices the attendance charged to the pay date and computes the totals; any figure may be
// corrected by hand. The figures come from the data routines of PayComputation.h; the
// window's change handlers call them and stay silent while a stored record is shown.

#include "core/PrintRoutine.h"
#include "core/RecordWindowBase.h"
#include "payroll/PayComputation.h"

#include <memory>

class QComboBox;
class QLabel;
namespace core {
class PrintPanel;
class QueryPanel;
} // namespace core

class frm薪資發放系統 final : public core::RecordWindowBase {
public:
    explicit frm薪資發放系統(QWidget* parent = nullptr);
    ~frm薪資發放系統() override;

    // ---- Window state ----
    bool ShowingRecord = false;
    QString LastPayDate;
    int DueDays = 0;
    payroll::EmployeePayParameters EmployeePayParameters;
    platform::Money AdditionTotal, DeductionTotal;

    // Enter in txt員工代號: the exact code or name, else the personnel picker.
    void LookupEmployee();
    // scmd員工代號: the picker with the untyped text.
    void PickEmployee();
    // Fills the head from the picker's row (PickResult order), then the attendance and totals.
    void ApplyChosenEmployee(const QStringList& row);
    // Enter in txt發薪日期: the due days, or "「發薪日期」輸入錯誤!". False when refused.
    bool PayDateEntered();
    void LoadCustomItemCaptions();
    void RecalcPayTotals();

    // ---- Search and print ----
    QList<QStringList> EmployeeList; // code and name per employee, read as print mode starts
    void EnterSearchMode() override;
    void EnterPrintMode() override;
    // Fills the search's employee list (an empty item, then code and name per employee):
    // 0 read, 1 人事資料 has no row, 9 the read failed (said).
    int LoadEmployeeCombo(QComboBox* combo);
    int LoadEmployeeList(); // 0, 1 or 9 as above
    // 列印 (0) and 預覽列印 (-1) of the print panel: the pay date checked, then the payslips.
    void PrintButton(qint16 preview);
    // The payslips of the print panel's criteria, or with a pay number those of the record
    // shown.
    core::PrintOutcome PrintPayslips(qint16 preview, const QString& payNumber);
    // Enter in a code box of the print panel (0 first, 1 last): the exact code or name, else the
    // picker; the picker button.
    void LookupPrintEmployee(int index);
    void PickPrintEmployee(int index);

    core::QueryPanel& queryPanelControl() { return *m_query; }
    core::PrintPanel& printPanelControl() { return *m_print; }
    QComboBox* employeeCombo() const { return m_employees; }

    QLineEdit* payBox(const QString& name) const; // "txt..." by its full control name
    QLabel* label(const QString& name) const;
    QComboBox* basisList() const { return m_basis; }

protected:
    void openAtFirstActivation() override;
    void prepareAdd() override;
    bool fillFields(const QVariantList& values) override;
    void afterLoad(const QString& code) override;
    bool checkBeforeSave(SaveKind kind) override;
    QString storeRecord(SaveKind kind) override;
    void afterSave(SaveKind kind, const QString& code) override;
    void runExtraButton(const QString& key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRecordPanel();
    void buildQueryPanel();
    void buildPrintPanel();
    void connectRules();
    void basisChanged();
    void daysPresentChanged();
    void hoursWorkedChanged();
    void countChanged(int pricing);
    QString text(const QString& box) const; // trimmed text of txt<box>
    void setBox(const QString& box, const QString& text);
    QStringList valuesFromBoxes() const;

    QComboBox* m_basis = nullptr;
    QComboBox* m_employees = nullptr; // cbo員工代號 of the search
    std::unique_ptr<core::QueryPanel> m_query;
    core::PrintPanel* m_print = nullptr;
};
