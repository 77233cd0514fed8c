/*
 * Builds the maintenance window and wires its buttons: a password group, a compaction group and a
 * backup group with their last-run time labels, plus a row of buttons that open other windows
 * modally. The constructor gives every widget an object name, and the handlers later find those
 * widgets again through box and label. It then loads the stored times and the company name and
 * proposes a backup file name. Backup and compaction each run under a busy cursor, then write the
 * current time into their label and store it through SaveTimes, passing an empty string for the
 * other time. Each database error is caught at its own step and shown under its own title.
 */
#include "maintenance/frm系統維護作業.h"

#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "maintenance/檢核訂單資料.h"
#include "maintenance/系統維護.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/FileDialogService.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Windows.h"
#include "platform/text/Fonts.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Shared title for the success boxes and for the password mismatch and refusal boxes.
const QString messageTitle = QStringLiteral("訊息");
} // namespace

frm系統維護作業::frm系統維護作業(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm系統維護作業"));
    setWindowTitle(QStringLiteral("系統維護作業"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* exit
        = toolbar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("   離開   "));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    layout->addWidget(toolbar);

    auto* body = new QGridLayout;
    body->setContentsMargins(12, 8, 12, 8);
    layout->addLayout(body);
    // Each box masks its input, holds at most 20 characters and selects its text on focus; the
    // name passed in becomes the object name that box() looks up later.
    const auto passwordBox = [this](const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(20);
        platform::selectAllOnFocus(edit);
        return edit;
    };

    auto* password = new QGroupBox(QStringLiteral("變更密碼"), this);
    auto* pg = new QGridLayout(password);
    // The two arrays are parallel: row i gets the label passwordLabels[i] in column 0 and the box
    // named passwordNames[i] in column 1, so the button goes on row 3.
    const char16_t* passwordLabels[] = { u"舊的密碼:", u"新的密碼:", u"確認新的密碼:" };
    const char16_t* passwordNames[] = { u"txt舊的密碼", u"txt新的密碼", u"txt確認新的密碼" };
    for (int i = 0; i < 3; ++i) {
        pg->addWidget(new QLabel(QString::fromUtf16(passwordLabels[i]), password), i, 0);
        pg->addWidget(passwordBox(QString::fromUtf16(passwordNames[i])), i, 1);
    }
    pg->addWidget(button(QStringLiteral("cmd變更密碼"), QStringLiteral("變更密碼")), 3, 1, Qt::AlignRight);
    // The password group fills rows 0 and 1 of the left column, beside compaction (row 0) and
    // backup (row 1); the maintenance row below spans both columns.
    body->addWidget(password, 0, 0, 2, 1);

    auto* compaction = new QGroupBox(QStringLiteral("資料重整"), this);
    auto* cg = new QGridLayout(compaction);
    cg->addWidget(new QLabel(QStringLiteral("上次資料重整時間:"), compaction), 0, 0);
    auto* compactionTime = new QLabel(compaction);
    // CompactDatabase finds this label by its object name to show the new time.
    compactionTime->setObjectName(QStringLiteral("lbl重整時間"));
    compactionTime->setMinimumWidth(180);
    cg->addWidget(compactionTime, 0, 1);
    cg->addWidget(button(QStringLiteral("cmd資料重整"), QStringLiteral("資料重整")), 1, 1, Qt::AlignRight);
    body->addWidget(compaction, 0, 1);

    auto* backup = new QGroupBox(QStringLiteral("資料備份"), this);
    auto* bg = new QGridLayout(backup);
    bg->addWidget(new QLabel(QStringLiteral("上次資料備份時間:"), backup), 0, 0);
    auto* backupTime = new QLabel(backup);
    // BackupDatabase finds this label by its object name to show the new time.
    backupTime->setObjectName(QStringLiteral("lbl備份時間"));
    backupTime->setMinimumWidth(180);
    bg->addWidget(backupTime, 0, 1, 1, 2);
    bg->addWidget(new QLabel(QStringLiteral("資料備份目錄名稱:"), backup), 1, 0);
    auto* path = new QLineEdit(backup);
    path->setObjectName(QStringLiteral("txt資料備份目錄名稱"));
    path->setMinimumWidth(260);
    platform::selectAllOnFocus(path);
    bg->addWidget(path, 1, 1);
    bg->addWidget(button(QStringLiteral("cmd瀏覽"), QStringLiteral("...")), 1, 2);
    bg->addWidget(button(QStringLiteral("cmd資料備份"), QStringLiteral("資料備份")), 2, 1, 1, 2, Qt::AlignRight);
    body->addWidget(backup, 1, 1);

    auto* maintenance = new QGroupBox(QStringLiteral("資料維護"), this);
    auto* mg = new QHBoxLayout(maintenance);
    // Each pair is a caption and a window name. The button is named "scmd" plus the caption, for
    // example "scmd系統設定", and a click opens the window named by the second element.
    const std::pair<const char16_t*, const char16_t*> windows[] = {
        { u"系統設定", u"frm系統設定" },
        { u"清除資料", u"frm資料庫資料清除" },
        { u"資料匯入", u"frm資料匯入" },
        { u"資料匯出", u"frm資料匯出" },
        { u"資料轉檔", u"frm資料轉檔" },
    };
    for (const auto& [caption, unit] : windows) {
        const QString name = QString::fromUtf16(caption);
        QPushButton* b = button(QStringLiteral("scmd") + name, name);
        mg->addWidget(b);
        const QString unitName = QString::fromUtf16(unit);
        // A window not built yet is not registered: the button then does nothing.
        connect(b, &QPushButton::clicked, this, [unitName] { platform::openModalWindow(unitName); });
    }
    body->addWidget(maintenance, 2, 0, 1, 2);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    layout->addWidget(status);
    // With SetFixedSize the window takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // box() adds the "txt" prefix, so the tab order runs txt舊的密碼, txt新的密碼, txt確認新的密碼.
    setTabOrder(box(QStringLiteral("舊的密碼")), box(QStringLiteral("新的密碼")));
    setTabOrder(box(QStringLiteral("新的密碼")), box(QStringLiteral("確認新的密碼")));
    // The buttons are found by the object names that button() gave them, so these connects must
    // come after the layout is built.
    connect(findChild<QPushButton*>(QStringLiteral("cmd瀏覽")), &QPushButton::clicked, this,
        &frm系統維護作業::ChooseBackupFile);
    connect(findChild<QPushButton*>(QStringLiteral("cmd資料備份")), &QPushButton::clicked, this,
        &frm系統維護作業::BackupDatabase);
    connect(findChild<QPushButton*>(QStringLiteral("cmd資料重整")), &QPushButton::clicked, this,
        &frm系統維護作業::CompactDatabase);
    connect(findChild<QPushButton*>(QStringLiteral("cmd變更密碼")), &QPushButton::clicked, this,
        &frm系統維護作業::ChangePasswordClicked);

    // Load
    adjustSize();
    // adjustSize runs first so the window is centred at its final size. ClearFormFields runs
    // before the labels and the path get their text below.
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
    QString backupText, compactionText;
    // GetTimes must run before the next line because it also refreshes mod一般::CompanyName, which
    // the suggested backup name uses.
    GetTimes(backupText, compactionText);
    backupTime->setText(backupText);
    compactionTime->setText(compactionText);
    path->setText(
        maintenance::defaultBackupName(maintenance::defaultBackupFolder(), mod一般::CompanyName, mod一般::RocToday()));
}

// Turns auto-default off so the button does not become the default button when it gets focus.
QPushButton* frm系統維護作業::button(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* frm系統維護作業::box(const QString& name) const
{
    // Takes a name with or without the "txt" prefix: "舊的密碼" looks up "txt舊的密碼", while "txt舊的密碼" is
    // used as it is. findChild returns null when no box has that name.
    return findChild<QLineEdit*>(name.startsWith(QLatin1String("txt")) ? name : QStringLiteral("txt") + name);
}

QLabel* frm系統維護作業::label(const QString& name) const { return findChild<QLabel*>(name); }

void frm系統維護作業::檢核訂單資料() { maintenance::檢核訂單資料(); }

void frm系統維護作業::GetTimes(QString& backup, QString& compaction)
{
    // Both outputs are cleared first, so a failed read leaves the labels empty.
    backup.clear();
    compaction.clear();
    platform::BusyCursor busy;
    try {
        platform::Db& db = platform::database();
        const maintenance::MaintenanceTimes t = maintenance::readTimes(db);
        backup = t.backup;
        compaction = t.compaction;
        // CompanyName changes only when the company row loads; otherwise the earlier value stays.
        if (const auto company = core::loadCompanyData(db))
            mod一般::CompanyName = company->公司名稱.trimmed();
    } catch (const platform::DbError& e) {
        // The wait cursor is restored before the error box, so the box does not show under it.
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得上次備份時間與重整時間錯誤"));
    }
}

void frm系統維護作業::SaveTimes(const QString& backup, const QString& compaction)
{
    platform::BusyCursor busy;
    try {
        // The error is shown rather than rethrown, so the caller goes on as if the times had been
        // stored.
        maintenance::saveTimes(platform::database(), backup, compaction);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("儲存備份時間與重整時間錯誤"));
    }
}

int frm系統維護作業::ChangePassword(const QString& oldPassword, const QString& newPassword)
{
    platform::BusyCursor busy;
    try {
        // The result for mod一般::CurrentUser is passed on as an int. 9 means a database error that
        // has already been shown, so the caller stays silent for it.
        return int(maintenance::changePassword(platform::database(), mod一般::CurrentUser, oldPassword, newPassword));
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("變更密碼錯誤"));
        return 9;
    }
}

void frm系統維護作業::ChooseBackupFile()
{
    QLineEdit* path = box(QStringLiteral("資料備份目錄名稱"));
    // The backup asks its own question before it replaces a file.
    const std::optional<QString> chosen = platform::chooseSaveFile({ .caption = QString(),
        .suggestedName = path->text().trimmed(),
        .filter = QStringLiteral("資料庫檔案(*.db)"),
        .confirmOverwrite = false });
    // If the clerk cancels, the box keeps its earlier text.
    if (chosen)
        path->setText(*chosen);
}

void frm系統維護作業::BackupDatabase()
{
    const QString target = box(QStringLiteral("資料備份目錄名稱"))->text().trimmed();
    // The question is asked only when the trimmed path names an existing file; answering No leaves
    // the file and the times untouched.
    if (QFileInfo::exists(target)
        && !platform::askYesNo(QStringLiteral("這個檔案已經存在, 您確定要覆蓋?"), QStringLiteral("詢問")))
        return;
    {
        // The inner block ends the busy cursor before the success box. A failure returns early, so
        // the time label and the stored time change only after a backup succeeds.
        platform::BusyCursor busy;
        try {
            maintenance::backupDatabase(platform::database(), target);
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("錯誤"));
            return;
        }
        // The backup time is stored with an empty compaction time.
        const QString time = maintenance::timeText(platform::now());
        label(QStringLiteral("lbl備份時間"))->setText(time);
        SaveTimes(time, QString());
    }
    platform::showInformation(QStringLiteral("資料庫已備份成功!"), messageTitle);
}

void frm系統維護作業::CompactDatabase()
{
    {
        platform::BusyCursor busy;
        // The repair runs first, under the same busy cursor and outside the try. The compaction
        // then runs whatever the repair found.
        檢核訂單資料();
        try {
            maintenance::compactDatabase(platform::database());
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("錯誤"));
            return;
        }
        const QString time = maintenance::timeText(platform::now());
        label(QStringLiteral("lbl重整時間"))->setText(time);
        // The compaction time is stored with an empty backup time.
        SaveTimes(QString(), time);
    }
    platform::showInformation(QStringLiteral("資料庫已重整成功!"), messageTitle);
}

void frm系統維護作業::ChangePasswordClicked()
{
    QLineEdit* oldBox = box(QStringLiteral("舊的密碼"));
    QLineEdit* newBox = box(QStringLiteral("新的密碼"));
    QLineEdit* confirmBox = box(QStringLiteral("確認新的密碼"));
    // A mismatch clears only the new and confirm boxes and puts the focus on the new one; the old
    // password stays typed and nothing is sent.
    if (newBox->text() != confirmBox->text()) {
        platform::showCritical(QStringLiteral("新的密碼與確認新的密碼不一樣!請重新輸入!"), messageTitle);
        newBox->clear();
        confirmBox->clear();
        newBox->setFocus();
        return;
    }
    // Only 0 and 1 get a message here. 9 was already reported inside ChangePassword, so the
    // default case stays silent.
    switch (ChangePassword(oldBox->text(), newBox->text())) {
    case 0:
        platform::showInformation(QStringLiteral("密碼變更成功!"), messageTitle);
        break;
    case 1:
        platform::showCritical(QStringLiteral("密碼輸入錯誤!"), messageTitle);
        break;
    default:
        break;
    }
    // All three boxes are cleared after every attempt, and the focus goes back to the old
    // password.
    oldBox->clear();
    newBox->clear();
    confirmBox->clear();
    oldBox->setFocus();
}
