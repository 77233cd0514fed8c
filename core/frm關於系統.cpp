#include "core/frm關於系統.h"

#include "core/Artwork.h"
#include "core/modAPI.h"
#include "core/mod一般.h"
#include "platform/forms/Overlaps.h"
#include "platform/forms/Twips.h"
#include "platform/text/Fonts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using platform::rectTwips;

frm關於系統::frm關於系統(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm關於系統"));
    setWindowTitle(QStringLiteral("關於本系統"));
    // 270 twips wider than the old window: the warning's longest line needs 5580 twips at the
    // installed face.
    setFixedSize(platform::px(5820), platform::px(4620));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    // Both the picture's geometry and its rendered background follow the window size, so they
    // depend on setFixedSize above.
    picture->setGeometry(rect());
    picture->setPixmap(core::artwork::aboutBackground(size()));

    auto* label1 = new QLabel(QStringLiteral("版本:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(rectTwips(1140, 1140, 700, 300));
    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("lbl版本號碼"));
    version->setGeometry(rectTwips(1860, 1140, 2400, 300));
    auto* warning = new QLabel(this);
    warning->setObjectName(QStringLiteral("lbl警告內容"));
    warning->setGeometry(rectTwips(120, 1740, 5580, 1600));
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Frame1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(rectTwips(120, 3480, 5580, 30));
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(rectTwips(4350, 3840, 1260, 420));
    ok->setDefault(true);
    ok->setCursor(Qt::PointingHandCursor);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Each control placed over the picture is passed to declareOverlap with the picture; the
    // picture was created first, so it sits beneath all five in stacking order.
    for (QWidget* w : std::initializer_list<QWidget*> { label1, version, warning, rule, ok })
        platform::declareOverlap(w, picture);

    // Load
    mod一般::CenterForm(this);
    version->setText(modAPI::VersionText());
    // Every line after the first starts with seven spaces, and each break is written as CR LF
    // because the label has no word wrap set.
    const QString indent(7, u' ');
    warning->setText(QStringLiteral("警告：本電腦程式受著作權法及國際公約之保護，\r\n") + indent
        + QStringLiteral("未經授權擅自複製或散佈本程式之全部或部分，\r\n") + indent
        + QStringLiteral("將導致嚴厲之民事及刑事制裁，並將在法律\r\n") + indent
        + QStringLiteral("許可之最大範圍內受到追訴。"));
}
