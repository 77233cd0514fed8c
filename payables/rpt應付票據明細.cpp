/*
 * Lays out and fills the notes payable report over the rows it is given. The constructor builds an
 * outer group with no grouping column, whose header holds the heading and whose footer holds the
 * grand total. Inside it is a group on 銀行代號 with an empty header and a rule in its footer, and a
 * detail line built from the noteColumns table. ReportStart resets the page count, the bank
 * tracking and both sums. Each detail row adds its cheque to both sums, shows the bank subtotal
 * when the next row's bank differs, and shows the bank name and account only on the bank's first
 * row.
 */
#include "payables/rpt應付票據明細.h"

#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "payables/PayablesPrints.h"
#include "platform/db/Db.h"
#include "platform/report/ReportError.h"
#include "platform/text/NumberFormat.h"
#include "receivables/BillingLayoutParts.h"

using namespace platform::report;
using namespace receivables::layout;

namespace {
// Turns a UTF-16 literal into a QString for the label texts.
QString s(const char16_t* text) { return QString::fromUtf16(text); }

// One column of the cheque list: its heading text, the row field it shows, and its left edge and
// width in twips. The heading label, the heading underline and the detail box all use these
// values.
struct NoteColumn {
    const char16_t* heading;
    const char16_t* field;
    int left, width;
};
// Right edge in twips of the title, the rules and the columns; the last column ends exactly there
// (9480 + 1230 = 10710).
constexpr int right = 10710;
constexpr NoteColumn noteColumns[] = {
    { u"銀　　　　　行", u"付款銀行", 90, 1545 },
    { u"帳　　　　號", u"帳號", 1695, 2205 },
    { u"廠　  商", u"廠商簡稱", 3960, 870 },
    { u"付款月", u"付款年月", 4885, 675 },
    { u"支 票 號 碼", u"支票號碼", 5615, 1545 },
    { u"到 期 日", u"到期日", 7215, 990 },
    { u"支票金額", u"支票金額", 8250, 1185 },
    { u"小　計", u"小計", 9480, 1230 },
};

// Formats money through its double value with a numeric mask such as "#,##0".
QString amountText(const platform::Money& m, const QString& mask) { return platform::formatMask(m.toDouble(), mask); }
} // namespace

rpt應付票據明細::rpt應付票據明細(platform::Db& db, QString printDate)
    : m_db(db)
    , m_printDate(std::move(printDate))
{
    handedRowsAreSource = true;
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(2100);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, right - 90, 540), kai(20));
    h.addLabel(QStringLiteral("Label1"), QStringLiteral("應付票據明細表"), at(3870, 540, 3060, 480), kai(18));
    h.addLabel(QStringLiteral("lbl頁次"), s(u"頁　　次："), at(8550, 1125, 1080, 270), ming());
    h.addField(QStringLiteral("txt頁次"), {}, at(9630, 1125, 1080, 270), ming());
    h.addField(QStringLiteral("lbl起迄"), {}, at(90, 1395, 1260, 270), ming());
    // Each date box holds "115/12/31" whole at 11 points, the ～ clear of both.
    h.addField(QStringLiteral("txt日期_起"), {}, at(1350, 1395, 990, 270), ming());
    h.addLabel(QStringLiteral("lbl至"), s(u"～"), at(2385, 1395, 270, 270), ming());
    h.addField(QStringLiteral("txt日期_末"), {}, at(2655, 1395, 990, 270), ming());
    h.addLabel(QStringLiteral("lbl印表日期"), s(u"印表日期："), at(8550, 1395, 1080, 270), ming());
    h.addField(QStringLiteral("txt印表日期"), {}, at(9630, 1395, 1080, 270), ming());
    rule(h, QStringLiteral("Line1"), 1710, 90, right);
    h.onFormat = [this] { GroupHeader1_Format(); };

    // Groups by 銀行代號 only to draw a rule after each bank: the header has zero height, and the
    // subtotal is computed in Detail_Format.
    Group& bank = addGroup(QStringLiteral("銀行代號"));
    bank.header->height = Twips(0);
    bank.footer->height = Twips(15);
    rule(*bank.footer, QStringLiteral("Line2"), 0, 90, right);

    Section& d = detail();
    d.height = Twips(360);
    // Each column adds a centred heading label at y 1785, an underline at 2070 and a detail box;
    // amounts align right, the month and due date are centred, and the rest align left.
    for (const NoteColumn& c : noteColumns) {
        const QString field = QString::fromUtf16(c.field);
        const bool amount = field == u"支票金額" || field == u"小計";
        h.addLabel(QStringLiteral("lbl") + field, QString::fromUtf16(c.heading), at(c.left, 1785, c.width, 270),
            ming(11, Align::Centre));
        rule(h, QStringLiteral("Line") + field, 2070, c.left, c.left + c.width);
        d.addField(QStringLiteral("txt") + field, {}, at(c.left, 45, c.width, 270),
            ming(11,
                amount                                           ? Align::Right
                    : field == u"付款年月" || field == u"到期日" ? Align::Centre
                                                                 : Align::Left));
    }
    d.onFormat = [this] { Detail_Format(); };

    Section& f = *heading.footer;
    f.height = Twips(450);
    f.addLabel(QStringLiteral("lbl合計"), s(u"合　　計："), at(90, 90, 1080, 270), ming());
    // The total ends where the cheque amounts above it end.
    f.addField(QStringLiteral("Field1"), {}, at(8175, 90, 1260, 270), ming(11, Align::Right));
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void rpt應付票據明細::ActiveReport_Initialize()
{
    // Stops with a ReportError when no data is bound.
    if (!isBound())
        throw ReportError(QStringLiteral("應付票據明細表沒有資料"));
}

void rpt應付票據明細::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    // Resets all running state so that each run starts at page 1, with zero sums and no remembered
    // bank.
    m_page = 0;
    m_bank.clear();
    m_lineOfBank = 0;
    m_subtotal = m_total = {};
}

void rpt應付票據明細::GroupHeader1_Format()
{
    // The page number counts header formats and is reset only in ReportStart.
    ++m_page;
    Section& h = *group(1).header;
    const QString mask = QStringLiteral("###/##/##");
    // The range label follows the search column picked: 付款日 gives a payment-date range, and any
    // other choice gives a due-date range.
    h.control(QStringLiteral("lbl起迄"))
        .setText(lookups::PickSearchText == u"付款日" ? s(u"付款日起迄：") : s(u"到期日起迄："));
    h.control(QStringLiteral("txt日期_起")).setText(platform::formatMask(mod一般::ReportDateFrom.trimmed(), mask));
    h.control(QStringLiteral("txt日期_末")).setText(platform::formatMask(mod一般::ReportDateTo.trimmed(), mask));
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_page));
}

void rpt應付票據明細::Detail_Format()
{
    Section& d = detail();
    const auto text
        = [this](const char16_t* column) { return platform::textOf(fieldValue(QString::fromUtf16(column))).trimmed(); };
    // The cheque goes into the bank subtotal and the grand total before anything is shown, so the
    // subtotal shown on this row includes it.
    const platform::Money cheque = platform::Money::fromVariant(fieldValue(QStringLiteral("支票金額")));
    m_subtotal += cheque;
    m_total += cheque;
    d.control(QStringLiteral("txt廠商簡稱")).setText(text(u"廠商簡稱"));
    d.control(QStringLiteral("txt付款年月")).setText(platform::formatMask(text(u"付款年月"), QStringLiteral("###/##")));
    d.control(QStringLiteral("txt支票號碼")).setText(text(u"支票號碼"));
    d.control(QStringLiteral("txt到期日")).setText(platform::formatMask(text(u"到期日"), QStringLiteral("###/##/##")));
    d.control(QStringLiteral("txt支票金額")).setText(amountText(cheque, QStringLiteral("#,##0")));

    // The bank's subtotal on its last cheque: the next row names another bank, or there is none.
    const QString bank = text(u"銀行代號");
    const auto nextValue = nextFieldValue(QStringLiteral("銀行代號"));
    // When there is no next row, next is "*", so the last row shows its subtotal unless its own
    // bank code is "*".
    const QString next = nextValue ? platform::textOf(*nextValue).trimmed() : QStringLiteral("*");
    Control& subtotal = d.control(QStringLiteral("txt小計"));
    // Example: rows for banks A, A, B show a subtotal on the second A (the next row is B) and on B
    // (no next row). m_subtotal is zeroed after each one is shown.
    subtotal.visible = next != bank;
    if (subtotal.visible) {
        subtotal.setText(amountText(m_subtotal, QStringLiteral("###,###,##0")));
        m_subtotal = {};
    }
    // m_lineOfBank counts rows within the current bank; a new bank code, or the first row after
    // ReportStart, restarts it at 1.
    if (bank != m_bank || m_lineOfBank == 0) {
        m_bank = bank;
        m_lineOfBank = 1;
    } else {
        ++m_lineOfBank;
    }
    // The bank name and account are filled on every row but are visible only on the bank's first
    // row.
    for (const char16_t* name : { u"付款銀行", u"帳號" }) {
        Control& c = d.control(QStringLiteral("txt") + QString::fromUtf16(name));
        c.setText(text(name));
        c.visible = m_lineOfBank == 1;
    }
}

void rpt應付票據明細::GroupFooter1_Format()
{
    // Shows the grand total of every detail row formatted since ReportStart.
    group(1).footer->control(QStringLiteral("Field1")).setText(amountText(m_total, QStringLiteral("#,##0")));
}
