#pragma once
// The maintenance window: the last backup and compaction times, the backup into a file the
// clerk names, the compaction preceded by the repair of derived fields, the password change,
// and the buttons that open the other maintenance windows modally.

#include "platform/forms/FormWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frm系統維護作業 : public platform::FormWindow {
public:
    explicit frm系統維護作業(QWidget* parent = nullptr);

    // The repair of derived fields; its failure is shown under its own title.
    void 檢核訂單資料();

    void GetTimes(QString& backup, QString& compaction);
    void SaveTimes(const QString& backup, const QString& compaction);
    // 0 changed, 1 refused, 9 failed (shown).
    int ChangePassword(const QString& oldPassword, const QString& newPassword);

    void ChooseBackupFile(); // cmd瀏覽
    void BackupDatabase(); // cmd資料備份
    void CompactDatabase(); // cmd資料重整
    void ChangePasswordClicked(); // cmd變更密碼

    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;

private:
    QPushButton* button(const QString& name, const QString& caption);
};
