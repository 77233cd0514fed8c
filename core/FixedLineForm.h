#pragma once
// The documents' fixed number of lines per page: padding each document to whole pages, the
// page break after every Nth line but the last, the continuation marks of a page whose
// document goes on, and half-letter paper for the dot-matrix printer.

#include "platform/report/PageSettings.h"
#include "platform/report/RowSet.h"

namespace platform::report {
class Section;
}

namespace core {

// 8.5 × 5.5 in, the half sheet of the dot-matrix forms.
constexpr platform::report::Twips HalfLetterWidth { 12240 };
constexpr platform::report::Twips HalfLetterHeight { 7920 };

// When DotMatrix is set: paper code 256 at 12240 × 7920 twips. The layouts call it at
// report start and again at every page.
void applyHalfLetter(platform::report::PageSettings& settings);

class FixedLineForm {
public:
    explicit FixedLineForm(int linesPerPage);
    int linesPerPage() const { return m_lines; }

    // Rows (table[column][row]) with every document (a run of equal `documentColumn`
    // values) filled up with blank lines to a multiple of the lines per page. A blank line
    // keeps only the document's key.
    platform::report::ColumnTable padded(const platform::report::ColumnTable& rows, int documentColumn) const;

    // Line `line` (from 0) is the last of its page.
    bool endsPage(int line) const { return (line + 1) % m_lines == 0; }
    // A new page follows line `line`: after every Nth line, except after the last line.
    bool breaksAfter(int line, int lastLine) const { return endsPage(line) && line < lastLine; }
    // Sets the detail's new-page flag for line `line` (from its BeforePrint).
    void applyBreak(platform::report::Section& detail, int line, int lastLine) const;
    // Line `line` ends a page and its document goes on overleaf: that page shows the
    // continuation marks instead of the totals.
    bool continues(const platform::report::ColumnTable& rows, int documentColumn, int line) const;

private:
    int m_lines;
};

} // namespace core
