#include "platform/forms/Fields.h"

#include "platform/forms/ApplicationFilters.h"
#include "platform/forms/FocusMoves.h"
#include "platform/forms/InputMethodCommits.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <optional>
#include <utility>

namespace platform {

namespace {

    const char* lockedProperty = "vantrelLocked";

    // Swallows the mouse and key input by which a locked combo box would change.
    class ComboLock : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (!o->property(lockedProperty).toBool())
                return false;
            switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                return true;
            case QEvent::KeyPress: {
                auto* combo = qobject_cast<QComboBox*>(o);
                if (combo && !combo->isEditable())
                    return true;
                return false;
            }
            default:
                return false;
            }
        }
    };

    // Holds every line edit to whole characters: a NUL (which would end a LIKE pattern early)
    // is dropped, and so is half a surrogate pair, which a box's maxLength leaves when it cuts
    // by UTF-16 units and which would be stored as invalid UTF-8. Each character the clerk's
    // edit puts in goes through the box's own filter (a key code in, the code to use out, 0
    // refuses it). What the box already held stays as it is, and so does text the program
    // writes: the filter rules keys, as it did, so a figure the program wrote negative keeps
    // its minus, on writing and whatever is typed beside it.
    class CharFilterValidator : public QValidator {
    public:
        CharFilterValidator(std::function<int(int)> filter, QLineEdit* box)
            : QValidator(box)
            , m_filter(std::move(filter))
            , m_held(box->text())
        {
            // Also follows text written while a window has taken the validator off the box.
            connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_held = text; });
        }

        State validate(QString& input, int& pos) const override
        {
            // A written text (setText) comes with the box's undo history cleared; an edit of
            // the clerk's (a key, a paste, the input method) is on it.
            const auto* box = qobject_cast<const QLineEdit*>(parent());
            const bool edited = box && box->isUndoAvailable();
            // The part of the input that differs from what the box held: what the edit put in.
            const qsizetype common = std::min(input.size(), m_held.size());
            qsizetype head = 0;
            while (head < common && input[head] == m_held[head])
                ++head;
            qsizetype tail = 0;
            while (tail < common - head && input[input.size() - 1 - tail] == m_held[m_held.size() - 1 - tail])
                ++tail;
            const qsizetype insertedEnd = input.size() - tail;

            QString out;
            out.reserve(input.size());
            int newPos = pos;
            for (qsizetype i = 0; i < input.size();) {
                const QChar c = input[i];
                const bool pair = c.isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate();
                const qsizetype width = pair ? 2 : 1;
                int code = pair ? int(QChar::surrogateToUcs4(c, input[i + 1])) : int(c.unicode());
                if (code == 0 || (!pair && c.isSurrogate()))
                    code = 0;
                else if (m_filter && edited && i >= head && i < insertedEnd)
                    code = m_filter(code);
                if (code == 0) {
                    newPos -= int(std::clamp<qsizetype>(pos - i, 0, width));
                } else {
                    const char32_t ucs4 = char32_t(code);
                    out.append(QStringView(QChar::fromUcs4(ucs4)));
                }
                i += width;
            }
            input = out;
            pos = newPos;
            return Acceptable;
        }

        // True when the filter refuses every character of `text`: a key (or a paste) bringing
        // only such characters is swallowed before the box sees it, so a selected text is not
        // replaced by nothing.
        bool refusesAll(const QString& text) const
        {
            if (!m_filter || text.isEmpty())
                return false;
            for (const char32_t c : text.toUcs4())
                if (m_filter(int(c)) != 0)
                    return false;
            return true;
        }

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* box = qobject_cast<QLineEdit*>(o);
            if (!box || box->isReadOnly())
                return false;
            if (e->type() == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(e);
                if (key->matches(QKeySequence::Paste)) {
                    const QClipboard* clipboard = QGuiApplication::clipboard();
                    return clipboard && refusesAll(clipboard->text());
                }
                const QString text = key->text();
                const bool character = !text.isEmpty()
                    && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
                const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
                if (character && !command && refusesAll(text)) {
                    key->accept();
                    return true;
                }
            } else if (e->type() == QEvent::InputMethod) {
                return inputMethod(box, static_cast<QInputMethodEvent*>(e));
            }
            return false;
        }

    private:
        // A word composed through an input method meets the box's rule when it is committed, as
        // typed keys meet it. Until then the box keeps its text: a composition begun over a
        // selection shows beside it, and only a commit the rule takes replaces it. A refused or
        // abandoned word leaves the box as it was, its selection included, with nothing of the
        // word still shown.
        bool inputMethod(QLineEdit* box, QInputMethodEvent* im)
        {
            if (!m_filter)
                return false;
            const QString commit = im->commitString();
            const bool composing = !im->preeditString().isEmpty();
            if (composing && !m_composing && commit.isEmpty() && box->hasSelectedText()) {
                const int start = box->selectionStart();
                const int length = int(box->selectedText().size());
                m_kept = Kept { start, length, box->cursorPosition() == start };
                box->setCursorPosition(start + length); // the selection stays unremoved
            }
            m_composing = composing;
            if (!commit.isEmpty() && refusesAll(commit)) {
                // What remains is shown without the refused word; the box keeps its text, and
                // its selection once nothing is composed any more.
                QInputMethodEvent rest(im->preeditString(), im->attributes());
                static_cast<QObject*>(box)->event(&rest);
                if (!composing)
                    restore(box, std::exchange(m_kept, std::nullopt));
                im->accept();
                return true;
            }
            if (!m_kept || (commit.isEmpty() && composing))
                return false;
            const std::optional<Kept> kept = std::exchange(m_kept, std::nullopt);
            if (commit.isEmpty()) {
                // The composition was abandoned.
                static_cast<QObject*>(box)->event(im);
                restore(box, kept);
                return true;
            }
            // The word taken replaces the selection it was composed over.
            QInputMethodEvent cleared;
            static_cast<QObject*>(box)->event(&cleared);
            restore(box, kept);
            return false;
        }

        struct Kept {
            int start;
            int length;
            bool caretAtStart;
        };

        static void restore(QLineEdit* box, const std::optional<Kept>& kept)
        {
            if (!kept)
                return;
            if (kept->caretAtStart)
                box->setSelection(kept->start + kept->length, -kept->length);
            else
                box->setSelection(kept->start, kept->length);
        }

        bool m_composing = false;
        std::optional<Kept> m_kept; // the selection a word is being composed over
        std::function<int(int)> m_filter;
        QString m_held; // the box's text before the edit being validated
    };

    // A grid's cell editor and a spin box's edit are placed by their owners, which put the
    // cursor where their own typing goes on.
    bool ownedByComposite(const QLineEdit* edit)
    {
        const QWidget* parent = edit->parentWidget();
        if (!parent)
            return false;
        return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QAbstractItemView*>(parent->parentWidget());
    }

    const char* typingProperty = "vantrelTyping";
    const char* typedProperty = "vantrelTyped";
    const char* fromStartProperty = "vantrelFromStart"; // the box keeps to the rule below

    // Marks a box as taking the clerk's input until the events queued now are done: a key
    // whose character a filter changes comes back as a written text, without undo history,
    // and a click or a cursor key puts the cursor where the clerk wants it.
    void markTyping(QLineEdit* edit)
    {
        if (edit->property(typingProperty).toBool())
            return;
        edit->setProperty(typingProperty, true);
        QTimer::singleShot(0, edit, [edit] { edit->setProperty(typingProperty, false); });
    }

    // A key the box itself acts on: a character, a cursor or deleting key, an edit command.
    // Keys the window acts on (PgUp/PgDn, Enter, Tab, Esc, the function keys, Ctrl+Home)
    // leave the box to what the window then writes into it.
    bool editsTheBox(const QKeyEvent* key)
    {
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo)
            || key->matches(QKeySequence::Redo))
            return true;
        const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return !(held & (Qt::AltModifier | Qt::MetaModifier));
        case Qt::Key_Home:
        case Qt::Key_End:
            return held == Qt::NoModifier;
        default:
            break;
        }
        const QString text = key->text();
        return !text.isEmpty() && !(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
    }

    // Whether the clerk typed in the box since the program last wrote its text: an edit is on
    // the undo history, which a written text clears; a filter's rewrite of a typed key counts
    // as typed.
    bool typedSinceWritten(const QLineEdit* edit)
    {
        return edit->isUndoAvailable() || edit->property(typedProperty).toBool();
    }

    // A text the program writes into a box shows from its first character, as the old boxes
    // showed it, also in the box the clerk is in; Qt puts the cursor after the last one, which
    // shows a long text's end. A written text is told by that cursor, an empty undo history (an
    // edit is on it) and the box's modified flag, which every write clears: the flag is set
    // again once a write has been seen, so a cursor the program places itself afterwards, at
    // the end or anywhere, is not taken for a write. What the clerk types, a selection made for
    // the clerk and a placed cursor stay. Nothing else of the program reads the modified flag.
    void showFromStart(QLineEdit* edit)
    {
        const int end = int(edit->text().size());
        if (end == 0 || edit->cursorPosition() != end || edit->isUndoAvailable() || edit->hasSelectedText()
            || edit->isModified() || edit->property(typingProperty).toBool())
            return;
        edit->setProperty(typedProperty, false);
        edit->setModified(true);
        edit->setCursorPosition(0);
    }

    // A new text: written by the program, or the rewrite of a key the clerk is typing.
    void textWritten(QLineEdit* edit)
    {
        if (edit->isUndoAvailable())
            return; // an edit of the clerk's
        const bool typing = edit->property(typingProperty).toBool();
        edit->setProperty(typedProperty, typing);
        if (!typing)
            showFromStart(edit);
        edit->setModified(true);
    }

    // A box the clerk leaves without having typed in it since its text was written shows the
    // text from its first character again, whether it was entered with Tab (its text selected),
    // by a click or by the cursor keys. Leaving for another window (a picker) or a popup is not
    // leaving the box.
    void showFromStartOnLeaving(QLineEdit* edit, Qt::FocusReason reason)
    {
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return;
        if (!edit->property(fromStartProperty).toBool() || edit->text().isEmpty() || typedSinceWritten(edit))
            return;
        edit->deselect();
        edit->setCursorPosition(0);
    }

    void keepShowingFromStart(QLineEdit* edit)
    {
        if (ownedByComposite(edit) || edit->property(fromStartProperty).toBool())
            return;
        edit->setProperty(fromStartProperty, true);
        QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit] { showFromStart(edit); });
        // A new text written while the cursor stays at the end (as long as the old one) moves
        // no cursor; an edit's text comes with undo history.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { textWritten(edit); });
        // The same text written again moves only the cursor, or over a selection ending at the
        // end only drops the selection.
        QObject::connect(edit, &QLineEdit::selectionChanged, edit, [edit] { showFromStart(edit); });
        showFromStart(edit);
    }

    // The edit line of a list box: its own, which takes the list box's keys and focus.
    QLineEdit* editLineOf(QObject* o)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(o))
            return edit;
        if (auto* combo = qobject_cast<QComboBox*>(o))
            return combo->lineEdit();
        return nullptr;
    }

    // A list box or spin box turns with the wheel only while the clerk is in it: the old list
    // boxes left the wheel to the window under the pointer, so a clerk scrolling past one never
    // changed it unseen. Without the focus it passes the wheel on (event ignored) and never
    // takes the focus from it.
    bool turnsWithTheWheel(const QObject* o)
    {
        return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
    }

    // Gives a line edit without a validator of its own the whole-character guard when it is
    // first polished, so every box of every window holds it, pasted text included; makes every
    // box show a written text from its start; and keeps the wheel to the list box the clerk is in.
    class TextGuard : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            switch (e->type()) {
            case QEvent::Polish:
                if (auto* edit = qobject_cast<QLineEdit*>(o)) {
                    if (!edit->validator())
                        edit->setValidator(new CharFilterValidator({}, edit));
                    keepShowingFromStart(edit);
                } else if (turnsWithTheWheel(o)) {
                    auto* w = static_cast<QWidget*>(o);
                    if (w->focusPolicy() == Qt::WheelFocus)
                        w->setFocusPolicy(Qt::StrongFocus);
                }
                break;
            case QEvent::KeyPress:
                // A list box hands its keys to its edit line directly.
                if (editsTheBox(static_cast<QKeyEvent*>(e)))
                    if (QLineEdit* edit = editLineOf(o))
                        markTyping(edit);
                break;
            case QEvent::InputMethod:
            case QEvent::Drop:
                // A list box hands the input method and a drop to its edit line directly too.
                if (QLineEdit* edit = editLineOf(o))
                    markTyping(edit);
                break;
            case QEvent::MouseMove:
                if (static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton)
                    break;
                [[fallthrough]];
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // A click in the box itself; one on a list box's button opens its list.
                if (auto* edit = qobject_cast<QLineEdit*>(o))
                    markTyping(edit);
                break;
            case QEvent::FocusOut:
                if (QLineEdit* edit = editLineOf(o))
                    showFromStartOnLeaving(edit, static_cast<QFocusEvent*>(e)->reason());
                break;
            case QEvent::Wheel:
                if (turnsWithTheWheel(o) && !static_cast<QWidget*>(o)->hasFocus()) {
                    e->ignore();
                    return true;
                }
                break;
            default:
                break;
            }
            return false;
        }
    };

    class SelectOnFocus : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::FocusIn) {
                QPointer<QObject> guard(o);
                // After a mouse click the click itself places the cursor; select once it is done,
                // unless the focus has moved on meanwhile: a box left keeps no selection drawn.
                QTimer::singleShot(0, this, [guard] {
                    auto* field = qobject_cast<QWidget*>(guard.data());
                    if (!field || !field->hasFocus())
                        return;
                    if (auto* edit = qobject_cast<QLineEdit*>(field))
                        edit->selectAll();
                    else if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
                        combo->lineEdit()->selectAll();
                });
                if (auto* edit = qobject_cast<QLineEdit*>(o))
                    edit->selectAll();
            }
            return false;
        }
    };

} // namespace

namespace {
    enum class FieldKind { None, Text, Combo };

    // One walk up the class chain for every kind: a combo box's own line edit is part of the
    // combo box, not a text box of its own.
    FieldKind fieldKind(const QWidget* w)
    {
        for (const QMetaObject* m = w->metaObject(); m && m != &QWidget::staticMetaObject; m = m->superClass()) {
            if (m == &QLineEdit::staticMetaObject)
                return qobject_cast<const QComboBox*>(w->parentWidget()) ? FieldKind::None : FieldKind::Text;
            if (m == &QTextEdit::staticMetaObject || m == &QPlainTextEdit::staticMetaObject)
                return FieldKind::Text;
            if (m == &QComboBox::staticMetaObject)
                return FieldKind::Combo;
        }
        return FieldKind::None;
    }
} // namespace

bool isTextBox(const QWidget* w) { return fieldKind(w) == FieldKind::Text; }

bool isComboBox(const QWidget* w) { return fieldKind(w) == FieldKind::Combo; }

bool isEntryField(const QWidget* w) { return fieldKind(w) != FieldKind::None; }

QString tagOf(const QWidget* w)
{
    // Asked of every field on each step of a record window. A tag is set on few widgets, so the
    // ones without it are told by their own few dynamic properties, not by a search through
    // every property their classes declare.
    if (!w->dynamicPropertyNames().contains("tag"))
        return {};
    return w->property("tag").toString();
}
void setTag(QWidget* w, const QString& tag) { w->setProperty("tag", tag); }

void setLocked(QWidget* w, bool locked)
{
    // The windows lock and unlock every field on each step; a property set anew sends an
    // event through every filter of the window, so an unchanged one is left alone.
    if (w->property(lockedProperty).toBool() != locked)
        w->setProperty(lockedProperty, locked);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(locked);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setReadOnly(locked);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setReadOnly(locked);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (!c->property("vantrelComboLock").toBool()) {
            c->installEventFilter(new ComboLock(c));
            c->setProperty("vantrelComboLock", true);
        }
        if (c->lineEdit())
            c->lineEdit()->setReadOnly(locked);
    }
}

bool isLocked(const QWidget* w) { return w->property(lockedProperty).toBool(); }

void setTabStop(QWidget* w, bool stop) { w->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus); }
bool tabStop(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

void setBackColor(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

void resetBackColor(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QApplication::palette(w).color(QPalette::Base));
    w->setPalette(p);
}

QColor backColor(const QWidget* w) { return w->palette().color(QPalette::Base); }

QString fieldText(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    return {};
}

void setFieldText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
}

void applyCharFilter(QLineEdit* box, std::function<int(int)> filter)
{
    // A filter given anew replaces the old one, its key gate included.
    auto* previous = dynamic_cast<CharFilterValidator*>(const_cast<QValidator*>(box->validator()));
    auto* validator = new CharFilterValidator(std::move(filter), box);
    box->setValidator(validator);
    box->installEventFilter(validator);
    delete previous;
}

void guardTextBoxes()
{
    installApplicationFilterOnce<TextGuard>(QStringLiteral("vantrelTextGuard"));
    keepFocusMovesToTheBoxes();
    keepInputMethodCommitsOnce();
}

void guardTextBox(QLineEdit* box)
{
    if (!box->validator())
        box->setValidator(new CharFilterValidator({}, box));
}

void selectAllOnFocus(QWidget* field) { field->installEventFilter(new SelectOnFocus(field)); }

} // namespace platform
