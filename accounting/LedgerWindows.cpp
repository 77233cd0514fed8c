/*
 * Builds each book's criteria window from a per-book description: the voucher-date boxes always,
 * two account boxes for the books that take an account range, and a print job. When the job runs
 * it writes the typed bounds into the mod一般 report globals, reads them back as one LedgerCriteria,
 * and gives copies of that criteria to the row check, the work-table fill and the layout, so all
 * three use the same range. The account boxes read code and name from mod一般::PickResult after a
 * successful lookup or pick.
 */
#include "accounting/LedgerWindows.h"

#include "accounting/rpt明細分類帳.h"
#include "accounting/rpt普通日記帳.h"
#include "accounting/rpt現金帳.h"
#include "accounting/rpt總分類帳.h"
#include "accounting/rpt試算表.h"
#include "accounting/會計科目資料.h"
#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"

namespace accounting {

namespace {
    constexpr int DateWidth = 7;
    constexpr int AccountWidth = 10;

    // One book's window and print: accounts says whether the account boxes appear; fill is empty
    // for the journal and the cash book, which print without a work table.
    struct Book {
        QString unitName, caption;
        bool accounts;
        std::function<LedgerStatement(const LedgerCriteria&)> statement;
        std::function<void(platform::Db&, const LedgerCriteria&)> fill {};
        std::function<std::unique_ptr<platform::report::Report>(platform::Db&, const LedgerCriteria&)> layout;
    };

    // TrialBalance breaks out of the switch to the last return, as does any value outside the five
    // enumerators, so every call returns a book.
    Book bookOf(LedgerBook book)
    {
        using Layout = std::unique_ptr<platform::report::Report>;
        switch (book) {
        case LedgerBook::Journal:
            return { "frm普通日記帳", "普通日記帳", false, journalStatement, {},
                [](platform::Db& db, const LedgerCriteria& c) -> Layout {
                    return std::make_unique<rpt普通日記帳>(db, c, mod一般::RocTodayText());
                } };
        case LedgerBook::CashBook:
            return { "frm現金帳", "現金帳", false, cashBookStatement, {},
                [](platform::Db& db, const LedgerCriteria& c) -> Layout {
                    return std::make_unique<rpt現金帳>(db, c, mod一般::RocTodayText());
                } };
        case LedgerBook::DetailLedger:
            return { "frm明細分類帳", "明細分類帳", true, detailLedgerStatement, FillDetailLedgerWork,
                [](platform::Db& db, const LedgerCriteria& c) -> Layout {
                    return std::make_unique<rpt明細分類帳>(db, c);
                } };
        case LedgerBook::GeneralLedger:
            return { "frm總分類帳", "總分類帳", true, generalLedgerStatement, FillLedgerWork,
                [](platform::Db& db, const LedgerCriteria& c) -> Layout {
                    return std::make_unique<rpt總分類帳>(db, c, mod一般::RocTodayText());
                } };
        case LedgerBook::TrialBalance:
            break;
        }
        return { "frm試算表", "試算表", true, trialBalanceStatement, FillTrialBalanceWork,
            [](platform::Db& db, const LedgerCriteria& c) -> Layout {
                return std::make_unique<rpt試算表>(db, c, mod一般::RocTodayText());
            } };
    }

    // The print only asks whether the book has a row; the layout reads them all once.
    QString anyRowSql(const QString& statement)
    {
        // Only the last " ORDER BY " is cut, e.g. "SELECT a FROM t ORDER BY a" becomes "SELECT 1
        // FROM (SELECT a FROM t) LIMIT 1"; a statement without one is wrapped whole.
        const qsizetype order = statement.lastIndexOf(QStringLiteral(" ORDER BY "));
        return QStringLiteral("SELECT 1 FROM (%1) LIMIT 1").arg(order < 0 ? statement : statement.left(order));
    }

    // Index 0 is the lower bound and carries the caption, index 1 the upper bound paired with it;
    // the index suffix gives each its own box, picker button and name label.
    core::CriteriaBox accountBox(int index)
    {
        const QString n = QString::number(index);
        return { .name = QStringLiteral("txt科目代號") + n,
            .caption = index == 0 ? QStringLiteral("科目代號:") : QString(),
            .maxLength = AccountWidth,
            .kind = core::CriteriaKind::Upper,
            .pickerButton = QStringLiteral("scmd科目代號") + n,
            .pickerCaption = QStringLiteral("科目視窗"),
            .pairsWithPrevious = index == 1,
            .nameLabel = QStringLiteral("lbl科目") + n,
            .lookup = lookUpAccount,
            .pickNamed = pickAccount,
            .cancelKeepsNamedBox = false };
    }
} // namespace

std::optional<core::CodeAndName> lookUpAccount(const QString& typed)
{
    if (!LookupAccountShown(platform::database(), typed.trimmed()))
        return std::nullopt;
    // Code then name come from the shared mod一般::PickResult as the lookup left them, untrimmed,
    // unlike pickAccount's.
    return core::CodeAndName { mod一般::PickResult[0], mod一般::PickResult[1] };
}

std::optional<core::CodeAndName> pickAccount(const QString& typed)
{
    if (!lookups::pick(QStringLiteral("frm會計科目輔助視窗"), typed.trimmed()))
        return std::nullopt;
    return core::CodeAndName { mod一般::PickResult[0].trimmed(), mod一般::PickResult[1].trimmed() };
}

core::CriteriaWindowSpec ledgerWindowSpec(LedgerBook which)
{
    const Book book = bookOf(which);
    core::CriteriaWindowSpec w;
    w.unitName = book.unitName;
    w.caption = book.caption;
    w.boxes = {
        { .name = QStringLiteral("txt傳票日期0"),
            .caption = QStringLiteral("傳票日期:"),
            .maxLength = DateWidth,
            .kind = core::CriteriaKind::DateFrom },
        { .name = QStringLiteral("txt傳票日期1"),
            .caption = {},
            .maxLength = DateWidth,
            .kind = core::CriteriaKind::DateTo },
    };
    if (book.accounts) {
        w.boxes.push_back(accountBox(0));
        w.boxes.push_back(accountBox(1));
    }
    w.dateError = QStringLiteral("「傳票日期」日期輸入錯誤!");
    // The book is captured by value, so the job keeps its statement, fill and layout after this
    // function returns.
    w.job = [book](core::CriteriaWindow& window) {
        mod一般::ReportDateFrom = window.text(QStringLiteral("txt傳票日期0"));
        // Only the upper bounds are widened to the box width, by upperDateBound and upperKeyBound;
        // the lower bounds go in as typed.
        mod一般::ReportDateTo = core::upperDateBound(window.text(QStringLiteral("txt傳票日期1")), DateWidth);
        if (book.accounts) {
            mod一般::ReportFrom = window.text(QStringLiteral("txt科目代號0"));
            mod一般::ReportTo = core::upperKeyBound(window.text(QStringLiteral("txt科目代號1")), AccountWidth);
        }
        // criteriaFromGlobals reads the globals just set, so it must follow them; a book without
        // accounts leaves ReportFrom and ReportTo as they were.
        const LedgerCriteria criteria = criteriaFromGlobals();
        const LedgerStatement check = book.statement(criteria);
        core::PrintJob job;
        job.checkSql = anyRowSql(check.sql);
        job.checkParams = check.params;
        if (book.fill) {
            // The criteria is captured by value, so the fill and the layout use this print's range
            // even if the globals change before they run.
            job.fillWorkTable = [fill = book.fill, criteria](platform::Db& db) { fill(db, criteria); };
            job.fillErrorTitle = FillErrorTitle;
        }
        // The database connection is taken when the layout is built, not when the job is.
        job.layout = [layout = book.layout, criteria] { return layout(platform::database(), criteria); };
        job.title = book.caption;
        return job;
    };
    return w;
}

} // namespace accounting
