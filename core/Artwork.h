#pragma once
// The program's own pictures, drawn at run time: menu images that show their caption,
// group buttons, panel backgrounds, the title picture and the login and splash art.

#include <QPixmap>
#include <QString>

namespace core::artwork {

QPixmap functionImage(const QString& caption); // 220 × 40
QPixmap groupButton(const QString& group, QSize size);
QPixmap panelBackground(QSize size); // light green
QPixmap screenBackground(QSize size);
QPixmap titlePicture(QSize size);
QPixmap loginBackground(QSize size, QRect okArea, QRect cancelArea);
QPixmap loginButton(const QString& caption, QSize size, bool highlighted);
QPixmap smallIcon(QSize size);
QPixmap aboutBackground(QSize size);

} // namespace core::artwork
