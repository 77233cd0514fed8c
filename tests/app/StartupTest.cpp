// Starts the real program headless: it must wait at the login with its database created
// beside the executable, and a second start must end at once. A copy of the program open on
// the machine changes neither: these starts keep their lock in a temp folder of their own.

#include "support/Deadlines.h"
#include "support/ProgramStarts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(StartupTest, waitsAtTheLoginWithItsDatabaseAndRefusesASecondStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exe = dir.filePath("vantrel");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTREL_EXECUTABLE), exe));
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
    ASSERT_TRUE(QDir(dir.path()).mkpath("tmp"));
    const QProcessEnvironment env = testing_support::programEnvironment(dir.filePath("tmp"));

    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(QDir::tempPath()); // started from elsewhere, the file still goes beside the program
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted(testing_support::hangMs));

    const QString database = dir.filePath("Vantrel.db");
    ASSERT_TRUE(testing_support::waitWhileRunning(first, [&] { return QFileInfo::exists(database); }))
        << "the program ended with status " << first.exitCode() << " before it made its database";
    EXPECT_TRUE(testing_support::keepsRunning(first)) << "waits at the login";

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(exe, {});
    // A second start that waited at a login of its own would never end by itself.
    ASSERT_TRUE(second.waitForFinished(testing_support::hangMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(testing_support::keepsRunning(first)) << "the first instance is unaffected";

    first.kill();
    first.waitForFinished(testing_support::hangMs);
}

} // namespace
