/*
 * Lays out the journal on LedgerLayout: a heading formatted by the shared helper, an inner group
 * on key值 and a detail row per posting. The inner group has no header and a 15-twip footer holding
 * a rule. A totals footer ends the report. Detail_Format shows a voucher's date, number and kind
 * only when key值 changes, and adds each debit and credit to the sums that GroupFooter1_Format
 * prints.
 */
#include "accounting/rpt普通日記帳.h"

#include "platform/db/Db.h"

using namespace platform::report;
using accounting::LedgerColumn;
using platform::Money;

namespace {
// Shown only on the first row of each voucher.
const QString VoucherFields[]
    = { QStringLiteral("txt傳票日期"), QStringLiteral("txt傳票號碼"), QStringLiteral("txt類別") };

accounting::LedgerLayoutSpec journalSpec()
{
    accounting::LedgerLayoutSpec s;
    s.heading.title = QStringLiteral("普通日記帳");
    s.heading.height = 2175;
    s.heading.points = 10;
    s.heading.pageTop = 1035;
    s.heading.dateTop = 1335;
    s.heading.rangeTop = 1335;
    s.heading.ruleTop = 1710;
    s.heading.captionTop = 1785;
    s.columns = {
        // The date holds "115/12/31" whole; the description gives up the width.
        { "日　期", "txt傳票日期", "日期", 90, 990, Align::Centre, "###/##/##" },
        { "傳票號碼", "txt傳票號碼", "傳票單號", 1125, 1110, Align::Centre },
        { "類別", "txt類別", "類別1", 2250, 450, Align::Centre },
        { "會計科目", "txt會計科目", "會計科目", 2745, 945 },
        { "科　目　名　稱", "txt科目名稱", "科目名稱", 3780, 2205 },
        { "說　　　　明", "txt摘要", "說明", 6075, 2610 },
        { "借方金額", "txt借方金額", {}, 8730, 990, Align::Right },
        { "貸方金額", "txt貸方金額", {}, 9810, 990, Align::Right },
    };
    s.detailHeight = 360;
    s.fieldTop = 45;
    s.fieldHeight = 270;
    return s;
}
} // namespace

rpt普通日記帳::rpt普通日記帳(platform::Db& db, const accounting::LedgerCriteria& criteria, QString printDate)
    : LedgerLayout(db, accounting::journalStatement(criteria), journalSpec(), std::move(printDate))
{
    heading().onFormat = [this] { formatHeading(); };
    // The voucher's group: nothing above it, a rule under it.
    Group& voucher = addGroup(QStringLiteral("key值"));
    voucher.header->height = Twips(0);
    voucher.footer->height = Twips(15);
    accounting::addRule(*voucher.footer, QStringLiteral("Line3"), 0, 90, right());
    detail().onFormat = [this] { Detail_Format(); };

    Section& f = totals();
    f.height = Twips(465);
    const TextStyle amounts { QStringLiteral("新細明體"), 11, false, Align::Right };
    f.addLabel(
        QStringLiteral("Label20"), QStringLiteral("合　　計："), accounting::twipsRect(90, 90, 1260, 300), bodyStyle());
    f.addField(QStringLiteral("txt借方金額合計"), {}, accounting::twipsRect(7920, 90, 1800, 300), amounts);
    f.addField(QStringLiteral("txt貸方金額合計"), {}, accounting::twipsRect(9720, 90, 1080, 300), amounts);
    accounting::addRule(f, QStringLiteral("Line4"), 450, 90, right());
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void rpt普通日記帳::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(1000));
    // Resetting here lets a second run treat its first row as opening a voucher and start the sums
    // from zero.
    resetPageCounter();
    m_voucher.clear();
    m_first = true;
    m_debit = m_credit = Money();
}

void rpt普通日記帳::Detail_Format()
{
    Section& d = detail();
    const QString voucher = platform::textOf(fieldValue(QStringLiteral("key值")));
    // m_first forces the first row to open even if its key is empty; keys A, A, B show the voucher
    // fields, hide them, then show them.
    const bool opens = m_first || voucher != m_voucher;
    m_first = false;
    m_voucher = voucher;
    for (const QString& name : VoucherFields)
        d.control(name).visible = opens;
    const Money debit = amount(QStringLiteral("借方金額微"));
    const Money credit = amount(QStringLiteral("貸方金額微"));
    // A zero amount leaves its column blank rather than printing 0.
    d.control(QStringLiteral("txt借方金額"))
        .setText(accounting::blankWhenZero(debit, accounting::roundedAmountText(debit)));
    d.control(QStringLiteral("txt貸方金額"))
        .setText(accounting::blankWhenZero(credit, accounting::roundedAmountText(credit)));
    m_debit += debit;
    m_credit += credit;
}

void rpt普通日記帳::GroupFooter1_Format()
{
    // The sums cover every row formatted since ReportStart.
    totals().control(QStringLiteral("txt借方金額合計")).setText(accounting::roundedAmountText(m_debit));
    totals().control(QStringLiteral("txt貸方金額合計")).setText(accounting::roundedAmountText(m_credit));
}
