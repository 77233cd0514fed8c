#include "platform/forms/InputMethodCommits.h"

#include "platform/forms/ApplicationFilters.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

    EngineReset& engineReset()
    {
        static EngineReset reset;
        return reset;
    }

    class CommitsOnce : public QObject {
    public:
        explicit CommitsOnce(QObject* parent)
            : QObject(parent)
        {
            s_instance = this;
        }
        ~CommitsOnce() override
        {
            if (s_instance == this)
                s_instance = nullptr;
        }

        static CommitsOnce* instance() { return s_instance; }

        QObject* composing() const { return m_composingIn && !m_preedit.isEmpty() ? m_composingIn.data() : nullptr; }

        void finish(const QObject* box)
        {
            QObject* in = composing();
            if (!in || (box && box != in))
                return;
            const QString word = std::exchange(m_preedit, QString());
            m_composingIn = nullptr;
            // The word goes in as the engine's own commit would, through the box's rules.
            QInputMethodEvent commit;
            commit.setCommitString(word);
            QCoreApplication::sendEvent(in, &commit);
            // The engine still holds the word; told to drop it, it sends it once more (fcitx5
            // at once, ibus a moment later). Whatever it sends back of that word goes nowhere.
            forgetWord();
            m_ownWord = word;
            m_ownWordShown = false;
            m_ownWordCameBack = false;
            if (engineReset())
                engineReset()();
            else
                QGuiApplication::inputMethod()->reset();
        }

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (!o->isWidgetType())
                return false;
            switch (e->type()) {
            case QEvent::InputMethod:
                return inputMethod(o, static_cast<QInputMethodEvent*>(e));
            case QEvent::ShortcutOverride:
                // A key the engine passed on while a word is open: the window acts on it. A
                // modifier alone (Shift switching the engine's mode) is the engine's business.
                if (!isModifierAlone(static_cast<QKeyEvent*>(e)->key()))
                    finish(nullptr);
                break;
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(e);
                if (isModifierAlone(key->key()))
                    break;
                if (composing())
                    finish(nullptr);
                else
                    touched(o, typesIn(key));
                break;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (QObject* in = composing(); in && !isPartOf(static_cast<QWidget*>(o), in))
                    finish(nullptr);
                break;
            case QEvent::Close:
                // The title bar's close: the window's leaving question may save what it shows.
                if (QObject* in = composing(); in && static_cast<QWidget*>(in)->window() == o)
                    finish(nullptr);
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
        // A key that puts text into a box or takes it out; a command key (F8) does not, so the
        // copy of a word committed for it is still awaited.
        static bool typesIn(const QKeyEvent* key)
        {
            const QString text = key->text();
            return key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
                || (!text.isEmpty() && text.at(0).isPrint());
        }

        // A click into the box composing (its text area, the edit line of a list box) is the
        // box's own business: the engine and the box place the caret. A click on a grid, where
        // a word composed on a cell shows, may choose another cell.
        static bool isPartOf(const QWidget* clicked, const QObject* box)
        {
            if (clicked == box)
                return true;
            const QWidget* parent = clicked->parentWidget();
            return parent == box && !qobject_cast<const QAbstractItemView*>(parent);
        }

        bool inputMethod(QObject* o, QInputMethodEvent* e)
        {
            const QString commit = e->commitString();
            const bool composing = !e->preeditString().isEmpty();
            const bool plain = e->replacementStart() == 0 && e->replacementLength() == 0;
            if (composing && commit.isEmpty() && plain && isOwnWord(e->preeditString())) {
                // The engine shows the word the program committed itself again, as composed: for
                // a key it read before the program's reset (a tapped F8's release), before or
                // after the copy that reset brings. Not the clerk composing.
                m_ownWordShown = true;
                e->accept();
                return true;
            }
            if (!commit.isEmpty() && !composing && plain && isOwnWord(commit)) {
                // The word shown again, which Qt's input context commits itself when the focus
                // moves on (a question before a save), or else the copy the reset brings.
                if (!std::exchange(m_ownWordShown, false))
                    m_ownWordCameBack = true;
                forgetWord();
                e->accept();
                return true;
            }
            if (!commit.isEmpty() && !composing && plain && isCopy(o, commit)) {
                forgetWord();
                e->accept();
                return true;
            }
            if (commit.isEmpty() && !composing) {
                // Nothing composed: the input context no longer holds the word shown again. Once
                // the copy came, the engine holds nothing more of the word either, and a
                // character it then commits alone (its English mode) is the clerk typing.
                m_ownWordShown = false;
                if (std::exchange(m_ownWordCameBack, false))
                    m_ownWord.clear();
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
            if (composing) {
                m_composingIn = o;
                m_preedit = e->preeditString();
            } else if (m_composingIn == o) {
                m_composingIn = nullptr;
                m_preedit.clear();
            }
            if (o == m_entered && (!commit.isEmpty() || composing))
                m_enteredUntouched = false;
            return false;
        }

        void entering(QObject* o)
        {
            m_entered = o;
            m_enteredUntouched = true;
        }

        // The second copy of a word a focus change committed, in the box the focus went to
        // last, the word's own included: a window may give the focus back to the box left once
        // its edit ended.
        bool isCopy(const QObject* o, const QString& commit) const
        {
            return m_word && m_wordLeft && o == m_entered && m_enteredUntouched && commit == m_wordText;
        }

        // The word the program committed itself, wherever the engine sends it back, until the
        // engine has settled or the clerk types on. A word whole from its first key (a full-width
        // comma) may be the clerk's next; by then the engine has settled.
        bool isOwnWord(const QString& text) const { return !m_ownWord.isEmpty() && text == m_ownWord; }

        // The clerk typed or composed in `o`: a word still waiting for its second copy is no
        // longer awaited, in the box entered or anywhere the leaving was not yet confirmed.
        void touched(QObject* o, bool typing = true)
        {
            if (typing) {
                m_ownWord.clear();
                m_ownWordShown = false;
                m_ownWordCameBack = false;
            }
            if (o == m_entered)
                m_enteredUntouched = false;
            if (!m_wordLeft || o == m_entered)
                forgetWord();
        }

        void forgetWord()
        {
            m_word = nullptr;
            m_wordText.clear();
            m_wordLeft = false;
        }

        static inline CommitsOnce* s_instance = nullptr;
        QPointer<QObject> m_composingIn; // the box whose last input-method event showed a composition
        QString m_preedit; // what it shows
        // The box a composition was last committed into; only compared, as a cell editor is
        // gone once the focus left it.
        const QObject* m_word = nullptr;
        QString m_wordText;
        bool m_wordLeft = false; // the focus left that box right after the commit
        QPointer<QObject> m_entered; // the box the focus entered last
        bool m_enteredUntouched = false;
        QString m_ownWord; // the word the program committed itself, while the engine answers
        bool m_ownWordShown = false; // the engine shows it again; Qt may commit that
        bool m_ownWordCameBack = false; // the engine's copy came; its next empty event ends it
    };

} // namespace

bool isModifierAlone(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

void keepInputMethodCommitsOnce()
{
    installApplicationFilterOnce<CommitsOnce>(QStringLiteral("vantrelInputMethodCommits"));
}

QObject* composingIn()
{
    const CommitsOnce* filter = CommitsOnce::instance();
    return filter ? filter->composing() : nullptr;
}

void finishComposition(const QObject* box)
{
    if (CommitsOnce* filter = CommitsOnce::instance())
        filter->finish(box);
}

EngineReset setEngineReset(EngineReset reset) { return std::exchange(engineReset(), std::move(reset)); }

} // namespace platform
