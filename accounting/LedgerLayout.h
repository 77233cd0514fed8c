#pragma once
// What the five books' layouts share: the heading band at the top of every page (company,
// title, page number and print date on the right, the voucher-date range on the left, a rule,
// the underlined column captions) and the detail fields in their columns, both as data; the
// statement each reads and the text of amounts. A book adds its own Format events.

#include "accounting/LedgerBooks.h"
#include "platform/report/Report.h"

#include <vector>

namespace accounting {

// One column of a book: its caption in the heading and its field in the detail row. An
// empty caption has no heading; an empty field no detail control.
struct LedgerColumn {
    QString caption;
    QString field; // "txt傳票日期"
    QString column {}; // the bound column; empty: set by the layout
    int left = 0, width = 0; // twips
    platform::report::Align align = platform::report::Align::Left;
    QString mask {};
};

struct LedgerHeading {
    QString title;
    int right = 10800; // right edge of the company name and the rules, twips
    int height = 2280; // twips
    double points = 12; // the heading's and the rows' text
    // Page number ("頁　　次：") and print date ("印表日期：") at the right; false: neither.
    bool pageAndDate = true;
    int pageTop = 1080, dateTop = 1425;
    QString rangeCaption = QStringLiteral("傳票日期：");
    int rangeTop = 1425;
    int ruleTop = 1815;
    int captionTop = 1905; // the captions' underline is 360 below
    // The band repeats on every page of each value of this column (empty: the whole report).
    QString groupColumn {};
};

struct LedgerLayoutSpec {
    LedgerHeading heading;
    std::vector<LedgerColumn> columns;
    int detailHeight = 450;
    int fieldTop = 60;
    int fieldHeight = 300;
    // A rule under every row, across the page; -1: none.
    int detailRuleTop = -1;
};

class LedgerLayout : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    LedgerLayout(platform::Db& db, LedgerStatement statement, const LedgerLayoutSpec& spec, QString printDate);

    void ActiveReport_Initialize() override;

protected:
    platform::report::Section& heading() { return *group(1).header; }
    platform::report::Section& totals() { return *group(1).footer; }
    // The heading's fields for this page; counts the page.
    void formatHeading();
    int pageCounter() const { return m_pageCounter; }
    void resetPageCounter() { m_pageCounter = 0; }

    // An amount of the current row, exact (Null 0), from its column of millionths, which every
    // ledger view carries beside the amount ("借方金額微" beside "借方金額").
    platform::Money amount(const QString& microsColumn) const;
    // The right edge of the page's body: a full-width rule ends there.
    int right() const { return m_spec.heading.right; }
    platform::report::TextStyle bodyStyle(platform::report::Align align = platform::report::Align::Left) const;

private:
    platform::Db& m_db;
    LedgerStatement m_statement;
    LedgerLayoutSpec m_spec;
    QString m_printDate;
    int m_pageCounter = 0;
};

// Amount texts: FormatAmount of the exact value; masked "#,##0"; either empty for 0.
QString amountText(const platform::Money& m);
QString roundedAmountText(const platform::Money& m);
QString blankWhenZero(const platform::Money& m, const QString& text);
// A ROC date yyyMMdd under "###/##/##".
QString maskedRocDate(const QString& date);
// Helpers for the layouts' own controls.
platform::report::TwipsRect twipsRect(int left, int top, int width, int height);
void addRule(platform::report::Section& s, const QString& name, int top, int left, int right);

} // namespace accounting
