/*
 * Lays out the page heading and detail row shared by the ledger books from a LedgerLayoutSpec, and
 * turns exact amounts and ROC dates into text. The constructor builds both sections as data. The
 * heading is a group header with the company, title, page and print date, the date range, a rule
 * and underlined captions. The detail row has one field per column that names one.
 * ActiveReport_Initialize binds the report to the stored statement. formatHeading fills the
 * heading's fields and counts pages whenever a book's Format event calls it.
 */
#include "accounting/LedgerLayout.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

#include <algorithm>

namespace accounting {

using namespace platform::report;
using platform::Money;

TwipsRect twipsRect(int left, int top, int width, int height)
{
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}

void addRule(Section& s, const QString& name, int top, int left, int right)
{
    s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) });
}

QString amountText(const Money& m) { return mod一般::FormatAmount(m.toString()); }

// The mask rounds the exact value half away from zero, so the text never comes from a sum of
// doubles. A year's journal shows some 600,000 amounts: below a billion the whole units are
// grouped here as the mask groups them, past it the mask does it.
QString roundedAmountText(const Money& m)
{
    // Rounding happens before dividing by microsPerUnit, so whole units come out exact; for
    // example 1,234,567.5 units rounds half away from zero to 1,234,568.
    const qint64 units = m.round(0).micros() / Money::microsPerUnit;
    constexpr qint64 grouped = 1'000'000'000;
    if (units <= -grouped || units >= grouped)
        return platform::formatMask(m.round(0).toDouble(), QStringLiteral("#,##0"));
    // Sixteen characters hold the widest case with room to spare: nine digits, two commas and a
    // sign.
    char digits[16];
    int n = 0;
    // Digits are written least significant first, with a comma before every fourth slot. 1234567
    // builds "765,432,1" and reverses to "1,234,567". Zero still writes one "0", because the loop
    // body runs before the test.
    for (qint64 rest = units < 0 ? -units : units;; rest /= 10) {
        if (n % 4 == 3)
            digits[n++] = ',';
        digits[n++] = char('0' + rest % 10);
        if (rest < 10)
            break;
    }
    // The sign goes in last so that the reversal puts it first.
    if (units < 0)
        digits[n++] = '-';
    std::reverse(digits, digits + n);
    return QString::fromLatin1(digits, n);
}

QString blankWhenZero(const Money& m, const QString& text) { return m.isZero() ? QString() : text; }

QString maskedRocDate(const QString& date)
{
    // Only text that parses wholly as an integer is masked, so "1151231" gives "115/12/31". Empty
    // or other text comes back unchanged.
    bool number = false;
    date.toLongLong(&number);
    return number ? platform::formatMask(QVariant(date), QStringLiteral("###/##/##")) : date;
}

LedgerLayout::LedgerLayout(platform::Db& db, LedgerStatement statement, const LedgerLayoutSpec& spec, QString printDate)
    : m_db(db)
    , m_statement(std::move(statement))
    , m_spec(spec)
    , m_printDate(std::move(printDate))
{
    const LedgerHeading& hd = spec.heading;
    Section& h = *addGroup(hd.groupColumn, true).header;
    h.height = Twips(hd.height);
    h.clipsToHeight = true;
    // No bound column: formatHeading sets this field's text on each page.
    h.addField(QStringLiteral("txt公司名稱"), {}, twipsRect(90, 0, hd.right - 90, 540),
        { QStringLiteral("標楷體"), 20, false, Align::Centre });
    h.addLabel(QStringLiteral("Label1"), hd.title, twipsRect(90, 540, hd.right - 90, 480),
        { QStringLiteral("標楷體"), 18, false, Align::Centre });
    const TextStyle text = bodyStyle();
    const TextStyle centred = bodyStyle(Align::Centre);
    if (hd.pageAndDate) {
        // The block fills the rightmost 2430 twips, a 1260-twip label plus a 1170-twip field, so
        // it ends exactly at hd.right.
        const int labelLeft = hd.right - 2430;
        h.addLabel(
            QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), twipsRect(labelLeft, hd.pageTop, 1260, 300), text);
        h.addField(QStringLiteral("txt頁次"), {}, twipsRect(labelLeft + 1260, hd.pageTop, 1170, 300), text);
        h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："),
            twipsRect(labelLeft, hd.dateTop, 1260, 300), text);
        h.addField(QStringLiteral("txt印表日期"), {}, twipsRect(labelLeft + 1260, hd.dateTop, 1170, 300), text);
    }
    // The range row is contiguous: label 90–1350, start 1350–2430, tilde 2430–2790, end 2790–3870.
    h.addLabel(QStringLiteral("lbl日期"), hd.rangeCaption, twipsRect(90, hd.rangeTop, 1260, 300), text);
    // Each date box holds "115/12/31" whole at 12 points.
    h.addField(QStringLiteral("txt日期_起"), {}, twipsRect(1350, hd.rangeTop, 1080, 300), centred);
    h.addLabel(QStringLiteral("lbl至"), QStringLiteral("～"), twipsRect(2430, hd.rangeTop, 360, 300), centred);
    h.addField(QStringLiteral("txt日期_末"), {}, twipsRect(2790, hd.rangeTop, 1080, 300), centred);
    addRule(h, QStringLiteral("Line1"), hd.ruleTop, 90, hd.right);
    // Only captioned columns are numbered, so lbl欄n counts captions rather than columns. Each
    // underline lies 360 twips below the caption top, which is 60 below its 300-high label.
    int n = 0;
    for (const LedgerColumn& c : spec.columns) {
        if (c.caption.isEmpty())
            continue;
        const QString name = QStringLiteral("lbl欄%1").arg(++n);
        h.addLabel(name, c.caption, twipsRect(c.left, hd.captionTop, c.width, 300), centred);
        addRule(h, QStringLiteral("Line欄%1").arg(n), hd.captionTop + 360, c.left, c.left + c.width);
    }

    Section& d = detail();
    d.height = Twips(spec.detailHeight);
    // A column gets a detail control whenever it names a field, with or without a caption.
    for (const LedgerColumn& c : spec.columns)
        if (!c.field.isEmpty())
            d.addField(c.field, c.column, twipsRect(c.left, spec.fieldTop, c.width, spec.fieldHeight),
                bodyStyle(c.align), c.mask);
    if (spec.detailRuleTop >= 0)
        addRule(d, QStringLiteral("Line2"), spec.detailRuleTop, 90, hd.right);
}

TextStyle LedgerLayout::bodyStyle(Align align) const
{
    return { QStringLiteral("新細明體"), m_spec.heading.points, false, align };
}

// The statement is bound only when the report initialises, not in the constructor.
void LedgerLayout::ActiveReport_Initialize() { setDataSource(m_db, m_statement.sql, m_statement.params); }

void LedgerLayout::formatHeading()
{
    // The counter rises before its text is set, so the first page prints 1. resetPageCounter lets
    // a book restart from there.
    ++m_pageCounter;
    Section& h = heading();
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    // The range shown comes from the report globals, not from the stored statement's parameters.
    h.control(QStringLiteral("txt日期_起")).setText(maskedRocDate(mod一般::ReportDateFrom));
    h.control(QStringLiteral("txt日期_末")).setText(maskedRocDate(mod一般::ReportDateTo));
    if (m_spec.heading.pageAndDate) {
        h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
        h.control(QStringLiteral("txt頁次")).setText(QString::number(m_pageCounter));
    }
}

Money LedgerLayout::amount(const QString& microsColumn) const
{
    // A Null field reads as 0 through toLongLong, which yields a zero Money.
    return Money::fromMicros(fieldValue(microsColumn).toLongLong());
}

} // namespace accounting
