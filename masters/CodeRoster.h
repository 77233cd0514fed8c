#pragma once
// The rosters of the code tables (片語, 銀行, 員工, 品名): one line per record under a
// heading repeated at the top of every page (company, title, print date, page, column
// headings), and the number of records printed at the end. The four differ only in the
// data of their RosterSpec.

#include "masters/PartyRoster.h"
#include "platform/report/Report.h"

#include <QVariantList>
#include <functional>
#include <vector>

namespace platform {
class Db;
}

namespace masters {

struct RosterColumn {
    QString heading;
    QString field;
    int left; // twips from the left margin
    int width;
    bool amount = false; // printed through FormatAmount, aligned right
    QString mask {}; // an output mask ("###/##/##"); empty prints the text
};

// Positions in twips, as the table of each roster gives them.
struct RosterSpec {
    QString table;
    QString keyColumn;
    QString title; // "片語名冊資料表"
    int headerHeight = 2280;
    int dateRowTop = 1425;
    int ruleAboveHeadings = 1815;
    int headingsTop = 1905;
    int rulesUnderHeadings = 2265;
    QString dateCaption = QStringLiteral("印表日期：");
    QString dateField = QStringLiteral("txt印表日期");
    int dateCaptionWidth = 1260;
    int dateLeft = 1350;
    int dateWidth = 1170;
    bool pageNumber = true;
    int pageCaptionLeft = 8640;
    int pageCaptionWidth = 1260;
    int pageLeft = 9900;
    int pageWidth = 810;
    int detailHeight = 465;
    int detailRule = 450;
    int footerHeight = 600;
    int footerRule = 540;
    int countLeft = 1350;
    int countWidth = 630;
    int unitLeft = 1980;
    int rightMargin = 400;
    // The rules and the company line run from ruleLeft to ruleRight; the date and total
    // captions stand at ruleLeft.
    int ruleLeft = 90;
    int ruleRight = 10710;
    int detailTop = 60;
    int footerTop = 120;
    bool countCentred = false;
    double points = 12;
    double columnPoints = 0; // column headings and detail texts; 0: points
    QString countUnit = QStringLiteral("件"); // after the count
    std::vector<RosterColumn> columns;
    // The roster's own statement, for lists that select and order otherwise than by the key
    // scope; empty: rosterQuery.
    std::function<RosterQuery()> statement;
};

// The roster's statement: the records of the scope in ReportFrom / ReportTo ("-8" the one
// in ReportTo, "-9" all, else the range), narrowed by `condition` (fixed SQL, may be
// empty), in code order. The row check and the roster run the same one.
RosterQuery rosterQuery(const RosterSpec& spec, const QString& condition = {});

class CodeRoster : public platform::report::Report {
public:
    // `printDate` is the text printed after the date caption.
    CodeRoster(platform::Db& db, RosterSpec spec, QString printDate, QString condition = {});
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();

    platform::Db& m_db;
    RosterSpec m_spec;
    QString m_printDate;
    QString m_condition;
    qint16 m_pageCounter = 0;
    int m_recordCount = 0;
};

} // namespace masters
