#pragma once
// The band loop of one run: report header, group headers on a change of key, the detail
// (again while its Format asks), group footers, report footer; pages are opened when a
// section no longer fits or a section asked for a new page after itself.

#include "platform/report/PageModel.h"
#include "platform/report/PageWriter.h"
#include "platform/report/Strip.h"
#include "platform/report/Totals.h"

#include <vector>

namespace platform::report {

class Report;
class Section;

class BandLoop {
public:
    // Flow lays the sections out one under the other without pages (a sub-report's run):
    // no page header or footer, no page breaks.
    enum class Mode { Paged, Flow };
    explicit BandLoop(Report& report, Mode mode = Mode::Paged);
    PageModel run();
    Flow runFlow();

private:
    void runBound();
    void runUnbound();
    void openGroups(size_t fromLevel);
    void closeGroups(size_t fromLevel);
    void formatDetails(bool bound);
    size_t firstBreakBefore(int row) const;
    size_t firstBreakAfter(int row) const;

    // Binds the section's fields and runs its Format handler.
    void format(Section& section);
    // Formats and places a body section, opening a page first when needed.
    void print(Section& section);
    void openPage();
    void closePage();
    void placeSection(Section& section, bool opening);
    // A section holding sub-reports: each child is run where its control stands, and what
    // lies below a child moves down by as much as the child outgrew its control.
    Flow expand(Section& section);
    void printGrown(Section& section);

    Report& m_report;
    Mode m_mode;
    Flow m_flow;
    PageWriter m_writer;
    Totals m_totals;
    std::vector<bool> m_groupOpen; // per level: its header is printed and its footer not yet
    int m_pageNumber = 0;
    int m_detailColumn = 0; // the next column of a detail set in columns
};

} // namespace platform::report
