#pragma once
// The income statement's five section layouts in two spacings (rpt營業收入明細 … rpt營業外費用明細
// and their "1" twins): one line per account of the class whose postings in the statement's
// months do not net to zero, with its code, name and net amount. No heading and no total: the
// parent prints those. One class; the class, sign, name source and spacing are data.

#include "platform/db/Db.h"
#include "platform/report/Report.h"

namespace accounting {

enum class Spacing { Normal, Compact };

struct IncomeSectionKind {
    QString classCode; // "41"
    // Revenue and cost of sales: with ReportOption "1" each account signs like its class,
    // otherwise by its own side.
    bool signedByOption = false;
};

class IncomeSectionLayout : public platform::report::Report {
public:
    // Reads StatementMonthFrom, StatementMonthTo and ReportOption when created.
    IncomeSectionLayout(platform::Db& db, IncomeSectionKind kind, Spacing spacing);

private:
    void Detail_Format();
};

} // namespace accounting

#define VANTREL_INCOME_SECTION(unit, code, byOption, spacing)                                                        \
    class unit final : public accounting::IncomeSectionLayout {                                                      \
    public:                                                                                                          \
        explicit unit(platform::Db& db)                                                                              \
            : IncomeSectionLayout(db, { QStringLiteral(code), byOption }, accounting::Spacing::spacing)              \
        {                                                                                                            \
        }                                                                                                            \
    };
VANTREL_INCOME_SECTION(rpt營業收入明細, "41", true, Normal)
VANTREL_INCOME_SECTION(rpt銷貨成本明細, "51", true, Normal)
VANTREL_INCOME_SECTION(rpt營業費用明細, "61", false, Normal)
VANTREL_INCOME_SECTION(rpt營業外收益明細, "71", false, Normal)
VANTREL_INCOME_SECTION(rpt營業外費用明細, "81", false, Normal)
VANTREL_INCOME_SECTION(rpt營業收入明細1, "41", true, Compact)
VANTREL_INCOME_SECTION(rpt銷貨成本明細1, "51", true, Compact)
VANTREL_INCOME_SECTION(rpt營業費用明細1, "61", false, Compact)
VANTREL_INCOME_SECTION(rpt營業外收益明細1, "71", false, Compact)
VANTREL_INCOME_SECTION(rpt營業外費用明細1, "81", false, Compact)
#undef VANTREL_INCOME_SECTION
