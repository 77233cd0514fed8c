// Starts the real program headless: it must wait at the login with its database created
// beside the executable, and a second start must end at once.

#include "support/Deadlines.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(StartupTest, waitsAtTheLoginWithItsDatabaseAndRefusesASecondStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exe = dir.filePath("vantrel");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTREL_EXECUTABLE), exe));
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(QDir::tempPath()); // started from elsewhere, the file still goes beside the program
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted(testing_support::hangMs));

    const QString database = dir.filePath("Vantrel.db");
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(database) && waited.elapsed() < testing_support::hangMs && first.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(database));
    QThread::msleep(300);
    EXPECT_EQ(first.state(), QProcess::Running) << "waits at the login";

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(exe, {});
    // A second start that waited at a login of its own would never end by itself.
    ASSERT_TRUE(second.waitForFinished(testing_support::hangMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running) << "the first instance is unaffected";

    first.kill();
    first.waitForFinished(testing_support::hangMs);
}

} // namespace
