#include "platform/forms/FocusMoves.h"

#include "platform/forms/ApplicationFilters.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <QWidget>
#include <utility>
#include <vector>

namespace platform {

bool isPassingWindow(const QWidget* window)
{
    // Told by class name, so the rule needs no print support of its own.
    static const char* const passing[]
        = { "QMessageBox", "QInputDialog", "QFileDialog", "QAbstractPrintDialog", "QPageSetupDialog" };
    for (const QWidget* w = window ? window->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        for (const char* name : passing)
            if (w->inherits(name))
                return true;
    return false;
}

namespace {

    // Stands in for a box's validator while the box hears a focus change that is no move. A line
    // edit reports editingFinished once after the clerk typed, on the first leaving whose text
    // its validator accepts; a text refused for that moment keeps the report for the clerk's
    // real leaving.
    class RefusesForNow : public QValidator {
    public:
        using QValidator::QValidator;
        State validate(QString&, int&) const override { return Intermediate; }
    };

    // The box's own handling of a focus event without the window's: the box's event filters are
    // passed over, and its signals held. A list box hands the event on to its edit line, which
    // is held the same way.
    void deliverToTheBoxAlone(QWidget* box, QFocusEvent* event, const QValidator* refuser)
    {
        const QList<QLineEdit*> edits = qobject_cast<QLineEdit*>(box)
            ? QList<QLineEdit*> { static_cast<QLineEdit*>(box) }
            : box->findChildren<QLineEdit*>();
        QObjectList held { box };
        for (QLineEdit* edit : edits)
            if (edit != box)
                held << edit;
        std::vector<bool> wasBlocked;
        for (QObject* o : held)
            wasBlocked.push_back(o->blockSignals(true));
        std::vector<const QValidator*> validators;
        for (QLineEdit* edit : edits) {
            validators.push_back(edit->validator());
            if (event->type() == QEvent::FocusOut)
                edit->setValidator(refuser);
        }
        static_cast<QObject*>(box)->event(event);
        for (qsizetype i = 0; i < edits.size(); ++i)
            edits[i]->setValidator(validators[size_t(i)]);
        for (qsizetype i = 0; i < held.size(); ++i)
            held[i]->blockSignals(wasBlocked[size_t(i)]);
    }

    class FocusMoves : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || e == m_replayed
                || !o->isWidgetType())
                return false;
            auto* box = static_cast<QWidget*>(o);
            if (isPassingWindow(box)) // the buttons of a message box, the boxes of a dialog
                return false;
            auto* focus = static_cast<QFocusEvent*>(e);
            return e->type() == QEvent::FocusOut ? leaving(box, focus) : entering(box, focus);
        }

    private:
        bool leaving(QWidget* box, QFocusEvent* e)
        {
            if (e->reason() != Qt::ActiveWindowFocusReason)
                return false;
            // When the box hears it, the window the clerk went to is already the active one:
            // none for another program.
            const QWidget* to = QApplication::activeWindow();
            if (to && !isPassingWindow(to))
                return false; // another window of the program (a picker, a preview, the main screen)
            m_away = box;
            deliverToTheBoxAlone(box, e, &m_refuser);
            return true;
        }

        bool entering(QWidget* box, QFocusEvent* e)
        {
            const QPointer<QWidget> away = std::exchange(m_away, nullptr);
            if (!away)
                return false;
            if (away == box) {
                deliverToTheBoxAlone(box, e, &m_refuser);
                return true;
            }
            // The window moved the focus while the clerk was away, or the clerk came back to
            // another window of the program: the box left hears its leaving now, before the new
            // one its entering. A window closed meanwhile hears nothing, as a window unloaded.
            if (away->isVisible()) {
                QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
                m_replayed = &out;
                QCoreApplication::sendEvent(away, &out);
                m_replayed = nullptr;
            }
            // A leaving that moved the focus on takes it from this box before it ever got it.
            return QApplication::focusWidget() != box;
        }

        QPointer<QWidget> m_away; // the box the clerk left for another program or a passing window
        RefusesForNow m_refuser;
        const QEvent* m_replayed = nullptr;
    };

} // namespace

void keepFocusMovesToTheBoxes()
{
    installApplicationFilterOnce<FocusMoves>(QStringLiteral("vantrelFocusMoves"));
}

} // namespace platform
