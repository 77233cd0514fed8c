/*
 * Lays out and fills the receivables-by-month report in one of two shapes, by customer or by
 * month. The constructor builds the page heading group, the detail line and the closing totals
 * from the AgeingWords, then keeps pointers to the detail boxes so that each line is filled
 * without a look-up by name. Initialization binds the rows: by month, it runs the words' own
 * statement; by customer, it expects rows that were handed in. Each detail line adds its amounts
 * into running totals, which the heading footer prints at the end; by customer, it also looks
 * ahead one row to close each customer's subtotal.
 */
#include "receivables/ReceivablesLayout.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/report/ReportError.h"
#include "platform/text/NumberFormat.h"
#include "receivables/BillingLayoutParts.h"
#include "receivables/BillingPrints.h"

namespace receivables {

using namespace platform::report;
using namespace receivables::layout;

namespace {
    // Builds a QString from a UTF-16 literal, for the captions that hold full-width characters.
    QString s(const char16_t* text) { return QString::fromUtf16(text); }

    // An amount column's field name and its left edge, shared by the detail box and the footer sum
    // so that both line up.
    struct AmountColumn {
        QString field;
        int left;
    };

    QString money(const platform::Money& m, const QString& mask) { return platform::formatMask(m.toDouble(), mask); }
    // Received and allowance amounts print blank rather than 0, in the lines and in the totals
    // alike.
    QString blankZero(const platform::Money& m, const QString& mask) { return m.isZero() ? QString() : money(m, mask); }
} // namespace

ReceivablesLayout::ReceivablesLayout(ReceivablesLayoutKind kind, platform::Db* db, QString printDate, AgeingWords words)
    : m_kind(kind)
    , m_words(std::move(words))
    , m_db(db)
    , m_printDate(std::move(printDate))
{
    // By customer, the rows come from the caller and no statement is run; by month, Initialize
    // binds its own statement.
    handedRowsAreSource = true;
    const bool byCustomer = kind == ReceivablesLayoutKind::ByCustomer;
    const AgeingWords& w = m_words;
    const QString code = w.party + QStringLiteral("代號"), shortName = w.party + QStringLiteral("簡稱");
    // Spreads the party word over the heading's width, e.g. 客戶 becomes 客, two full-width spaces,
    // then 戶.
    const QString partyHeading = w.party.left(1) + QStringLiteral("　　") + w.party.mid(1);
    // The by-customer rows are wider (code, name and phone columns), so its rules and page number
    // reach further right.
    const int right = byCustomer ? 10740 : 10485;
    // The first group added is the one the format handlers reach as group(1); it carries the page
    // heading and the closing totals.
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(2280);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, right - 90, 450), kai(20));
    h.addLabel(QStringLiteral("Label1"), w.title, at(3690, 540, 3060, 420), kai(18));
    h.addField(w.stateField, {}, at(6840, 600, 1440, 360), kai(16, Align::Left));
    h.addLabel(QStringLiteral("lbl印表日期"), s(u"印表日期："), at(90, 1170, 1080, 270), ming(11));
    h.addField(QStringLiteral("txt印表日期"), {}, at(1170, 1170, 1260, 270), ming(11));
    h.addLabel(QStringLiteral("lbl頁次"), s(u"頁　　次："), at(right - 2250, 1170, 1080, 270), ming(11));
    h.addField(QStringLiteral("txt頁次"), {}, at(right - 1170, 1170, 1080, 270), ming(11));
    rule(h, QStringLiteral("Line1"), 1530, 90, right);
    h.onFormat = [this] { GroupHeader1_Format(); };

    struct Heading {
        QString caption;
        int left, width;
    };
    std::vector<Heading> headings;
    std::vector<AmountColumn> amounts;
    Section& d = detail();
    if (byCustomer) {
        // The code and the telephone number print whole; the short name between them gives up the
        // width.
        headings = { { w.monthHeading, 90, 810 }, { partyHeading, 945, 1665 }, { s(u"聯 絡 電 話"), 2655, 2205 },
            { w.owed, 4905, 1170 }, { w.paid, 6120, 1170 }, { w.open, 7335, 1170 }, { s(u"折  讓"), 8550, 900 },
            { w.openTotal, 9540, 1200 } };
        // The same four amount fields as the headings. 折讓 has no word in AgeingWords, so its field
        // is fixed.
        amounts = { { w.owed, 4905 }, { w.paid, 6120 }, { w.open, 7335 }, { QStringLiteral("折讓"), 8550 } };
        d.height = Twips(405);
        d.addField(QStringLiteral("txt") + w.month, {}, at(90, 60, 810, 270), ming(11));
        d.addField(QStringLiteral("txt") + code, {}, at(945, 60, 1095, 270), ming(11));
        d.addField(QStringLiteral("txt") + shortName, {}, at(2115, 60, 465, 270), ming(11));
        d.addField(QStringLiteral("txt電話1"), {}, at(2655, 60, 2205, 270), ming(11));
        d.addField(QStringLiteral("txt") + w.openTotal, {}, at(9540, 60, 1200, 330), ming(14, Align::Right));
        // The customer group only draws a thin rule under each customer's last line; its header
        // takes no height.
        Group& customer = addGroup(code);
        customer.header->height = Twips(0);
        customer.footer->height = Twips(15);
        rule(*customer.footer, QStringLiteral("Line3"), 0, 90, right);
    } else {
        headings = { { w.monthHeading, 720, 900 }, { w.owed, 2340, 1800 }, { w.paid, 4410, 1800 },
            { w.open, 6480, 1800 }, { s(u"折  讓"), 8550, 1800 } };
        amounts = { { w.owed, 2340 }, { w.paid, 4410 }, { w.open, 6480 }, { QStringLiteral("折讓"), 8550 } };
        d.height = Twips(420);
        d.addField(QStringLiteral("txt") + w.month, {}, at(720, 60, 900, 270), ming(11));
        // By month, each line has its own rule at its bottom, since there is no customer group to
        // draw one.
        rule(d, QStringLiteral("Line3"), 405, 90, right);
    }
    const int width = byCustomer ? 1170 : 1800;
    for (const AmountColumn& a : amounts)
        d.addField(QStringLiteral("txt") + a.field, {},
            at(a.left, 60, a.field == u"折讓" && byCustomer ? 900 : width, 270), ming(11, Align::Right));
    for (size_t i = 0; i < headings.size(); ++i) {
        const Heading& c = headings[i];
        h.addLabel(
            QStringLiteral("lbl欄%1").arg(i), c.caption, at(c.left, 1680, c.width, 300), ming(12, Align::Centre));
        rule(h, QStringLiteral("Line欄%1").arg(i), 2010, c.left, c.left + c.width);
    }
    d.onFormat = [this] { Detail_Format(); };
    // The detail's controls are all in place: from here on they stay where they are.
    const auto column = [&d](const QString& name) {
        return DetailColumn { name, &d.control(QStringLiteral("txt") + name) };
    };
    m_detail.month = column(w.month);
    m_detail.owed = column(w.owed);
    m_detail.paid = column(w.paid);
    m_detail.open = column(w.open);
    m_detail.allowed = column(QStringLiteral("折讓"));
    if (byCustomer) {
        m_detail.code = column(code);
        m_detail.shortName = column(shortName);
        m_detail.phone = column(QStringLiteral("電話1"));
        // openTotal needs no field name: it is never read from the row, only set from m_subtotal.
        m_detail.openTotal = &d.control(QStringLiteral("txt") + w.openTotal);
    }

    Section& f = *heading.footer;
    f.height = Twips(630);
    f.addLabel(QStringLiteral("lbl合計"), s(u"合　　計："), at(90, 90, 1260, 300), ming(11));
    for (const AmountColumn& a : amounts)
        f.addField(QStringLiteral("sum") + a.field, {},
            at(a.left, 90, a.field == u"折讓" && byCustomer ? 900 : width, 300), ming(11, Align::Right));
    if (byCustomer)
        f.addField(QStringLiteral("sum") + w.openTotal, {}, at(9540, 90, 1200, 330), ming(14, Align::Right));
    rule(f, QStringLiteral("Line4"), 540, 90, right);
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void ReceivablesLayout::ActiveReport_Initialize()
{
    if (m_kind == ReceivablesLayoutKind::ByMonth) {
        // A ReportOption that is not one of the known states is treated as, and shown as, 全部.
        if (!m_words.states.contains(mod一般::ReportOption))
            mod一般::ReportOption = QStringLiteral("全部");
        if (!m_db)
            throw ReportError(m_words.title + QStringLiteral("沒有資料庫"));
        // false asks the statement for its by-month form; by party is true.
        const BillingStatement q = m_words.statement(false);
        setDataSource(*m_db, q.sql, q.params);
    } else if (!isBound()) {
        throw ReportError(m_words.title + QStringLiteral("沒有資料"));
    }
}

void ReceivablesLayout::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    if (m_words.paperCode)
        pageSettings.setPaper(*m_words.paperCode);
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    // Every counter and total is reset here, so a report that is run a second time starts from
    // page 1 and from zero sums.
    m_page = 0;
    m_customer.clear();
    m_lineOfCustomer = 0;
    m_subtotal = m_billed = m_received = m_open = m_allowed = {};
}

void ReceivablesLayout::GroupHeader1_Format()
{
    Section& h = *group(1).header;
    // The page number counts the heading's formats, so it assumes the heading is formatted once
    // per page.
    ++m_page;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(m_words.stateField).setText(mod一般::ReportOption);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_page));
}

void ReceivablesLayout::Detail_Format()
{
    // The amounts are read from the row's field values, not from the boxes, so the totals are not
    // affected by the display masks.
    const auto amount = [this](const DetailColumn& c) { return platform::Money::fromVariant(fieldValue(c.column)); };
    const AgeingWords& w = m_words;
    const platform::Money billed = amount(m_detail.owed), received = amount(m_detail.paid),
                          open = amount(m_detail.open), allowed = amount(m_detail.allowed);
    m_billed += billed;
    m_received += received;
    m_open += open;
    m_allowed += allowed;
    const QString mask = QStringLiteral("#,##0");
    // With the default mask ###/##, a stored month is printed in that pattern. An empty mask
    // prints the stored text trimmed.
    m_detail.month.box->setText(w.monthMask.isEmpty()
            ? platform::textOf(fieldValue(m_detail.month.column)).trimmed()
            : platform::formatMask(fieldValue(m_detail.month.column), w.monthMask));
    m_detail.owed.box->setText(money(billed, mask));
    m_detail.paid.box->setText(blankZero(received, mask));
    m_detail.open.box->setText(money(open, mask));
    m_detail.allowed.box->setText(blankZero(allowed, mask));
    if (m_kind != ReceivablesLayoutKind::ByCustomer)
        return;
    const QString customer = platform::textOf(fieldValue(m_detail.code.column)).trimmed();
    const auto nextValue = nextFieldValue(m_detail.code.column);
    // After the last row there is no next value; "*" stands in so that the last customer's
    // subtotal is closed.
    const QString next = nextValue ? platform::textOf(*nextValue).trimmed() : QStringLiteral("*");
    m_subtotal += open;
    // The subtotal shows on a customer's last line only. For rows A, A, B: row 2 sees next B, so
    // it shows the open amounts of rows 1 and 2 and then resets; row 3 sees "*" and shows its own.
    m_detail.openTotal->visible = next != customer;
    if (m_detail.openTotal->visible) {
        m_detail.openTotal->setText(money(m_subtotal, mask));
        m_subtotal = {};
    }
    // The m_lineOfCustomer == 0 test makes the first row a first line even when its code equals
    // the empty starting m_customer.
    if (customer != m_customer || m_lineOfCustomer == 0) {
        m_customer = customer;
        m_lineOfCustomer = 1;
    } else {
        ++m_lineOfCustomer;
    }
    const bool first = m_lineOfCustomer == 1;
    for (DetailColumn* c : { &m_detail.code, &m_detail.shortName, &m_detail.phone }) {
        c->box->setText(platform::textOf(fieldValue(c->column)).trimmed());
        // The code, short name and phone show on a customer's first line only. They are set on
        // every line anyway, so the text is always current.
        c->box->visible = first;
    }
}

void ReceivablesLayout::GroupFooter1_Format()
{
    Section& f = *group(1).footer;
    f.control(QStringLiteral("sum") + m_words.owed).setText(money(m_billed, QStringLiteral("###,###,##0")));
    f.control(QStringLiteral("sum") + m_words.paid).setText(blankZero(m_received, QStringLiteral("###,###,##0")));
    f.control(QStringLiteral("sum") + m_words.open).setText(money(m_open, QStringLiteral("#,##0")));
    f.control(QStringLiteral("sum折讓")).setText(blankZero(m_allowed, QStringLiteral("###,###,##0")));
    if (m_kind == ReceivablesLayoutKind::ByCustomer)
        f.control(QStringLiteral("sum") + m_words.openTotal).setText(money(m_open, QStringLiteral("#,##0")));
}

} // namespace receivables
