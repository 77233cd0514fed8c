#pragma once
// The in-cell editor of a SheetGrid: a line edit that Enter commits and Escape abandons.
// Keys typed in the editor go through the grid's key hooks before the editor sees them.

#include <QStyledItemDelegate>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace platform {

class SheetDelegate : public QStyledItemDelegate {
public:
    struct Hooks {
        std::function<QString()> startText; // the text the editor opens with
        std::function<void(const QString& text, const QModelIndex& index)> commit;
        std::function<bool(QKeyEvent* event, QLineEdit* editor)> key; // true = consumed
        std::function<void(QLineEdit* editor)> opened;
    };

    SheetDelegate(Hooks hooks, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    Hooks m_hooks;
};

} // namespace platform
