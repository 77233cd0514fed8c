#pragma once
// The result of running a layout: pages of positioned texts, lines and boxes. Plain
// copyable values; the renderers (PDF, printer, preview) only paint them.

#include "platform/report/Twips.h"

#include <QString>
#include <vector>

namespace platform::report {

enum class Align { Left, Centre, Right };

// The face as a layout names it ("標楷體"); the renderer maps it to an installed face.
struct TextStyle {
    QString face = QStringLiteral("新細明體");
    double points = 10;
    bool bold = false;
    Align align = Align::Left;
    bool operator==(const TextStyle&) const = default;
};

struct PageText {
    TwipsRect rect;
    QString text;
    TextStyle style;
    bool operator==(const PageText&) const = default;
};

struct PageLine {
    TwipsPoint from, to;
    Twips width { 15 };
    bool operator==(const PageLine&) const = default;
};

struct PageBox {
    TwipsRect rect;
    Twips lineWidth { 15 };
    bool operator==(const PageBox&) const = default;
};

// One sheet. Positions are from the sheet's top left corner, margins included.
struct Page {
    Twips width, height; // as the sheet lies, orientation applied
    int paperCode = 1;
    bool landscape = false;
    std::vector<PageText> texts;
    std::vector<PageLine> lines;
    std::vector<PageBox> boxes;

    // The texts, top to bottom then left to right, for tests that read a page.
    std::vector<QString> textsInReadingOrder() const;
    // True when some text on the page equals `text`.
    bool hasText(const QString& text) const;
};

struct PageModel {
    std::vector<Page> pages;
    // The page settings' paper code when the report ended (a layout may hand the printer's
    // own paper back there).
    int paperCodeAtEnd = 1;
};

} // namespace platform::report
