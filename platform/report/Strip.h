#pragma once
// A slice of a printed section laid out before it reaches a page: a sub-report's lines, or a
// parent's own controls between its sub-reports. A section that holds sub-reports becomes a
// run of strips, and a page break falls only between two strips.

#include "platform/report/PageModel.h"

#include <vector>

namespace platform::report {

class Section;

struct Strip {
    Twips top; // from the top of the section it belongs to
    Twips height;
    // Relative to the strip's top left corner.
    std::vector<PageText> texts;
    std::vector<PageLine> lines;
    std::vector<PageBox> boxes;
    // Texts that show the page count once every page is known: index into `texts`, mask.
    std::vector<std::pair<size_t, QString>> pageCounts;

    void moveBy(Twips dx, Twips dy);
};

// A laid-out run of sections without pages: what a sub-report prints, `height` in all.
struct Flow {
    std::vector<Strip> strips;
    Twips height;
};

// The visible controls of `section` (sub-reports aside) whose top lies in [from, to), as one
// strip starting at `from`; a section that clips to its height leaves out what lies below it.
Strip stripOf(const Section& section, Twips from, Twips to, int pageNumber);

} // namespace platform::report
