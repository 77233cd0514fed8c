#include "platform/forms/Windows.h"

#include "platform/forms/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {
    QHash<QString, WindowFactory>& factories()
    {
        static QHash<QString, WindowFactory> map;
        return map;
    }
    QHash<QString, QPointer<QWidget>>& openWindows()
    {
        static QHash<QString, QPointer<QWidget>> map;
        return map;
    }

    // The program's windows, the one the clerk used last first: a window opened while none of
    // them is active (the clerk is in another program, or the activation is still on its way
    // back after a window closed) belongs to the one the clerk was in.
    class ActivationHistory : public QObject {
    public:
        static ActivationHistory* instance()
        {
            auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
            if (!app)
                return nullptr;
            const QString name = QStringLiteral("vantrelActivationHistory");
            if (auto* found = app->findChild<ActivationHistory*>(name, Qt::FindDirectChildrenOnly))
                return found;
            return new ActivationHistory(app, name);
        }

        QWidget* lastShown(const QWidget* except) const
        {
            for (const QPointer<QWidget>& w : m_windows)
                if (w && w != except && w->isVisible() && !w->isMinimized())
                    return w;
            return nullptr;
        }

    private:
        ActivationHistory(QApplication* app, const QString& name)
            : QObject(app)
        {
            setObjectName(name);
            connect(app, &QGuiApplication::focusWindowChanged, this, &ActivationHistory::note);
            note(QGuiApplication::focusWindow());
        }

        void note(QWindow* focus)
        {
            while (focus && focus->parent())
                focus = focus->parent();
            if (!focus)
                return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->windowHandle() != focus)
                    continue;
                m_windows.removeAll(w);
                m_windows.removeAll(nullptr);
                m_windows.prepend(w);
                return;
            }
        }

        QList<QPointer<QWidget>> m_windows;
    };

    // The window of the program a window opened now is opened from: the active one; with none
    // active, the modal window that is up, else the one the clerk used last.
    QWidget* openingWindow(const QWidget* opened)
    {
        if (QWidget* active = QApplication::activeWindow(); active && active != opened)
            return active;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != opened)
            return modal;
        const ActivationHistory* history = ActivationHistory::instance();
        return history ? history->lastShown(opened) : nullptr;
    }

    // Ties a window opened through the registry to the window it was opened from. A modal one
    // is transient for it, so the window manager keeps it above that window and hands the
    // focus back to it, not to the program the clerk used last. Whichever kind it is, when it
    // goes away while it is the program's active window (or none is), the window it was opened
    // from is made active again: explicitly, since without a window manager, or with one that
    // prefers another program, nothing else would. That window's own focus widget (where its
    // code put the focus after the window closed) takes the focus.
    class Opener : public QObject {
    public:
        static Opener* of(QWidget* window)
        {
            const QString name = QStringLiteral("vantrelOpener");
            if (auto* found = window->findChild<Opener*>(name, Qt::FindDirectChildrenOnly))
                return found;
            return new Opener(window, name);
        }

        // `from` first, then, for when it is gone, the windows it was opened from in turn.
        void openedFrom(QWidget* from, bool modal)
        {
            m_modal = modal;
            if (!from)
                return;
            QList<QPointer<QWidget>> chain { from };
            if (const Opener* above = from->findChild<Opener*>(objectName(), Qt::FindDirectChildrenOnly))
                chain += above->m_chain;
            chain.removeAll(window());
            chain.removeAll(nullptr);
            m_chain = chain;
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            // A spontaneous show or hide is the window system's (minimized, restored).
            if (watched != parent() || e->spontaneous())
                return false;
            if (e->type() == QEvent::Show && m_modal)
                belongToOpener();
            else if (e->type() == QEvent::Hide)
                handBack();
            return false;
        }

    private:
        Opener(QWidget* window, const QString& name)
            : QObject(window)
        {
            setObjectName(name);
            window->installEventFilter(this);
        }

        QWidget* window() const { return static_cast<QWidget*>(parent()); }

        QWidget* opener() const
        {
            for (const QPointer<QWidget>& w : m_chain)
                if (w && w->isVisible() && !w->isMinimized())
                    return w;
            return nullptr;
        }

        // The show event comes before the native window is mapped: the window manager learns
        // whose window it is as it maps it.
        void belongToOpener()
        {
            QWindow* handle = window()->windowHandle();
            QWidget* from = opener();
            if (handle && from && from->windowHandle())
                handle->setTransientParent(from->windowHandle());
        }

        void handBack()
        {
            const QWidget* active = QApplication::activeWindow();
            if (active && active != window())
                return; // the clerk is in another window of the program
            if (QWidget* from = opener()) {
                from->raise();
                from->activateWindow();
            }
        }

        QList<QPointer<QWidget>> m_chain;
        bool m_modal = false;
    };

    // A window that does not place itself opens centred, as the program's own windows centre
    // themselves, instead of at the screen's top left over the main window's menu bar.
    void placeUnmoved(QWidget* w)
    {
        if (w->testAttribute(Qt::WA_Moved))
            return;
        const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        if (!w->testAttribute(Qt::WA_Resized))
            w->adjustSize();
        const QPoint at = centredPosition(toTwips(screen->geometry().size()), toTwips(w->frameGeometry().size()));
        w->move(screen->geometry().topLeft() + toPixels(at));
    }

    QWidget* create(const QString& unitName)
    {
        const auto it = factories().constFind(unitName);
        if (it == factories().constEnd())
            return nullptr;
        QWidget* w = it.value()();
        if (!w)
            return nullptr;
        w->setObjectName(unitName);
        w->setAttribute(Qt::WA_DeleteOnClose);
        openWindows().insert(unitName, w);
        placeUnmoved(w);
        return w;
    }
} // namespace

void registerWindow(const QString& unitName, WindowFactory factory)
{
    factories().insert(unitName, std::move(factory));
    // Windows are registered before any is shown: from then on it is known which the clerk used last.
    ActivationHistory::instance();
}

void unregisterWindow(const QString& unitName) { factories().remove(unitName); }

bool isWindowRegistered(const QString& unitName) { return factories().contains(unitName); }

QStringList registeredWindows()
{
    QStringList names = factories().keys();
    names.sort();
    return names;
}

QWidget* findOpenWindow(const QString& unitName)
{
    const auto it = openWindows().constFind(unitName);
    return it == openWindows().constEnd() ? nullptr : it.value().data();
}

QWidget* openWindow(const QString& unitName)
{
    if (QWidget* open = findOpenWindow(unitName)) {
        // Brought to the front from another window, it goes back to that one.
        if (QApplication::activeWindow() != open)
            Opener::of(open)->openedFrom(openingWindow(open), false);
        if (open->isMinimized())
            open->showNormal();
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    const QPointer<QWidget> from = openingWindow(nullptr);
    QWidget* w = create(unitName);
    if (!w)
        return nullptr;
    Opener::of(w)->openedFrom(from, false);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

bool openModalWindow(const QString& unitName)
{
    QWidget* w = findOpenWindow(unitName);
    const QPointer<QWidget> from = openingWindow(w);
    if (!w)
        w = create(unitName);
    if (!w)
        return false;
    Opener::of(w)->openedFrom(from, true);
    if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->exec();
        return true;
    }
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    loop.exec();
    return true;
}

} // namespace platform
