#include "platform/report/PageWriter.h"

#include "platform/report/Section.h"
#include "platform/report/Strip.h"
#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <optional>

namespace platform::report {

namespace {
    QString numberText(double n, const QString& mask)
    {
        return mask.isEmpty() ? QString::number(qint64(n)) : platform::formatMask(n, mask);
    }
    // Cuts a control's rectangle (a line's from-and-to) at `cut`; false when nothing of it
    // lies above. A rule lying on the cut itself stays.
    bool clipTo(TwipsRect& r, ControlKind kind, Twips cut)
    {
        const Twips top = std::min(r.top, r.bottom());
        if (kind == ControlKind::Line ? top > cut : top >= cut)
            return false;
        if (r.bottom() > cut)
            r.height = cut - r.top;
        return true;
    }
} // namespace

// The controls of a section as page items relative to its top left corner (with a range:
// only those whose top lies in it, relative to the range's start).
Strip itemsOf(const Section& section, std::optional<std::pair<Twips, Twips>> range, int pageNumber);

void PageWriter::open(const PageSettings& settings, Twips footerHeight)
{
    Page page;
    page.width = settings.sheetWidth();
    page.height = settings.sheetHeight();
    page.paperCode = settings.paperCode;
    page.landscape = settings.orientation == Orientation::Landscape;
    m_pages.push_back(std::move(page));
    m_left = settings.leftMargin;
    m_y = settings.topMargin;
    m_bodyBottom = settings.sheetHeight() - settings.bottomMargin - footerHeight;
    m_open = true;
    m_hasBody = false;
    m_breakPending = false;
}

bool PageWriter::fits(Twips height) const { return !m_hasBody || m_y + height <= m_bodyBottom; }

void PageWriter::placeBody(const Section& section, int pageNumber, bool opening)
{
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
    place(section, m_rowTop, pageNumber, columnWidth * column);
    m_hasBody = true;
}

void PageWriter::placeFooter(const Section& section, int pageNumber) { place(section, m_bodyBottom, pageNumber); }

void PageWriter::place(const Section& section, Twips top, int pageNumber, Twips dx)
{
    Strip strip = itemsOf(section, std::nullopt, pageNumber);
    strip.moveBy(m_left + dx, top);
    append(strip);
}

void PageWriter::placeStrip(const Strip& strip, Twips top)
{
    Strip placed = strip;
    placed.moveBy(m_left, top);
    append(placed);
    m_hasBody = true;
}

void PageWriter::append(const Strip& strip)
{
    Page& page = m_pages.back();
    for (const auto& [index, mask] : strip.pageCounts)
        m_countSlots.push_back({ m_pages.size() - 1, page.texts.size() + index, mask });
    page.texts.insert(page.texts.end(), strip.texts.begin(), strip.texts.end());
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
    Strip strip = itemsOf(section, std::make_pair(from, to), pageNumber);
    strip.top = from;
    strip.height = to - from;
    return strip;
}

Strip itemsOf(const Section& section, std::optional<std::pair<Twips, Twips>> range, int pageNumber)
{
    Strip strip;
    const Twips from = range ? range->first : Twips(0);
    for (const Control& c : section.controls()) {
        if (!c.visible || c.kind() == ControlKind::SubReport)
            continue;
        TwipsRect inSection = c.rect;
        if (section.clipsToHeight && !clipTo(inSection, c.kind(), section.height))
            continue;
        const Twips top = c.kind() == ControlKind::Line ? std::min(inSection.top, inSection.bottom()) : inSection.top;
        if (range && (top < range->first || top >= range->second))
            continue;
        const TwipsRect r = inSection.movedBy(Twips(0), Twips(0) - from);
        switch (c.kind()) {
        case ControlKind::Line:
            strip.lines.push_back({ { r.left, r.top }, { r.right(), r.bottom() }, c.lineWidth });
            break;
        case ControlKind::Box:
            strip.boxes.push_back({ r, c.lineWidth });
            break;
        case ControlKind::Label:
        case ControlKind::Field: {
            QString text = c.text();
            if (c.summary == Summary::PageNumber)
                text = numberText(pageNumber, c.mask);
            if (c.summary == Summary::PageCount)
                strip.pageCounts.emplace_back(strip.texts.size(), c.mask);
            else if (text.isEmpty())
                break;
            strip.texts.push_back({ r, text, c.style });
            break;
        }
        case ControlKind::SubReport:
            break;
        }
    }
    return strip;
}

std::vector<Page> PageWriter::finish()
{
    for (const auto& slot : m_countSlots)
        m_pages[slot.page].texts[slot.text].text = numberText(double(m_pages.size()), slot.mask);
    m_countSlots.clear();
    m_open = false;
    return std::move(m_pages);
}

} // namespace platform::report
