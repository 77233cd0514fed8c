#pragma once
// The balance sheet's section layouts: assets, liabilities and equity, each in the report form
// (rpt資產明細, rpt資產明細_小, ...) and the narrow account form (rpt資產明細1, rpt資產明細1_小, ...),
// one heading per class and one line per account with a non-zero net over the statement's
// months; equity adds the computed 3213 本期損益 and 3211 累積盈虧 lines. A side without lines
// prints its class headings alone. And the account form's right-hand block
// (rpt負債及股東明細1, rpt負債及股東明細1_小): the liabilities and equity sections, each with its total.

#include "accounting/StatementFigures.h"
#include "accounting/rpt營業收入明細.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"

namespace accounting {

enum class BalanceForm { Report, Account };

class BalanceSectionLayout : public platform::report::Report {
public:
    // `side` '1' assets, '2' liabilities, '3' equity. Reads StatementMonthFrom, StatementMonthTo
    // and the equity figures when created.
    BalanceSectionLayout(platform::Db& db, QChar side, BalanceForm form, Spacing spacing);
    void ActiveReport_Initialize() override;

private:
    void Detail_Format();

    platform::Db& m_db;
    QChar m_side;
    SectionStatement m_statement;
};

class LiabilityEquityBlock : public platform::report::Report {
public:
    // Reads the months and EquityProfitTotal when its detail is formatted.
    LiabilityEquityBlock(platform::Db& db, Spacing spacing);

private:
    void Detail_Format();

    platform::Db& m_db;
    Spacing m_spacing;
};

} // namespace accounting

#define VANTREL_BALANCE_SECTION(unit, side, form, spacing)                                                           \
    class unit final : public accounting::BalanceSectionLayout {                                                     \
    public:                                                                                                          \
        explicit unit(platform::Db& db)                                                                              \
            : BalanceSectionLayout(db, QChar(side), accounting::BalanceForm::form, accounting::Spacing::spacing)     \
        {                                                                                                            \
        }                                                                                                            \
    };
VANTREL_BALANCE_SECTION(rpt資產明細, u'1', Report, Normal)
VANTREL_BALANCE_SECTION(rpt資產明細_小, u'1', Report, Compact)
VANTREL_BALANCE_SECTION(rpt資產明細1, u'1', Account, Normal)
VANTREL_BALANCE_SECTION(rpt資產明細1_小, u'1', Account, Compact)
VANTREL_BALANCE_SECTION(rpt負債明細, u'2', Report, Normal)
VANTREL_BALANCE_SECTION(rpt負債明細_小, u'2', Report, Compact)
VANTREL_BALANCE_SECTION(rpt負債明細1, u'2', Account, Normal)
VANTREL_BALANCE_SECTION(rpt負債明細1_小, u'2', Account, Compact)
VANTREL_BALANCE_SECTION(rpt股東權益明細, u'3', Report, Normal)
VANTREL_BALANCE_SECTION(rpt股東權益明細_小, u'3', Report, Compact)
VANTREL_BALANCE_SECTION(rpt股東權益明細1, u'3', Account, Normal)
VANTREL_BALANCE_SECTION(rpt股東權益明細1_小, u'3', Account, Compact)
#undef VANTREL_BALANCE_SECTION

class rpt負債及股東明細1 final : public accounting::LiabilityEquityBlock {
public:
    explicit rpt負債及股東明細1(platform::Db& db)
        : LiabilityEquityBlock(db, accounting::Spacing::Normal)
    {
    }
};

class rpt負債及股東明細1_小 final : public accounting::LiabilityEquityBlock {
public:
    explicit rpt負債及股東明細1_小(platform::Db& db)
        : LiabilityEquityBlock(db, accounting::Spacing::Compact)
    {
    }
};
