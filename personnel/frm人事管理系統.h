#pragma once
// The personnel record window: the record frame of the code tables over 人事資料, with the
// pay fields (daily and hourly pay derived from the monthly pay), the custom pay items named
// by payroll, a new record started from a serving employee of the employee master, the six
// detail dialogs behind Toolbar2 and Toolbar3 with their marker lines, the search and the
// staff roster.

#include "masters/CodeTableWindow.h"
#include "personnel/人事資料.h"

class QToolBar;

class frm人事管理系統 : public masters::CodeTableWindow {
public:
    explicit frm人事管理系統(QWidget* parent = nullptr);

    // The marker line under a detail button (lne學歷 ...), as a dialog's save sets it.
    void setMarker(personnel::DetailMarker marker, bool shown);
    bool markerShown(personnel::DetailMarker marker) const;
    void EnableDetailButtons();
    void DisableDetailButtons();
    void LoadPayItemCaptions();
    // scmd員工代號: a serving employee without a personnel record starts the new record.
    void PickEmployee();
    // A detail button's click: ParentKey becomes CurrentCode and the dialog opens modally.
    void OpenDetail(const QString& key);
    // The control showing a column of 人事資料 (cbo加班1 for 加班費1_1, txt加項1 for 其他加項1).
    QWidget* control(const QString& column) const;

protected:
    bool fillFields(const QVariantList& values) override;
    QVariantList valuesFromFields() override;
    std::optional<QVariantList> loadValues(const QString& code) override;
    void afterLoad(const QString& code) override;
    void prepareAdd() override;
    void noRecordToShow() override;
    void openAtFirstActivation() override;
    bool previewKey(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool checkBeforeSave(SaveKind kind) override;

private:
    void wireFields();
    void buildDetailToolbars();
    void hideMarkers();

    personnel::PayConventions m_conventions;
    QToolBar* m_toolbar2 = nullptr;
    QToolBar* m_toolbar3 = nullptr;
    QList<QWidget*> m_dateBoxes;
};
