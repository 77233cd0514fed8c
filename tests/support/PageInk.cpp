/*
 * Paints a page at 144 dots per inch, so one pixel covers 10 twips, and counts the dark pixels
 * that fall inside a box given in twips.
 */
#include "support/PageInk.h"

#include "platform/report/PagePainter.h"

#include <algorithm>

namespace testing_support {

namespace {
    constexpr double dotsPerInch = 144; // 10 twips a pixel
    constexpr int twipsPerPixel = 10;
} // namespace

QImage inkImage(const platform::report::Page& page) { return platform::report::pageImage(page, dotsPerInch); }

int inkIn(const QImage& image, int left, int top, int width, int height)
{
    int ink = 0;
    // Twip edges divide down to whole pixels and are clipped to the image. A box from 0 to 25
    // twips covers pixels 0 and 1, and each pixel with gray below 128 adds one.
    for (int y = std::max(0, top / twipsPerPixel); y < (top + height) / twipsPerPixel && y < image.height(); ++y)
        for (int x = std::max(0, left / twipsPerPixel); x < (left + width) / twipsPerPixel && x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

} // namespace testing_support
