/*
 * Describes the delivery status, daily delivery and customer stock lists as data and builds their
 * SQL from the report globals in mod一般. A criteria window's job copies its boxes into those
 * globals and builds the list's statement from them for the rows check. It then hands back a
 * factory that creates the report layout. The statement functions read the globals when called, so
 * the globals must be set first. The two delivery lists read the views registered here and share
 * one set of conditions; the stock list reads orders joined to customers and adds its 完工 and 送清
 * choices.
 */
#include "sales/DeliveryLists.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "sales/frm客戶庫存表.h"
#include "sales/frm每日送貨明細.h"
#include "sales/frm送貨狀況表.h"

namespace sales {

namespace {
    // Builds a QString from a UTF-16 literal; used for the captions that hold full-width spaces.
    QString s(const char16_t* text) { return QString::fromUtf16(text); }

    ListStatement select(const QString& from, const core::SqlConditions& where, const QString& order)
    {
        // All three placeholders are filled in one arg call, so a % sign inside the condition text
        // is never taken as a further placeholder. The pattern puts no spaces between the table,
        // the condition and ORDER BY, so where() must supply its own.
        return { QStringLiteral("SELECT * FROM %1%2ORDER BY %3").arg(from, where.where(), order), where.params() };
    }

    // The delivery-date range, the product text and the customer text (code or short name).
    core::SqlConditions deliveryConditions()
    {
        // For the delivery lists ReportFrom carries the product text and ReportTo the customer
        // text. The stock list uses ReportFrom for the customer instead.
        core::SqlConditions where;
        where.between(QStringLiteral("送貨日期"), mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
        where.contains(QStringLiteral("品名"), mod一般::ReportFrom.trimmed());
        where.anyContains({ QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱") }, mod一般::ReportTo.trimmed());
        return where;
    }

    // One row per order with its customer, as the order subsystem's work-order query gives it.
    const QString ordersWithCustomer
        = QStringLiteral("(SELECT 訂單資料.*, 客戶資料.客戶簡稱 AS 客戶簡稱 FROM 訂單資料 "
                         "LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號) AS 工作單");

    // The criteria globals of the date range, the upper date "9999999" when empty.
    void setDateCriteria(const core::CriteriaWindow& w)
    {
        mod一般::ReportDateFrom = w.text(QStringLiteral("txt日期_起"));
        // The width 7 matches the length of the two date boxes in criteriaBoxes.
        mod一般::ReportDateTo = core::upperDateBound(w.text(QStringLiteral("txt日期_末")), 7);
    }

    // Lookup handler of the customer box: it shows frm客戶輔助視窗 with the typed text and gives nothing
    // when pick reports no choice.
    std::optional<QString> pickCustomer(const QString& typed)
    {
        if (!lookups::pick(QStringLiteral("frm客戶輔助視窗"), typed))
            return std::nullopt;
        // The customer conditions match either the code or the short name, so the short name still
        // finds the customer's rows.
        return mod一般::PickResult[1]; // the short name, not the code
    }

    // Boxes in screen order: the two date boxes, the product box only when productBox is true,
    // then the upper-cased customer box whose 客戶視窗 button calls pickCustomer. The stock window
    // passes false, which is why its job reads the customer from the first text global.
    std::vector<core::CriteriaBox> criteriaBoxes(const QString& dateCaption, bool productBox)
    {
        std::vector<core::CriteriaBox> boxes = {
            { QStringLiteral("txt日期_起"), dateCaption, 7, core::CriteriaKind::DateFrom },
            { QStringLiteral("txt日期_末"), QString(), 7, core::CriteriaKind::DateTo },
        };
        if (productBox)
            boxes.push_back({ QStringLiteral("txt品名"), s(u"品　　名:"), 50, core::CriteriaKind::Text });
        boxes.push_back({ QStringLiteral("txt客戶代號"), s(u"客戶名稱:"), 20, core::CriteriaKind::Upper,
            QStringLiteral("scmd客戶代號"), QStringLiteral("客戶視窗"), &pickCustomer });
        return boxes;
    }

    // Today as ROC-calendar text from mod一般, passed to each report layout.
    QString printDate() { return mod一般::RocTodayText(); }
} // namespace

// The inner join on 送貨資料 drops lines without a header. The left joins keep lines whose order or
// customer is missing, with those columns Null.
void registerDeliveryListSchema(platform::SchemaRegistry& registry)
{
    // One row per delivery line with its order and customer; the order gives the product and
    // quantity printed once per order, the line's size stands as its 規格.
    registry.addView(QStringLiteral("送貨狀況表"),
        QStringLiteral("SELECT 送貨明細.訂單單號 AS 訂單單號, 訂單資料.訂單日期 AS 訂單日期, "
                       "送貨資料.客戶代號 AS 客戶代號, 客戶資料.客戶簡稱 AS 客戶簡稱, 訂單資料.品名 AS 品名, "
                       "送貨明細.尺寸 AS 規格, 訂單資料.數量 AS 數量, 送貨資料.送貨日期 AS 送貨日期, "
                       "送貨資料.送貨單號 AS 送貨單號, 送貨明細.數量 AS 送貨數量, 1 AS 筆數 "
                       "FROM 送貨明細 INNER JOIN 送貨資料 ON 送貨資料.送貨單號 = 送貨明細.送貨單號 "
                       "LEFT JOIN 訂單資料 ON 訂單資料.訂單單號 = 送貨明細.訂單單號 "
                       "LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 送貨資料.客戶代號"));
    // No table holds a line's 規格, 材質 or 總數: they stay empty.
    registry.addView(QStringLiteral("送貨明細表"),
        QStringLiteral("SELECT 送貨資料.送貨日期 AS 送貨日期, 送貨明細.送貨單號 AS 送貨單號, 送貨明細.序 AS 序, "
                       "送貨明細.品名 AS 品名, 送貨資料.客戶代號 AS 客戶代號, 客戶資料.客戶簡稱 AS 客戶簡稱, "
                       "送貨明細.數量 AS 數量, 送貨明細.模數 AS 模數, NULL AS 規格, NULL AS 材質, NULL AS 總數, "
                       "1 AS 筆數 "
                       "FROM 送貨明細 INNER JOIN 送貨資料 ON 送貨資料.送貨單號 = 送貨明細.送貨單號 "
                       "LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 送貨資料.客戶代號"));
}

ListStatement deliveryStatusStatement()
{
    // Ordering by 訂單單號 first keeps each order's deliveries together for the grouping on that
    // column. Within an order they run by date and then by note number.
    return select(QStringLiteral("送貨狀況表"), deliveryConditions(), QStringLiteral("訂單單號, 送貨日期, 送貨單號"));
}

ListStatement dailyDeliveryStatement()
{
    // Date, note and 序 keep each note's lines together for the grouping on 送貨單號 and print them in
    // line order.
    return select(QStringLiteral("送貨明細表"), deliveryConditions(), QStringLiteral("送貨日期, 送貨單號, 序"));
}

// Selects orders still owing quantity: a non-zero 數量 above 已出數量. Both are compared through val, so
// quantities held as text compare as numbers.
ListStatement customerStockStatement(StockChoices choices)
{
    core::SqlConditions where;
    where.between(QStringLiteral("訂單日期"), mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
    where.anyContains({ QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱") }, mod一般::ReportFrom.trimmed());
    where.add(QStringLiteral("val(數量) <> 0"));
    where.add(QStringLiteral("val(數量) > val(已出數量)"));
    // Index 2 (全部) adds no condition. For example, the window's defaults {0, 1} give finished
    // orders not yet fully delivered.
    if (choices.done == 0)
        where.add(QStringLiteral("完成日期 <> ''"));
    else if (choices.done == 1)
        where.add(QStringLiteral("(完成日期 = '' or 完成日期 is null)"));
    // Not closed counts N, empty and Null alike.
    if (choices.closed == 0)
        where.add(QStringLiteral("送清 = 'Y'"));
    else if (choices.closed == 1)
        where.add(QStringLiteral("(送清 = 'N' or 送清 = '' or 送清 is null)"));
    // The orders-with-customer subquery supplies the joined short name that the customer condition
    // matches against.
    return select(ordersWithCustomer, where, QStringLiteral("訂單日期, 訂單單號"));
}

ListSpec deliveryStatusListSpec()
{
    ListSpec l;
    l.title = QStringLiteral("送貨狀況表");
    l.dateCaption = QStringLiteral("送貨日期：");
    l.groupColumn = QStringLiteral("訂單單號");
    // The columns flagged true are the order's own fields. 送貨日期, 送貨數量 and 累積數量 change with each
    // delivery, and 累積數量 is a Running cell over the 送貨數量 source rather than a column of the view.
    l.columns = {
        { QStringLiteral("訂單單號"), QStringLiteral("訂單單號"), QStringLiteral("訂單單號"), 90, 1080, ListCell::Text,
            true },
        { QStringLiteral("日期"), QStringLiteral("訂單日期"), QStringLiteral("訂單日期"), 1215, 540, ListCell::MonthDay,
            true },
        { s(u"客　戶"), QStringLiteral("客戶簡稱"), QStringLiteral("客戶簡稱"), 1800, 945, ListCell::Text, true },
        { s(u"品　　　　　名"), QStringLiteral("品名"), QStringLiteral("品名"), 2835, 2925, ListCell::Text, true },
        { s(u"規　格"), QStringLiteral("規格"), QStringLiteral("規格"), 5850, 945, ListCell::Text, true },
        { QStringLiteral("應出數量"), QStringLiteral("數量"), QStringLiteral("數量"), 6855, 1020, ListCell::Amount,
            true },
        { QStringLiteral("送貨日期"), QStringLiteral("送貨日期"), QStringLiteral("送貨日期"), 7920, 900,
            ListCell::Date },
        { QStringLiteral("送貨數量"), QStringLiteral("送貨數量"), QStringLiteral("送貨數量"), 8865, 900,
            ListCell::Amount },
        { QStringLiteral("累積數量"), QStringLiteral("累積數量"), QStringLiteral("送貨數量"), 9810, 900,
            ListCell::Running },
    };
    // A plain function pointer: the statement takes nothing from the spec and reads the globals
    // each time it is run.
    l.statement = &deliveryStatusStatement;
    return l;
}

// Differs from the status list in its taller rows, field top, letter paper and grouping on 送貨單號;
// 模數 uses the cell kind that blanks zero.
ListSpec dailyDeliveryListSpec()
{
    ListSpec l;
    l.title = QStringLiteral("每日送貨明細表");
    l.dateCaption = QStringLiteral("送貨日期：");
    l.groupColumn = QStringLiteral("送貨單號");
    l.detailHeight = 360;
    l.fieldTop = 45;
    l.letterPaper = true;
    l.columns = {
        { QStringLiteral("送貨單號"), QStringLiteral("送貨單號"), QStringLiteral("送貨單號"), 90, 1080, ListCell::Text,
            true },
        { QStringLiteral("日期"), QStringLiteral("送貨日期"), QStringLiteral("送貨日期"), 1215, 540, ListCell::MonthDay,
            true },
        { s(u"客　戶"), QStringLiteral("客戶簡稱"), QStringLiteral("客戶簡稱"), 1800, 945, ListCell::Text, true },
        { s(u"品　　　　　名"), QStringLiteral("品名"), QStringLiteral("品名"), 2835, 2655 },
        { s(u"規　格"), QStringLiteral("規格"), QStringLiteral("規格"), 5580, 1080 },
        { s(u"材　質"), QStringLiteral("材質"), QStringLiteral("材質"), 6705, 1080 },
        { s(u"車  數"), QStringLiteral("數量"), QStringLiteral("數量"), 7860, 1020, ListCell::Amount },
        { QStringLiteral("模數"), QStringLiteral("模數"), QStringLiteral("模數"), 8925, 1020,
            ListCell::AmountBlankZero },
        { s(u"總  數"), QStringLiteral("總數"), QStringLiteral("總數"), 9990, 810, ListCell::Amount },
    };
    l.statement = &dailyDeliveryStatement;
    return l;
}

// 未送數量 has no source column, so as a Remaining cell it is worked out rather than read. 數量, 已送數量
// and 未送數量 each name a total field.
ListSpec customerStockListSpec(StockChoices choices)
{
    ListSpec l;
    l.title = QStringLiteral("客戶庫存表");
    l.titleLabel = QStringLiteral("lbl表名");
    l.dateCaption = QStringLiteral("訂單日期：");
    l.printDateField = QStringLiteral("txt印表日期");
    l.detailHeight = 450;
    l.ruleUnderRows = true;
    l.letterPaper = true;
    l.columns = {
        { QStringLiteral("訂單單號"), QStringLiteral("訂單單號"), QStringLiteral("訂單單號"), 90, 1080 },
        { QStringLiteral("日期"), QStringLiteral("訂單日期"), QStringLiteral("訂單日期"), 1215, 540,
            ListCell::MonthDay },
        { s(u"客　戶"), QStringLiteral("客戶簡稱"), QStringLiteral("客戶簡稱"), 1800, 855 },
        { s(u"品　　　　　名"), QStringLiteral("品名"), QStringLiteral("品名"), 2745, 2205 },
        { QStringLiteral("客戶單號"), QStringLiteral("客戶單號"), QStringLiteral("客戶單號"), 5040, 1515 },
        { s(u"數  量"), QStringLiteral("數量"), QStringLiteral("數量"), 6600, 1020, ListCell::Amount, false,
            QStringLiteral("txt數量1") },
        { QStringLiteral("已送數量"), QStringLiteral("已出數量"), QStringLiteral("已出數量"), 7665, 1020,
            ListCell::Amount, false, QStringLiteral("txt已出數量1") },
        { QStringLiteral("未送數量"), QStringLiteral("未出數量"), QString(), 8730, 900, ListCell::Remaining, false,
            QStringLiteral("txt未出數量1") },
        { QStringLiteral("完工"), QStringLiteral("完成日期"), QStringLiteral("完成日期"), 9675, 540,
            ListCell::MonthDay },
        { QStringLiteral("送清"), QStringLiteral("送清"), QStringLiteral("送清"), 10260, 540, ListCell::YesOnly },
    };
    // The lambda keeps its own copy of choices, so the list uses the options given when the spec
    // was made.
    l.statement = [choices] { return customerStockStatement(choices); };
    return l;
}

core::CriteriaWindowSpec deliveryStatusWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm送貨狀況表");
    w.caption = QStringLiteral("送貨狀況表");
    w.boxes = criteriaBoxes(QStringLiteral("送貨日期:"), true);
    w.dateError = QStringLiteral("「送貨日期」輸入錯誤!");
    // The job first copies the boxes into the report globals and then builds the statement, whose
    // SQL and values become the rows check. The layout is returned as a factory rather than built
    // here.
    w.job = [](core::CriteriaWindow& window) {
        // Must come before deliveryStatusStatement, which reads these globals.
        setDateCriteria(window);
        mod一般::ReportFrom = window.text(QStringLiteral("txt品名"));
        mod一般::ReportTo = window.text(QStringLiteral("txt客戶代號"));
        const ListStatement q = deliveryStatusStatement();
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        // Each call creates the layout on the shared database with today's ROC date text.
        job.layout = [] { return std::make_unique<rpt送貨狀況表>(platform::database(), printDate()); };
        job.title = QStringLiteral("送貨狀況表");
        return job;
    };
    return w;
}

core::CriteriaWindowSpec dailyDeliveryWindowSpec()
{
    // Starts from the status window to reuse its boxes, including the product box, and its date
    // error. The job must be replaced, since the copied one would build the status statement and
    // layout.
    core::CriteriaWindowSpec w = deliveryStatusWindowSpec();
    w.unitName = QStringLiteral("frm每日送貨明細");
    w.caption = QStringLiteral("每日送貨明細");
    w.job = [](core::CriteriaWindow& window) {
        setDateCriteria(window);
        mod一般::ReportFrom = window.text(QStringLiteral("txt品名"));
        mod一般::ReportTo = window.text(QStringLiteral("txt客戶代號"));
        const ListStatement q = dailyDeliveryStatement();
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        job.layout = [] { return std::make_unique<rpt每日送貨明細>(platform::database(), printDate()); };
        job.title = QStringLiteral("每日送貨明細表");
        return job;
    };
    return w;
}

core::CriteriaWindowSpec customerStockWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm客戶庫存表");
    w.caption = QStringLiteral("客戶庫存表");
    // No product box, so the customer box is the only text box after the dates.
    w.boxes = criteriaBoxes(QStringLiteral("訂單日期:"), false);
    // The groups start on index 0 (已完工) and 1 (未送清), the same as StockChoices' defaults.
    w.optionGroups = {
        { QStringLiteral("sopt完成"), s(u"完　　工:"),
            { QStringLiteral("已完工"), QStringLiteral("未完工"), QStringLiteral("全部") }, 0 },
        { QStringLiteral("sopt送清"), s(u"送　　清:"),
            { QStringLiteral("已送清"), QStringLiteral("未送清"), QStringLiteral("全部") }, 1 },
    };
    w.dateError = QStringLiteral("「訂單日期」輸入錯誤!");
    w.job = [](core::CriteriaWindow& window) {
        setDateCriteria(window);
        // The customer goes into ReportFrom, which customerStockStatement reads as the customer
        // text.
        mod一般::ReportFrom = window.text(QStringLiteral("txt客戶代號"));
        const StockChoices choices { window.chosen(QStringLiteral("sopt完成")),
            window.chosen(QStringLiteral("sopt送清")) };
        const ListStatement q = customerStockStatement(choices);
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        // The factory captures the choices by value, so the layout gets the options read here even
        // if the window changes later.
        job.layout = [choices] { return std::make_unique<rpt客戶庫存表>(platform::database(), printDate(), choices); };
        job.title = QStringLiteral("客戶庫存表");
        return job;
    };
    return w;
}

} // namespace sales
