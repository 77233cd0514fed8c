/*
 * Pads documents to whole pages and answers page questions by line number, counted from 0, over
 * the padded rows. A document is a run of rows whose key column has the same trimmed text.
 */
#include "core/FixedLineForm.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/report/Section.h"

#include <stdexcept>

namespace core {

using namespace platform::report;

void applyHalfLetter(PageSettings& settings)
{
    if (mod一般::DotMatrix)
        settings.setPaper(PaperCode::UserDefined, HalfLetterWidth, HalfLetterHeight);
}

FixedLineForm::FixedLineForm(int linesPerPage)
    : m_lines(linesPerPage)
{
    // A count below 1 would make the modulo in endsPage and padded divide by zero.
    if (linesPerPage < 1)
        throw std::invalid_argument("lines per page must be at least 1");
}

ColumnTable FixedLineForm::padded(const ColumnTable& rows, int documentColumn) const
{
    ColumnTable out(rows.size());
    if (rows.empty())
        return out;
    const auto& keys = rows[size_t(documentColumn)];
    const size_t count = keys.size();
    size_t start = 0;
    for (size_t row = 0; row < count; ++row) {
        for (size_t c = 0; c < rows.size(); ++c)
            out[c].push_back(rows[c][row]);
        // Keys are compared trimmed, so keys that differ only by surrounding spaces count as one
        // document.
        const bool documentEnds
            = row + 1 == count || platform::textOf(keys[row + 1]).trimmed() != platform::textOf(keys[row]).trimmed();
        if (!documentEnds)
            continue;
        const size_t lines = row + 1 - start;
        // Example: at 5 lines per page, a 7-line document gets (5 - 7 % 5) % 5 = 3 blank lines,
        // and a 10-line document gets (5 - 0) % 5 = 0.
        const size_t fill = (m_lines - lines % m_lines) % m_lines;
        for (size_t f = 0; f < fill; ++f)
            for (size_t c = 0; c < rows.size(); ++c)
                out[c].push_back(int(c) == documentColumn ? keys[row] : QVariant());
        start = row + 1;
    }
    return out;
}

void FixedLineForm::applyBreak(Section& detail, int line, int lastLine) const
{
    detail.newPage = breaksAfter(line, lastLine) ? NewPage::After : NewPage::None;
}

bool FixedLineForm::continues(const ColumnTable& rows, int documentColumn, int line) const
{
    if (!endsPage(line) || rows.empty())
        return false;
    const auto& keys = rows[size_t(documentColumn)];
    // The last line has no following line, so it never continues.
    if (line + 1 >= int(keys.size()))
        return false;
    return platform::textOf(keys[size_t(line + 1)]).trimmed() == platform::textOf(keys[size_t(line)]).trimmed();
}

} // namespace core
