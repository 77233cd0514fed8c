/*
 * Prints the trial balance on LedgerLayout in landscape. The six amount columns come from one name
 * table and are laid out at a fixed pitch. Detail_Format prints each row's six micro-unit amounts
 * and adds them into m_totals, which the footer prints. ReportStart clears the totals before each
 * print.
 */
#include "accounting/rpt試算表.h"

using namespace platform::report;
using platform::Money;

namespace {
// The order matters: index i names the detail control txt + name, the field name + 微, the footer
// control txt + name + 合計, and m_totals[i].
const QString Columns[] = { QStringLiteral("期初借方"), QStringLiteral("期初貸方"), QStringLiteral("本期借方"),
    QStringLiteral("本期貸方"), QStringLiteral("期末借方"), QStringLiteral("期末貸方") };
// Column i starts at 4725 + i × 1665 and is 1620 wide, leaving 45 twips between columns. The last
// column spans 13050 to 14670, the heading's right edge.
constexpr int FirstAmountLeft = 4725;
constexpr int AmountPitch = 1665;
constexpr int AmountWidth = 1620;

accounting::LedgerLayoutSpec trialBalanceSpec()
{
    accounting::LedgerLayoutSpec s;
    s.heading.title = QStringLiteral("試 算 表");
    s.heading.right = 14670;
    s.columns = {
        { "會計科目", "txt會計科目", "會計科目", 90, 1125 },
        { "科　目　名　稱", "txt科目名稱", "科目名稱", 1305, 3375 },
    };
    // Each caption is the name plus "金額", for example 期初借方金額.
    for (int i = 0; i < 6; ++i)
        s.columns.push_back({ Columns[i] + QStringLiteral("金額"), QStringLiteral("txt") + Columns[i], {},
            FirstAmountLeft + i * AmountPitch, AmountWidth, Align::Right });
    s.detailHeight = 450;
    s.fieldTop = 75;
    s.fieldHeight = 300;
    return s;
}
} // namespace

rpt試算表::rpt試算表(platform::Db& db, const accounting::LedgerCriteria& criteria, QString printDate)
    : LedgerLayout(db, accounting::trialBalanceStatement(criteria), trialBalanceSpec(), std::move(printDate))
{
    heading().onFormat = [this] { formatHeading(); };
    detail().onFormat = [this] { Detail_Format(); };
    Section& f = totals();
    f.height = Twips(615);
    accounting::addRule(f, QStringLiteral("Line3"), 0, 90, right());
    f.addLabel(QStringLiteral("Label20"), QStringLiteral("合　　計："), accounting::twipsRect(90, 120, 1260, 300),
        bodyStyle());
    for (int i = 0; i < 6; ++i)
        f.addField(QStringLiteral("txt") + Columns[i] + QStringLiteral("合計"), {},
            accounting::twipsRect(FirstAmountLeft + i * AmountPitch, 120, AmountWidth, 300), bodyStyle(Align::Right));
    accounting::addRule(f, QStringLiteral("Line4"), 570, 90, right());
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void rpt試算表::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Landscape;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(500));
    resetPageCounter();
    m_totals.fill(Money());
}

void rpt試算表::Detail_Format()
{
    for (int i = 0; i < 6; ++i) {
        const Money m = amount(Columns[i] + QStringLiteral("微"));
        detail().control(QStringLiteral("txt") + Columns[i]).setText(accounting::amountText(m));
        m_totals[size_t(i)] += m;
    }
}

void rpt試算表::GroupFooter1_Format()
{
    for (int i = 0; i < 6; ++i)
        totals()
            .control(QStringLiteral("txt") + Columns[i] + QStringLiteral("合計"))
            .setText(accounting::amountText(m_totals[size_t(i)]));
}
