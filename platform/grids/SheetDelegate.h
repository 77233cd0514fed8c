#pragma once
// The in-cell editor of a SheetGrid: a line edit that Enter commits and Escape abandons.
// Keys typed in the editor, and text an input method commits there, go through the grid's key
// hooks before the editor sees them. A word still being composed on a cell that has no editor
// yet is drawn in the cell, where the committed text will go.

#include <QStyledItemDelegate>
#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;

namespace platform {

class SheetDelegate : public QStyledItemDelegate {
public:
    // A word being composed on a cell: shown after `start`, the text the edit will open with.
    struct Composition {
        QString start;
        QString preedit;
        int caret = 0; // within the preedit
    };

    struct Hooks {
        std::function<QString()> startText; // the text the editor opens with
        std::function<void(const QString& text, const QModelIndex& index)> commit;
        std::function<bool(QKeyEvent* event, QLineEdit* editor)> key; // true = consumed
        std::function<void(QLineEdit* editor)> opened;
        std::function<void(const QString& text)> typeText; // text an input method committed
        std::function<std::optional<Composition>(const QModelIndex& index)> composition;
    };

    SheetDelegate(Hooks hooks, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the caret of a composition on the cell of `option` stands, for the input method's
    // candidate window.
    QRect compositionCaret(const QStyleOptionViewItem& option, const QModelIndex& index, const Composition& c) const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct CompositionLayout {
        QStyleOptionViewItem option;
        QRect text; // the text's own box within the cell
        int preeditLeft = 0;
        int preeditRight = 0;
        int caret = 0;
    };
    CompositionLayout layOut(const QStyleOptionViewItem& option, const QModelIndex& index, const Composition& c) const;

    Hooks m_hooks;
};

} // namespace platform
