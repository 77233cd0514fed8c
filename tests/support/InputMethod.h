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

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QStringList>

namespace testing_support {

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

inline void compose(const QStringList& steps)
{
    for (const QString& s : steps)
        sendInputMethod(s);
}

// Enter on the composition: it is emptied, then its word committed.
inline void commitWithEnter(const QString& word)
{
    sendInputMethod(QString());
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
inline void commitAtTheFocusChange(const QString& word) { sendInputMethod(QString(), word); }

// What ibus sends once the focus has moved away from a word it was composing.
inline void ibusCommitsAgain(const QString& word)
{
    sendInputMethod(QString());
    sendInputMethod(QString(), word);
}

} // namespace testing_support
