#pragma once
// The events ibus with its Zhuyin engine (ibus-chewing) sends the program, as recorded under X
// through Qt's ibus input context; each goes, as the input context sends it, to the object
// that has the focus at that moment:
// - a key of a word being composed: the composition so far ("ㄊ", "ㄊㄤ", "趟", "趟ㄐ", ... "燙金"),
//   with the caret at its end;
// - Enter on a composition: the composition emptied, then the word committed;
// - a keypad digit, or a letter typed in the engine's English mode: an empty event, the
//   character committed, an empty event;
// - a click into another box while a word is still being composed: Qt commits the word into
//   the box being left, at the start of the focus change; once the focus has moved, ibus sends
//   an empty event and commits the same word a second time, into the box entered.
// - a click on a toolbar or window button, or a function key, while a word is being composed:
//   nothing; the word stays composed. So with fcitx5.
// - QInputMethod::reset() while a word is being composed: nothing at once; a moment later an
//   empty event, the word committed, an empty event. commit() sends the word at once, and the
//   same three events a moment later.
// - a key it passes on (F8) while a word is composed, the program committing the word and
//   resetting the engine on the key's press: the engine shows the composition again, then the
//   program gets the press. What follows depends on whether the engine reads the key's release
//   or the program's reset first (xdotool key F8, press and release back to back, 8 taps; a
//   key held 80 ms, 3 presses):
//   - the release first (5 of 8 taps): the composition shown again, the release, then the
//     reset's empty event, the word committed, an empty event;
//   - the reset first (1 of 8 taps, and every held key): the reset's three events, an empty
//     event, the release;
//   - the reset first, its last event late (2 of 8 taps): an empty event, the word committed,
//     the composition shown again, the release, an empty event.
//   In a window whose save first asks a question, the question may take the focus between the
//   composition shown again and the empty event after it; Qt's input context then commits what
//   it was last shown into the box left, as at any focus change. Traced on the engine's bus in
//   廠商管理系統's 修改 with the composition shown again after the reset's copy; in the release-
//   first order the same commit would come before the copy.
//
// fcitx5 5.0.21 with fcitx5-chewing 5.0.13, through its Qt 6 front end 5.0.16, recorded the same
// way:
// - a key of a word being composed: the composition so far, once per key;
// - QInputMethod::commit(): nothing at all; the word stays composed and the engine keeps it;
// - QInputMethod::reset(): at once, the word committed, then an empty event;
// - a click into another box: after FocusAboutToChange, the word committed into the box being
//   left; an empty event into the box entered; no second copy.
// - Enter on a composition: one event, the word committed and the composition emptied;
// - Esc on a composition: an empty event.
// - a key it passes on (F8) while a word is composed (8 taps, 3 held): never the composition
//   shown again; the reset's word and empty event come at once, then the press, and the release
//   before or after one more empty event.

#include "platform/forms/InputMethodCommits.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

namespace testing_support {

enum class Engine { Ibus, Fcitx5 };

inline const char* engineName(Engine engine) { return engine == Engine::Ibus ? "ibus" : "fcitx5"; }

inline void sendInputMethod(const QString& preedit, const QString& commit = {})
{
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty())
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant());
    QInputMethodEvent event(preedit, attributes);
    if (!commit.isEmpty())
        event.setCommitString(commit);
    if (QObject* focus = QGuiApplication::focusObject())
        QCoreApplication::sendEvent(focus, &event);
}

// The compositions ibus shows while the clerk types a word's Zhuyin keys.
inline const QStringList& composing燙金()
{
    static const QStringList steps { QStringLiteral("ㄊ"), QStringLiteral("ㄊㄤ"), QStringLiteral("趟"),
        QStringLiteral("趟ㄐ"), QStringLiteral("趟ㄐㄧ"), QStringLiteral("趟ㄐㄧㄣ"), QStringLiteral("燙金") };
    return steps;
}
inline const QStringList& composing好()
{
    static const QStringList steps { QStringLiteral("ㄏ"), QStringLiteral("ㄏㄠ"), QStringLiteral("好") };
    return steps;
}

// The word the engine is composing, as the clerk's keys left it.
inline QString& engineHolds()
{
    static QString word;
    return word;
}

inline void compose(const QStringList& steps)
{
    for (const QString& s : steps)
        sendInputMethod(s);
    engineHolds() = steps.isEmpty() ? QString() : steps.last();
}

// The clerk clicks into `box`, its figure selected whole as a click selects it in the program's
// boxes, and composes 好 over it, not yet committed.
inline void compose好OverTheFigureIn(QLineEdit* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QCoreApplication::processEvents();
    box->selectAll();
    compose(composing好());
}

// Enter on the composition: it is emptied, then its word committed.
inline void commitWithEnter(const QString& word)
{
    engineHolds().clear();
    sendInputMethod(QString());
    sendInputMethod(QString(), word);
}

// Enter on the composition, as each engine sends it.
inline void commitWithEnter(const QString& word, Engine engine)
{
    if (engine == Engine::Ibus) {
        commitWithEnter(word);
        return;
    }
    engineHolds().clear();
    sendInputMethod(QString(), word);
}

// Keypad digits, or letters in the engine's English mode: each its own commit.
inline void typeThroughTheEngine(const QString& text)
{
    for (const QChar c : text) {
        sendInputMethod(QString());
        sendInputMethod(QString(), QString(c));
        sendInputMethod(QString());
    }
}

// What Qt's input context does at the start of a focus change while `word` is composed: it
// commits the word into the object that has the focus still.
inline void commitAtTheFocusChange(const QString& word)
{
    engineHolds().clear();
    sendInputMethod(QString(), word);
}

// What ibus sends once the focus has moved away from a word it was composing.
inline void ibusCommitsAgain(const QString& word)
{
    sendInputMethod(QString());
    sendInputMethod(QString(), word);
}

// How a key the engine passes on reaches the program while a word is composed, and in what
// order the engine answers its press, its release and the program's reset (recorded above).
enum class Stroke {
    IbusReleaseFirst,
    IbusResetFirst, // a held key, or a tap the engine read the reset of first
    IbusResetFirstShownAgain,
    // A question before the save takes the focus right after the composition was shown again.
    IbusReleaseFirstAsAQuestionOpens,
    IbusResetFirstShownAgainAsAQuestionOpens,
    Fcitx5,
};

inline Engine engineOf(Stroke stroke) { return stroke == Stroke::Fcitx5 ? Engine::Fcitx5 : Engine::Ibus; }

inline const char* strokeName(Stroke stroke)
{
    switch (stroke) {
    case Stroke::IbusReleaseFirst:
        return "ibusReleaseFirst";
    case Stroke::IbusResetFirst:
        return "ibusResetFirst";
    case Stroke::IbusResetFirstShownAgain:
        return "ibusResetFirstShownAgain";
    case Stroke::IbusReleaseFirstAsAQuestionOpens:
        return "ibusReleaseFirstAsAQuestionOpens";
    case Stroke::IbusResetFirstShownAgainAsAQuestionOpens:
        return "ibusResetFirstShownAgainAsAQuestionOpens";
    case Stroke::Fcitx5:
        return "fcitx5";
    }
    return "";
}

// Stands in for the engine while it lives: when the program resets it, the engine sends back
// the word it holds as the recorded engine does (ibus a moment later, fcitx5 at once).
class ReplayedEngine {
public:
    explicit ReplayedEngine(Engine engine)
        : m_engine(engine)
    {
        engineHolds().clear();
        m_previous = platform::setEngineReset([this] { reset(); });
    }
    ~ReplayedEngine()
    {
        platform::setEngineReset(std::move(m_previous));
        engineHolds().clear();
    }
    ReplayedEngine(const ReplayedEngine&) = delete;
    ReplayedEngine& operator=(const ReplayedEngine&) = delete;

    int resets() const { return m_resets; }

    // The clerk presses and releases `key`, which the engine passes on to the focused box,
    // answered in the order `stroke` recorded; `afterRelease` is what the program receives
    // right after the release, before what the engine sends next.
    void passOn(Qt::Key key, Stroke stroke, const std::function<void()>& afterRelease = {})
    {
        const QString word = engineHolds();
        const auto showAgain = [&word] {
            if (!word.isEmpty())
                sendInputMethod(word);
        };
        const auto press = [key] { QTest::keyPress(QApplication::focusWidget(), key); };
        const auto release = [key, &afterRelease] {
            QTest::keyRelease(QApplication::focusWidget(), key);
            if (afterRelease)
                afterRelease();
        };
        switch (stroke) {
        case Stroke::IbusReleaseFirst:
            showAgain();
            press();
            showAgain();
            release();
            answerReset(true);
            break;
        case Stroke::IbusResetFirst:
            showAgain();
            press();
            answerReset(true);
            sendInputMethod(QString());
            release();
            break;
        case Stroke::IbusResetFirstShownAgain:
            showAgain();
            press();
            answerReset(false);
            showAgain();
            release();
            sendInputMethod(QString());
            break;
        case Stroke::IbusReleaseFirstAsAQuestionOpens:
            showAgain();
            press();
            showAgain();
            questionOpens(word);
            release();
            answerReset(true);
            break;
        case Stroke::IbusResetFirstShownAgainAsAQuestionOpens:
            showAgain();
            press();
            release();
            answerReset(false);
            showAgain();
            questionOpens(word);
            sendInputMethod(QString());
            break;
        case Stroke::Fcitx5:
            press(); // the reset is answered at once
            release();
            sendInputMethod(QString());
            break;
        }
    }

private:
    void reset()
    {
        ++m_resets;
        const QString word = std::exchange(engineHolds(), QString());
        if (word.isEmpty())
            return;
        if (m_engine == Engine::Fcitx5) {
            sendInputMethod(QString(), word);
            sendInputMethod(QString());
            return;
        }
        m_answer = word;
        QTimer::singleShot(0, &m_timers, [this] { answerReset(true); });
    }

    // Qt's input context commits the composition it was last shown at the focus change.
    static void questionOpens(const QString& shown)
    {
        if (!shown.isEmpty())
            commitAtTheFocusChange(shown);
    }

    // ibus's answer to a reset: an empty event, the word committed, an empty event.
    void answerReset(bool closingEmptyEvent)
    {
        const QString word = std::exchange(m_answer, QString());
        if (word.isEmpty())
            return;
        ibusCommitsAgain(word);
        if (closingEmptyEvent)
            sendInputMethod(QString());
    }

    Engine m_engine;
    int m_resets = 0;
    QString m_answer; // the word ibus has yet to send back for the reset
    QObject m_timers; // ends a pending answer with the engine
    platform::EngineReset m_previous;
};

// Lets a copy the engine sends "a moment later" arrive.
inline void letTheEngineCatchUp()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace testing_support
