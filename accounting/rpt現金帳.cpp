/*
 * Prints the cash book on top of LedgerLayout. The spec gives the landscape column set, and the
 * constructor adds the opening-balance line to the heading and builds the totals section.
 * ActiveReport_ReportStart reads the opening balance for the start date and resets the sums before
 * any section formats. Each detail line then adds received minus paid to the running balance and
 * to the two sums, which the footer prints.
 */
#include "accounting/rpt現金帳.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"

using namespace platform::report;
using platform::Money;

namespace {
// The first page's heading also holds the opening-balance line at 1935 and its rule at 2250, so it
// is 360 twips taller than the heading on later pages.
constexpr int FirstPageHeading = 2265;
constexpr int LaterPageHeading = 1905; // ends under the column captions

accounting::LedgerLayoutSpec cashBookSpec()
{
    accounting::LedgerLayoutSpec s;
    s.heading.title = QStringLiteral("現 金 帳");
    s.heading.right = 14580;
    s.heading.height = FirstPageHeading;
    s.heading.points = 11;
    s.heading.pageTop = 900;
    s.heading.dateTop = 1200;
    s.heading.rangeCaption = QStringLiteral("起迄日期：");
    s.heading.rangeTop = 1200;
    s.heading.ruleTop = 1515;
    s.heading.captionTop = 1530;
    // The first entry is a caption only, spanning the code and name fields below it (90 to 4500).
    // The other entries pair a caption with a field, its source column and its position.
    s.columns = {
        { "　對　　　方　　　科　　　目", {}, {}, 90, 4410 },
        { {}, "txt會計科目", "會計科目", 90, 1170 },
        { {}, "txt科目名稱", "科目名稱", 1350, 3105 },
        { "傳票日期", "txt傳票日期", "日期", 4545, 990, Align::Centre, "###/##/##" },
        { "傳票單號", "txt傳票號碼", "傳票單號", 5580, 1260, Align::Centre },
        { "說　　　　　　明", "txt摘要", "說明", 6885, 4050 },
        { "借方金額", "txt借方金額", {}, 10980, 1170, Align::Right },
        { "貸方金額", "txt貸方金額", {}, 12195, 1170, Align::Right },
        { "餘　額", "txt餘額", {}, 13410, 1170, Align::Right },
    };
    s.detailHeight = 420;
    s.fieldTop = 60;
    s.fieldHeight = 300;
    s.detailRuleTop = 405;
    return s;
}
} // namespace

rpt現金帳::rpt現金帳(platform::Db& db, const accounting::LedgerCriteria& criteria, QString printDate)
    : LedgerLayout(db, accounting::cashBookStatement(criteria), cashBookSpec(), std::move(printDate))
    , m_db(db)
    , m_dateFrom(criteria.dateFrom)
{
    Section& h = heading();
    h.addLabel(QStringLiteral("lbl期初"), QStringLiteral("期　 　　　　初"), accounting::twipsRect(90, 1935, 4410, 300),
        bodyStyle());
    h.addField(
        QStringLiteral("txt期初金額"), {}, accounting::twipsRect(13410, 1935, 1170, 300), bodyStyle(Align::Right));
    accounting::addRule(h, QStringLiteral("Line9"), 2250, 90, right());
    h.onFormat = [this] { GroupHeader1_Format(); };
    detail().onFormat = [this] { Detail_Format(); };

    Section& f = totals();
    f.height = Twips(495);
    const TextStyle amounts { QStringLiteral("新細明體"), 12, false, Align::Right };
    f.addLabel(
        QStringLiteral("Label20"), QStringLiteral("合　　計："), accounting::twipsRect(90, 90, 1260, 300), bodyStyle());
    f.addField(QStringLiteral("txt借方金額合計"), {}, accounting::twipsRect(10530, 90, 1620, 330), amounts);
    f.addField(QStringLiteral("txt貸方金額合計"), {}, accounting::twipsRect(12195, 90, 1170, 330), amounts);
    accounting::addRule(f, QStringLiteral("Line4"), 480, 90, right());
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void rpt現金帳::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Landscape;
    pageSettings.setMargins(Twips(300), Twips(400), Twips(200), Twips(1000));
    resetPageCounter();
    try {
        m_opening = accounting::CashOpeningBalance(m_db, m_dateFrom);
    } catch (const platform::DbError& e) {
        throw ReportError(e.message(), accounting::QueryErrorTitle);
    }
    // The running balance starts from the balance brought forward. The received and paid sums
    // start at zero for each print.
    m_balance = m_opening;
    m_received = m_paid = Money();
}

void rpt現金帳::GroupHeader1_Format()
{
    formatHeading();
    Section& h = heading();
    // Only page 1 fills in the opening figure and keeps the full height. Later pages use 1905,
    // which ends above the opening line at 1935.
    const bool first = pageCounter() == 1;
    h.height = Twips(first ? FirstPageHeading : LaterPageHeading);
    if (first)
        h.control(QStringLiteral("txt期初金額")).setText(accounting::amountText(m_opening));
}

void rpt現金帳::Detail_Format()
{
    // The other side's credit is cash received, its debit cash paid.
    const Money received = amount(QStringLiteral("貸方金額微"));
    const Money paid = amount(QStringLiteral("借方金額微"));
    Section& d = detail();
    // Zero amounts print blank, so each line shows only the side that moved.
    d.control(QStringLiteral("txt借方金額"))
        .setText(accounting::blankWhenZero(received, accounting::amountText(received)));
    d.control(QStringLiteral("txt貸方金額")).setText(accounting::blankWhenZero(paid, accounting::amountText(paid)));
    // Example: a balance of 1,000 with 300 received and nothing paid gives 1,300 on this line.
    // Lines format in row order, so each balance depends on the statement's ordering.
    m_balance += received - paid;
    m_received += received;
    m_paid += paid;
    d.control(QStringLiteral("txt餘額")).setText(accounting::amountText(m_balance));
}

void rpt現金帳::GroupFooter1_Format()
{
    totals().control(QStringLiteral("txt借方金額合計")).setText(accounting::amountText(m_received));
    totals().control(QStringLiteral("txt貸方金額合計")).setText(accounting::amountText(m_paid));
}
