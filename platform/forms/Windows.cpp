#include "platform/forms/Windows.h"

#include "platform/forms/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWidget>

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
        if (open->isMinimized())
            open->showNormal();
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    QWidget* w = create(unitName);
    if (!w)
        return nullptr;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

bool openModalWindow(const QString& unitName)
{
    QWidget* w = findOpenWindow(unitName);
    if (!w)
        w = create(unitName);
    if (!w)
        return false;
    QPointer<QWidget> guard(w);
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
