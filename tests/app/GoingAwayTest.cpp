// Every registered window, in each of its modes and panels: a clerk who types in a box, switches
// to another program and back (or closes a message box shown over it), and types on, finds both
// in the box. No focus handler of the window selected the text, padded a date or looked anything
// up meanwhile.

#include "support/GoingAway.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Windows.h"
#include "support/ClerkWindows.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <vector>

namespace {

using testing_support::isIn;

struct WayAway {
    const char* name;
    bool (*awayAndBack)(QWidget* window); // false when the window is not active again
};

const WayAway waysAway[] = {
    { "switched to another program and back", testing_support::switchToAnotherProgramAndBack },
    { "a message box shown over it and closed", testing_support::showAMessageOver },
};

// Where a click into the box lands: its edit line, or the page of a box of several lines.
QWidget* clickTarget(QWidget* field)
{
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->lineEdit();
    if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        return text->viewport();
    if (auto* text = qobject_cast<QTextEdit*>(field))
        return text->viewport();
    return field;
}

// Where the caret stands and what is selected, in any kind of box.
struct Caret {
    int position = -1;
    QString selected;
    bool operator==(const Caret&) const = default;
};

Caret caretOf(const QWidget* field)
{
    if (auto* combo = qobject_cast<const QComboBox*>(field))
        field = combo->lineEdit();
    if (auto* edit = qobject_cast<const QLineEdit*>(field))
        return { edit->cursorPosition(), edit->selectedText() };
    if (auto* text = qobject_cast<const QPlainTextEdit*>(field))
        return { text->textCursor().position(), text->textCursor().selectedText() };
    if (auto* text = qobject_cast<const QTextEdit*>(field))
        return { text->textCursor().position(), text->textCursor().selectedText() };
    return {};
}

int maxLengthOf(const QWidget* field)
{
    if (auto* combo = qobject_cast<const QComboBox*>(field))
        field = combo->lineEdit();
    if (auto* edit = qobject_cast<const QLineEdit*>(field))
        return edit->maxLength();
    return 32767;
}

void typeWhereTheFocusIs(const QString& character)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    QTest::sendKeyEvent(QTest::KeyAction::Click, focus, Qt::Key_unknown, character, Qt::NoModifier);
    QApplication::processEvents();
}

// What the clerk types over the whole text of a box: a half-typed date where the box takes
// digits (a date box pads one once it is left), else a code or a name; as much as leaves room for
// one more character. The first character tells whether the box takes the kind at all.
const QString typings[] = { QStringLiteral("115121"), QStringLiteral("ABC"), QStringLiteral("紙盒") };

// Types over the whole text of the box the clerk is in the first of the typings the box takes;
// false when it takes none (a locked box).
bool typeOver(QWidget* field)
{
    for (const QString& typing : typings) {
        if (!isIn(field))
            return false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeWhereTheFocusIs(typing.left(1));
        if (!isIn(field) || platform::fieldText(field) != typing.left(1))
            continue;
        for (const QChar c : typing.mid(1, std::max(0, maxLengthOf(field) - 2)))
            typeWhereTheFocusIs(c);
        return isIn(field);
    }
    return false;
}

// The clerk in each box: clicked into, something typed over its text, away and back, and one
// more character typed.
class ComingBackCheck {
public:
    explicit ComingBackCheck(QString unit)
        : m_unit(std::move(unit))
    {
    }

    void check(const QPointer<QWidget>& window, const QString& state)
    {
        if (!window)
            return;
        QApplication::processEvents();
        for (const QPointer<QWidget>& field : testing_support::boxesToClickInto(window))
            for (const WayAway& way : waysAway)
                checkBox(window, field, state, way);
    }

private:
    void checkBox(
        const QPointer<QWidget>& window, const QPointer<QWidget>& field, const QString& state, const WayAway& way)
    {
        if (!window || !field || !field->isVisible() || !field->isEnabled() || !window->isActiveWindow())
            return;
        QWidget* target = clickTarget(field);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QApplication::processEvents();
        if (!window || !field || !isIn(field))
            return;
        if (!typeOver(field) || !window || !field)
            return;
        const QString typed = platform::fieldText(field);
        const Caret caret = caretOf(field);

        const bool back = way.awayAndBack(window);
        if (!window || !field) {
            report(field, way, state, QStringLiteral("the window closed"));
            return;
        }
        if (!back || !isIn(field)) {
            report(field, way, state, QStringLiteral("the focus came back elsewhere"));
            return;
        }
        if (platform::fieldText(field) != typed || !(caretOf(field) == caret)) {
            report(field, way, state,
                QStringLiteral("holds \"%1\", caret %2, \"%3\" selected; typed \"%4\"")
                    .arg(platform::fieldText(field))
                    .arg(caretOf(field).position)
                    .arg(caretOf(field).selected, typed));
            return;
        }
        if (typed.size() >= maxLengthOf(field))
            return;
        const QString more = typed.right(1);
        typeWhereTheFocusIs(more);
        if (window && field && platform::fieldText(field) != typed + more)
            report(field, way, state,
                QStringLiteral("typing on gave \"%1\" after \"%2\"").arg(platform::fieldText(field), typed));
    }

    void report(const QPointer<QWidget>& field, const WayAway& way, const QString& state, const QString& what)
    {
        const QString name = field ? field->objectName() : QStringLiteral("(a box)");
        const QString fault = name + QStringLiteral(", ") + QString::fromUtf8(way.name);
        if (m_seen.contains(fault))
            return;
        m_seen.insert(fault);
        ADD_FAILURE() << m_unit.toStdString() << ", " << state.toStdString() << ": " << fault.toStdString() << ": "
                      << what.toStdString();
    }

    QString m_unit;
    QSet<QString> m_seen;
};

class GoingAwayTest : public testing_support::DatabaseTest { };

TEST_F(GoingAwayTest, everyBoxKeepsWhatWasTypedWhenTheClerkComesBackFromAnotherProgramOrAMessage)
{
    ASSERT_FALSE(platform::registeredWindows().isEmpty());
    testing_support::walkEveryWindowWith<ComingBackCheck>();
}

} // namespace
