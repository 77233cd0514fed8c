/*
 * Runs the old-database conversion from one window. The clerk names the old file, and Start first
 * makes a copy of the current database; only when that copy succeeds does it run the conversion.
 * The conversion's progress callbacks feed the progress bar, the percent label and status panels 2
 * and 3. During a run m_running makes closeEvent refuse to close and the three buttons are
 * disabled. Afterwards they are enabled again and the window closes itself, however the run ended.
 * After a finished conversion, left-behind items go to a report beside the copy,
 * maintenance::檢核訂單資料 runs, and a message sums up the outcome.
 */
#include "conversion/frm資料轉檔.h"

#include "conversion/資料轉檔.h"
#include "core/mod一般.h"
#include "maintenance/檢核訂單資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/FileDialogService.h"
#include "platform/forms/Messages.h"
#include "platform/text/Fonts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// Title of every failure box this window shows, for the copy and for the conversion alike.
const QString errorTitle = QStringLiteral("資料庫轉檔錯誤");

// Lets the window repaint without taking the clerk's clicks and keys meanwhile.
void letWindowRepaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
} // namespace

// Escape is left unbound and the frame takes the fixed-size dialog hint; the layout below sets the
// size.
frm資料轉檔::frm資料轉檔(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm資料轉檔"));
    setWindowTitle(QStringLiteral("資料轉檔"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    auto* layout = new QVBoxLayout(this);

    auto* picture = new QGroupBox(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    auto* pl = new QHBoxLayout(picture);
    auto* title = new QLabel(QStringLiteral("將舊資料庫轉換成目前資料庫格式"), picture);
    title->setObjectName(QStringLiteral("Label2"));
    pl->addWidget(title);
    layout->addWidget(picture);

    auto* pathRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("來源檔路徑:"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("txt舊資料庫路徑"));
    m_path->setMinimumWidth(300);
    m_choose = new QPushButton(QStringLiteral("..."), this);
    m_choose->setObjectName(QStringLiteral("cmd開啟舊資料庫檔案"));
    pathRow->addWidget(caption);
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_choose);
    layout->addLayout(pathRow);

    auto* frame = new QGroupBox(QStringLiteral("完成進度"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto* fl = new QHBoxLayout(frame);
    m_progress = new QProgressBar(frame);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_percent = new QLabel(frame);
    m_percent->setObjectName(QStringLiteral("lbl總進度"));
    // Wide enough for "100 %" plus a margin, so the fixed-size window does not change width as the
    // percent text grows.
    m_percent->setMinimumWidth(m_percent->fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 8);
    fl->addWidget(m_progress, 1);
    fl->addWidget(m_percent);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    m_start = new QPushButton(QStringLiteral("開始轉檔"), this);
    m_start->setObjectName(QStringLiteral("scmd開始"));
    m_back = new QPushButton(QStringLiteral("回前畫面"), this);
    m_back->setObjectName(QStringLiteral("scmd離開"));
    buttons->addStretch();
    buttons->addWidget(m_start);
    buttons->addWidget(m_back);
    layout->addLayout(buttons);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Three status panels named Panel1 to Panel3, so panel() can find them by name; only panel 1
    // stretches.
    for (int i = 1; i <= 3; ++i) {
        auto* p = new QLabel(status);
        p->setObjectName(QStringLiteral("Panel%1").arg(i));
        status->addWidget(p, i == 1 ? 1 : 0);
    }
    // Panel 1 keeps this warning; panel 2 later shows the table being copied and panel 3 the
    // percent of its rows.
    panel(1)->setText(QStringLiteral("執行轉檔前請先確認其他電腦已經退出軟體!"));
    panel(2)->setMinimumWidth(120);
    panel(3)->setMinimumWidth(50);
    layout->addWidget(status);
    // With SetFixedSize the window always takes its layout's size hint, so the clerk cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_choose, &QPushButton::clicked, this, &frm資料轉檔::ChooseOldDatabase);
    connect(m_start, &QPushButton::clicked, this, &frm資料轉檔::Start);
    // Back goes through close(), which closeEvent turns away while a run is on.
    connect(m_back, &QPushButton::clicked, this, &QWidget::close);
    adjustSize();
    // Centred after adjustSize so the position uses the final size.
    mod一般::CenterForm(this);
}

// Found by object name; a number outside 1 to 3 finds no label and gives null.
QLabel* frm資料轉檔::panel(int number) const { return findChild<QLabel*>(QStringLiteral("Panel%1").arg(number)); }

void frm資料轉檔::ChooseOldDatabase()
{
    // The dialog starts at the current path, or at the home folder when the box is blank; a
    // cancelled dialog leaves the box as it was.
    const QString current = m_path->text().trimmed();
    const std::optional<QString> chosen = platform::chooseOpenFile({ .caption = QStringLiteral("資料轉檔"),
        .directory = current.isEmpty() ? QDir::homePath() : current,
        .filter = QStringLiteral("Microsoft Access 資料庫(*.mdb);;資料庫檔案(*.db)") });
    if (chosen)
        m_path->setText(*chosen);
}

void frm資料轉檔::Start()
{
    // Only a blank path is refused here; whether the file exists and what it holds is judged by
    // the conversion.
    if (m_path->text().trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("請選擇來源檔路徑!"), QStringLiteral("訊息"));
        return;
    }
    // Set before the first repaint, so any close that arrives while the copy and the conversion
    // run is ignored.
    m_running = true;
    m_back->setEnabled(false);
    m_start->setEnabled(false);
    m_choose->setEnabled(false);
    if (CopyCurrentDatabase()) {
        letWindowRepaint();
        ConvertOldDatabase();
    }
    // Reached on every path, including a failed copy or conversion, so the buttons always come
    // back and the window always closes.
    m_back->setEnabled(true);
    m_start->setEnabled(true);
    m_choose->setEnabled(true);
    m_running = false;
    close();
}

bool frm資料轉檔::CopyCurrentDatabase()
{
    // The busy cursor is restored before a failure box is shown.
    platform::BusyCursor busy;
    letWindowRepaint();
    try {
        // Named from the ROC date and the current time, and kept so the report and the closing
        // message can name it.
        m_safetyCopy
            = conversion::copyCurrentDatabase(platform::database(), mod一般::RocToday(), platform::now().time());
        return true;
    } catch (const platform::DbError& e) {
        busy.restore();
        // Without the copy there is no way back from a conversion: it does not start.
        platform::showCritical(QStringLiteral("無法製作安全備份，未執行轉檔!\n") + e.message(), errorTitle);
        return false;
    }
}

void frm資料轉檔::ConvertOldDatabase()
{
    m_percent->clear();
    conversion::ConversionOutcome outcome;
    {
        platform::BusyCursor busy;
        try {
            platform::Db& db = platform::database();
            // tableStarted sets the bar's range from 1 to the table count, at least 1, and moves
            // it to the current table. tableShown only writes panel 2 and leaves the repaint to
            // the next callback.
            conversion::ConversionProgress progress {
                .tableStarted =
                    [this](int table, int tables, const QString& percent) {
                        m_progress->setRange(1, std::max(tables, 1));
                        m_progress->setValue(table);
                        m_percent->setText(percent);
                        letWindowRepaint();
                    },
                .tableShown = [this](const QString& table) { panel(2)->setText(table); },
                .rowsCopied =
                    [this](const QString& percent) {
                        panel(3)->setText(percent);
                        letWindowRepaint();
                    },
            };
            // A list given through setTables is used as given; otherwise programTables(db)
            // supplies the tables.
            outcome = conversion::convertOldDatabase(db,
                { .oldPath = m_path->text(), .tables = m_tablesGiven ? m_tables : conversion::programTables(db) },
                progress);
            // Attached to the outcome so completionText can name the copy.
            outcome.safetyCopy = m_safetyCopy;
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), errorTitle);
            return;
        }
    }
    // The list of what was left behind goes beside the safety copy, of the same name.
    QString unwritten;
    // A report is written only when something was left behind and a copy exists; it takes the
    // copy's name with .txt.
    if (!outcome.leftBehind.empty() && !m_safetyCopy.isEmpty()) {
        const QString report = conversion::reportPath(m_safetyCopy);
        try {
            conversion::writeLeftBehindReport(report, m_path->text(), platform::now(), outcome);
            outcome.report = report;
        } catch (const platform::DbError& e) {
            // A failed report write does not hide the outcome: its item count and error text are
            // appended to the closing message.
            unwritten = QStringLiteral("\n\n未能照原樣轉入的資料 %1 項，清單無法寫入: %2")
                            .arg(outcome.leftBehind.size())
                            .arg(e.message());
        }
    }
    // Runs after every conversion that completed, before the closing message.
    maintenance::檢核訂單資料();
    platform::showInformation(conversion::completionText(outcome) + unwritten, QStringLiteral("訊息"));
}

void frm資料轉檔::closeEvent(QCloseEvent* event)
{
    // Ignored during a run, whatever asked for the close.
    if (m_running)
        event->ignore();
    else
        platform::FormWindow::closeEvent(event);
}
