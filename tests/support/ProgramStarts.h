#pragma once
// Starting the real program from a test. Each start gets a temp folder of its own, which holds
// the program's single-instance lock, so a copy of the program open on the machine (or started
// by another test meanwhile) refuses no test's start. The waits let the process report its end
// as it happens, so a program that ended early fails the test at once instead of at the deadline.

#include "support/Deadlines.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>
#include <functional>

namespace testing_support {

// The environment of a start on `platform` whose temp folder is `tempFolder`.
inline QProcessEnvironment programEnvironment(
    const QString& tempFolder, const QString& platform = QStringLiteral("offscreen"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Where QDir::tempPath() looks: TMPDIR on Unix, TMP and TEMP on Windows.
    for (const char* name : { "TMPDIR", "TMP", "TEMP" })
        env.insert(QString::fromLatin1(name), tempFolder);
    return env;
}

// Waits until `done` holds or `process` has ended; whether `done` holds.
inline bool waitWhileRunning(QProcess& process, const std::function<bool()>& done)
{
    // The event loop runs meanwhile: that is where the process reports its end.
    return QTest::qWaitFor([&] { return done() || process.state() == QProcess::NotRunning; }, hangMs) && done();
}

// Whether `process` is still running after `milliseconds`, as a program waiting for the clerk is.
inline bool keepsRunning(QProcess& process, int milliseconds = 300)
{
    return !process.waitForFinished(milliseconds) && process.state() == QProcess::Running;
}

} // namespace testing_support
