// Runs the desktop tests on the real window system (X11 under Xvfb in the test run), where
// what the screen shows can be read back; the rest of the suite runs offscreen.

#include "platform/forms/Fields.h"
#include "platform/forms/TraditionalChinese.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VantrelDesktopTests"));
    platform::guardTextBoxes(); // as the program does
    platform::useTraditionalChinese();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
