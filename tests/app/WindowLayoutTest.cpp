// Every registered window, each of its panels in turn: no two visible sibling controls overlap
// unless the window declares it, and no caption is wider than its label at the installed faces.

#include "platform/forms/Overlaps.h"
#include "platform/forms/Windows.h"
#include "support/Fixtures.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>

namespace {

QString nameOf(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty())
        return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), label->text());
    return QString::fromLatin1(w->metaObject()->className());
}

// Composite widgets lay out their own parts; only plain containers hold placed controls.
bool placesControls(const QWidget* w)
{
    return !(qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QToolBar*>(w)
        || qobject_cast<const QStatusBar*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w));
}

QList<QWidget*> shownChildren(const QWidget* parent)
{
    QList<QWidget*> shown;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisible() && !w->geometry().isEmpty())
            shown << w;
    return shown;
}

// Pixels a label's text needs beyond what its contents rectangle gives it; 0 when it fits.
int labelShortfall(const QLabel* label)
{
    if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::MarkdownText)
        return 0;
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    // Measured as a label draws it: lines at line feeds, a carriage return as a blank.
    const QFontMetrics metrics(label->font());
    const int needed = metrics.size(0, text).width();
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const int available = label->contentsRect().width() - 2 * label->margin() - indent;
    return std::max(0, needed - available);
}

class LayoutCheck {
public:
    LayoutCheck(QString window)
        : m_window(std::move(window))
    {
    }

    void check(QWidget* parent, const QString& panel)
    {
        const QList<QWidget*> children = shownChildren(parent);
        for (qsizetype i = 0; i < children.size(); ++i) {
            QWidget* a = children[i];
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                QWidget* b = children[j];
                const QRect common = a->geometry() & b->geometry();
                if (common.isEmpty() || platform::overlapIntended(a, b))
                    continue;
                report(QStringLiteral("%1 and %2 overlap by %3x%4 px")
                           .arg(nameOf(a), nameOf(b))
                           .arg(common.width())
                           .arg(common.height()),
                    panel);
            }
            if (auto* label = qobject_cast<QLabel*>(a))
                if (const int missing = labelShortfall(label))
                    report(QStringLiteral("%1 is %2 px too narrow for its text in %3")
                               .arg(nameOf(label))
                               .arg(missing)
                               .arg(label->font().family()),
                        panel);
            if (placesControls(a))
                check(a, panel);
        }
    }

private:
    // A fault shows once, under the first panel where it was seen.
    void report(const QString& fault, const QString& panel)
    {
        if (m_seen.contains(fault))
            return;
        m_seen.insert(fault);
        ADD_FAILURE() << m_window.toStdString() << ", panel " << panel.toStdString() << ": " << fault.toStdString();
    }

    QString m_window;
    QSet<QString> m_seen;
};

class WindowLayoutTest : public testing_support::DatabaseTest { };

TEST_F(WindowLayoutTest, noRegisteredWindowHasOverlappingControlsOrClippedCaptions)
{
    const QStringList units = platform::registeredWindows();
    ASSERT_FALSE(units.isEmpty());
    for (const QString& unit : units) {
        SCOPED_TRACE(unit.toStdString());
        QPointer<QWidget> window = platform::openWindow(unit);
        ASSERT_TRUE(window) << unit.toStdString() << " did not open";
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.data())) << unit.toStdString();
        QApplication::processEvents();
        if (!window || !window->isVisible()) {
            ADD_FAILURE() << unit.toStdString() << " closed itself on opening";
            continue;
        }
        LayoutCheck check(unit);
        const QList<QStackedWidget*> stacks = window->findChildren<QStackedWidget*>();
        if (stacks.isEmpty())
            check.check(window, QStringLiteral("(the window)"));
        for (QStackedWidget* stack : stacks) {
            for (int page = 0; page < stack->count(); ++page) {
                stack->setCurrentIndex(page);
                QApplication::processEvents();
                const QString panel = stack->widget(page)->objectName();
                check.check(
                    window, panel.isEmpty() ? QStringLiteral("%1 page %2").arg(stack->objectName()).arg(page) : panel);
            }
        }
        delete window.data();
    }
}

} // namespace
