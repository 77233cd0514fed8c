/*
 * Builds one income-statement section. The constructor lays out a detail line of account code,
 * name and amount, sized by the spacing. It then binds the layout to the section statement for the
 * kind's class over StatementMonthFrom to StatementMonthTo. Each detail line later reformats its
 * amount from the stored micro-units.
 */
#include "accounting/rpt營業收入明細.h"

#include "accounting/StatementFigures.h"
#include "core/mod一般.h"
#include "platform/text/Money.h"

namespace accounting {

using namespace platform::report;

IncomeSectionLayout::IncomeSectionLayout(platform::Db& db, IncomeSectionKind kind, Spacing spacing)
{
    const bool compact = spacing == Spacing::Compact;
    const Twips box(compact ? 320 : 360);
    const TextStyle ming { QStringLiteral("新細明體"), 12, false, Align::Left };
    TextStyle right = ming;
    right.align = Align::Right;
    Section& d = detail();
    d.height = Twips(compact ? 332 : 407);
    d.clipsToHeight = true;
    d.addField(QStringLiteral("txt會計科目"), QStringLiteral("會計科目"), { Twips(90), Twips(0), Twips(1350), box }, ming);
    d.addField(QStringLiteral("txt科目名稱"), QStringLiteral("科目名稱"), { Twips(1440), Twips(0), Twips(3420), box }, ming);
    d.addField(QStringLiteral("txt金額"), QStringLiteral("金額"), { Twips(6300), Twips(0), Twips(3780), box }, right);
    // Its height sets the line's height.
    d.addLabel(QStringLiteral("lbl"), {}, { Twips(0), Twips(0), Twips(90), Twips(compact ? 330 : 405) }).visible = false;
    d.onFormat = [this] { Detail_Format(); };

    // True for every kind that is not signed by option; for the kinds signed by option (41 and 51)
    // it is true only when ReportOption is "1".
    const bool contraNegative = !kind.signedByOption || mod一般::ReportOption == QLatin1String("1");
    const SectionStatement s = incomeSectionStatement(kind.classCode, contraNegative, StatementMonthFrom, StatementMonthTo);
    setDataSource(db, s.sql, s.params);
}

void IncomeSectionLayout::Detail_Format()
{
    Section& d = detail();
    // The line's height is the hidden label's height plus 2 twips: 407 (405 + 2) in normal spacing
    // and 332 (330 + 2) in compact, the same values the constructor set.
    d.height = d.control(QStringLiteral("lbl")).rect.height + Twips(2);
    Control& amount = d.control(QStringLiteral("txt金額"));
    amount.setText(mod一般::FormatAmount(platform::Money::fromMicros(fieldValue(QStringLiteral("金額")).toLongLong()).toString()));
}

} // namespace accounting
