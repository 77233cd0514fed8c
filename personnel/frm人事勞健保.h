#pragma once
// The labour and health insurance of one personnel record: twelve enrolments (date and insured
// amount) and two transfer-out dates, the record's 26 insurance columns.

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

class frm人事勞健保 : public QDialog {
public:
    explicit frm人事勞健保(QWidget* parent = nullptr);

    void LoadInsurance();
    int SaveInsurance(); // 0 stored, 1 a date refused, 9 failed (shown)
    void ShowInsuranceMarker();
    void ok();

    // The 26 boxes in the order of the record's insurance columns.
    QList<QLineEdit*> boxes() const { return m_boxes; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList texts() const;

    QList<QLineEdit*> m_boxes;
    bool m_firstActivation = true;
};
