// Every printed layout, each band filled with sample values as wide as its fields allow (every
// field as wide as the table column it shows declares): no two texts run into each other unless
// the layout means them to, and no heading, caption or value of digits is wider than its control
// at the installed faces (a name wider than its field is drawn narrower to fit). The forms held
// to the boxes their design gives are checked against those boxes and the values named for them.

#include "GivenBoxes.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "support/AllLayouts.h"
#include "support/FieldWidths.h"
#include "support/Fixtures.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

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
    // An invoice's 作廢 is its one-letter flag (the plate store's 作廢 of the same name is a date).
    { u"rpt依單號排發票明細", u"txt作廢", u"Y" },
    { u"rpt依客戶排發票明細", u"txt作廢", u"Y" },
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
// The leave slip is a form: its days and hours stand in the boxes its paper gives them.
const char16_t* const figuresSqueezed[] = {
    u"rpt人事名冊資料表",
    u"rpt員工名冊資料表",
    u"rpt請款明細表",
    u"rpt請假單_xp",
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

// The text a control is filled with; `squeezed` when it may be drawn narrower than it is.
using Sampler = std::function<QString(const Control&, bool& squeezed)>;

std::vector<Filled> filledTexts(
    const Section& s, const QString& where, const Sampler& sample, std::vector<Fault>& faults)
{
    std::vector<Filled> out;
    for (const Control& c : s.controls()) {
        if (c.kind() != ControlKind::Label && c.kind() != ControlKind::Field)
            continue;
        bool squeezed = false;
        const QString text = sample(c, squeezed);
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
        if (testing_support::heldBit(entry.unit))
            continue; // held to its given boxes instead, below
        std::unique_ptr<Report> layout = entry.make(db());
        std::vector<Fault> faults;
        const Sampler sample = [&](const Control& c, bool& squeezed) {
            squeezed = false;
            return c.kind() == ControlKind::Label ? c.text() : sampleValue(db(), entry.unit, c, squeezed);
        };
        for (const Section* s : bands(*layout)) {
            const QString where = entry.unit + QStringLiteral(", ") + s->name();
            const std::vector<Filled> texts = filledTexts(*s, where, sample, faults);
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

using testing_support::GivenBox;
using testing_support::NamedValue;

// The layout of `unit` as its print routine builds it.
std::unique_ptr<Report> layoutOf(platform::Db& db, const QString& unit)
{
    for (const auto& entry : testing_support::allLayouts())
        if (entry.unit == unit)
            return entry.make(db);
    return nullptr;
}

// The controls of a held layout stand where its design puts them: every label, field, line and
// box has its row in the given boxes, at its position and size, in its face, size and alignment.
TEST_F(LayoutFitTest, theFormsHeldToTheirDesignKeepItsBoxes)
{
    for (const char16_t* held : testing_support::heldLayouts()) {
        const QString unit = QString::fromUtf16(held);
        const unsigned bit = testing_support::heldBit(unit);
        std::unique_ptr<Report> layout = layoutOf(db(), unit);
        ASSERT_TRUE(layout) << unit.toStdString();
        for (const Section* s : bands(*layout)) {
            for (const Control& c : s->controls()) {
                const QString where = unit + QStringLiteral(", ") + s->name() + QStringLiteral(", ") + c.name();
                const auto given = std::find_if(
                    testing_support::givenBoxes().begin(), testing_support::givenBoxes().end(), [&](const GivenBox& b) {
                        return (b.layouts & bit) && s->name() == QString::fromUtf16(b.section)
                            && c.name() == QString::fromUtf16(b.control);
                    });
                if (given == testing_support::givenBoxes().end()) {
                    ADD_FAILURE() << where.toStdString() << " has no given box";
                    continue;
                }
                const int at[]
                    = { c.rect.left.value(), c.rect.top.value(), c.rect.width.value(), c.rect.height.value() };
                const int want[] = { given->left, given->top, given->width, given->height };
                for (int i = 0; i < 4; ++i)
                    EXPECT_TRUE(want[i] < 0 || at[i] == want[i])
                        << where.toStdString() << ": left, top, width, height " << at[0] << ", " << at[1] << ", "
                        << at[2] << ", " << at[3] << " where " << want[0] << ", " << want[1] << ", " << want[2]
                        << ", " << want[3] << " are given";
                if (c.kind() != ControlKind::Label && c.kind() != ControlKind::Field)
                    continue;
                EXPECT_EQ(c.style.points, given->points) << where.toStdString();
                EXPECT_EQ(c.style.face, QString::fromUtf16(given->face)) << where.toStdString();
                EXPECT_EQ(c.style.align, given->align) << where.toStdString();
            }
        }
        for (const GivenBox& b : testing_support::givenBoxes()) {
            if (!(b.layouts & bit))
                continue;
            const auto bandOf = bands(*layout);
            const bool present = std::any_of(bandOf.begin(), bandOf.end(), [&](const Section* s) {
                return s->name() == QString::fromUtf16(b.section)
                    && std::any_of(s->controls().begin(), s->controls().end(),
                        [&](const Control& c) { return c.name() == QString::fromUtf16(b.control); });
            });
            EXPECT_TRUE(present) << unit.toStdString() << " lacks " << QString::fromUtf16(b.control).toStdString();
        }
    }
}

// The values named for a held layout print inside their boxes, whole or drawn no narrower than
// allowed, on one row unless the box wraps, and apart from the texts beside them.
TEST_F(LayoutFitTest, theValuesNamedForTheHeldFormsFitTheirBoxesApart)
{
    for (const char16_t* held : testing_support::heldLayouts()) {
        const QString unit = QString::fromUtf16(held);
        const unsigned bit = testing_support::heldBit(unit);
        std::unique_ptr<Report> layout = layoutOf(db(), unit);
        ASSERT_TRUE(layout) << unit.toStdString();
        std::vector<Fault> faults;
        std::set<const NamedValue*> measured;
        for (const Section* s : bands(*layout)) {
            const QString where = unit + QStringLiteral(", ") + s->name();
            const auto named = [&](const Control& c) -> const NamedValue* {
                for (const NamedValue& v : testing_support::namedValues())
                    if ((v.layouts & bit) && s->name() == QString::fromUtf16(v.section)
                        && c.name() == QString::fromUtf16(v.control))
                        return &v;
                return nullptr;
            };
            // The captions are the form's own, held by their boxes; the values are measured below.
            const Sampler sample = [&](const Control& c, bool& squeezed) {
                squeezed = true;
                if (c.kind() == ControlKind::Label)
                    return c.text();
                const NamedValue* v = named(c);
                return v ? QString::fromUtf16(v->value) : QString();
            };
            const std::vector<Filled> texts = filledTexts(*s, where, sample, faults);
            for (const Filled& filled : texts) {
                const NamedValue* v = named(*filled.control);
                if (!v)
                    continue;
                measured.insert(v);
                const Control& c = *filled.control;
                const QFontMetricsF metrics(pageFont(c.style));
                const double width = c.rect.width.value();
                if (c.rect.height.value() >= 2 * metrics.lineSpacing()) {
                    // A tall box wraps its value: every line inside it.
                    const QRectF wrapped
                        = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, filled.text);
                    if (wrapped.height() > c.rect.height.value() || wrapped.width() > width)
                        faults.push_back({ QStringLiteral("%1: %2 \"%3\" takes %4 x %5 twips, its box %6 x %7")
                                               .arg(where, c.name(), filled.text)
                                               .arg(qRound(wrapped.width()))
                                               .arg(qRound(wrapped.height()))
                                               .arg(width)
                                               .arg(c.rect.height.value()) });
                    continue;
                }
                const double wide = inkWidth(pageFont(c.style), filled.text);
                const double drawn = wide > width ? width / metrics.horizontalAdvance(filled.text) : 1.0;
                if (drawn < v->narrowest)
                    faults.push_back({ QStringLiteral("%1: %2 \"%3\" needs %4 twips, its box gives %5")
                                           .arg(where, c.name(), filled.text)
                                           .arg(qRound(wide))
                                           .arg(width) });
            }
            // A value next to a caption or another value stands apart from it; "元" reads with the
            // amount before it.
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const Filled &a = texts[i], &b = texts[j];
                    if (a.control->kind() == ControlKind::Label && b.control->kind() == ControlKind::Label)
                        continue;
                    const QString unitOfMoney = QStringLiteral("元");
                    if (a.text == unitOfMoney || b.text == unitOfMoney || !runTogether(unit, a, b))
                        continue;
                    faults.push_back({ QStringLiteral("%1: %2 \"%3\" and %4 \"%5\" run together")
                                           .arg(where, a.control->name(), a.text, b.control->name(), b.text) });
                }
        }
        for (const NamedValue& v : testing_support::namedValues())
            if ((v.layouts & bit) && !measured.count(&v))
                faults.push_back({ unit + QStringLiteral(": no ") + QString::fromUtf16(v.control) });
        for (const Fault& f : faults)
            ADD_FAILURE() << f.message.toStdString();
    }
}

} // namespace
