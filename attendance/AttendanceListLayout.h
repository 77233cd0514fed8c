#pragma once
// The attendance lists, one shape for the three kinds and two sheets: the detail list (a
// section per employee, from a new page, numbered from 1, closed by the count and the totals)
// and the daily confirmation sheet (a section per pay date, from a new page, numbered from 1,
// with a block per employee whose code and name show on its first line only, closed by the
// block's count and totals). The kind and sheet decide the columns, as data.

#include "attendance/AttendanceKind.h"
#include "platform/report/Report.h"
#include "platform/text/Money.h"

#include <vector>

namespace platform {
class Db;
}

namespace attendance {

enum class Sheet { DetailList, Confirmation };

enum class Cell {
    Text, // as stored
    FirstLine, // as stored, on the first line of a block only
    Date, // "###/##/##"
    StartTime, // 開始時 + "：" + 開始分, blank when both are empty
    EndTime,
    Minutes, // "#,##0"
    Hours, // "#,##0.00"
    Amount, // FormatAmount
    Label, // the caption itself
    // Footer figures of the group.
    Count,
    MinutesTotal, // "#,##0"
    PlainMinutesTotal, // "0"
    HoursTotal, // minutes total / 60 to 2 places, "#,##0.00"
    DaysTotal, // days with whole days carried out of the hours
    HoursRest,
};

struct ListCell {
    QString name; // control name ("txt加班時間"); a label's caption for Cell::Label
    QString column; // the statement's column
    int left, width;
    Cell cell = Cell::Text;
    platform::report::Align align = platform::report::Align::Left;
    bool bold = false; // the totals: 14 pt bold
};

struct ListHeading {
    QString caption;
    int left, width;
};

struct ListLayoutSpec {
    const AttendanceKind* kind = nullptr;
    Sheet sheet = Sheet::DetailList;
    QString title;
    int titleLeft = 0, titleWidth = 0;
    int pageLeft = 8370; // "頁　　次：" and "印表日期："; their values 1260 further
    int printDateWidth = 1080;
    std::vector<ListHeading> headings;
    int detailHeight = 465, fieldTop = 60;
    bool ruleUnderRows = true;
    std::vector<ListCell> detail;
    int footerHeight = 600;
    bool ruleAboveFooter = false;
    std::vector<ListCell> footer;
    QString order; // "order by 員工代號, 加班日期, 加班單號"
};

// How a kind's sheet is laid out.
ListLayoutSpec listSpec(const AttendanceKind& kind, Sheet sheet);

class AttendanceListLayout : public platform::report::Report {
public:
    // `printDate` is printed after "印表日期：".
    AttendanceListLayout(platform::Db& db, ListLayoutSpec spec, QString printDate, int dayHours = 8);

    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter_Format();
    QString cellText(const ListCell& c) const;
    QString text(const QString& column) const; // the current row's trimmed text

    platform::Db& m_db;
    ListLayoutSpec m_spec;
    QString m_printDate;
    int m_dayHours;
    qint16 GroupPageNumber = 0;
    qint16 GroupRecordCount = 0;
    qint16 BlockRowCount = 0;
    QString LastEmployeeCode;
    QString LastPayDate;
    bool m_started = false; // the first heading has read the first row
    platform::Money m_minutes, m_days, m_hours; // the group's sums
};

} // namespace attendance
