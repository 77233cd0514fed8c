#pragma once
// The detail dialogs of a personnel record (family, education, experience, annual leave,
// salary changes): the employee's rows in the lines sheet `fml明細`, 明細刪除, 確定 replacing
// the stored rows in one transaction and setting the record window's marker line, 取消. The
// five differ only in the data of their DetailDialogSpec.

#include "core/LinesSheet.h"
#include "personnel/人事明細.h"
#include "personnel/人事資料.h"

#include <QDialog>

class QPushButton;

namespace personnel {

class DetailGridDialog;

struct DetailDialogSpec {
    QString unitName; // "frm人事家庭"
    QString caption; // "家庭"
    const DetailTable* table = nullptr;
    DetailMarker marker = Family;
    std::vector<core::LineColumn> columns; // the headed columns, then unheaded ones
    // After the load: 0 puts the active cell on A1; otherwise on this column of the last row.
    int loadedColumn = 0;
    QString toggleColumn; // a click toggles "V" in it within the counted rows ("扶養")
    // The dialog's own end-of-edit rules, after the column's declared ones.
    std::function<void(DetailGridDialog&, core::LinesSheet::EditEnd&)> editEnded;
    // The dialog's own key rule, after the column's (code 0 drops the key).
    std::function<void(DetailGridDialog&, int& code)> keyTyped;
    // The save keeps 已休天數 booked meanwhile (the annual leave).
    bool keepsBookings = false;
};

class DetailGridDialog : public QDialog {
public:
    DetailGridDialog(DetailDialogSpec spec, QWidget* parent = nullptr);
    ~DetailGridDialog() override;

    qint16 DetailRowCount = 0;

    void LoadDetailRows();
    int SaveDetailRows(); // 0 stored, 9 failed (shown)
    void ok(); // 確定: saved, the marker set, closed

    core::LinesSheet& lines() const { return *m_lines; }
    platform::SheetGrid* sheet() const;
    QPushButton* okButton() const { return m_ok; }
    const DetailDialogSpec& spec() const { return m_spec; }

protected:
    bool event(QEvent* e) override;

private:
    DetailDialogSpec m_spec;
    std::unique_ptr<core::LinesSheet> m_lines;
    QPushButton* m_ok = nullptr;
    TakenDays m_takenAsRead;
    bool m_firstActivation = true;
};

// How each of the five dialogs is described.
DetailDialogSpec familyDialog();
DetailDialogSpec experienceDialog();
DetailDialogSpec educationDialog();
DetailDialogSpec annualLeaveDialog();
DetailDialogSpec salaryChangeDialog();

} // namespace personnel

class frm人事家庭 final : public personnel::DetailGridDialog {
public:
    explicit frm人事家庭(QWidget* parent = nullptr);
};
class frm人事經歷 final : public personnel::DetailGridDialog {
public:
    explicit frm人事經歷(QWidget* parent = nullptr);
};
class frm人事學歷 final : public personnel::DetailGridDialog {
public:
    explicit frm人事學歷(QWidget* parent = nullptr);
};
class frm人事特休 final : public personnel::DetailGridDialog {
public:
    explicit frm人事特休(QWidget* parent = nullptr);
};
class frm人事調薪 final : public personnel::DetailGridDialog {
public:
    explicit frm人事調薪(QWidget* parent = nullptr);
};
