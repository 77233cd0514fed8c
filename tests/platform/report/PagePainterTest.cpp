#include "platform/report/PagePainter.h"
#include "support/PageInk.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace platform::report;
using testing_support::inkIn;

namespace {

QImage pageWith(const QString& text, int width, int height)
{
    Page page;
    page.width = Twips(4000);
    page.height = Twips(2000);
    TextStyle style;
    style.points = 11;
    page.texts.push_back({ TwipsRect { Twips(500), Twips(500), Twips(width), Twips(height) }, text, style });
    return testing_support::inkImage(page);
}

// A one-line box whose text runs wider than the box shows the whole text inside it: the last
// character is drawn near the box's right edge, nothing spills past it or wraps below.
TEST(PagePainterTest, aOneLineBoxFitsItsWholeTextInsteadOfWrappingOrCutting)
{
    const QImage image = pageWith(QStringLiteral("頁　　次：100/04/05"), 1080, 270);
    EXPECT_GT(inkIn(image, 500 + 1080 - 150, 500, 150, 270), 0) << "the last figures reach the box's end";
    EXPECT_EQ(inkIn(image, 500 + 1080 + 20, 450, 1000, 400), 0) << "nothing spills to the right";
    EXPECT_EQ(inkIn(image, 450, 500 + 270 + 10, 1200, 600), 0) << "nothing wraps below the box";
}

// A box several lines high still wraps a long text.
TEST(PagePainterTest, aTallBoxWrapsItsText)
{
    const QImage image = pageWith(QStringLiteral("台北市中山區南京東路一段一百號十二樓之三"), 1080, 900);
    EXPECT_GT(inkIn(image, 500, 500 + 300, 1080, 500), 0) << "the text goes on on a second line";
    EXPECT_EQ(inkIn(image, 500 + 1080 + 20, 450, 1000, 1000), 0);
}

} // namespace
