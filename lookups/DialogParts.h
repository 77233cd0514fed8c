/*
 * Builders for the controls of the small number dialogs. Each one creates a Qt widget parented to
 * the given widget, sets its object name, and turns a rectangle given in twips into pixel geometry
 * through platform::rectTwips. The parent owns each widget, so callers keep the returned pointer
 * only to wire it up or read it.
 */
#pragma once
// The parts of the small number dialogs (copy, quick-find), each placed in twips and named
// by its control name.

#include "platform/forms/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lookups::parts {

inline QGroupBox* frame(QWidget* window, QRect twips)
{
    auto* f = new QGroupBox(window);
    f->setObjectName(QStringLiteral("Frame1"));
    f->setGeometry(platform::rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return f;
}

inline QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect twips)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(platform::rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

inline QLineEdit* box(QWidget* parent, const QString& name, int maxLength, QRect twips)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setMaxLength(maxLength);
    b->setGeometry(platform::rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return b;
}

inline QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect twips)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Not auto-default, so taking focus does not make this button the one that Enter presses in a
    // dialog.
    b->setAutoDefault(false);
    b->setGeometry(platform::rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return b;
}

} // namespace lookups::parts
