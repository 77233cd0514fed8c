#pragma once
// The delivery lists (送貨狀況表, 每日送貨明細表, 客戶庫存表): a heading repeated at the top of
// every page (company, title, page, date range, print date, column headings), one line per
// row of the list's own statement, optionally grouped with a rule after each group and
// columns shown on a group's first line only, and a closing count with optional totals.
// The three differ only in their ListSpec.

#include "platform/report/Report.h"

#include <functional>
#include <vector>

namespace platform {
class Db;
}

namespace sales {

enum class ListCell {
    Text, // as stored
    Date, // under "###/##/##"
    MonthDay, // the last five characters under "###/##/##"
    Amount, // FormatAmount
    AmountBlankZero, // FormatAmount, blank when that gives "0"
    YesOnly, // "Y" as stored, anything else blank
    Remaining, // FormatAmount of val(數量) − val(已出數量)
    Running, // the group's running sum of `column`, on its last line, "###,###,##0"
    Grouped, // "#,##0"
};

struct ListColumn {
    QString heading;
    QString field; // the control is "txt" + field
    QString column; // the statement's column
    int left, width;
    ListCell cell = ListCell::Text;
    bool firstLineOnly = false; // shown on the group's first line only
    QString totalField {}; // a total under the column in the closing footer ("txt數量1")
};

struct ListStatement {
    QString sql;
    QVariantList params;
};

struct ListSpec {
    QString title; // "送貨狀況表"
    QString titleLabel = QStringLiteral("Label1");
    QString dateCaption; // "送貨日期："
    QString printDateField = QStringLiteral("txt列表日期");
    QString groupColumn; // empty: no group below the heading
    int detailHeight = 405;
    int fieldTop = 75;
    bool ruleUnderRows = false; // a rule under every line (instead of after each group)
    bool letterPaper = false;
    std::vector<ListColumn> columns;
    // The statement, built from the print criteria when the layout initialises.
    std::function<ListStatement()> statement;
    // The heading's date range as typed, not under "###/##/##".
    bool datesAsTyped = false;
    // A row whose `voidColumn` is "Y" counts in 件 but adds nothing to the totals.
    QString voidColumn {};
    // The closing totals under this mask; empty: FormatAmount.
    QString totalMask {};
};

class DeliveryListLayout : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    DeliveryListLayout(platform::Db& db, ListSpec spec, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();
    QString cellText(const ListColumn& c) const;

    platform::Db& m_db;
    ListSpec m_spec;
    QString m_printDate;
    qint16 m_pageCounter = 0;
    int m_count = 0;
    QString m_lastGroup;
    bool m_first = true;
    double m_running = 0;
    std::vector<double> m_totals;
};

} // namespace sales
