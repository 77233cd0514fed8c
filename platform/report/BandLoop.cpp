/*
 * Drives a report's sections in order: the report header, then the details, then the report
 * footer. For bound reports there is one detail pass per row, with group headers and footers
 * opened and closed where group values change; unbound reports get a single detail pass. Each
 * section is formatted first: summary and bound fields are filled and onFormat runs. In page mode
 * a page writer receives the sections and opens a new page, with its header and repeated group
 * headers, whenever a section does not fit or a break is pending. In flow mode the sections stack
 * into one Flow that runFlow returns. A section holding subreports is expanded into strips shifted
 * by how far its children grew.
 */
#include "platform/report/BandLoop.h"

#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <algorithm>

namespace platform::report {

namespace {
    // A detail that keeps asking to be laid out again is a fault of its layout; stop it
    // instead of filling the disk with pages.
    constexpr int maxLayoutAgain = 10'000'000;
} // namespace

BandLoop::BandLoop(Report& report, Mode mode)
    : m_report(report)
    , m_mode(mode)
    , m_totals(report)
    , m_groupOpen(report.groups().size(), false)
{
}

PageModel BandLoop::run()
{
    print(m_report.reportHeader());
    if (m_report.isBound())
        runBound();
    else
        runUnbound();
    print(m_report.reportFooter());
    // The last page is still open after the report footer, so it is closed here to place its page
    // footer.
    if (m_writer.isOpen())
        closePage();
    PageModel model;
    model.pages = m_writer.finish();
    return model;
}

Flow BandLoop::runFlow()
{
    print(m_report.reportHeader());
    if (m_report.isBound())
        runBound();
    else
        runUnbound();
    print(m_report.reportFooter());
    return std::move(m_flow);
}

void BandLoop::runBound()
{
    const int rows = m_report.rows().rowCount();
    // Groups by A then B over rows A1B1, A1B2: row 0 opens both levels, and after it
    // firstBreakAfter returns 1, so only B's footer prints. Row 1 opens B again, and since it is
    // the last row every footer prints.
    for (int row = 0; row < rows; ++row) {
        m_report.setCurrentRow(row);
        openGroups(firstBreakBefore(row));
        formatDetails(true);
        closeGroups(firstBreakAfter(row));
    }
}

void BandLoop::runUnbound()
{
    // Without rows every group opens once around the single detail pass.
    openGroups(0);
    formatDetails(false);
    closeGroups(0);
}

void BandLoop::formatDetails(bool bound)
{
    Section& detail = m_report.detail();
    // The detail repeats while its layout asks for another pass, as ArrayReport::takeRow does. The
    // request is cleared before each pass so a pass that does not ask ends the loop, and the
    // totals count every pass.
    for (int repeat = 0;; ++repeat) {
        if (repeat > maxLayoutAgain)
            throw ReportError(QStringLiteral("報表明細重複排版不止"));
        m_report.clearLayoutAgain();
        if (bound)
            m_totals.addRow(m_report);
        else
            m_totals.addDetail();
        print(detail);
        if (!m_report.layoutAgainRequested())
            break;
    }
}

size_t BandLoop::firstBreakBefore(int row) const
{
    const auto& groups = m_report.groups();
    // The first row breaks at level 0, opening every group.
    if (row == 0)
        return 0;
    const RowSet& rows = m_report.rows();
    for (size_t level = 0; level < groups.size(); ++level) {
        const QString& column = groups[level]->column;
        // A group without a column never breaks between rows; when no level differs, groups.size()
        // opens and closes nothing.
        if (column.isEmpty())
            continue;
        const int c = m_report.columnOf(column);
        if (platform::textOf(rows.value(row, c)) != platform::textOf(rows.value(row - 1, c)))
            return level;
    }
    return groups.size();
}

size_t BandLoop::firstBreakAfter(int row) const
{
    // After the last row 0 is returned, so every group footer prints.
    if (row + 1 >= m_report.rows().rowCount())
        return 0;
    return firstBreakBefore(row + 1);
}

void BandLoop::openGroups(size_t fromLevel)
{
    const auto& groups = m_report.groups();
    for (size_t level = fromLevel; level < groups.size(); ++level) {
        m_totals.reset(groups[level]->name);
        print(*groups[level]->header);
        m_groupOpen[level] = true;
    }
}

void BandLoop::closeGroups(size_t fromLevel)
{
    const auto& groups = m_report.groups();
    // Footers close from the innermost group outward, down to fromLevel.
    for (size_t level = groups.size(); level-- > fromLevel;) {
        print(*groups[level]->footer);
        m_groupOpen[level] = false;
    }
}

void BandLoop::format(Section& section)
{
    // Bound fields are filled only when a row exists; Count and Sum read the totals of the
    // control's summary group.
    const bool hasRow = m_report.isBound() && m_report.rows().rowCount() > 0;
    for (Control& c : section.controls()) {
        if (c.kind() != ControlKind::Field)
            continue;
        if (c.summary == Summary::Count)
            c.setValue(double(m_totals.count(c.summaryGroup)));
        else if (c.summary == Summary::Sum)
            c.setValue(m_totals.sum(c.summaryGroup, c.dataField).toDouble());
        else if (!c.dataField.isEmpty() && hasRow)
            c.setValue(m_report.fieldValue(c.dataField));
    }
    if (section.onFormat)
        section.onFormat();
}

void BandLoop::print(Section& section)
{
    format(section);
    // A section a layout left empty takes no place and opens no page.
    if (!section.visible || (section.height == Twips(0) && section.controls().empty()))
        return;
    if (m_mode == Mode::Flow) {
        Flow placed = section.hasSubReports()
            ? expand(section)
            : Flow { { stripOf(section, Twips(0), section.height, 0) }, section.height };
        for (Strip& strip : placed.strips) {
            strip.top += m_flow.height;
            m_flow.strips.push_back(std::move(strip));
        }
        m_flow.height += placed.height;
        return;
    }
    // The second and later details of a row of columns go beside the first without a fit check
    // while no break is pending. The index wraps, so with 3 columns the details take columns 0, 1,
    // 2, then 0 again through the page-fit path below.
    const bool inColumns = &section == &m_report.detail() && m_report.detailColumns > 1;
    if (inColumns && m_detailColumn > 0 && m_writer.isOpen() && !m_writer.breakPending()) {
        // Beside the details of the current row.
        if (section.onBeforePrint)
            section.onBeforePrint();
        m_writer.placeInColumn(section, m_pageNumber, m_detailColumn, m_report.detailColumnWidth);
        m_detailColumn = (m_detailColumn + 1) % m_report.detailColumns;
        return;
    }
    // Any other section resets the column, so the next detail starts a new row.
    m_detailColumn = 0;
    // A break before a section is only requested when the page already has body content, so no
    // empty page is left behind.
    if (section.newPage == NewPage::Before && m_writer.isOpen() && m_writer.hasBody())
        m_writer.requestBreak();
    if (!m_writer.isOpen() || m_writer.breakPending() || !m_writer.fits(section.height)) {
        if (m_writer.isOpen())
            closePage();
        openPage();
    }
    if (inColumns) {
        if (section.onBeforePrint)
            section.onBeforePrint();
        m_writer.placeInColumn(section, m_pageNumber, 0, m_report.detailColumnWidth);
        m_detailColumn = 1 % m_report.detailColumns;
    } else if (section.hasSubReports()) {
        printGrown(section);
    } else {
        placeSection(section, false);
    }
    // The break takes effect when the next section is printed.
    if (section.newPage == NewPage::After)
        m_writer.requestBreak();
}

void BandLoop::placeSection(Section& section, bool opening)
{
    if (section.onBeforePrint)
        section.onBeforePrint();
    m_writer.placeBody(section, m_pageNumber, opening);
}

Flow BandLoop::expand(Section& section)
{
    struct Child {
        TwipsRect rect;
        Twips growth;
        Twips shiftAtTop;
        Flow flow;
    };
    std::vector<Child> children;
    for (Control& c : section.controls()) {
        if (c.kind() != ControlKind::SubReport || !c.visible || !c.report())
            continue;
        Flow flow = c.report()->runAsSubReport();
        // Only growth counts: a child whose flow is shorter than its rectangle keeps its full
        // height.
        const Twips growth = std::max(Twips(0), flow.height - c.rect.height);
        children.push_back({ c.rect, growth, Twips(0), std::move(flow) });
    }
    std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) { return a.rect.top < b.rect.top; });
    // How far a point of the section moves down: side by side children move it by the most
    // either grew, children one under the other by what all of them grew.
    auto shiftAt = [&children](Twips y) {
        Twips shift(0);
        for (const Child& child : children)
            if (child.rect.bottom() <= y)
                shift = std::max(shift, child.shiftAtTop + child.growth);
        return shift;
    };
    // Children are sorted by top, so those ending above a child already have their shiftAtTop when
    // shiftAt reads them.
    for (Child& child : children)
        child.shiftAtTop = shiftAt(child.rect.top);

    // The cuts split the section's own controls into strips, each moving by a single shift.
    std::vector<Twips> cuts { Twips(0), section.height };
    for (const Child& child : children) {
        cuts.push_back(child.rect.top);
        cuts.push_back(child.rect.bottom());
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    Flow out;
    for (size_t i = 0; i < cuts.size(); ++i) {
        const Twips from = cuts[i];
        // The last strip reaches far below the section to catch controls past its height, and its
        // zero height adds nothing to the flow.
        const Twips to = i + 1 < cuts.size() ? cuts[i + 1] : from + Twips(1 << 24);
        Strip own = stripOf(section, from, to, m_pageNumber);
        if (i + 1 == cuts.size())
            own.height = Twips(0);
        if (own.texts.empty() && own.lines.empty() && own.boxes.empty())
            continue;
        own.top = from + shiftAt(from);
        out.strips.push_back(std::move(own));
    }
    for (Child& child : children) {
        for (Strip& strip : child.flow.strips) {
            // A child's strips move right by the child's left and down by its top plus its shift.
            strip.moveBy(child.rect.left, Twips(0));
            strip.top += child.rect.top + child.shiftAtTop;
            out.strips.push_back(std::move(strip));
        }
    }
    std::stable_sort(out.strips.begin(), out.strips.end(), [](const Strip& a, const Strip& b) { return a.top < b.top; });
    // The section grows by the shift at its bottom.
    out.height = section.height + shiftAt(section.height);
    return out;
}

void BandLoop::printGrown(Section& section)
{
    if (section.onBeforePrint)
        section.onBeforePrint();
    const Flow grown = expand(section);
    Twips origin = m_writer.nextTop();
    for (const Strip& strip : grown.strips) {
        // A strip that no longer fits goes to the next page, with what follows it.
        if (origin + strip.top + strip.height > m_writer.bodyBottom() && m_writer.hasBody()) {
            closePage();
            openPage();
            origin = m_writer.nextTop() - strip.top;
        }
        m_writer.placeStrip(strip, origin + strip.top);
    }
    m_writer.moveTo(origin + grown.height);
}

void BandLoop::openPage()
{
    // The number is set before the page header is formatted, so its page-number fields read the
    // new page.
    m_report.setPageNumber(++m_pageNumber);
    m_writer.open(m_report.pageSettings, m_report.pageFooter().height);
    Section& header = m_report.pageHeader();
    format(header);
    if (header.visible)
        placeSection(header, true);
    const auto& groups = m_report.groups();
    for (size_t level = 0; level < groups.size(); ++level) {
        // openGroups sets a group's flag only after printing its header, so a header that itself
        // opens a page is not repeated there.
        if (!m_groupOpen[level] || !groups[level]->repeatOnEveryPage)
            continue;
        Section& repeated = *groups[level]->header;
        format(repeated);
        if (repeated.visible)
            placeSection(repeated, true);
    }
}

void BandLoop::closePage()
{
    Section& footer = m_report.pageFooter();
    format(footer);
    if (footer.visible) {
        if (footer.onBeforePrint)
            footer.onBeforePrint();
        m_writer.placeFooter(footer, m_pageNumber);
    }
    m_writer.close();
    // Progress is reported once per closed page.
    m_report.ActiveReport_PrintProgress();
}

} // namespace platform::report
