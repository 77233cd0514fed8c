/*
 * Builds the frameless loading splash: a raised panel that fills the fixed-size window holds a
 * small icon and a waiting message side by side, and the window centres itself once built.
 */
#include "core/frm開始畫面.h"

#include "core/Artwork.h"
#include "core/mod一般.h"
#include "platform/forms/Twips.h"
#include "platform/text/Fonts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

using platform::px;

frm開始畫面::frm開始畫面(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frm開始畫面"));
    setFixedSize(px(5310), px(1065));
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(3);
    // The panel copies the window's rect, so it covers the whole window only because setFixedSize
    // runs first; moving that call below this line would leave the panel at the default size.
    panel->setGeometry(rect());
    panel->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(panel);
    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(core::artwork::smallIcon({ 32, 32 }));
    auto* text = new QLabel(QStringLiteral("系統載入中, 請稍待片刻...."), panel);
    text->setObjectName(QStringLiteral("Label1"));
    text->setFont(platform::fontOf(QStringLiteral("新細明體"), 12));
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    mod一般::CenterForm(this);
}
