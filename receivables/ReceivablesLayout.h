#pragma once
// The receivables by billing month: a heading on every page (company, title with the payment
// state, print date, page, column headings), then either one line per customer and month with
// the customer shown on its first line and its open subtotal on its last (by customer, over the
// rows the window checked, looking ahead through the engine), or one summed line per month (by
// month, over its own statement); totals at the end, received and allowance blank when 0.

#include "platform/report/ArrayReport.h"
#include "platform/text/Money.h"
#include "receivables/BillingPrints.h"

#include <functional>
#include <optional>

namespace platform {
class Db;
}

namespace receivables {

enum class ReceivablesLayoutKind { ByCustomer, ByMonth };

// What differs between what customers owe and what is owed to vendors: the words of the
// columns and headings, and the statement built from the print criteria (true: by party).
struct AgeingWords {
    QString party = QStringLiteral("客戶"); // <party>代號, <party>簡稱
    QString month = QStringLiteral("請款年月");
    QString monthHeading = QStringLiteral("請款月");
    QString monthMask = QStringLiteral("###/##"); // empty: the month as stored
    QString owed = QStringLiteral("應收金額");
    QString paid = QStringLiteral("已收金額");
    QString open = QStringLiteral("未收金額");
    QString openTotal = QStringLiteral("未收總計");
    QString title = QStringLiteral("應收帳齡分析表");
    QString stateField = QStringLiteral("txt收款狀態");
    QStringList states = { QStringLiteral("已收款"), QStringLiteral("未收款") }; // any other: 全部
    std::function<BillingStatement(bool byParty)> statement = &receivablesStatement;
    // The receivables lists are laid on Letter; without a code a list lies on the printer's own
    // paper.
    std::optional<int> paperCode = platform::report::PaperCode::Letter;
};

class ReceivablesLayout : public platform::report::ArrayReport {
public:
    // `db` is read only by the by-month layout, which runs its own statement.
    ReceivablesLayout(ReceivablesLayoutKind kind, platform::Db* db, QString printDate, AgeingWords words = {});

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();

    // A detail line's columns and their boxes, named once: a long print shows hundreds of
    // thousands of lines, and a name built per line is never found by the cheap look-up.
    struct DetailColumn {
        QString column;
        platform::report::Control* box = nullptr;
    };
    struct {
        DetailColumn month, owed, paid, open, allowed, code, shortName, phone;
        platform::report::Control* openTotal = nullptr;
    } m_detail;

    ReceivablesLayoutKind m_kind;
    AgeingWords m_words;
    platform::Db* m_db;
    QString m_printDate;
    qint16 m_page = 0;
    QString m_customer;
    int m_lineOfCustomer = 0;
    platform::Money m_subtotal;
    platform::Money m_billed, m_received, m_open, m_allowed;
};

} // namespace receivables
