#include "platform/forms/Fields.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <algorithm>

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
    // by UTF-16 units and which would be stored as invalid UTF-8. Each remaining character
    // goes through the box's own filter (a key code in, the code to use out, 0 refuses it).
    class CharFilterValidator : public QValidator {
    public:
        CharFilterValidator(std::function<int(int)> filter, QObject* parent)
            : QValidator(parent)
            , m_filter(std::move(filter))
        {
        }
        State validate(QString& input, int& pos) const override
        {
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
                else if (m_filter)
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

    private:
        std::function<int(int)> m_filter;
    };

    // Gives a line edit without a validator of its own the whole-character guard when it is
    // first polished, so every box of every window holds it, pasted text included.
    class TextGuard : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Polish)
                if (auto* edit = qobject_cast<QLineEdit*>(o); edit && !edit->validator())
                    edit->setValidator(new CharFilterValidator({}, edit));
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
                // After a mouse click the click itself places the cursor; select once it is done.
                QTimer::singleShot(0, this, [guard] {
                    if (auto* edit = qobject_cast<QLineEdit*>(guard.data()))
                        edit->selectAll();
                    else if (auto* combo = qobject_cast<QComboBox*>(guard.data()); combo && combo->lineEdit())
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
    box->setValidator(new CharFilterValidator(std::move(filter), box));
}

void guardTextBoxes()
{
    const QString name = QStringLiteral("vantrelTextGuard");
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* guard = new TextGuard(qApp);
    guard->setObjectName(name);
    qApp->installEventFilter(guard);
}

void guardTextBox(QLineEdit* box)
{
    if (!box->validator())
        box->setValidator(new CharFilterValidator({}, box));
}

void selectAllOnFocus(QWidget* field) { field->installEventFilter(new SelectOnFocus(field)); }

} // namespace platform
