#pragma once
// The window registry: every window is known by its unit name; a window of a later
// subsystem that is not built yet is simply not registered, and openers do nothing.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform {

using WindowFactory = std::function<QWidget*()>;
void registerWindow(const QString& unitName, WindowFactory);
// Takes a window out again, as if it were not built (registerAllWindows puts it back).
void unregisterWindow(const QString& unitName);
bool isWindowRegistered(const QString& unitName);
// The unit names of every registered window, sorted.
QStringList registeredWindows();

// Every window the registry opens belongs to the window it is opened from: the program's active
// window, or with none active (the clerk is in another program), the modal window that is up,
// else the window the clerk used last. When it closes while it is the active window, or while
// no window of the program is, that window is made active again (or, when it is gone too, the
// one that one was opened from), its focus on the box its own code chose.

// OpenForm: modeless, one instance, brought to the front when already open. Returns the
// window, or nullptr when no window of that name is registered. It stays a window of its own
// for the window system, stacked as any other.
QWidget* openWindow(const QString& unitName);

// Shows a registered window modally and waits until it closes. Returns false when the
// window is not registered. For the window system it is transient for the window it is opened
// from, which the window manager keeps it above and hands the focus back to.
bool openModalWindow(const QString& unitName);

// The open instance of a window, or nullptr.
QWidget* findOpenWindow(const QString& unitName);

// Every window built so far; defined in app/, inside vantrel_lib. Calling it again restores
// the real windows in place of any a test registered.
void registerAllWindows();

} // namespace platform
