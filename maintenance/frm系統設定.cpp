/*
 * Shows the order-number date mode as two exclusive radio buttons and stores the choice. The
 * constructor builds sopt設定0 and sopt設定1, then LoadSetting checks the one that matches the stored
 * value. 確定 writes "2" when the second button is checked and "1" otherwise, then closes the
 * window.
 */
#include "maintenance/frm系統設定.h"

#include "core/mod一般.h"
#include "core/使用者資料.h"
#include "maintenance/系統維護.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"
#include "platform/text/Fonts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frm系統設定::frm系統設定(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm系統設定"));
    setWindowTitle(QStringLiteral("系統設定"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(new QLabel(QStringLiteral("訂單單號流水號變更:"), frame));
    // The group makes the two buttons exclusive, and each button's id equals the index that
    // option() uses to find it.
    auto* group = new QButtonGroup(this);
    const char16_t* captions[] = { u"依民國日期", u"依西元日期" };
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf16(captions[i]), frame);
        o->setObjectName(QStringLiteral("sopt設定%1").arg(i));
        group->addButton(o, i);
        fl->addWidget(o);
    }
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("確     定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* back = new QPushButton(QStringLiteral("回前畫面"), this);
    back->setObjectName(QStringLiteral("cmd離開"));
    buttons->addWidget(ok);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &frm系統設定::StoreSetting);
    connect(back, &QPushButton::clicked, this, &QWidget::close);

    adjustSize();
    mod一般::CenterForm(this);
    LoadSetting();
}

QRadioButton* frm系統設定::option(int index) const
{
    return findChild<QRadioButton*>(QStringLiteral("sopt設定%1").arg(index));
}

void frm系統設定::LoadSetting()
{
    platform::BusyCursor busy;
    try {
        // No row: neither option; a store then stores "1".
        if (const auto mode = core::readOrderNumberDateMode(platform::database()))
            option(*mode == u"2" ? 1 : 0)->setChecked(true);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("顯示錯誤"));
    }
}

void frm系統設定::StoreSetting()
{
    {
        platform::BusyCursor busy;
        try {
            maintenance::storeOrderNumberDateMode(
                platform::database(), option(1)->isChecked() ? QStringLiteral("2") : QStringLiteral("1"));
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("儲存錯誤"));
            return;
        }
    }
    // Reached only after a successful store, once the inner block has ended the busy cursor.
    close();
}
