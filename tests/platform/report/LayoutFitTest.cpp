// Every printed layout, each band filled with sample values as wide as its fields allow (every
// field as wide as the table column it shows declares): no two texts run into each other unless
// the layout means them to, and no heading, caption or value of digits is wider than its control
// at the installed faces (a name wider than its field is drawn narrower to fit).

#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "support/AllLayouts.h"
#include "support/FieldWidths.h"
#include "support/Fixtures.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <gtest/gtest.h>

namespace {

using namespace platform::report;

// Overlaps a form means: the two controls never print together (one shows where the other is
// hidden), or one is printed on purpose over the other.
struct IntendedOverlap {
    const char16_t* unit;
    const char16_t* section;
    const char16_t* upper;
    const char16_t* lower;
};
const IntendedOverlap intendedOverlaps[] = {
    // A continued form prints 接下頁 across the totals block instead of the totals.
    { u"rpt報價單", u"Detail", u"lbl接下頁", u"lbl單價" },
    { u"rpt報價單_不印單價", u"Detail", u"lbl接下頁", u"lbl單價" },
    { u"rpt報價單_不印金額", u"Detail", u"lbl接下頁", u"lbl單價" },
    { u"rpt報價單_不印單價金額", u"Detail", u"lbl接下頁", u"lbl單價" },
    // The ledger prints a row's description in one of the two, the other hidden.
    { u"rpt明細分類帳", u"Detail", u"txt說明", u"txt貸方說明" },
};

bool overlapIntended(const QString& unit, const QString& section, const QString& a, const QString& b)
{
    for (const IntendedOverlap& o : intendedOverlaps) {
        if (unit != QString::fromUtf16(o.unit) || section != QString::fromUtf16(o.section))
            continue;
        const QString upper = QString::fromUtf16(o.upper), lower = QString::fromUtf16(o.lower);
        if ((a == upper && b == lower) || (a == lower && b == upper))
            return true;
    }
    return false;
}

// The widest value a field can show: what its mask spells with a wide digit in every place, or
// for an unmasked field what its name says it holds. Empty when neither tells.
// Fields whose name does not tell what they print: the lists' dates cut to month and day.
struct SampleOf {
    const char16_t* unit;
    const char16_t* control;
    const char16_t* sample;
};
const SampleOf samples[] = {
    { u"rpt訂單一覽明細", u"txt訂單日期", u"12/31" },
    { u"rpt廠商應付明細", u"txt採購日期", u"12/31" },
    // The payment month and the due date print under their masks, wider than as stored.
    { u"rpt廠商應付明細", u"txt付款年月", u"888/88" },
    { u"rpt應付票據明細", u"txt付款年月", u"888/88" },
    { u"rpt應付票據明細", u"txt到期日", u"888/88/88" },
    { u"rpt客戶庫存表", u"txt訂單日期", u"12/31" },
    { u"rpt客戶庫存表", u"txt完成日期", u"12/31" },
    { u"rpt採購明細表", u"txt採購日期", u"12/31" },
    { u"rpt每日送貨明細", u"txt送貨日期", u"12/31" },
    { u"rpt送貨狀況表", u"txt訂單日期", u"12/31" },
    // A leave's days and hours: figures of up to ten digits as the leave window takes them.
    { u"rpt請假明細表", u"txt請假工時1", u"8888888888" },
    { u"rpt請假明細表", u"txt請假工時2", u"8888888888" },
    { u"rpt請假確認單", u"txt請假工時1", u"8888888888" },
    { u"rpt請假確認單", u"txt請假工時2", u"8888888888" },
    // The invoice lists print the ten characters of an issued or registered invoice's number
    // (an order's wider 發票號碼 holds several of them).
    { u"rpt統一發票明細", u"fld發票號碼", u"8888888888" },
    { u"rpt依單號排發票明細", u"txt發票號碼", u"8888888888" },
    { u"rpt依客戶排發票明細", u"txt發票號碼", u"8888888888" },
    { u"rpt客戶發票明細表", u"txt發票號碼", u"8888888888" },
    { u"rpt廠商發票明細表", u"txt發票號碼", u"8888888888" },
    // A material's cost is kept as text and printed as an amount: ten digits, as its box takes them.
    { u"rpt物料名冊資料表", u"txt成本", u"9,999,999,999" },
    // A product's price prints as an amount with its commas: ten digits, as its box takes them.
    { u"rpt品名名冊資料表", u"txt單價", u"9,999,999,999" },
    // The billing statements' first column: the order date cut to month and day, a dash and the
    // order number's last four digits; the firm's design prints the whole date alone.
    { u"rpt請款明細表", u"txt單號", u"12/31-8888" },
    { u"rpt請款明細表_橫印", u"txt單號", u"12/31-8888" },
    { u"rpt請款明細表_Oskel", u"txt單號", u"115/12/31" },
};

// The salary status reports head a custom item's column with the first three characters of
// its name.
const QRegularExpression customHeadingLayout(QStringLiteral("^rpt薪資狀況表"));
const QRegularExpression customHeading(QStringLiteral("^txt[加減]項[1-5]$"));

// Layouts whose line cannot hold every figure at its widest beside the others on the paper
// (a code, an identity number and two telephone numbers of twenty digits, or a statement's
// six figure columns): there a figure at its widest is drawn narrower inside its box, as a
// name is, so it still prints whole and apart from its neighbours.
const char16_t* const figuresSqueezed[] = {
    u"rpt人事名冊資料表",
    u"rpt員工名冊資料表",
    u"rpt請款明細表",
};

bool squeezesFigures(const QString& unit)
{
    return std::any_of(std::begin(figuresSqueezed), std::end(figuresSqueezed),
        [&](const char16_t* u) { return unit == QString::fromUtf16(u); });
}

// A sample value; `squeezed` when it is a name or other text that may be wider than its field,
// where the engine draws it narrower to fit (a value of digits must fit as it is).
QString sampleValue(platform::Db& db, const QString& unit, const Control& c, bool& squeezed)
{
    squeezed = false;
    for (const SampleOf& s : samples)
        if (unit == QString::fromUtf16(s.unit) && c.name() == QString::fromUtf16(s.control))
            return QString::fromUtf16(s.sample);
    if (customHeadingLayout.match(unit).hasMatch() && customHeading.match(c.name()).hasMatch())
        return QStringLiteral("伙食津");
    if (!c.text().isEmpty())
        return c.text();
    if (!c.mask.isEmpty()) {
        QString sample = c.mask;
        for (QChar& ch : sample)
            if (ch == u'#' || ch == u'0')
                ch = u'8';
        return sample;
    }
    struct ByName {
        const char16_t* part;
        const char16_t* sample;
    };
    static const ByName byName[] = {
        { u"日期", u"115/12/31" },
        { u"建檔時間", u"23:59" },
        { u"統一編號", u"12345678" },
        { u"統編", u"12345678" },
    };
    for (const ByName& n : byName)
        if (c.name().contains(QString::fromUtf16(n.part)))
            return QString::fromUtf16(n.sample);
    // Otherwise as wide as the column it shows declares: a bound field's column, or the column
    // the field is named after. An amount is as wide as its mask spells it; without one, a
    // column of the same name declared as text in some other table says nothing about it.
    static const QRegularExpression amount(QStringLiteral("(金額|合計|小計|總計|稅額)$"));
    static const QRegularExpression prefix(QStringLiteral("^(txt|fld)"));
    QString column = c.dataField;
    if (column.isEmpty() && prefix.match(c.name()).hasMatch())
        column = c.name().mid(3);
    if (c.kind() != ControlKind::Field || column.isEmpty() || c.summary != Summary::None
        || amount.match(column).hasMatch())
        return QString();
    const std::optional<testing_support::DeclaredField> field = testing_support::declaredColumn(db, column);
    if (!field)
        return QString();
    squeezed = field->text || squeezesFigures(unit);
    return testing_support::widestValue(*field);
}

// One filled text of a band, where its ink lies on the page.
struct Filled {
    const Control* control;
    QString text;
    double left, right, top, bottom; // twips
    double em;
    double inkLeft; // where the first character's ink begins
};

struct Fault {
    QString message;
};

std::vector<Filled> filledTexts(
    platform::Db& db, const QString& unit, const Section& s, const QString& where, std::vector<Fault>& faults)
{
    std::vector<Filled> out;
    for (const Control& c : s.controls()) {
        if (c.kind() != ControlKind::Label && c.kind() != ControlKind::Field)
            continue;
        bool squeezed = false;
        const QString text = c.kind() == ControlKind::Label ? c.text() : sampleValue(db, unit, c, squeezed);
        if (text.trimmed().isEmpty())
            continue;
        const QFont font = pageFont(c.style);
        const QFontMetricsF metrics(font);
        const double width = c.rect.width.value();
        const bool wraps = c.rect.height.value() >= 2 * metrics.lineSpacing() || text.contains(u'\n');
        const double advance = metrics.horizontalAdvance(text);
        double wide = inkWidth(font, text);
        if (!wraps && !squeezed && wide > width + 0.5) {
            faults.push_back({ QStringLiteral("%1: %2 \"%3\" needs %4 twips in %5 %6pt, its control gives %7")
                                   .arg(where, c.name(), text)
                                   .arg(qRound(wide))
                                   .arg(c.style.face)
                                   .arg(c.style.points)
                                   .arg(c.rect.width.value()) });
        }
        // Placed by its advance as the painter places it; a text too wide is squeezed into the box.
        double left = c.rect.left.value();
        if (wraps) {
            wide = width;
        } else if (wide > width) {
            // Drawn narrower by the ratio of the box to the text's advance, its ink ending short
            // of the box by the last character's bearing so narrowed.
            wide = width - std::max(0.0, metrics.rightBearing(text.back())) * width / advance;
        } else if (c.style.align == Align::Right) {
            left += width - advance;
        } else if (c.style.align == Align::Centre) {
            left += (width - advance) / 2;
        }
        const double top = c.rect.top.value();
        const double tall
            = wraps ? c.rect.height.value() : std::min<double>(c.rect.height.value(), c.style.points * 20);
        const double scale = !wraps && advance > width ? width / advance : 1.0;
        const double inkLeft = left + (wraps ? 0.0 : std::max(0.0, metrics.leftBearing(text.front())) * scale);
        out.push_back({ &c, text, left, left + wide, top, top + tall, c.style.points * 20, inkLeft });
    }
    return out;
}

// Texts closer than this on one line read as one: a quarter of the smaller face's em, a third
// between two values.
bool runTogether(const QString& unit, const Filled& a, const Filled& b)
{
    // Lines set closer than their em (a column of 元 at 210 twips in 11 points) still read apart.
    const double rise = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    if (rise <= std::min(a.em, b.em) / 4)
        return false;
    const Filled& first = a.left <= b.left ? a : b;
    const Filled& second = a.left <= b.left ? b : a;
    const double gap = second.left - first.right;
    if (gap < 0)
        return true;
    // A caption ending in a colon or a bracket already parts itself from what follows.
    static const QString parting = QStringLiteral(":：)）」 ");
    if (parting.contains(first.text.back()) || parting.contains(second.text.front()))
        return false;
    // Two values side by side (the columns of a list) read as one unless a third of an em of
    // paper lies between their inks.
    if (first.control->kind() == ControlKind::Field
        && second.control->kind() == ControlKind::Field)
        return second.inkLeft - first.right < std::min(a.em, b.em) / 3;
    return gap < std::min(a.em, b.em) / 4;
}

std::vector<const Section*> bands(Report& r)
{
    std::vector<const Section*> out = { &r.reportHeader(), &r.pageHeader() };
    for (const auto& g : r.groups())
        out.push_back(g->header.get());
    out.push_back(&r.detail());
    for (auto it = r.groups().rbegin(); it != r.groups().rend(); ++it)
        out.push_back((*it)->footer.get());
    out.push_back(&r.pageFooter());
    out.push_back(&r.reportFooter());
    return out;
}

class LayoutFitTest : public testing_support::DatabaseTest { };

TEST_F(LayoutFitTest, everyDeclaredLayoutIsChecked)
{
    QStringList listed;
    for (const auto& entry : testing_support::allLayouts())
        listed << entry.unit;
    listed.sort();
    const QStringList declared = testing_support::declaredLayoutUnits();
    ASSERT_FALSE(declared.isEmpty());
    for (const QString& unit : declared)
        EXPECT_TRUE(listed.contains(unit)) << unit.toStdString() << " is declared but not in the layout list";
}

TEST_F(LayoutFitTest, noLayoutRunsTextsTogetherOrCutsThem)
{
    for (const auto& entry : testing_support::allLayouts()) {
        std::unique_ptr<Report> layout = entry.make(db());
        std::vector<Fault> faults;
        for (const Section* s : bands(*layout)) {
            const QString where = entry.unit + QStringLiteral(", ") + s->name();
            const std::vector<Filled> texts = filledTexts(db(), entry.unit, *s, where, faults);
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const Filled &a = texts[i], &b = texts[j];
                    if (!runTogether(entry.unit, a, b)
                        || overlapIntended(entry.unit, s->name(), a.control->name(), b.control->name()))
                        continue;
                    faults.push_back({ QStringLiteral("%1: %2 \"%3\" and %4 \"%5\" run together")
                                           .arg(where, a.control->name(), a.text, b.control->name(), b.text) });
                }
        }
        for (const Fault& f : faults)
            ADD_FAILURE() << f.message.toStdString();
    }
}

} // namespace
