/*
 * Describes the employee master as one CodeTableSpec and hands it to CodeTableWindow. Besides the
 * record policy, fields, query panel and roster, it adds a serving filter twice. The query panel
 * gets it as opt在職 and the print panel as sopt在職, both built by servingOptions, so both offer the
 * same three choices in the same order. The layout lambda passes the chosen filter value on to the
 * roster as a Serving.
 */
#include "masters/frm員工管理系統.h"

#include "masters/rpt員工名冊資料表.h"
#include "masters/員工資料.h"

namespace {

// Builds a filter from three captions paired by position with three conditions: 在職 with Serving,
// 離職 with Left and 全部 with All. The trailing 0 selects 在職 as the starting choice.
core::QueryFilterSpec servingOptions(const QString& name)
{
    using masters::Serving;
    return { name, { QStringLiteral("在職"), QStringLiteral("離職"), QStringLiteral("全部") },
        { masters::servingCondition(Serving::Serving), masters::servingCondition(Serving::Left),
            masters::servingCondition(Serving::All) },
        0 };
}

masters::CodeTableSpec employeeSpec()
{
    using masters::CodeField;
    using Kind = CodeField::Kind;
    using Keys = CodeField::Keys;
    masters::CodeTableSpec s;
    s.unitName = QStringLiteral("frm員工管理系統");
    s.record
        = masters::codeRecordPolicy(QStringLiteral("員工管理系統"), QStringLiteral("員工"), QStringLiteral("員工姓名"));
    // Unlike the other titles, this one does not come from codeRecordPolicy.
    s.record.greatestCodeErrorTitle = QStringLiteral("取得所有業務代號錯誤");
    s.record.requiredColumns = { QStringLiteral("員工代號"), QStringLiteral("員工姓名") };
    s.record.requiredMessage = QStringLiteral("「員工代號」、「員工姓名」欄位不可為空白!");
    // These are the five fields typed with Keys::Date below.
    s.record.dateColumns = { QStringLiteral("出生日期"), QStringLiteral("到職日期"), QStringLiteral("離職日期"),
        QStringLiteral("加保日期"), QStringLiteral("退保日期") };
    s.data = masters::employeePolicy();
    // Three column lefts. Rows 0 to 3 hold three fields each, at c1, c2 and c3. The addresses and
    // the remark each take a whole row from c1, and the 司機 check box sits alone on row 7.
    const int c1 = 180, c2 = 3780, c3 = 7740;
    s.fields = {
        { QStringLiteral("員工代號"), QStringLiteral("員工代號:"), c1, 0, 1800, 10 },
        { QStringLiteral("員工姓名"), QStringLiteral("員工姓名:"), c2, 0, 2300, 20 },
        { QStringLiteral("到職日期"), QStringLiteral("到職日期:"), c3, 0, 1200, 7, Kind::Text, Keys::Date },
        { QStringLiteral("身份證字號"), QStringLiteral("身份證號:"), c1, 1, 2300, 20, Kind::Text, Keys::UpperCase },
        { QStringLiteral("出生日期"), QStringLiteral("出生日期:"), c2, 1, 1200, 7, Kind::Text, Keys::Date },
        { QStringLiteral("離職日期"), QStringLiteral("離職日期:"), c3, 1, 1200, 7, Kind::Text, Keys::Date },
        { QStringLiteral("聯絡人"), QStringLiteral("聯  絡  人:"), c1, 2, 2300, 19 },
        { QStringLiteral("電話1"), QStringLiteral("電話 (一) :"), c2, 2, 2300, 19 },
        { QStringLiteral("電話2"), QStringLiteral("電話 (二) :"), c3, 2, 2300, 19 },
        { QStringLiteral("行動電話"), QStringLiteral("行動電話:"), c1, 3, 2300, 19 },
        { QStringLiteral("加保日期"), QStringLiteral("加保日期:"), c2, 3, 1200, 7, Kind::Text, Keys::Date },
        { QStringLiteral("退保日期"), QStringLiteral("退保日期:"), c3, 3, 1200, 7, Kind::Text, Keys::Date },
        { QStringLiteral("通訊地址"), QStringLiteral("通訊地址:"), c1, 4, 9900, 80 },
        { QStringLiteral("戶籍地址"), QStringLiteral("戶籍地址:"), c1, 5, 9900, 80 },
        { QStringLiteral("備註"), QStringLiteral("備　　註:"), c1, 6, 9900, 80 },
        { QStringLiteral("司機"), QStringLiteral("司機"), c1, 7, 1200, 0, Kind::Check },
    };
    core::QueryPanelSpec& q = s.query;
    q.table = QStringLiteral("員工資料");
    q.selectList = QStringLiteral(
        "員工代號, 員工姓名, 電話1 as 電話一, 行動電話, 身份證字號 as 身份證號, 出生日期, 員工代號 as H員工代號");
    q.orderBy = QStringLiteral("員工代號");
    // Seven widths for the seven selected columns; the last zero hides H員工代號.
    q.widthsTwips = { 1400, 1600, 2000, 2000, 1600, 1300, 0 };
    // Each criterion names the table column it searches, such as 電話1 and 身份證字號, not the alias that
    // the grid shows.
    q.criteria = {
        { QStringLiteral("員工代號"), QStringLiteral("員工代號:"), QStringLiteral("員工代號"), 10 },
        { QStringLiteral("員工姓名"), QStringLiteral("員工姓名:"), QStringLiteral("員工姓名"), 20 },
        { QStringLiteral("電話 (一)"), QStringLiteral("電話(一):"), QStringLiteral("電話1"), 19 },
        { QStringLiteral("行動電話"), QStringLiteral("行動電話:"), QStringLiteral("行動電話"), 19 },
        { QStringLiteral("身份證號"), QStringLiteral("身份證號:"), QStringLiteral("身份證字號"), 20 },
    };
    q.frameName = QStringLiteral("span查詢條件");
    q.filter = servingOptions(QStringLiteral("opt在職"));
    q.cancelKeepsOpenState = true;
    s.print = masters::codePrintPanel(10, 10, true);
    s.printFilter = servingOptions(QStringLiteral("sopt在職"));
    s.roster = masters::employeeRosterSpec();
    s.layout = [](platform::Db& db, const QString& printDate, int filter) {
        // The int is cast straight to Serving, so the filter's values and the enum have to line
        // up.
        return std::make_unique<rpt員工名冊資料表>(db, printDate, masters::Serving(filter));
    };
    return s;
}

} // namespace

frm員工管理系統::frm員工管理系統(QWidget* parent)
    : masters::CodeTableWindow(employeeSpec(), parent)
{
}
