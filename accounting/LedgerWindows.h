#pragma once
// The criteria windows of the five books, as data on the criteria window: a voucher-date
// range (the journal and the cash book), with an account range for the detail ledger, the
// general ledger and the trial balance. Each print sets ReportDateFrom, ReportDateTo,
// ReportFrom and ReportTo, refills the book's work table in one transaction (a failure shown
// under "處理資料錯誤", nothing printed) and prints the book's layout.

#include "core/CriteriaWindow.h"

namespace accounting {

enum class LedgerBook { Journal, CashBook, DetailLedger, GeneralLedger, TrialBalance };

core::CriteriaWindowSpec ledgerWindowSpec(LedgerBook book);

// The account boxes' lookup and picker: the chart's code (its failure shown under
// "依會計科目取得科目名稱錯誤"), else frm會計科目輔助視窗 on the typed text.
std::optional<core::CodeAndName> lookUpAccount(const QString& typed);
std::optional<core::CodeAndName> pickAccount(const QString& typed);

} // namespace accounting

class frm普通日記帳 final : public core::CriteriaWindow {
public:
    explicit frm普通日記帳(QWidget* parent = nullptr)
        : CriteriaWindow(accounting::ledgerWindowSpec(accounting::LedgerBook::Journal), parent)
    {
    }
};

class frm現金帳 final : public core::CriteriaWindow {
public:
    explicit frm現金帳(QWidget* parent = nullptr)
        : CriteriaWindow(accounting::ledgerWindowSpec(accounting::LedgerBook::CashBook), parent)
    {
    }
};

class frm明細分類帳 final : public core::CriteriaWindow {
public:
    explicit frm明細分類帳(QWidget* parent = nullptr)
        : CriteriaWindow(accounting::ledgerWindowSpec(accounting::LedgerBook::DetailLedger), parent)
    {
    }
};

class frm總分類帳 final : public core::CriteriaWindow {
public:
    explicit frm總分類帳(QWidget* parent = nullptr)
        : CriteriaWindow(accounting::ledgerWindowSpec(accounting::LedgerBook::GeneralLedger), parent)
    {
    }
};

class frm試算表 final : public core::CriteriaWindow {
public:
    explicit frm試算表(QWidget* parent = nullptr)
        : CriteriaWindow(accounting::ledgerWindowSpec(accounting::LedgerBook::TrialBalance), parent)
    {
    }
};
