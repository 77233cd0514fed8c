// Runs every test inside one QApplication on the offscreen platform.

#include "platform/forms/Fields.h"
#include "platform/forms/TraditionalChinese.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VantrelTests"));
    platform::guardTextBoxes(); // as the program does
    platform::useTraditionalChinese();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
