/*
 * Exports one of three master tables to a text file the clerk picks. Each entry of choices pairs a
 * radio caption with a suggested file name, and the checked index chooses both the dialog's
 * suggestion and the table name passed to exportTable. The start button disables both buttons
 * while the export runs. Errors from opening the database and errors from the export are collected
 * into one message.
 */
#include "maintenance/frm資料匯出.h"

#include "core/mod一般.h"
#include "maintenance/資料工具.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/FileDialogService.h"
#include "platform/forms/Messages.h"
#include "platform/text/Fonts.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
struct Choice {
    const char16_t* caption;
    const char16_t* file;
};
// The index in this array matches the radio index, and the caption is both the radio label and the
// table name given to exportTable.
const Choice choices[] = { { u"客戶資料", u"客戶.TXT" }, { u"廠商資料", u"廠商.TXT" }, { u"員工資料", u"員工.TXT" } };
} // namespace

frm資料匯出::frm資料匯出(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm資料匯出"));
    setWindowTitle(QStringLiteral("資料匯出"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("選擇一項欲匯出的資料"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fl = new QVBoxLayout(frame);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf16(choices[i].caption), frame);
        o->setObjectName(QStringLiteral("opt匯出資料%1").arg(i));
        o->setChecked(i == 0);
        group->addButton(o, i);
        fl->addWidget(o);
    }
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* start = new QPushButton(QStringLiteral("開始匯出"), this);
    start->setObjectName(QStringLiteral("scmd確定"));
    auto* back = new QPushButton(QStringLiteral("回前畫面"), this);
    back->setObjectName(QStringLiteral("scmd離開"));
    buttons->addWidget(start);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Both buttons are disabled and events are processed, so the disabled state is drawn before
    // the export blocks; the buttons are enabled again once ExportTable returns.
    connect(start, &QPushButton::clicked, this, [this, start, back] {
        start->setEnabled(false);
        back->setEnabled(false);
        QCoreApplication::processEvents();
        ExportTable();
        start->setEnabled(true);
        back->setEnabled(true);
    });
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    adjustSize();
    mod一般::CenterForm(this);
}

QRadioButton* frm資料匯出::option(int index) const
{
    return findChild<QRadioButton*>(QStringLiteral("opt匯出資料%1").arg(index));
}

// Returns the first checked index, or 0 when none is checked.
int frm資料匯出::chosen() const
{
    for (int i = 0; i < 3; ++i)
        if (option(i)->isChecked())
            return i;
    return 0;
}

QString frm資料匯出::ChooseExportFile()
{
    const Choice& c = choices[chosen()];
    // An existing file is replaced without a question.
    return platform::chooseSaveFile({ .caption = QStringLiteral("匯出「%1」至").arg(QString::fromUtf16(c.caption)),
                                        .suggestedName = QString::fromUtf16(c.file),
                                        .filter = QStringLiteral("Export Files 匯出檔案(*.txt)"),
                                        .confirmOverwrite = false })
        .value_or(QString());
}

void frm資料匯出::ExportTable()
{
    const QString path = ChooseExportFile();
    // A cancelled dialog gives an empty path, and the export ends with no message.
    if (path.isEmpty())
        return;
    {
        platform::BusyCursor busy;
        QCoreApplication::processEvents();
        QString failure;
        // Opening the database and exporting are tried separately, so each failure gets its own
        // text; db stays null when the open fails, and the export is then skipped.
        platform::Db* db = nullptr;
        try {
            db = &platform::database();
        } catch (const platform::DbError&) {
            // Whatever keeps the file from opening (missing, locked, not ours), it is the path.
            failure = QStringLiteral("資料庫路徑錯誤!");
        }
        if (db) {
            try {
                maintenance::exportTable(*db, QString::fromUtf16(choices[chosen()].caption), path);
            } catch (const platform::DbError& e) {
                // The export error is turned into message text by exportFailureText rather than
                // shown as its raw message.
                failure = maintenance::exportFailureText(e);
            }
        }
        // Any failure restores the cursor before the error box and returns before the success box.
        if (!failure.isEmpty()) {
            busy.restore();
            platform::showCritical(failure, QStringLiteral("匯出資料錯誤"));
            return;
        }
    }
    platform::showInformation(QStringLiteral("資料匯出至檔案完畢!"), QStringLiteral("訊息"));
}
