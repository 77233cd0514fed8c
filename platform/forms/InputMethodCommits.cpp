#include "platform/forms/InputMethodCommits.h"

#include "platform/forms/ApplicationFilters.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>

namespace platform {

namespace {

    class CommitsOnce : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (!o->isWidgetType())
                return false;
            switch (e->type()) {
            case QEvent::InputMethod:
                return inputMethod(o, static_cast<QInputMethodEvent*>(e));
            case QEvent::KeyPress:
                if (!isModifierAlone(static_cast<QKeyEvent*>(e)->key()))
                    touched(o);
                break;
            case QEvent::FocusAboutToChange:
            case QEvent::FocusOut:
                // Qt commits an open composition just before it moves the focus away.
                if (m_word && m_word == o)
                    m_wordLeft = true;
                break;
            case QEvent::FocusIn:
                entering(o);
                break;
            default:
                break;
            }
            return false;
        }

    private:
        static bool isModifierAlone(int key)
        {
            return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
                || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
        }

        bool inputMethod(QObject* o, QInputMethodEvent* e)
        {
            const QString commit = e->commitString();
            const bool composing = !e->preeditString().isEmpty();
            const bool plain = e->replacementStart() == 0 && e->replacementLength() == 0;
            if (!commit.isEmpty() && !composing && plain && isSecondCopy(o, commit)) {
                forget();
                e->accept();
                return true;
            }
            if (!commit.isEmpty() && plain && o == m_composingIn) {
                // Perhaps the commit of a focus change; confirmed when the box is left next.
                m_word = o;
                m_wordText = commit;
                m_wordLeft = false;
            } else if (!commit.isEmpty() && o == m_word && commit == m_wordText && !m_wordLeft) {
                // The same word committed again while the focus is leaving (a grid handing
                // its composition on to its cell editor): still that one word.
            } else if (!commit.isEmpty() || composing) {
                touched(o);
            }
            if (composing)
                m_composingIn = o;
            else if (m_composingIn == o)
                m_composingIn = nullptr;
            if (o == m_entered && (!commit.isEmpty() || composing))
                m_enteredUntouched = false;
            return false;
        }

        void entering(QObject* o)
        {
            m_entered = o;
            m_enteredUntouched = true;
        }

        bool isSecondCopy(const QObject* o, const QString& commit) const
        {
            // The box the focus went to last, the word's own included: a window may give the
            // focus back to the box left once its edit ended.
            return m_word && m_wordLeft && o == m_entered && m_enteredUntouched && commit == m_wordText;
        }

        // The clerk typed or composed in `o`: a word still waiting for its second copy is no
        // longer awaited, in the box entered or anywhere the leaving was not yet confirmed.
        void touched(QObject* o)
        {
            if (o == m_entered)
                m_enteredUntouched = false;
            if (!m_wordLeft || o == m_entered)
                forget();
        }

        void forget()
        {
            m_word = nullptr;
            m_wordText.clear();
            m_wordLeft = false;
        }

        QPointer<QObject> m_composingIn; // the box whose last input-method event showed a composition
        // The box a composition was last committed into; only compared, as a cell editor is
        // gone once the focus left it.
        const QObject* m_word = nullptr;
        QString m_wordText;
        bool m_wordLeft = false; // the focus left that box right after the commit
        QPointer<QObject> m_entered; // the box the focus entered last
        bool m_enteredUntouched = false;
    };

} // namespace

void keepInputMethodCommitsOnce()
{
    installApplicationFilterOnce<CommitsOnce>(QStringLiteral("vantrelInputMethodCommits"));
}

} // namespace platform
