#pragma once
// The attendance record window, one shape for overtime, leave and late arrivals: a record
// window over the kind's table that opens on a new record dated today with the default pay
// date, walks by date and then number, looks an employee up by exact code or name (the
// personnel picker when that finds nothing), searches by number, employee or pay date and
// prints the kind's lists and sheets. The three windows differ only in their AttendanceKind.

#include "attendance/AttendanceKind.h"
#include "attendance/AttendanceStore.h"
#include "core/QueryPanel.h"
#include "core/RecordWindowBase.h"

#include <memory>

class QComboBox;
class QLabel;
namespace core {
class PrintPanel;
}

namespace attendance {

class AttendanceWindow : public core::RecordWindowBase {
public:
    explicit AttendanceWindow(const AttendanceKind& kind, QWidget* parent = nullptr);
    ~AttendanceWindow() override;

    const AttendanceKind& kind() const { return m_kind; }

    void EnterSearchMode() override;
    void EnterPrintMode() override;
    void DeleteRecord(const QString& number) override;

    // Enter in the code box: the exact code or name of any employee, else the picker.
    void LookupPersonnel();
    // scmd員工代號: the picker over the serving staff.
    void PickEmployee();
    // Enter in the date box: the 5th of the next month as pay date (a wrong date is said).
    void ProposePayDate();
    // The overtime's minutes and hours from the four time boxes, when all four hold text.
    void ComputeOvertimeTime();
    // scmd員工 of the print panel: the chosen employee's name into the employee box.
    void PickPrintEmployee();
    // 列印 (0) and 預覽列印 (-1).
    void Print(qint16 preview);

    QLabel* nameLabel() const { return m_name; }
    QComboBox* categoryList() const { return m_category; }
    QComboBox* printCategoryList() const { return m_printCategory; }
    QComboBox* queryCategoryList() const { return m_queryCategory; }
    core::QueryPanel& queryPanelControl() { return *m_query; }
    core::PrintPanel& printPanelControl() { return *m_print; }

protected:
    void openAtFirstActivation() override;
    void prepareAdd() override;
    std::optional<QVariantList> loadValues(const QString& code) override;
    bool fillFields(const QVariantList& values) override;
    void afterLoad(const QString& code) override;
    bool checkBeforeSave(SaveKind kind) override;
    QString storeRecord(SaveKind kind) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRecordPanel();
    void buildQueryPanel();
    void buildPrintPanel();
    void takeEmployee(const QString& code, const QString& name);
    void leaveDateBox(QLineEdit* box);
    void leaveTimeBox(QLineEdit* box);
    QStringList valuesFromBoxes() const;
    QString text(const QString& column) const; // the record box's trimmed text
    AttendanceStore attendanceStore();
    bool askMissingYear();

    const AttendanceKind& m_kind;
    QLabel* m_name = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_queryCategory = nullptr;
    QComboBox* m_printCategory = nullptr;
    std::unique_ptr<core::QueryPanel> m_query;
    core::PrintPanel* m_print = nullptr;
    QList<QLineEdit*> m_dateBoxes; // padded to seven digits when left
    QList<QLineEdit*> m_timeBoxes; // 開始時, 開始分, 結束時, 結束分
};

} // namespace attendance
