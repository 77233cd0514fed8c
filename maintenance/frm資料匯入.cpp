/*
 * Builds the import menu of four radio options and runs the checked one on 確定. The customer and
 * vendor options open their conversion windows modally, and the chart-of-accounts option runs a
 * reset here. The employee option is built but hidden and disabled. A small "." label has an event
 * filter on it: pressing it opens an access-code window, and only if mod一般::DialogOk comes back
 * true does this menu close and the conversion window open.
 */
#include "maintenance/frm資料匯入.h"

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

// Auto-default is off, so the button does not become the default button on focus.
QPushButton* addButton(QWidget* window, QBoxLayout* row, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, window);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

QRadioButton* addOption(QWidget* parent, QButtonGroup* group, const QString& name, int index, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    // The object name is the base name plus the index, for example "opt匯入資料2", which is the name
    // option() builds.
    o->setObjectName(name + QString::number(index));
    group->addButton(o, index);
    return o;
}

} // namespace

// ---------------------------------------------------------------- import menu

frm資料匯入::frm資料匯入(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm資料匯入"));
    setWindowTitle(QStringLiteral("資料匯入"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("選擇一項欲匯入的資料"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fl = new QVBoxLayout(frame);
    auto* group = new QButtonGroup(this);
    const char16_t* captions[] = { u"客戶資料", u"廠商資料", u"員工資料", u"會計科目" };
    for (int i = 0; i < 4; ++i) {
        QRadioButton* o = addOption(frame, group, QStringLiteral("opt匯入資料"), i, QString::fromUtf16(captions[i]));
        fl->addWidget(o);
        if (i == 2) {
            // The employee import exists but cannot be chosen.
            o->hide();
            o->setEnabled(false);
        }
    }
    // Option 0 starts checked, and with the employee option hidden every option the clerk can
    // check has a branch in OkClicked.
    option(0)->setChecked(true);
    layout->addWidget(frame);
    auto* row = new QHBoxLayout;
    connect(addButton(this, row, QStringLiteral("scmd確定"), QStringLiteral("確     定 ")), &QPushButton::clicked, this,
        &frm資料匯入::OkClicked);
    connect(addButton(this, row, QStringLiteral("scmd離開"), QStringLiteral("回前畫面")), &QPushButton::clicked, this,
        &QWidget::close);
    layout->addLayout(row);
    auto* entrance = new QLabel(QStringLiteral("."), this);
    entrance->setObjectName(QStringLiteral("lbl轉檔"));
    entrance->installEventFilter(this);
    layout->addWidget(entrance, 0, Qt::AlignLeft);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    mod一般::CenterForm(this);
}

QRadioButton* frm資料匯入::option(int index) const
{
    return findChild<QRadioButton*>(QStringLiteral("opt匯入資料%1").arg(index));
}

bool frm資料匯入::eventFilter(QObject* watched, QEvent* event)
{
    // Only a mouse press on the label named lbl轉檔 is handled here, and returning true consumes it.
    // All other events go to the base filter.
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == u"lbl轉檔") {
        ServiceEntrance();
        return true;
    }
    return platform::FormWindow::eventFilter(watched, event);
}

void frm資料匯入::OkClicked()
{
    // Options 0, 1 and 3 each have a branch; option 2 has none, so if it were checked nothing
    // would happen.
    if (option(0)->isChecked())
        platform::openModalWindow(QStringLiteral("frm客戶基本資料_轉檔"));
    else if (option(1)->isChecked())
        platform::openModalWindow(QStringLiteral("frm廠商基本資料_轉檔"));
    else if (option(3)->isChecked())
        ResetChartOfAccounts();
}

void frm資料匯入::ResetChartOfAccounts()
{
    {
        platform::BusyCursor busy;
        // Lets the busy cursor appear before the reset blocks the event loop.
        QCoreApplication::processEvents();
        try {
            maintenance::resetChartOfAccounts(platform::database());
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("匯入部門資料錯誤"));
            return;
        }
    }
    // Shown only after a successful reset, once the inner block has ended the busy cursor.
    platform::showInformation(QStringLiteral("會計科目匯入完畢!"), QStringLiteral("訊息"));
}

void frm資料匯入::ServiceEntrance()
{
    // The flag is set to false before the modal call, so a true left over from an earlier dialog
    // cannot open the conversion. The check below passes only if the flag is set during that call.
    mod一般::DialogOk = false;
    platform::openModalWindow(QStringLiteral("frm通關密碼1"));
    if (!mod一般::DialogOk)
        return;
    // The menu goes first; the conversion then opens in its place.
    close();
    // The lambda captures nothing, so it does not depend on this closed window; it runs after
    // control returns to the event loop.
    QTimer::singleShot(0, [] { platform::openModalWindow(QStringLiteral("frm資料轉檔")); });
}

