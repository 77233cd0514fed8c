#pragma once
// The customer and vendor import windows are twins: one window over the customer or the vendor
// data set. The clerk picks a source kind, the source file and the target database and starts
// a run; the counters and the list of refused names show its progress.

#include "conversion/PartyImport.h"
#include "platform/forms/FormWindow.h"

#include <QElapsedTimer>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace conversion {

class PartyImportWindow : public platform::FormWindow {
public:
    PartyImportWindow(const ImportParty& party, QWidget* parent = nullptr);

    enum Source { Dbase = 0, SameAccess = 1, Text = 2, EnglishAccess = 3 };

    void StartClicked(); // cmd開始
    void ChooseSourceFile(); // cmd開啟舊資料庫檔案
    void ChooseTargetFile(); // cmd開啟新資料庫檔案
    void ImportFromDbase();
    void ImportFromSameAccess();
    void ImportFromText();
    void ImportFromEnglishAccess();

    QRadioButton* option(int index) const; // opt資料<index>
    bool running() const { return m_running; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One run: the source read whole, then the target opened and filled.
    void run(const std::function<StagedSource()>& read, platform::MsgIcon namedIcon);
    void showCounts(const ImportCounts& counts);
    QStringList sourceFilters() const;

    ImportParty m_party;
    QLineEdit* m_source = nullptr;
    QLineEdit* m_target = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_written = nullptr;
    QLabel* m_refused = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_back = nullptr;
    QString m_sourcePath; // the paths of the run, taken at its start
    QString m_targetPath;
    bool m_running = false;
    QElapsedTimer m_repainted;
};

} // namespace conversion
