#pragma once
// The rules of the boxes are filters on the whole application, installed once at start-up
// however often the set-up is called (the program once, every test program once).

#include <QApplication>
#include <QString>

namespace platform {

// Installs a `Filter` (a QObject taking its parent) on the application unless one of that name
// is there already. A filter installed later sees every event before those installed earlier.
template <typename Filter> void installApplicationFilterOnce(const QString& name)
{
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new Filter(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

} // namespace platform
