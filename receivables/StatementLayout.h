#pragma once
// The billing-detail statement: one statement per customer and billing month, its heading
// repeated on every page of it with the page counted within the statement, one line per priced
// order line (date-number, product and customer order on an order's first line only), an order
// footer with the order's billing remark and a rule, and the statement footer with the month's
// total, tax, total with tax, optionally the earlier months' unpaid balance and the amount now
// due, and the invoice numbers of the month. Every statement after the first starts a page.
//
// It runs over the rows the window checked (handed through 取得欲列印陣列資料) and looks at the
// next of them through the engine. The portrait, landscape and firm designs differ only in
// their StatementDesign.

#include "platform/report/ArrayReport.h"
#include "platform/text/Money.h"

#include <vector>

namespace platform {
class Db;
}

namespace receivables {

// A label, a field or a rule of a heading or footer band. A field with a column shows that
// column of the row; a rule runs from left to left + width at top.
struct StatementItem {
    enum Kind { Label, Field, Rule };
    Kind kind;
    QString name;
    QString text; // a label's caption or a field's column
    int left, top, width = 0, height = 270;
    double points = 11;
    platform::report::Align align = platform::report::Align::Left;
    bool visible = true;
};

enum class StatementCell {
    DateNumber, // txt單號
    Text, // the column trimmed
    Amount, // FormatAmount of the trimmed column
    LineAmount, // 小計 under "#,##0"
    OrderSubtotal, // txt單號小計: the order's sum on its last line
};

struct StatementColumn {
    QString caption;
    QString name; // the detail control
    QString column; // the data column
    int left, width;
    platform::report::Align align;
    StatementCell cell = StatementCell::Text;
    double points = 11;
    bool firstLineOnly = false;
};

struct StatementDesign {
    bool landscape = false;
    int bottomMargin = 1000;
    int ruleRight = 10980;
    int headingHeight = 3165;
    std::vector<StatementItem> heading; // without the column captions
    bool titleWithCompany = false; // CompanyName + " － 請款明細表" in txt公司名稱
    QString monthWord = QStringLiteral("年"), monthEnd = QStringLiteral("月");
    QString dateCaption = QStringLiteral("日期-單號"), dateCaptionByCompletion = QStringLiteral("完工-訂單");
    bool wholeDate = false; // the date column shows the whole date and no order number
    int captionTop = 2880, captionRule = 3150;
    std::vector<StatementColumn> columns;
    int detailHeight = 360, fieldTop = 90;
    bool separatorRule = false; // lne1 between the lines of one order
    int separatorLeft = 4770, separatorTop = 315;
    int remarkCaptionLeft = 1215, remarkLeft = 1890, remarkWidth = 9075;
    bool remarkRuleAlways = false; // the short rule of the order footer prints on every order
    int footerHeight = 1170;
    std::vector<StatementItem> footer;
    bool totalAlignSwitch = true; // txt總計 right-aligned while the unpaid block shows, else left
};

StatementDesign portraitDesign(); // rpt請款明細表
StatementDesign landscapeDesign(); // rpt請款明細表_橫印
StatementDesign firmDesign(); // rpt請款明細表_Oskel

class StatementLayout : public platform::report::ArrayReport {
public:
    StatementLayout(platform::Db& db, StatementDesign design, QString printDate);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader2_Format();
    void Detail_Format();
    void GroupFooter3_Format();
    void GroupFooter2_Format();
    // Read on the print's connection: a failure stops the print.
    platform::Money FillPreviousUnpaid(const QString& customer, const QString& month);
    QString FillInvoiceNumbers(const QString& customer, const QString& month);
    QString text(const QString& column) const;

    platform::Db& m_db;
    StatementDesign m_design;
    QString m_printDate;
    QString m_customer, m_month, m_order; // remembered keys
    qint16 m_page = 0;
    qint16 m_line = 0;
    bool m_boundary = false;
    platform::Money m_orderSubtotal;
    platform::Money m_statementTotal;
};

} // namespace receivables
