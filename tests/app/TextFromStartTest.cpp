// Every registered window, in each of its modes and panels: a text the program writes into a box
// (or into the edit line of a list box) that is longer than the box shows its first character at
// the box's left edge, unless the clerk is in that box.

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

namespace {

// The character a box shows at its left edge, as an index into its text.
int firstShown(QLineEdit* edit)
{
    edit->grab(); // a line edit scrolls its text when it paints
    const QRect inside = edit->contentsRect().marginsRemoved(edit->textMargins());
    // Two pixels in: a line edit keeps that much blank before its text.
    return edit->cursorPositionAt(QPoint(inside.left() + 3, inside.center().y()));
}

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
                ADD_FAILURE() << m_unit.toStdString() << ", " << state.toStdString() << ": "
                              << fault.toStdString() << " shows from character " << shown;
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
    const testing_support::ModalCloser closer;
    const QStringList units = platform::registeredWindows();
    ASSERT_FALSE(units.isEmpty());
    for (const QString& unit : units) {
        SCOPED_TRACE(unit.toStdString());
        QPointer<QWidget> window = testing_support::openRegistered(unit);
        if (!window)
            continue;
        TextFromStartCheck check(unit);
        check.check(window, QStringLiteral("as opened"));
        if (auto* record = qobject_cast<core::RecordWindowBase*>(window.data())) {
            if (window && record->queryPanel()) {
                record->EnterSearchMode();
                check.check(window, QStringLiteral("search"));
            }
            if (window && record->printPanel()) {
                record->EnterPrintMode();
                check.check(window, QStringLiteral("print"));
            }
        }
        if (window)
            for (QStackedWidget* stack : window->findChildren<QStackedWidget*>())
                for (int page = 0; window && page < stack->count(); ++page) {
                    stack->setCurrentIndex(page);
                    check.check(window, QStringLiteral("%1 page %2").arg(stack->objectName()).arg(page));
                }
        delete window.data();
    }
}

// Written into a box without the focus, a text shows from its start however it comes: a new
// text, the same text written again, a list's choice. Typed text, a selection and the box the
// clerk is in keep Qt's cursor.
TEST(TextFromStartRuleTest, aWrittenTextShowsFromItsStartAndTypedTextStaysWhereItWasTyped)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* box = new QLineEdit(&window);
    auto* list = new QComboBox(&window);
    list->setEditable(true);
    const QString text = QStringLiteral("書籍封面燙金（精裝本）第二版再刷");
    list->addItems({ QStringLiteral("短"), text });
    box->setGeometry(0, 30, 80, 24);
    list->setGeometry(0, 60, 80, 24);
    window.resize(200, 100);
    box->setText(text); // written before the window is shown
    window.show();
    window.activateWindow();
    ASSERT_TRUE(testing_support::waitActive(&window));
    other->setFocus();

    EXPECT_EQ(firstShown(box), 0) << "written before the box was shown";
    box->setText(text + QStringLiteral("二"));
    EXPECT_EQ(firstShown(box), 0) << "a new text";
    box->setText(box->text());
    EXPECT_EQ(firstShown(box), 0) << "the same text again";
    list->setCurrentIndex(1);
    EXPECT_EQ(firstShown(list->lineEdit()), 0) << "a list's choice";
    list->setEditText(text);
    EXPECT_EQ(firstShown(list->lineEdit()), 0) << "a list's edit line";

    // The clerk's own box keeps its cursor after what the program writes there.
    box->setFocus();
    box->setText(text);
    EXPECT_EQ(box->cursorPosition(), text.size());
    // Typed text stays where it was typed, also once the clerk has left the box.
    box->clear();
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    other->setFocus();
    EXPECT_EQ(box->text(), text);
    EXPECT_EQ(box->cursorPosition(), text.size());
    // A selection made for the clerk stays whole.
    box->setText(text);
    box->selectAll();
    EXPECT_EQ(box->selectedText(), text);
}

} // namespace
