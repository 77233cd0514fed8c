/*
 * Lays out the detail ledger on LedgerLayout and keeps a running balance per account. The
 * constructor adds the account name and the opening-balance line to the group heading and hides
 * both description fields of the detail. It also builds a totals footer that starts a new page
 * after each account. ReportStart resets the counters. GroupHeader1_Format shows the opening
 * balance on an account's first heading and shortens later headings. Detail_Format adds each row
 * to the balance and the totals, and GroupFooter1_Format prints them, then zeroes them for the
 * next account.
 */
#include "accounting/rpt明細分類帳.h"

#include "platform/db/Db.h"

using namespace platform::report;
using platform::Money;

namespace {
constexpr int FirstPageHeading = 2700;
// The opening line sits at 2340, so a 2280 heading ends before it and only an account's first
// heading shows it.
constexpr int LaterPageHeading = 2280; // cuts the opening line off

accounting::LedgerLayoutSpec detailLedgerSpec()
{
    accounting::LedgerLayoutSpec s;
    s.heading.title = QStringLiteral("明細分類帳");
    s.heading.height = FirstPageHeading;
    s.heading.pageAndDate = false;
    s.heading.groupColumn = QStringLiteral("會計科目");
    // Each column is caption, control, field, left, width, then alignment and format; txt說明 and
    // txt貸方說明 share 2745 across 3555, so only one of them may show at a time.
    s.columns = {
        { "傳票號碼", "txt傳票號碼", "傳票單號", 90, 1440, Align::Centre },
        { "傳票日期", "txt傳票日期", "日期", 1575, 1080, Align::Centre, "###/##/##" },
        { "摘　　　　　　要", "txt說明", "說明", 2745, 3555 },
        { {}, "txt貸方說明", "貸方說明", 2745, 3555 },
        { "借方金額", "txt借方金額", {}, 6345, 1350, Align::Right },
        { "貸方金額", "txt貸方金額", {}, 7740, 1350, Align::Right },
        { "餘　　額", "txt餘額", {}, 9135, 1665, Align::Right },
    };
    s.detailHeight = 360;
    s.fieldTop = 30;
    s.fieldHeight = 300;
    return s;
}
} // namespace

rpt明細分類帳::rpt明細分類帳(platform::Db& db, const accounting::LedgerCriteria& criteria)
    : LedgerLayout(db, accounting::detailLedgerStatement(criteria), detailLedgerSpec(), QString())
{
    Section& h = heading();
    h.addLabel(QStringLiteral("lbl會計科目"), QStringLiteral("會計科目："),
        accounting::twipsRect(4500, 1425, 1260, 300), bodyStyle());
    TextStyle bold = bodyStyle();
    bold.bold = true;
    h.addField(
        QStringLiteral("txt科目名稱"), QStringLiteral("科目名稱"), accounting::twipsRect(5760, 1425, 5040, 300), bold);
    h.addLabel(QStringLiteral("lbl期初"), QStringLiteral("期　　　　初"), accounting::twipsRect(90, 2340, 2700, 300),
        bodyStyle());
    h.addField(
        QStringLiteral("txt期初餘額"), {}, accounting::twipsRect(9135, 2340, 1665, 300), bodyStyle(Align::Right));
    h.onFormat = [this] { GroupHeader1_Format(); };
    // Both start hidden; if the first row has no amount above 0, neither description prints on it.
    detail().control(QStringLiteral("txt說明")).visible = false;
    detail().control(QStringLiteral("txt貸方說明")).visible = false;
    detail().onFormat = [this] { Detail_Format(); };

    Section& f = totals();
    f.height = Twips(570);
    // A page break after each account's totals keeps every account on pages of its own.
    f.newPage = NewPage::After;
    const TextStyle amounts { QStringLiteral("新細明體"), 14, false, Align::Right };
    TextStyle closing = amounts;
    closing.bold = true;
    accounting::addRule(f, QStringLiteral("Line3"), 0, 90, right());
    f.addLabel(
        QStringLiteral("Label20"), QStringLiteral("合　　計："), accounting::twipsRect(90, 90, 1440, 360), bodyStyle());
    f.addField(QStringLiteral("txt借方金額合計"), {}, accounting::twipsRect(5895, 90, 1800, 360), amounts);
    f.addField(QStringLiteral("txt貸方金額合計"), {}, accounting::twipsRect(7740, 90, 1350, 360), amounts);
    // Only the closing balance is bold.
    f.addField(QStringLiteral("txt餘額1"), {}, accounting::twipsRect(9135, 90, 1665, 360), closing);
    accounting::addRule(f, QStringLiteral("Line4"), 540, 90, right());
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void rpt明細分類帳::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(1000));
    m_headerCounter = 0;
    // The balance and both totals carry over between rows, so they must start at zero on each run.
    m_balance = m_debit = m_credit = Money();
}

void rpt明細分類帳::GroupHeader1_Format()
{
    formatHeading();
    Section& h = heading();
    // Counts headings since the last footer, so only an account's first heading loads its opening
    // balance; repeated page headings keep the running balance.
    ++m_headerCounter;
    const bool first = m_headerCounter == 1;
    if (first) {
        m_balance = amount(QStringLiteral("期初餘額微"));
        h.control(QStringLiteral("txt期初餘額")).setText(accounting::amountText(m_balance));
    }
    // Set on every heading, because the first one of the next account must grow back to full
    // height.
    h.height = Twips(first ? FirstPageHeading : LaterPageHeading);
}

void rpt明細分類帳::Detail_Format()
{
    Section& d = detail();
    const Money debit = amount(QStringLiteral("借方金額微"));
    const Money credit = amount(QStringLiteral("貸方金額微"));
    // A row with no amount above 0 keeps the description column of the row before it.
    if (debit > Money()) {
        d.control(QStringLiteral("txt說明")).visible = true;
        d.control(QStringLiteral("txt貸方說明")).visible = false;
    } else if (credit > Money()) {
        d.control(QStringLiteral("txt說明")).visible = false;
        d.control(QStringLiteral("txt貸方說明")).visible = true;
    }
    d.control(QStringLiteral("txt借方金額"))
        .setText(accounting::blankWhenZero(debit, accounting::roundedAmountText(debit)));
    d.control(QStringLiteral("txt貸方金額"))
        .setText(accounting::blankWhenZero(credit, accounting::roundedAmountText(credit)));
    // The side comes from the row's 借貸: on a credit account with an opening 1000, a debit of 200
    // leaves 800; on a debit account it leaves 1200.
    if (platform::textOf(fieldValue(QStringLiteral("借貸"))) == QStringLiteral("借方"))
        m_balance += debit - credit;
    else
        m_balance += credit - debit;
    m_debit += debit;
    m_credit += credit;
    d.control(QStringLiteral("txt餘額")).setText(accounting::roundedAmountText(m_balance));
}

void rpt明細分類帳::GroupFooter1_Format()
{
    Section& f = totals();
    f.control(QStringLiteral("txt借方金額合計")).setText(accounting::roundedAmountText(m_debit));
    f.control(QStringLiteral("txt貸方金額合計")).setText(accounting::roundedAmountText(m_credit));
    f.control(QStringLiteral("txt餘額1")).setText(accounting::roundedAmountText(m_balance));
    // Zeroing after printing, together with the counter, makes the next account's first heading
    // load its own opening balance.
    m_balance = m_debit = m_credit = Money();
    m_headerCounter = 0;
}
