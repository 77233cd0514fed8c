#pragma once
// Shared test fixtures: a fresh database made by the schema registry, a pinned clock,
// reset globals, and a message service that records every box and answers from a script.

#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/Messages.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace testing_support {

class RecordingMessages : public platform::MessageService {
public:
    RecordingMessages();
    ~RecordingMessages() override;
    platform::MsgAnswer show(const platform::Message& m) override;

    // Answers to give, in order; when none is left a box gets its first button.
    std::deque<platform::MsgAnswer> answers;
    std::vector<platform::Message> shown;

    QStringList texts() const;
    const platform::Message& last() const { return shown.back(); }

private:
    platform::MessageService* m_previous;
};

// A fresh database file with every registered table, a clock pinned to `now()`, and the
// globals reset. Derive from it for tests that touch the database.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    platform::Db& db() { return platform::database(); }
    QString databasePath() const;
    static QDateTime pinnedNow(); // 13 April 2011, 10:00
    RecordingMessages messages;

private:
    QTemporaryDir m_dir;
};

} // namespace testing_support
