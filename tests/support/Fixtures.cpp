/*
 * Fixtures for database tests. RecordingMessages takes over the platform message service for its
 * whole lifetime, keeping every message it is shown and answering each one from a script or with a
 * default. DatabaseTest::SetUp resets the program's globals, pins the clock, turns ending the
 * program into a no-op, registers every window, and then opens a database file in a temporary
 * directory that belongs to the test. TearDown undoes this in reverse order.
 */
#include "support/Fixtures.h"

#include "accounting/StatementFigures.h"
#include "core/mod一般.h"
#include "core/mod顏色.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Program.h"
#include "platform/forms/Windows.h"
#include "sales/OrderHandOver.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

namespace testing_support {

// m_previous keeps the service this one replaced, so that the destructor can put it back;
// recorders nested in one another restore their services in reverse order.
RecordingMessages::RecordingMessages()
    : m_previous(platform::setMessageService(this))
{
}

RecordingMessages::~RecordingMessages() { platform::setMessageService(m_previous); }

platform::MsgAnswer RecordingMessages::show(const platform::Message& m)
{
    shown.push_back(m);
    // Each scripted answer is used once, in order, whatever the buttons; only once the script runs
    // out does the box get its default answer.
    if (!answers.empty()) {
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (m.buttons) {
    case platform::MsgButtons::Ok:
    case platform::MsgButtons::OkCancel:
        return platform::MsgAnswer::Ok;
    case platform::MsgButtons::YesNo:
    case platform::MsgButtons::YesNoCancel:
        return platform::MsgAnswer::Yes;
    case platform::MsgButtons::RetryCancel:
        return platform::MsgAnswer::Retry;
    }
    // Reached only for a buttons value that none of the cases above lists.
    return platform::MsgAnswer::Ok;
}

QStringList RecordingMessages::texts() const
{
    QStringList t;
    for (const auto& m : shown)
        t << m.text;
    return t;
}

QDateTime DatabaseTest::pinnedNow() { return QDateTime(QDate(2011, 4, 13), QTime(10, 0)); }

void DatabaseTest::SetUp()
{
    // A fatal failure here ends SetUp before anything else is reset or opened, and gtest then
    // skips the test body.
    ASSERT_TRUE(m_dir.isValid());
    mod一般::ResetGlobals();
    accounting::ResetStatementGlobals();
    lookups::ResetLookupGlobals();
    sales::ResetOrderHandOver();
    mod顏色::SetGridColours();
    platform::setFixedNow(pinnedNow());
    platform::setEndProgramHandler([] {});
    platform::registerAllWindows();
    platform::useDatabaseFile(databasePath());
}

void DatabaseTest::TearDown()
{
    // Windows the registry opened belong to no test; a test's own windows are its to delete.
    QList<QPointer<QWidget>> windows;
    // Windows are first collected as QPointers, so if deleting one window also deletes another,
    // that entry becomes null rather than dangling, and deleting null does nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parent() && w->testAttribute(Qt::WA_DeleteOnClose))
            windows << w;
    for (const auto& w : windows)
        delete w.data();
    platform::closeDatabase();
    // The clock is unpinned only after the database is closed, in the reverse order of SetUp.
    platform::setFixedNow(std::nullopt);
    platform::setEndProgramHandler({});
}

QString DatabaseTest::databasePath() const { return QDir(m_dir.path()).filePath(QStringLiteral("Vantrel.db")); }

} // namespace testing_support
