/*
 * Lists cash voucher lines for one VoucherSpec. cashVoucherListQuery turns the print-panel globals
 * into a statement, and for the single and all scopes it rewrites ReportFrom and ReportTo so the
 * heading shows the bounds actually used. ActiveReport_Initialize binds that statement, so it must
 * run before the heading formats. ReportStart clears the page counter, last voucher, count and
 * total. Each detail line hides the voucher's number and date when they repeat the previous line's
 * voucher, and the group footer prints the line count and the sum.
 */
#include "accounting/rpt現金支出明細表.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "platform/text/NumberFormat.h"

namespace accounting {

using namespace platform::report;
using platform::Money;

namespace {
    TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
    TextStyle ming(Align align = Align::Left, double points = 11)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    // Draws a horizontal rule at `top` from left to right, 15 twips thick per weight, so weight 3
    // is 45 twips.
    void rule(Section& s, const QString& name, int top, int left, int right, int weight = 1)
    {
        s.addLine(name, { Twips(left), Twips(top) }, { Twips(right), Twips(top) }, Twips(15 * weight));
    }
    // A date yyyMMdd under "###/##/##"; a text that is no number stays as it is.
    QString maskedDate(const QString& text)
    {
        bool number = false;
        // toLongLong only tests whether the whole text is an integer. For example "1151231" is
        // masked to "115/12/31", while an empty bound or one made of letters prints unchanged.
        text.toLongLong(&number);
        return number ? platform::formatMask(QVariant(text), QStringLiteral("###/##/##")) : text;
    }
    // Read on every call rather than stored; the query's key and order and the heading's captions
    // and masking all depend on it.
    bool byNumber() { return mod一般::ReportOption == QLatin1String("1"); }
} // namespace

CashListStatement cashVoucherListQuery(const VoucherSpec& spec)
{
    // By number, the range filters on the voucher number and sorts by number then line. By date,
    // it filters on the date and sorts by date, number and line, so a voucher's lines stay
    // together in both orders.
    const QString key = byNumber() ? spec.numberField : spec.dateField;
    const QString order = byNumber()
        ? QStringLiteral("%1, %2").arg(spec.numberField, spec.lineNoField)
        : QStringLiteral("%1, %2, %3").arg(spec.dateField, spec.numberField, spec.lineNoField);
    QString where;
    QVariantList params;
    // PrintScopeSingle: ReportTo carries the one key to list, and ReportFrom is overwritten with
    // it so the heading shows the same value at both ends.
    if (mod一般::ReportFrom == mod一般::PrintScopeSingle) {
        where = QStringLiteral("WHERE %1 = ? ").arg(key);
        params << mod一般::ReportTo;
        mod一般::ReportFrom = mod一般::ReportTo;
    } else if (mod一般::ReportFrom == mod一般::PrintScopeAll) {
        mod一般::ReportFrom.clear();
        mod一般::ReportTo = QString(VoucherNumberWidth, QLatin1Char('z'));
    } else if (mod一般::ReportTo.trimmed().isEmpty() || core::isOpenUpperKey(mod一般::ReportTo)) {
        // No upper end: a padded bound would lose what sorts after it.
        where = QStringLiteral("WHERE %1 >= ? ").arg(key);
        params << mod一般::ReportFrom;
    } else {
        where = QStringLiteral("WHERE %1 BETWEEN ? AND ? ").arg(key);
        params << mod一般::ReportFrom << mod一般::ReportTo;
    }
    // A non-empty where ends in a space. An empty one gives "SELECT * FROM view ORDER BY …" with a
    // single space before ORDER.
    return { QStringLiteral("SELECT * FROM %1 %2ORDER BY %3").arg(spec.listView, where, order), params };
}

CashVoucherListLayout::CashVoucherListLayout(platform::Db& db, const VoucherSpec& spec, QString printDate)
    : m_db(db)
    , m_spec(spec)
    , m_printDate(std::move(printDate))
{
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(2175);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, 10620, 540), kai(20));
    h.addLabel(QStringLiteral("Label1"), spec.listTitle, at(3870, 540, 3150, 540), kai(18));
    // The spaced caption ends where the page number starts.
    h.addLabel(QStringLiteral("Label29"), QStringLiteral("頁       次："), at(8460, 1215, 1260, 270), ming());
    h.addField(QStringLiteral("txt頁次"), {}, at(9720, 1215, 990, 270), ming());
    h.addLabel(QStringLiteral("lbl起迄"), QStringLiteral("單號起迄："), at(90, 1485, 1170, 270), ming());
    h.addField(QStringLiteral("txt代號1"), {}, at(1170, 1485, 1260, 270), ming(Align::Centre));
    h.addLabel(QStringLiteral("Label17"), QStringLiteral("～"), at(2430, 1485, 270, 270), ming(Align::Centre));
    h.addField(QStringLiteral("txt代號2"), {}, at(2700, 1485, 1260, 270), ming(Align::Centre));
    h.addLabel(QStringLiteral("Label9"), QStringLiteral("印表日期："), at(8640, 1485, 1170, 270), ming());
    h.addField(QStringLiteral("txt列表日期"), {}, at(9720, 1485, 990, 270), ming());
    rule(h, QStringLiteral("Line1"), 1800, 90, 10725, 3);
    struct Heading {
        const char16_t* name;
        const char16_t* caption;
        int left, width;
    };
    // Each heading column gets a centred caption at 1875 and a rule under it at 2160 spanning
    // exactly the caption's width. The lefts line up with the detail fields below.
    const Heading headings[] = {
        { u"Label12", u"傳票單號", 90, 1260 },
        { u"Label4", u"日    期", 1395, 990 },
        { u"Label15", u"代　號", 2430, 990 },
        { u"Label7", u"科　　　　　目", 3465, 2880 },
        { u"Label16", u"說　　　　　明", 6390, 3195 },
        { u"Label30", u"金    額", 9630, 1080 },
    };
    for (const Heading& c : headings) {
        const QString name = QString::fromUtf16(c.name);
        h.addLabel(name, QString::fromUtf16(c.caption), at(c.left, 1875, c.width, 270), ming(Align::Centre));
        rule(h, QStringLiteral("Line_") + name, 2160, c.left, c.left + c.width);
    }
    h.onFormat = [this] { GroupHeader1_Format(); };

    Section& d = detail();
    d.height = Twips(420);
    d.addField(QStringLiteral("txt傳票單號"), spec.numberField, at(90, 60, 1260, 270), ming(Align::Centre));
    // The date column holds "115/12/31" whole at 11 points; the account codes give up the width.
    d.addField(QStringLiteral("txt異動日期"), {}, at(1395, 60, 990, 270), ming(Align::Centre));
    d.addField(QStringLiteral("txt會計科目"), QStringLiteral("會計科目"), at(2430, 60, 945, 270), ming());
    d.addField(QStringLiteral("txt科目名稱"), QStringLiteral("科目名稱"), at(3465, 60, 2835, 270), ming());
    d.addField(QStringLiteral("txt說明"), QStringLiteral("說明"), at(6390, 60, 3195, 270), ming());
    d.addField(QStringLiteral("txt金額"), {}, at(9630, 60, 1080, 270), ming(Align::Right));
    rule(d, QStringLiteral("Line2"), 405, 90, 10725);
    d.onFormat = [this] { Detail_Format(); };

    Section& f = *heading.footer;
    f.height = Twips(495);
    rule(f, QStringLiteral("Line3"), 0, 90, 10725);
    f.addLabel(QStringLiteral("Label10"), QStringLiteral("合　　計："), at(90, 90, 1260, 270), ming());
    f.addField(QStringLiteral("txt筆數"), {}, at(1170, 90, 810, 270), ming(Align::Centre));
    f.addLabel(QStringLiteral("Label11"), QStringLiteral("件"), at(1980, 90, 540, 270), ming());
    f.addField(QStringLiteral("txt合計"), {}, at(8640, 75, 2100, 360), ming(Align::Right, 12));
    rule(f, QStringLiteral("Line4"), 450, 90, 10725, 3);
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void CashVoucherListLayout::ActiveReport_Initialize()
{
    const CashListStatement q = cashVoucherListQuery(m_spec);
    setDataSource(m_db, q.sql, q.params);
}

void CashVoucherListLayout::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    m_pageCounter = 0;
    // Clearing the last voucher and setting m_first makes the first line of every print show its
    // number and date, even if a previous print ended on the same voucher.
    m_lastVoucher.clear();
    m_first = true;
    m_count = 0;
    m_total = Money();
}

void CashVoucherListLayout::GroupHeader1_Format()
{
    // Pages are counted by counting heading formats, since the heading group prints on each page.
    // ReportStart resets the count to 0.
    ++m_pageCounter;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    const bool number = byNumber();
    h.control(QStringLiteral("lbl起迄")).setText(number ? QStringLiteral("單號起迄：") : QStringLiteral("日期起迄："));
    // By date the bounds are masked as dates; by number they print as given.
    h.control(QStringLiteral("txt代號1")).setText(number ? mod一般::ReportFrom : maskedDate(mod一般::ReportFrom));
    h.control(QStringLiteral("txt代號2")).setText(number ? mod一般::ReportTo : maskedDate(mod一般::ReportTo));
    h.control(QStringLiteral("txt列表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_pageCounter));
}

void CashVoucherListLayout::Detail_Format()
{
    Section& d = detail();
    // Trimmed so that padding in the number column does not make the same voucher look like a new
    // one.
    const QString number = platform::textOf(fieldValue(m_spec.numberField)).trimmed();
    const bool firstLine = m_first || number != m_lastVoucher;
    m_first = false;
    m_lastVoucher = number;
    d.control(QStringLiteral("txt傳票單號")).visible = firstLine;
    Control& date = d.control(QStringLiteral("txt異動日期"));
    date.setText(maskedDate(platform::textOf(fieldValue(m_spec.dateField)).trimmed()));
    date.visible = firstLine;
    // The amount is parsed from its text into Money and summed as Money for the footer total.
    const Money amount = Money::fromText(platform::textOf(fieldValue(QStringLiteral("金額"))));
    d.control(QStringLiteral("txt金額")).setText(mod一般::FormatAmount(amount.toString()));
    // m_count counts voucher lines, not vouchers: a voucher with three lines adds 3.
    ++m_count;
    m_total += amount;
}

void CashVoucherListLayout::GroupFooter1_Format()
{
    Section& f = *group(1).footer;
    f.control(QStringLiteral("txt筆數")).setText(QString::number(m_count));
    f.control(QStringLiteral("txt合計")).setText(mod一般::FormatAmount(m_total.toString()));
}

} // namespace accounting
