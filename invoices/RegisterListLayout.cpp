/*
 * Lays out the register's printed list in code and fills it as the report runs. The constructor
 * builds one group: its header holds the title, date range, page number and column headings, the
 * detail section holds one field per column, and the footer holds the count and sums. `columnsOf`
 * is shared by the constructor and `Detail_Format`, and both name controls "txt" plus the field,
 * so a column added there appears in both places. `ActiveReport_Initialize` binds the data to
 * `invoiceListQuery`, so the `mod一般` criteria must be set first. `ActiveReport_ReportStart` zeroes
 * the counters that the detail accumulates and the footer prints.
 */
#include "invoices/RegisterListLayout.h"

#include "core/mod一般.h"
#include "invoices/RegisterList.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

namespace invoices::registers {

using namespace platform::report;
using platform::Money;

namespace {
    // All positions here are twips; `left` and `right` bound the full-width rules.
    constexpr int left = 90;
    constexpr int right = 10710;
    constexpr int textHeight = 300;
    const QString dateMask = QStringLiteral("###/##/##");
    const QString amountMask = QStringLiteral("#,##0");

    TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
    TextStyle ming(Align align = Align::Left, double points = 12)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }
    TwipsRect at(int x, int top, int width, int height = textHeight)
    {
        return { Twips(x), Twips(top), Twips(width), Twips(height) };
    }
    void rule(Section& s, const QString& name, int top, int from = left, int to = right)
    {
        s.addLine(name, { Twips(from), Twips(top) }, { Twips(to), Twips(top) });
    }

    enum class Cell { Text, Date, Amount };
    // `field` is both the result column read for the cell and the suffix of its heading label,
    // rule and detail control names. `x` and `width` place all three.
    struct ListColumn {
        QString heading;
        QString field;
        Cell cell;
        int x;
        int width;
    };

    std::vector<ListColumn> columnsOf(const Register& reg)
    {
        return {
            { QStringLiteral("發 票 號 碼"), QStringLiteral("發票號碼"), Cell::Text, 90, 1620 },
            { QStringLiteral("發票日期"), QStringLiteral("發票日期"), Cell::Date, 1755, 1080 },
            { reg.party.word.left(1) + QStringLiteral("　　") + reg.party.word.mid(1), reg.shortName(), Cell::Text,
                2880, 1530 },
            { QStringLiteral("金　額"), QStringLiteral("金額"), Cell::Amount, 4455, 1260 },
            { QStringLiteral("發票稅額"), QStringLiteral("發票稅額"), Cell::Amount, 5760, 1170 },
            { QStringLiteral("發票總額"), QStringLiteral("發票總額"), Cell::Amount, 6975, 1260 },
            { QStringLiteral("說　　　　明"), QStringLiteral("說明"), Cell::Text, 8280, 2430 },
        };
    }

    Align alignOf(Cell cell)
    {
        switch (cell) {
        case Cell::Date:
            return Align::Centre;
        case Cell::Amount:
            return Align::Right;
        case Cell::Text:
            break;
        }
        return Align::Left;
    }

    // Parallel arrays: the sum of `summed[i]` is shown in `sumFields[i]`.
    const QString sumFields[3] = { QStringLiteral("Field2"), QStringLiteral("Field3"), QStringLiteral("Field4") };
    const QString summed[3] = { QStringLiteral("金額"), QStringLiteral("發票稅額"), QStringLiteral("發票總額") };
} // namespace

InvoiceListLayout::InvoiceListLayout(platform::Db& db, Register reg, QString printDate)
    : m_db(db)
    , m_reg(std::move(reg))
    , m_printDate(std::move(printDate))
{
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(2280);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(left, 0, 10620, 540), kai(20));
    h.addLabel(QStringLiteral("Label1"), m_reg.listTitle(), at(3825, 540, 3150, 480), kai(18));
    h.addLabel(QStringLiteral("lbl頁次"), QStringLiteral("頁　　次："), at(8370, 1080, 1260), ming());
    h.addField(QStringLiteral("txt頁次"), {}, at(9630, 1080, 1080), ming());
    h.addLabel(QStringLiteral("lbl發票日期"), QStringLiteral("發票日期："), at(left, 1425, 1260), ming());
    h.addField(QStringLiteral("txt日期1"), {}, at(1350, 1425, 1080), ming());
    h.addLabel(QStringLiteral("lbl至"), QStringLiteral("～"), at(2475, 1425, 315), ming());
    h.addField(QStringLiteral("txt日期2"), {}, at(2790, 1425, 1080), ming());
    h.addLabel(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期："), at(8370, 1425, 1260), ming());
    h.addField(QStringLiteral("txt印表日期"), {}, at(9630, 1425, 1080), ming());
    rule(h, QStringLiteral("Line1"), 1815);
    h.onFormat = [this] { GroupHeader1_Format(); };

    Section& d = detail();
    d.height = Twips(465);
    // Each column gets a centred heading at 1905, an underline at 2265 spanning exactly its width,
    // and a detail field aligned by its cell kind.
    for (const ListColumn& c : columnsOf(m_reg)) {
        h.addLabel(QStringLiteral("lbl") + c.field, c.heading, at(c.x, 1905, c.width), ming(Align::Centre));
        rule(h, QStringLiteral("Line") + c.field, 2265, c.x, c.x + c.width);
        d.addField(QStringLiteral("txt") + c.field, {}, at(c.x, 90, c.width), ming(alignOf(c.cell)));
    }
    rule(d, QStringLiteral("Line2"), 450);
    d.onFormat = [this] { Detail_Format(); };

    Section& f = *heading.footer;
    f.height = Twips(585);
    f.addLabel(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), at(left, 90, 1260), ming());
    f.addField(QStringLiteral("txt筆數"), {}, at(1350, 90, 630), ming(Align::Centre));
    f.addLabel(QStringLiteral("lbl件"), QStringLiteral("件"), at(1980, 90, 300), ming());
    // Each sum box ends where its column ends: 4185 + 1530 = 5715 = 4455 + 1260, and likewise 6930
    // and 8235. The right-aligned totals therefore line up under the right-aligned amounts.
    const int sumLeft[3] = { 4185, 5760, 6975 };
    const int sumWidth[3] = { 1530, 1170, 1260 };
    for (int i = 0; i < 3; ++i)
        f.addField(sumFields[i], {}, at(sumLeft[i], 90, sumWidth[i], 360), ming(Align::Right, 14));
    rule(f, QStringLiteral("Line3"), 540);
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void InvoiceListLayout::ActiveReport_Initialize()
{
    // Runs the same statement the print routine checked, reading the current report criteria.
    const BoundQuery q = invoiceListQuery(m_reg);
    setDataSource(m_db, q.sql, q.params);
}

// Zeroing here, not in the constructor alone, starts every run of the report with page 1, no rows
// and empty sums.
void InvoiceListLayout::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    m_pageCounter = 0;
    m_rowCounter = 0;
    for (Money& sum : m_sums)
        sum = Money();
}

void InvoiceListLayout::GroupHeader1_Format()
{
    // The header repeats on each page, so this counter is the page number.
    ++m_pageCounter;
    Section& h = *group(1).header;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    // The mask turns a seven-digit date such as 1130201 into "113/02/01".
    h.control(QStringLiteral("txt日期1")).setText(platform::formatMask(QVariant(mod一般::ReportDateFrom), dateMask));
    h.control(QStringLiteral("txt日期2")).setText(platform::formatMask(QVariant(mod一般::ReportDateTo), dateMask));
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_pageCounter));
}

void InvoiceListLayout::Detail_Format()
{
    ++m_rowCounter;
    Section& d = detail();
    for (const ListColumn& c : columnsOf(m_reg)) {
        const QVariant value = fieldValue(c.field);
        QString text;
        switch (c.cell) {
        case Cell::Text:
            // Text is trimmed, dates get the ###/##/## mask, and amounts go through `Money` and
            // then #,##0, so 12345 prints as "12,345".
            text = platform::textOf(value).trimmed();
            break;
        case Cell::Date:
            text = platform::formatMask(QVariant(platform::textOf(value).trimmed()), dateMask);
            break;
        case Cell::Amount:
            text = platform::formatMask(QVariant(Money::fromVariant(value).toString()), amountMask);
            break;
        }
        d.control(QStringLiteral("txt") + c.field).setText(text);
    }
    // The sums add the raw values, not the formatted text.
    for (int i = 0; i < 3; ++i)
        m_sums[i] += Money::fromVariant(fieldValue(summed[i]));
}

void InvoiceListLayout::GroupFooter1_Format()
{
    Section& f = *group(1).footer;
    f.control(QStringLiteral("txt筆數")).setText(QString::number(m_rowCounter));
    for (int i = 0; i < 3; ++i)
        f.control(sumFields[i]).setText(platform::formatMask(QVariant(m_sums[i].toString()), amountMask));
}

// Only a party word equal to the vendor's picks the vendor list; any other word gets the customer
// list. Just the choice is taken from `reg`, since each subclass supplies its own register.
std::unique_ptr<Report> makeInvoiceList(platform::Db& db, const Register& reg, const QString& printDate)
{
    if (reg.party.word == masters::Party::vendor().word)
        return std::make_unique<rpt廠商發票明細表>(db, printDate);
    return std::make_unique<rpt客戶發票明細表>(db, printDate);
}

} // namespace invoices::registers
