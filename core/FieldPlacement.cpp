/*
 * Walks the field table once, in order, creating each control on the panel at twip coordinates
 * taken from its row on the grid. The tab order is chained as it goes. A caption label, when one
 * is placed, shifts its control right by the label's width. The last control put in the chain is
 * returned, so the caller can continue the chain.
 */
#include "core/FieldPlacement.h"

#include "platform/forms/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace core {

using platform::rectTwips;

QWidget* placeFields(QWidget* panel, const std::vector<FieldPlace>& places, const FieldGrid& grid)
{
    QWidget* previous = nullptr;
    for (const FieldPlace& p : places) {
        const QString caption = p.caption ? QString::fromUtf16(p.caption) : QString();
        const bool entry = p.kind == FieldKind::Text || p.kind == FieldKind::List;
        // A label given its own caption width shows a figure beside a caption of its own.
        const bool captionedLabel = p.kind == FieldKind::Label && p.labelWidth > 0;
        int x = p.x;
        if ((entry || captionedLabel) && p.caption) {
            // Example: with the grid's default of 1000 and a labelWidth of 0, a field at x 500
            // gets its label at 500 and its box at 1500.
            const int labelWidth = p.labelWidth ? p.labelWidth : grid.labelWidth;
            auto* l = new QLabel(caption, panel);
            // The label sits 30 twips below the row's top and is 300 high, against the control's
            // 360.
            l->setGeometry(rectTwips(x, grid.rowY(p.row) + 30, labelWidth, 300));
            x += labelWidth;
        }
        QWidget* w = nullptr;
        switch (p.kind) {
        case FieldKind::Text: {
            auto* e = new QLineEdit(panel);
            e->setMaxLength(p.maxLength);
            w = e;
            break;
        }
        case FieldKind::List: {
            auto* c = new QComboBox(panel);
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            w = c;
            break;
        }
        case FieldKind::Check:
            w = new QCheckBox(caption, panel);
            break;
        case FieldKind::Button: {
            auto* b = new QPushButton(panel);
            b->setToolTip(caption);
            b->setIcon(panel->style()->standardIcon(QStyle::SP_FileDialogContentsView));
            b->setFocusPolicy(Qt::NoFocus);
            w = b;
            break;
        }
        case FieldKind::Label:
            // A label with its own caption width has already had that caption placed in front of
            // it, so the label itself starts empty.
            w = new QLabel(captionedLabel ? QString() : caption, panel);
            break;
        }
        w->setObjectName(QString::fromUtf16(p.name));
        w->setGeometry(rectTwips(x, grid.rowY(p.row), p.width, 360));
        // Only boxes, lists and check boxes join the tab chain. Buttons are set to take no focus,
        // and labels are never chained.
        if (entry || p.kind == FieldKind::Check) {
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    return previous;
}

} // namespace core
