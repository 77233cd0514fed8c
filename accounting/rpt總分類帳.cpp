/*
 * Prints the general ledger on LedgerLayout. The spec sets the six portrait columns, and the
 * constructor adds the totals section. Detail_Format copies each account's four stored amounts and
 * accumulates the opening, debit and credit sums. The footer derives the closing total from those
 * sums. ReportStart resets the sums so every print starts from zero.
 */
#include "accounting/rpt總分類帳.h"

using namespace platform::report;
using platform::Money;

namespace {
// Each entry names the detail control "txt" plus the column and reads the column's "微" field. For
// example, 借方金額 fills txt借方金額 from 借方金額微.
const QString Amounts[]
    = { QStringLiteral("期初餘額"), QStringLiteral("借方金額"), QStringLiteral("貸方金額"), QStringLiteral("餘額") };

accounting::LedgerLayoutSpec generalLedgerSpec()
{
    accounting::LedgerLayoutSpec s;
    s.heading.title = QStringLiteral("總分類帳");
    s.columns = {
        { "代　號", "txt會計科目", "會計科目", 90, 1350 },
        { "科　　　　目", "txt科目名稱", "科目名稱", 1485, 3330 },
        { "期初餘額", "txt期初餘額", {}, 4860, 1440, Align::Right },
        { "借方金額", "txt借方金額", {}, 6345, 1440, Align::Right },
        { "貸方金額", "txt貸方金額", {}, 7830, 1440, Align::Right },
        { "期末餘額", "txt餘額", {}, 9315, 1485, Align::Right },
    };
    s.detailHeight = 465;
    s.fieldTop = 75;
    s.fieldHeight = 300;
    s.detailRuleTop = 450;
    return s;
}
} // namespace

rpt總分類帳::rpt總分類帳(platform::Db& db, const accounting::LedgerCriteria& criteria, QString printDate)
    : LedgerLayout(db, accounting::generalLedgerStatement(criteria), generalLedgerSpec(), std::move(printDate))
{
    heading().onFormat = [this] { formatHeading(); };
    detail().onFormat = [this] { Detail_Format(); };
    Section& f = totals();
    f.height = Twips(600);
    accounting::addRule(f, QStringLiteral("Line3"), 0, 90, right());
    f.addLabel(
        QStringLiteral("Label20"), QStringLiteral("合　　計："), accounting::twipsRect(90, 90, 1260, 300), bodyStyle());
    f.addField(
        QStringLiteral("txt期初餘額合計"), {}, accounting::twipsRect(4860, 90, 1440, 300), bodyStyle(Align::Right));
    f.addField(
        QStringLiteral("txt借方金額合計"), {}, accounting::twipsRect(6345, 90, 1440, 300), bodyStyle(Align::Right));
    f.addField(
        QStringLiteral("txt貸方金額合計"), {}, accounting::twipsRect(7830, 90, 1440, 300), bodyStyle(Align::Right));
    f.addField(QStringLiteral("txt餘額合計"), {}, accounting::twipsRect(9315, 90, 1485, 300), bodyStyle(Align::Right));
    accounting::addRule(f, QStringLiteral("Line4"), 540, 90, right());
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void rpt總分類帳::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    resetPageCounter();
    m_opening = m_debit = m_credit = Money();
}

void rpt總分類帳::Detail_Format()
{
    Section& d = detail();
    for (const QString& column : Amounts)
        d.control(column == QLatin1String("餘額") ? QStringLiteral("txt餘額") : QStringLiteral("txt") + column)
            .setText(accounting::amountText(amount(column + QStringLiteral("微"))));
    // The opening sum reads 期初餘額1微 rather than the printed 期初餘額微, so the total is a net figure
    // while each line shows the amount on its account's side.
    m_opening += amount(QStringLiteral("期初餘額1微"));
    m_debit += amount(QStringLiteral("借方金額微"));
    m_credit += amount(QStringLiteral("貸方金額微"));
}

void rpt總分類帳::GroupFooter1_Format()
{
    Section& f = totals();
    f.control(QStringLiteral("txt期初餘額合計")).setText(accounting::amountText(m_opening));
    f.control(QStringLiteral("txt借方金額合計")).setText(accounting::amountText(m_debit));
    f.control(QStringLiteral("txt貸方金額合計")).setText(accounting::amountText(m_credit));
    // Closing total = opening + debits − credits; for example, 500 + 200 − 50 = 650.
    f.control(QStringLiteral("txt餘額合計")).setText(accounting::amountText(m_opening + m_debit - m_credit));
}
