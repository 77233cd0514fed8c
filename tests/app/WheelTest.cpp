// The mouse wheel turns only the list box the clerk is in: over any other list box (or spin
// box) of any registered window it changes nothing and takes no focus, so a clerk scrolling with
// the pointer resting on a list never changes a record unseen.

#include "platform/forms/Fields.h"
#include "platform/forms/Windows.h"
#include "support/ClerkWindows.h"
#include "support/Fixtures.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTest>

namespace {

using testing_support::turnWheel;

bool turnsWithTheWheel(const QWidget* w) { return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w); }

QString valueOf(const QWidget* w)
{
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return spin->text();
    return static_cast<const QComboBox*>(w)->currentText();
}

// Puts the focus, as a click does, in a text box of the window; false when it has none to take it.
bool clickIntoATextBox(QWidget* window)
{
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) && window->isAncestorOf(QApplication::focusWidget()))
        return true;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || !box->isEnabled() || qobject_cast<QComboBox*>(box->parentWidget())
            || qobject_cast<QAbstractSpinBox*>(box->parentWidget()) || !(box->focusPolicy() & Qt::ClickFocus))
            continue;
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QApplication::processEvents();
        if (QApplication::focusWidget() == box)
            return true;
    }
    return false;
}

class WheelTest : public testing_support::DatabaseTest { };

TEST_F(WheelTest, aListBoxWithoutTheFocusIgnoresTheWheelInEveryRegisteredWindow)
{
    ASSERT_FALSE(platform::registeredWindows().isEmpty());
    QSet<QString> seen;
    int turned = 0;
    testing_support::walkEveryWindow([&](const QString& unit, const QPointer<QWidget>& window, const QString& state) {
        QApplication::processEvents();
        if (!window || !clickIntoATextBox(window))
            return;
        for (QWidget* list : window->findChildren<QWidget*>()) {
            if (!window || !turnsWithTheWheel(list) || !list->isVisible() || !list->isEnabled() || list->hasFocus())
                continue;
            const QPointer<QWidget> guard(list);
            QWidget* focus = QApplication::focusWidget();
            const QString before = valueOf(list);
            for (int notches : { -1, -1, 2, 1 }) {
                turnWheel(list, notches);
                QApplication::processEvents();
                if (!window || !guard)
                    return;
                const QString where = unit + QStringLiteral(", ") + state + QStringLiteral(": ") + list->objectName();
                if ((valueOf(list) != before || QApplication::focusWidget() != focus) && !seen.contains(where)) {
                    seen.insert(where);
                    ADD_FAILURE() << where.toStdString() << " turned from \"" << before.toStdString() << "\" to \""
                                  << valueOf(list).toStdString() << "\", focus in "
                                  << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                  : std::string("nothing"));
                }
            }
            ++turned;
        }
    });
    EXPECT_GT(turned, 0) << "no list box was tried";
}

// A list box the clerk is in turns with the wheel, a spin box too; one without the focus leaves
// the wheel to the panel under it, which scrolls.
TEST(WheelRuleTest, theListBoxTheClerkIsInTurnsAndOthersPassTheWheelOn)
{
    QScrollArea area;
    auto* panel = new QWidget;
    panel->resize(200, 1000);
    auto* box = new QLineEdit(panel);
    auto* list = new QComboBox(panel);
    list->addItems({ QStringLiteral("燙金"), QStringLiteral("燙銀"), QStringLiteral("燙銅") });
    auto* spin = new QSpinBox(panel);
    box->setGeometry(0, 0, 100, 24);
    list->setGeometry(0, 30, 100, 24);
    spin->setGeometry(0, 60, 100, 24);
    area.setWidget(panel);
    area.resize(220, 300);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(testing_support::waitActive(&area));
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->hasFocus());

    turnWheel(list, -2);
    turnWheel(spin, 1);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(spin->value(), 0);
    EXPECT_TRUE(box->hasFocus()) << "the wheel takes no focus";
    EXPECT_GT(area.verticalScrollBar()->value(), 0) << "the panel under the pointer scrolls instead";

    area.verticalScrollBar()->setValue(0);
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    turnWheel(list, -1);
    EXPECT_EQ(list->currentText(), QStringLiteral("燙銀")) << "the list the clerk is in turns";
    QTest::keyClick(list, Qt::Key_Tab);
    ASSERT_TRUE(spin->hasFocus());
    turnWheel(spin, 1);
    EXPECT_EQ(spin->value(), 1);
}

} // namespace
