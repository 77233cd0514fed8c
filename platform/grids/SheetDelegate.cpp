#include "platform/grids/SheetDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>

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
    box->deselect();
    box->end(false);
}

void SheetDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    m_hooks.commit(static_cast<QLineEdit*>(editor)->text(), index);
}

bool SheetDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (auto* editor = qobject_cast<QLineEdit*>(object);
            editor && m_hooks.key(static_cast<QKeyEvent*>(event), editor))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace platform
