// Every registered window, in each of its modes and panels: a text the program writes into a box
// (or into the edit line of a list box) that is longer than the box shows its first character at
// the box's left edge, the box the clerk is in included, and so does a box the clerk leaves
// without having typed in it.

#include "core/RecordWindowBase.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Windows.h"
#include "support/ClerkWindows.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <optional>
#include <vector>

namespace {

using testing_support::firstShown;
using testing_support::isIn;

// A text wider than the box, its first character unlike the rest, within what the box takes;
// empty when the box takes too few characters to overflow.
QString longerThan(const QLineEdit* edit)
{
    const QFontMetrics metrics(edit->font());
    const int filler = metrics.horizontalAdvance(QChar(0x570B));
    const qsizetype wanted = edit->width() / std::max(1, filler) + 4;
    const qsizetype characters = std::min<qsizetype>(wanted, edit->maxLength());
    QString text = QStringLiteral("甲") + QString(characters - 1, QChar(0x570B));
    return metrics.horizontalAdvance(text) > edit->contentsRect().width() ? text : QString();
}

class TextFromStartCheck {
public:
    explicit TextFromStartCheck(QString unit)
        : m_unit(std::move(unit))
    {
    }

    void check(const QPointer<QWidget>& window, const QString& state)
    {
        if (!window)
            return;
        QApplication::processEvents();
        for (QWidget* field : window->findChildren<QWidget*>()) {
            if (!window || !field->isVisible() || !platform::isEntryField(field))
                continue;
            auto* combo = qobject_cast<QComboBox*>(field);
            QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(field);
            if (!edit || field == window->focusWidget() || edit == window->focusWidget())
                continue;
            const QString text = longerThan(edit);
            if (text.isEmpty())
                continue;
            platform::setFieldText(field, text);
            // A window may take the text for a code and write something else: only a written
            // text still longer than the box is asked to show its start.
            if (!window || edit->text() != text || field == window->focusWidget() || edit == window->focusWidget())
                continue;
            const int shown = firstShown(edit);
            const QString fault = field->objectName();
            if (shown != 0 && !m_seen.contains(fault)) {
                m_seen.insert(fault);
                ADD_FAILURE() << m_unit.toStdString() << ", " << state.toStdString() << ": " << fault.toStdString()
                              << " shows from character " << shown;
            }
        }
    }

private:
    QString m_unit;
    QSet<QString> m_seen;
};

class TextFromStartTest : public testing_support::DatabaseTest { };

TEST_F(TextFromStartTest, everyBoxWithoutTheFocusShowsAWrittenTextFromItsFirstCharacter)
{
    ASSERT_FALSE(platform::registeredWindows().isEmpty());
    testing_support::walkEveryWindowWith<TextFromStartCheck>();
}

QLineEdit* editLine(QWidget* field)
{
    auto* combo = qobject_cast<QComboBox*>(field);
    return combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(field);
}

// The clerk in each box: clicked into, written into by the window, left with Tab; then entered
// again with Tab (its text selected) and left without typing. Each time the box shows its text
// from the first character.
class LeavingCheck {
public:
    explicit LeavingCheck(QString unit)
        : m_unit(std::move(unit))
    {
    }

    void check(const QPointer<QWidget>& window, const QString& state)
    {
        if (!window)
            return;
        QApplication::processEvents();
        for (const QPointer<QWidget>& field : testing_support::boxesToClickInto(window)) {
            if (!window || !field || !field->isVisible() || !field->isEnabled())
                continue;
            QLineEdit* edit = editLine(field);
            if (!edit)
                continue; // a box of several lines
            const QString text = longerThan(edit);
            if (text.isEmpty())
                continue;
            QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
            QApplication::processEvents();
            if (!window || !field || !isIn(field))
                continue;
            platform::setFieldText(field, text);
            QApplication::processEvents();
            if (!window || !field || edit->text() != text)
                continue;
            expectFromStart(edit, field, state, QStringLiteral("written while the clerk is in it"));
            pressWhereTheFocusIs(window, Qt::Key_Tab);
            if (!window || !field || isIn(field) || edit->text() != text)
                continue;
            expectFromStart(edit, field, state, QStringLiteral("written, then left with Tab"));
            pressWhereTheFocusIs(window, Qt::Key_Backtab);
            if (!window || !field || !isIn(field) || edit->text() != text)
                continue;
            pressWhereTheFocusIs(window, Qt::Key_Tab);
            if (!window || !field || isIn(field) || edit->text() != text)
                continue;
            expectFromStart(edit, field, state, QStringLiteral("entered with Tab and left without typing"));
        }
    }

private:
    static void pressWhereTheFocusIs(const QPointer<QWidget>& window, Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window.data(), key);
        QApplication::processEvents();
    }

    void expectFromStart(QLineEdit* edit, const QWidget* field, const QString& state, const QString& how)
    {
        const int shown = firstShown(edit);
        const QString fault = field->objectName() + QStringLiteral(", ") + how;
        if (shown != 0 && !m_seen.contains(fault)) {
            m_seen.insert(fault);
            ADD_FAILURE() << m_unit.toStdString() << ", " << state.toStdString() << ": " << fault.toStdString()
                          << ": shows from character " << shown;
        }
    }

    QString m_unit;
    QSet<QString> m_seen;
};

TEST_F(TextFromStartTest, everyBoxTheClerkLeavesWithoutTypingShowsItsTextFromItsFirstCharacter)
{
    ASSERT_FALSE(platform::registeredWindows().isEmpty());
    testing_support::walkEveryWindowWith<LeavingCheck>();
}

// The shared boxes' rule, on a small window of plain boxes driven by keys and the mouse.
class TextFromStartRuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        other = new QLineEdit(&window);
        box = new QLineEdit(&window);
        list = new QComboBox(&window);
        list->setEditable(true);
        list->addItems({ QStringLiteral("短"), text });
        upper = new QLineEdit(&window);
        // A window's own filter that writes a typed letter back upper-cased.
        QObject::connect(upper, &QLineEdit::textEdited, upper, [this](const QString& t) {
            if (t != t.toUpper())
                upper->setText(t.toUpper());
        });
        other->setGeometry(0, 0, 80, 24);
        box->setGeometry(0, 30, 80, 24);
        list->setGeometry(0, 60, 80, 24);
        upper->setGeometry(0, 90, 80, 24);
        window.resize(200, 130);
        box->setText(text); // written before the window is shown
        window.show();
        window.activateWindow();
        ASSERT_TRUE(testing_support::waitActive(&window));
        click(other);
    }
    void click(QWidget* w, QPoint at = {})
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
        QApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    void typeInto(QLineEdit* edit, const QString& typed)
    {
        for (QChar c : typed)
            QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QApplication::processEvents();
    }

    const QString text = QStringLiteral("書籍封面燙金（精裝本）第二版再刷");
    QWidget window;
    QLineEdit* other = nullptr;
    QLineEdit* box = nullptr;
    QComboBox* list = nullptr;
    QLineEdit* upper = nullptr;
};

// Written into a box, a text shows from its start however it comes: a new text, the same text
// written again, a list's choice, a list's edit line; in the box the clerk is in as well.
TEST_F(TextFromStartRuleTest, aWrittenTextShowsFromItsStart)
{
    EXPECT_EQ(firstShown(box), 0) << "written before the box was shown";
    box->setText(text + QStringLiteral("二"));
    EXPECT_EQ(firstShown(box), 0) << "a new text";
    box->setText(box->text());
    EXPECT_EQ(firstShown(box), 0) << "the same text again";
    list->setCurrentIndex(1);
    EXPECT_EQ(firstShown(list->lineEdit()), 0) << "a list's choice";
    list->setEditText(text);
    EXPECT_EQ(firstShown(list->lineEdit()), 0) << "a list's edit line";

    click(box);
    ASSERT_EQ(QApplication::focusWidget(), box);
    box->setText(text);
    EXPECT_EQ(firstShown(box), 0) << "the box the clerk is in";
    box->setText(QStringLiteral("封面") + text);
    EXPECT_EQ(firstShown(box), 0) << "a second text in the box the clerk is in";
    key(Qt::Key_PageDown); // a key the box leaves to its window
    box->setText(text);
    EXPECT_EQ(firstShown(box), 0) << "written after a key the window acts on";
}

// A box the clerk leaves without typing in it shows its text from the start, however it was
// entered: with Tab (its text selected), by a click at its end, or with End.
TEST_F(TextFromStartRuleTest, aBoxLeftWithoutTypingShowsItsTextFromItsStart)
{
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), text) << "entered with Tab";
    key(Qt::Key_Tab);
    EXPECT_EQ(firstShown(box), 0) << "entered with Tab and left";
    EXPECT_FALSE(box->hasSelectedText());

    click(box, QPoint(box->width() - 4, box->height() / 2));
    key(Qt::Key_End);
    EXPECT_EQ(box->cursorPosition(), text.size()) << "End puts the cursor where the clerk asked";
    EXPECT_NE(firstShown(box), 0);
    click(other);
    EXPECT_EQ(firstShown(box), 0) << "clicked, moved to the end and left";

    // A list's choice made with the mouse, then Tab.
    list->setCurrentIndex(0);
    click(list->lineEdit());
    ASSERT_TRUE(testing_support::chooseWithTheMouse(list, 1));
    ASSERT_EQ(list->currentText(), text);
    ASSERT_TRUE(list->hasFocus());
    key(Qt::Key_Tab);
    EXPECT_FALSE(list->hasFocus());
    EXPECT_EQ(firstShown(list->lineEdit()), 0) << "a list's choice by mouse, then Tab";
}

// What the clerk types stays where it was typed, also once the box is left, a filter's rewrite
// of a typed key included; a click and End place the cursor where the clerk wants it; a
// selection made for the clerk stays whole; a picker in front is not a leaving.
TEST_F(TextFromStartRuleTest, theClerksTypingAndCursorStay)
{
    click(box);
    box->clear();
    typeInto(box, text);
    EXPECT_EQ(box->cursorPosition(), text.size());
    click(other);
    EXPECT_EQ(box->text(), text);
    EXPECT_EQ(box->cursorPosition(), text.size()) << "typed, then left";

    click(upper);
    typeInto(upper, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(upper->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << "each letter went on at the end";
    EXPECT_EQ(upper->cursorPosition(), 26);
    key(Qt::Key_Tab);
    EXPECT_EQ(upper->cursorPosition(), 26) << "a filter's rewrite counts as typed";

    box->setText(text);
    click(box, QPoint(box->width() - 4, box->height() / 2));
    EXPECT_GT(box->cursorPosition(), 0) << "a click keeps the cursor where it went";

    box->setText(text);
    box->selectAll();
    EXPECT_EQ(box->selectedText(), text) << "a selection made for the clerk";

    // A picker in front of the window is not a leaving of the box.
    QWidget picker;
    picker.setWindowModality(Qt::ApplicationModal);
    picker.show();
    picker.activateWindow();
    ASSERT_TRUE(testing_support::waitActive(&picker));
    EXPECT_EQ(box->selectedText(), text);
}

} // namespace
