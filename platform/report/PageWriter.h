#pragma once
// The current page of the band loop: opens a sheet with the page settings in force, keeps
// the next free position, tells whether a section still fits above the page footer, and
// turns a formatted section into page items.

#include "platform/report/PageModel.h"
#include "platform/report/PageSettings.h"

#include <vector>

namespace platform::report {

class Section;
struct Strip;

class PageWriter {
public:
    bool isOpen() const { return m_open; }
    // Opens a new sheet; `footerHeight` is kept free at the bottom for the page footer.
    void open(const PageSettings& settings, Twips footerHeight);
    void close() { m_open = false; }

    // True when a section of `height` fits below what the page holds. A page without
    // body sections takes any section, so one too tall for a sheet still prints.
    bool fits(Twips height) const;
    bool hasBody() const { return m_hasBody; }

    // Places the section's visible controls at the next free position and moves down.
    // The page header and the headers repeated under it are `opening` sections: they do
    // not count as body, so a section too tall for any sheet still gets a page of its own.
    void placeBody(const Section& section, int pageNumber, bool opening);
    // Places one detail of a row set in columns: column 0 starts a new row at the next free
    // position, a later column stands beside it at the row's top, `columnWidth` per column.
    void placeInColumn(const Section& section, int pageNumber, int column, Twips columnWidth);
    // Places the page footer in the space kept for it.
    void placeFooter(const Section& section, int pageNumber);

    // A strip of a section that holds sub-reports, its top at `top` on the sheet; the caller
    // moves the next free position past the section with moveTo.
    void placeStrip(const Strip& strip, Twips top);
    Twips nextTop() const { return m_y; }
    Twips bodyBottom() const { return m_bodyBottom; }
    void moveTo(Twips y) { m_y = y; }

    void requestBreak() { m_breakPending = true; }
    bool breakPending() const { return m_breakPending; }

    // Fills the page-count fields once every page is known.
    std::vector<Page> finish();

private:
    void place(const Section& section, Twips top, int pageNumber, Twips dx = Twips(0));
    void append(Strip&& strip);

    struct CountSlot {
        size_t page;
        size_t text;
        QString mask;
    };
    std::vector<Page> m_pages;
    std::vector<CountSlot> m_countSlots;
    bool m_open = false;
    bool m_hasBody = false;
    bool m_breakPending = false;
    Twips m_left, m_y, m_bodyBottom, m_rowTop;
};

} // namespace platform::report
