#pragma once
// The conversion window: the old database file, a start button, and the progress of the
// tables and of the rows of the table being copied.

#include "platform/db/Schema.h"
#include "platform/forms/FormWindow.h"

#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class frm資料轉檔 : public platform::FormWindow {
public:
    explicit frm資料轉檔(QWidget* parent = nullptr);

    void ChooseOldDatabase(); // cmd開啟舊資料庫檔案
    void Start(); // scmd開始: the safety copy, the conversion, then the window closes
    // False when the safety copy failed (shown); nothing is converted then.
    bool CopyCurrentDatabase();
    // Converts from the path box's file and shows how it ended.
    void ConvertOldDatabase();

    // The tables converted; the program's by default.
    void setTables(std::vector<platform::TableDef> tables)
    {
        m_tables = std::move(tables);
        m_tablesGiven = true;
    }
    bool running() const { return m_running; }

    QLineEdit* pathBox() const { return m_path; }
    QLabel* percentLabel() const { return m_percent; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* panel(int number) const; // StatusBar1's panels 1 to 3

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* m_path;
    QLabel* m_percent;
    QProgressBar* m_progress;
    QPushButton* m_start;
    QPushButton* m_back;
    QPushButton* m_choose;
    std::vector<platform::TableDef> m_tables;
    QString m_safetyCopy; // the copy the running conversion made
    bool m_tablesGiven = false;
    bool m_running = false;
};
