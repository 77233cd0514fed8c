/*
 * Edits sheet cells through a frameless line edit and draws an input-method composition in a cell
 * that has no editor. Each editing step calls the Hooks given at construction: opened learns of a
 * new editor, startText fills it, commit receives its text, and key and typeText see keys and
 * committed input-method text first. paint and compositionCaret share layOut, so the drawn caret
 * and the rectangle given to the input method agree.
 */
#include "platform/grids/SheetDelegate.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace platform {

SheetDelegate::SheetDelegate(Hooks hooks, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_hooks(std::move(hooks))
{
}

QWidget* SheetDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    if (m_hooks.opened)
        m_hooks.opened(editor);
    return editor;
}

void SheetDelegate::setEditorData(QWidget* editor, const QModelIndex&) const
{
    auto* box = static_cast<QLineEdit*>(editor);
    box->setText(m_hooks.startText());
    // Nothing is selected and the cursor stands at the end, so typing appends instead of
    // replacing.
    box->deselect();
    box->end(false);
}

void SheetDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // The text goes to commit, which decides whether and how the cell is written; the model is not
    // touched here.
    m_hooks.commit(static_cast<QLineEdit*>(editor)->text(), index);
}

SheetDelegate::CompositionLayout SheetDelegate::layOut(
    const QStyleOptionViewItem& option, const QModelIndex& index, const Composition& c) const
{
    CompositionLayout l;
    l.option = option;
    initStyleOption(&l.option, index);
    l.option.text = c.start + c.preedit;
    // Drawn as an edit is: on the plain background, the text whole.
    l.option.state &= ~QStyle::State_Selected;
    l.option.textElideMode = Qt::ElideNone;
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The inset the style draws a cell's text at.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area
        = style->subElementRect(QStyle::SE_ItemViewItemText, &l.option, widget).adjusted(margin, 0, -margin, 0);
    const QFontMetrics metrics(l.option.font);
    const int width = metrics.horizontalAdvance(l.option.text);
    // The text box is only as wide as the text and aligned by the cell's alignment, so in a
    // right-aligned cell the preedit offsets are measured from the right edge.
    l.text = QStyle::alignedRect(
        l.option.direction, l.option.displayAlignment, QSize(width, metrics.height()), area);
    l.preeditLeft = l.text.left() + metrics.horizontalAdvance(c.start);
    l.preeditRight = l.text.left() + width;
    // caret counts characters into the preedit, e.g. caret 1 in preedit "xy" puts the line after
    // the width of start plus "x".
    l.caret = l.preeditLeft + metrics.horizontalAdvance(c.preedit.left(c.caret));
    return l;
}

void SheetDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // With no composition hook, or no composition on this cell, the cell is painted as usual.
    const std::optional<Composition> composition
        = m_hooks.composition ? m_hooks.composition(index) : std::optional<Composition>();
    if (!composition) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const CompositionLayout l = layOut(option, index, *composition);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // Over the selection the view has drawn already, as an open editor covers it.
    painter->fillRect(option.rect, l.option.palette.brush(QPalette::Base));
    style->drawControl(QStyle::CE_ItemViewItem, &l.option, painter, widget);
    // The word being composed is underlined, with the caret where the engine puts it.
    painter->save();
    painter->setPen(l.option.palette.color(QPalette::Text));
    // One pixel below the baseline, so the underline clears the glyphs.
    const int underline = l.text.top() + QFontMetrics(l.option.font).ascent() + 1;
    painter->drawLine(l.preeditLeft, underline, l.preeditRight, underline);
    painter->drawLine(l.caret, l.text.top(), l.caret, l.text.bottom());
    painter->restore();
}

QRect SheetDelegate::compositionCaret(
    const QStyleOptionViewItem& option, const QModelIndex& index, const Composition& c) const
{
    const CompositionLayout l = layOut(option, index, c);
    return QRect(l.caret, l.text.top(), 1, l.text.height());
}

bool SheetDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A key the hook consumes stops here; otherwise the line edit receives it.
        if (auto* editor = qobject_cast<QLineEdit*>(object);
            editor && m_hooks.key(static_cast<QKeyEvent*>(event), editor))
            return true;
    } else if (event->type() == QEvent::InputMethod && m_hooks.typeText) {
        // Text an input method commits goes in as typed keys do, through the sheet's rules; a
        // word still being composed shows in the editor as the line edit shows it.
        auto* im = static_cast<QInputMethodEvent*>(event);
        // A QPointer, since typeText may end the edit and delete this editor; the pointer then
        // reads null and the preedit step is skipped.
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(object);
        // Only a plain commit is taken over; an event with no commit string, or one replacing
        // surrounding text, reaches the line edit unchanged.
        if (editor && !im->commitString().isEmpty() && im->replacementLength() == 0) {
            QInputMethodEvent cleared;
            // An empty input-method event clears any preedit the line edit shows before the
            // committed text is typed.
            static_cast<QObject*>(editor)->event(&cleared);
            m_hooks.typeText(im->commitString());
            if (editor && !im->preeditString().isEmpty()) {
                QInputMethodEvent rest(im->preeditString(), im->attributes());
                static_cast<QObject*>(editor)->event(&rest);
            }
            im->accept();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace platform
