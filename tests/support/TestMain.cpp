// Runs every test inside one QApplication on the offscreen platform.

#include "platform/forms/Fields.h"
#include "platform/forms/TraditionalChinese.h"
#include "support/FakePrintServices.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VantrelTests"));
    platform::guardTextBoxes(); // as the program does
    platform::useTraditionalChinese();
    // Printouts do not follow the printers of the machine the tests run on: as where none is
    // installed, a layout that names no paper lies on A4. A test may name a printer's paper.
    testing_support::FakeDefaultPrinter noPrinter;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
