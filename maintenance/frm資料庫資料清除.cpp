/*
 * Offers two ways to clear the database: remove all data, or remove all data except the 片語 data,
 * which is the default. The second option's caption goes on in a separate label, and the event
 * filter makes a click on that label check option 1. 清除資料 asks yes or no, then calls clearTables
 * with whether option 1 is checked.
 */
#include "maintenance/frm資料庫資料清除.h"

#include "core/mod一般.h"
#include "maintenance/資料工具.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Windows.h"
#include "platform/text/Fonts.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPushButton* addButton(QWidget* window, QBoxLayout* row, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, window);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// The object name is the base name plus the index, for example "opt選擇1", which is the name
// option() builds.
QRadioButton* addOption(QWidget* parent, QButtonGroup* group, const QString& name, int index, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name + QString::number(index));
    group->addButton(o, index);
    return o;
}

} // namespace

// ---------------------------------------------------------------- clearing

frm資料庫資料清除::frm資料庫資料清除(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm資料庫資料清除"));
    setWindowTitle(QStringLiteral("資料庫資料清除"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel(QStringLiteral("注意：執行下面動作將永遠刪除資料。"), this);
    warning->setObjectName(QStringLiteral("Label1"));
    warning->setStyleSheet(QStringLiteral("color: #FF0000"));
    layout->addWidget(warning);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fl = new QGridLayout(frame);
    auto* group = new QButtonGroup(this);
    fl->addWidget(addOption(frame, group, QStringLiteral("opt選擇"), 0, QStringLiteral("清除資料庫中所有資料。")), 0, 0);
    QRadioButton* keep = addOption(frame, group, QStringLiteral("opt選擇"), 1, QStringLiteral("清除資料庫中所有資料 "));
    // The option that keeps 片語 starts checked, so a clear that removes everything needs a
    // deliberate choice of option 0.
    keep->setChecked(true);
    fl->addWidget(keep, 1, 0);
    auto* continuation = new QLabel(QStringLiteral("(但保留「片語」資料)。"), frame);
    continuation->setObjectName(QStringLiteral("lbl"));
    // The label sits in the next column and is not part of the radio button, so clicks on it reach
    // this window's event filter.
    continuation->installEventFilter(this);
    fl->addWidget(continuation, 1, 1);
    layout->addWidget(frame);
    auto* row = new QHBoxLayout;
    connect(addButton(this, row, QStringLiteral("cmd清除資料"), QStringLiteral("清除資料")), &QPushButton::clicked, this,
        &frm資料庫資料清除::ClearClicked);
    connect(addButton(this, row, QStringLiteral("cmd離開"), QStringLiteral("回前畫面")), &QPushButton::clicked, this,
        &QWidget::close);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    mod一般::CenterForm(this);
}

QRadioButton* frm資料庫資料清除::option(int index) const
{
    return findChild<QRadioButton*>(QStringLiteral("opt選擇%1").arg(index));
}

bool frm資料庫資料清除::eventFilter(QObject* watched, QEvent* event)
{
    // The press checks option 1 but is not consumed; it still goes on to the base filter.
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == u"lbl")
        option(1)->setChecked(true);
    return platform::FormWindow::eventFilter(watched, event);
}

void frm資料庫資料清除::ClearClicked()
{
    // Only a Yes answer clears anything; No leaves the database untouched.
    if (platform::askYesNo(QStringLiteral("確定清除資料嗎？"), QStringLiteral("詢問")))
        ClearTables();
}

void frm資料庫資料清除::ClearTables()
{
    {
        platform::BusyCursor busy;
        try {
            // The flag is true when the keep-片語 option is checked and false for the clear that
            // removes everything.
            maintenance::clearTables(platform::database(), option(1)->isChecked());
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("刪除資料庫資料錯誤"));
            return;
        }
    }
    // Reached only after a successful clear, once the inner block has ended the busy cursor.
    platform::showInformation(QStringLiteral("資料清除完畢！"), QStringLiteral("訊息"));
}

