/*
 * Checks that a second SingleInstance on the same lock file sees the first as running, and that
 * the lock frees once both are destroyed.
 */
#include "platform/forms/SingleInstance.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SingleInstanceTest, theSecondHolderSeesTheFirstUntilItEnds)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("test.lock");
    {
        platform::SingleInstance first(lock);
        EXPECT_FALSE(first.anotherIsRunning());
        platform::SingleInstance second(lock);
        EXPECT_TRUE(second.anotherIsRunning());
    }
    platform::SingleInstance again(lock);
    EXPECT_FALSE(again.anotherIsRunning());
}
