/*
 * Turns formatted sections into page items on the last page of a growing list, keeping the next
 * free top, the body's bottom edge and whether body sections are on the page yet. Sections are
 * placed directly into the page's vectors through an ItemTarget. Sections holding sub-reports go
 * through a Strip cut from a height range, which is later shifted and appended. Page-count fields
 * cannot be filled while pages are still being added, so each leaves a slot naming its page and
 * text index, and finish writes the total into every slot. open must come before any placing.
 */
#include "platform/report/PageWriter.h"

#include "platform/report/Section.h"
#include "platform/report/Strip.h"
#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace platform::report {

namespace {
    QString numberText(double n, const QString& mask)
    {
        // Without a mask the number is truncated to a whole number.
        return mask.isEmpty() ? QString::number(qint64(n)) : platform::formatMask(n, mask);
    }
    // Cuts a control's rectangle (a line's from-and-to) at `cut`; false when nothing of it
    // lies above. A rule lying on the cut itself stays.
    bool clipTo(TwipsRect& r, ControlKind kind, Twips cut)
    {
        const Twips top = std::min(r.top, r.bottom());
        // A line's top is its higher end, so a rule drawn upward is judged by its highest point.
        if (kind == ControlKind::Line ? top > cut : top >= cut)
            return false;
        if (r.bottom() > cut)
            r.height = cut - r.top;
        return true;
    }

    // Where the controls of a section go as page items: a page (placed at once, so nothing is
    // copied twice) or a strip. Items are shifted by (dx, dy) as they are made.
    struct ItemTarget {
        std::vector<PageText>& texts;
        std::vector<PageLine>& lines;
        std::vector<PageBox>& boxes;
        Twips dx, dy;
        // Called with a page-count text's index in `texts` and its mask.
        std::function<void(size_t, const QString&)> pageCount;
    };
} // namespace

// The controls of a section as page items (with a range: only those whose top lies in it,
// relative to the range's start).
static void itemsOf(
    const Section& section, std::optional<std::pair<Twips, Twips>> range, int pageNumber, ItemTarget& out);

void PageWriter::open(const PageSettings& settings, Twips footerHeight)
{
    Page page;
    // Pages of one report hold about as many items as the one before.
    if (!m_pages.empty()) {
        const Page& previous = m_pages.back();
        page.texts.reserve(previous.texts.size());
        page.lines.reserve(previous.lines.size());
        page.boxes.reserve(previous.boxes.size());
    }
    page.width = settings.sheetWidth();
    page.height = settings.sheetHeight();
    page.paperCode = settings.paperCode;
    page.landscape = settings.orientation == Orientation::Landscape;
    m_pages.push_back(std::move(page));
    m_left = settings.leftMargin;
    m_y = settings.topMargin;
    // Letter portrait with a one-inch bottom margin and a 720-twip footer leaves the body ending
    // at 15840 - 1440 - 720 = 13680.
    m_bodyBottom = settings.sheetHeight() - settings.bottomMargin - footerHeight;
    m_open = true;
    m_hasBody = false;
    // A break requested on the page before does not carry over to the new one.
    m_breakPending = false;
}

bool PageWriter::fits(Twips height) const { return !m_hasBody || m_y + height <= m_bodyBottom; }

void PageWriter::placeBody(const Section& section, int pageNumber, bool opening)
{
    // Opening sections still move the next free top down; the only difference is that the page
    // still counts as having no body.
    place(section, m_y, pageNumber);
    m_y += section.height;
    if (!opening)
        m_hasBody = true;
}

void PageWriter::placeInColumn(const Section& section, int pageNumber, int column, Twips columnWidth)
{
    if (column == 0) {
        m_rowTop = m_y;
        m_y += section.height;
    }
    // Later columns reuse the row's top and stand columnWidth × column to the right. With
    // 3000-twip columns, column 2 starts 6000 twips in. Only column 0 moves the next free top.
    place(section, m_rowTop, pageNumber, columnWidth * column);
    m_hasBody = true;
}

void PageWriter::placeFooter(const Section& section, int pageNumber) { place(section, m_bodyBottom, pageNumber); }

void PageWriter::place(const Section& section, Twips top, int pageNumber, Twips dx)
{
    Page& page = m_pages.back();
    const size_t pageIndex = m_pages.size() - 1;
    ItemTarget target { page.texts, page.lines, page.boxes, m_left + dx, top,
        [this, pageIndex](size_t text, const QString& mask) {
            // The page index is captured now, so the slot still names this page after later pages
            // are added.
            m_countSlots.push_back({ pageIndex, text, mask });
        } };
    itemsOf(section, std::nullopt, pageNumber, target);
}

void PageWriter::placeStrip(const Strip& strip, Twips top)
{
    // The caller's strip is left as it is; the copy's items move from strip coordinates onto the
    // sheet.
    Strip placed = strip;
    placed.moveBy(m_left, top);
    append(std::move(placed));
    m_hasBody = true;
}

void PageWriter::append(Strip&& strip)
{
    Page& page = m_pages.back();
    for (const auto& [index, mask] : strip.pageCounts)
        m_countSlots.push_back({ m_pages.size() - 1, page.texts.size() + index, mask });
    page.texts.insert(
        page.texts.end(), std::make_move_iterator(strip.texts.begin()), std::make_move_iterator(strip.texts.end()));
    page.lines.insert(page.lines.end(), strip.lines.begin(), strip.lines.end());
    page.boxes.insert(page.boxes.end(), strip.boxes.begin(), strip.boxes.end());
}

void Strip::moveBy(Twips dx, Twips dy)
{
    for (PageText& t : texts)
        t.rect = t.rect.movedBy(dx, dy);
    for (PageLine& l : lines) {
        l.from = { l.from.x + dx, l.from.y + dy };
        l.to = { l.to.x + dx, l.to.y + dy };
    }
    for (PageBox& b : boxes)
        b.rect = b.rect.movedBy(dx, dy);
}

Strip stripOf(const Section& section, Twips from, Twips to, int pageNumber)
{
    Strip strip;
    // A dy of minus `from` makes item positions relative to the range's start. The range filter
    // keeps only controls whose top lies in [from, to).
    ItemTarget target { strip.texts, strip.lines, strip.boxes, Twips(0), Twips(0) - from,
        [&strip](size_t text, const QString& mask) { strip.pageCounts.emplace_back(text, mask); } };
    itemsOf(section, std::make_pair(from, to), pageNumber, target);
    strip.top = from;
    strip.height = to - from;
    return strip;
}

static void itemsOf(
    const Section& section, std::optional<std::pair<Twips, Twips>> range, int pageNumber, ItemTarget& out)
{
    for (const Control& c : section.controls()) {
        if (!c.visible || c.kind() == ControlKind::SubReport)
            continue;
        TwipsRect inSection = c.rect;
        // A section that clips to its height drops controls starting at or below that height and
        // shortens those that cross it.
        if (section.clipsToHeight && !clipTo(inSection, c.kind(), section.height))
            continue;
        const Twips top = c.kind() == ControlKind::Line ? std::min(inSection.top, inSection.bottom()) : inSection.top;
        if (range && (top < range->first || top >= range->second))
            continue;
        const TwipsRect r = inSection.movedBy(out.dx, out.dy);
        switch (c.kind()) {
        case ControlKind::Line:
            out.lines.push_back({ { r.left, r.top }, { r.right(), r.bottom() }, c.lineWidth });
            break;
        case ControlKind::Box:
            out.boxes.push_back({ r, c.lineWidth });
            break;
        case ControlKind::Label:
        case ControlKind::Field: {
            QString text = c.summary == Summary::PageNumber ? numberText(pageNumber, c.mask) : c.text();
            // A page-count text is placed even when empty and its index is kept, because finish
            // overwrites it. Any other empty text makes no item.
            if (c.summary == Summary::PageCount)
                out.pageCount(out.texts.size(), c.mask);
            else if (text.isEmpty())
                break;
            out.texts.push_back({ r, std::move(text), c.style });
            break;
        }
        case ControlKind::SubReport:
            break;
        }
    }
}

std::vector<Page> PageWriter::finish()
{
    // Every slot gets the final page count through its own mask, so a count field on page one of
    // five shows 5.
    for (const auto& slot : m_countSlots)
        m_pages[slot.page].texts[slot.text].text = numberText(double(m_pages.size()), slot.mask);
    m_countSlots.clear();
    m_open = false;
    return std::move(m_pages);
}

} // namespace platform::report
