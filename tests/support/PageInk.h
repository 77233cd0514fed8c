#pragma once
// Looking at a painted page: the page drawn at 10 twips a pixel, and how much ink lies in a
// strip of it, for tests that check where a text's ink ends up.

#include "platform/report/PageModel.h"

#include <QImage>

namespace testing_support {

// The page as the painter draws it, 10 twips a pixel.
QImage inkImage(const platform::report::Page& page);

// The dark pixels of `image` (drawn at 10 twips a pixel) inside a box given in twips.
int inkIn(const QImage& image, int left, int top, int width, int height);

} // namespace testing_support
