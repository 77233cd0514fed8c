/*
 * Describes the purchase detail list as data for the shared list and criteria-window code. The
 * criteria window's job copies its boxes into mod一般's report globals. purchaseListStatement then
 * builds the filtered, ordered SELECT from those globals, and purchaseListSpec pairs that
 * statement with the column layout. The globals must be written before the statement is built, and
 * the job does the steps in that order.
 */
#include "purchasing/PurchaseList.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "purchasing/frm採購明細表.h"

namespace purchasing {

namespace {
    QString s(const char16_t* text) { return QString::fromUtf16(text); }

    // The short name or the employee's name, not the code, goes into the box.
    std::optional<QString> pickName(const QString& unit, const QString& typed)
    {
        if (!lookups::pick(unit, typed))
            return std::nullopt;
        // After a successful pick, the box gets the trimmed second entry of mod一般::PickResult; a
        // pick that returns false gives nullopt.
        return mod一般::PickResult[1].trimmed();
    }
} // namespace

sales::ListStatement purchaseListStatement(PurchaseListOrder order)
{
    // Each condition carries its own parameters. The vendor filter matches either the code or the
    // short name, and the purchaser filter either the code or the name.
    core::SqlConditions where;
    where.add(QStringLiteral("採購日期 between ? And ?"),
        { mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed() });
    where.anyContains({ QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱") }, mod一般::ReportFilter1.trimmed());
    where.anyContains({ QStringLiteral("業務員代號"), QStringLiteral("業務員名稱") }, mod一般::ReportFilter2.trimmed());
    // 序 comes last in both orders, so each order's lines keep their sequence. In the vendor order,
    // each vendor's orders stay together and are sorted by date.
    const QString orderBy = order == PurchaseListOrder::ByDate ? QStringLiteral("採購日期, 採購單號, 序")
                                                               : QStringLiteral("廠商代號, 採購日期, 採購單號, 序");
    // where() is placed directly between the table name and ORDER BY, so its text must bring its
    // own blanks.
    return { QStringLiteral("SELECT * FROM 採購明細表%1ORDER BY %2").arg(where.where(), orderBy), where.params() };
}

sales::ListSpec purchaseListSpec(PurchaseListOrder order)
{
    using sales::ListCell;
    sales::ListSpec l;
    l.title = QStringLiteral("採購明細表");
    l.dateCaption = QStringLiteral("採購日期：");
    l.groupColumn = QStringLiteral("採購單號");
    l.ruleUnderRows = true;
    l.columns = {
        { QStringLiteral("採購單號"), QStringLiteral("採購單號"), QStringLiteral("採購單號"), 90, 1080, ListCell::Text,
            true },
        { QStringLiteral("日期"), QStringLiteral("採購日期"), QStringLiteral("採購日期"), 1215, 540, ListCell::MonthDay,
            true },
        { s(u"廠　商"), QStringLiteral("廠商簡稱"), QStringLiteral("廠商簡稱"), 1800, 1080, ListCell::Text, true },
        { s(u"物 料 代 號"), QStringLiteral("物料代號"), QStringLiteral("物料代號"), 2970, 1530 },
        { s(u"物　　　料　　　名　　　稱"), QStringLiteral("物料名稱"), QStringLiteral("物料名稱"), 4545, 3555 },
        { s(u"數  量"), QStringLiteral("數量"), QStringLiteral("數量"), 8145, 1035, ListCell::Amount },
        { QStringLiteral("單位"), QStringLiteral("單位"), QStringLiteral("單位"), 9225, 540 },
        { QStringLiteral("採購人員"), QStringLiteral("業務員名稱"), QStringLiteral("業務員名稱"), 9810, 900,
            ListCell::Text, true },
    };
    // The lambda keeps the order by value, so every run of the statement uses the sort this spec
    // was built for.
    l.statement = [order] { return purchaseListStatement(order); };
    return l;
}

core::CriteriaWindowSpec purchaseListWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm採購明細表");
    w.caption = QStringLiteral("採購明細表");
    w.boxes = {
        { QStringLiteral("txt日期_起"), QStringLiteral("採購日期:"), 7, core::CriteriaKind::DateFrom },
        { QStringLiteral("txt日期_末"), QString(), 7, core::CriteriaKind::DateTo },
        { QStringLiteral("txt廠商代號"), QStringLiteral("廠商名稱:"), 20, core::CriteriaKind::Upper,
            QStringLiteral("scmd廠商代號"), QStringLiteral("廠商視窗"),
            [](const QString& typed) { return pickName(QStringLiteral("frm廠商輔助視窗"), typed); } },
        { QStringLiteral("txt員工"), QStringLiteral("採購人員:"), 20, core::CriteriaKind::Upper, QStringLiteral("scmd員工"),
            QStringLiteral("員工視窗"),
            [](const QString& typed) { return pickName(QStringLiteral("frm員工輔助視窗"), typed); } },
    };
    w.optionGroups = { { QStringLiteral("sopt排序"), s(u"排　　序:"), { QStringLiteral("日期"), QStringLiteral("廠商") }, 0 } };
    w.dateError = QStringLiteral("「採購日期」輸入錯誤!");
    w.job = [](core::CriteriaWindow& window) {
        // The globals are written before purchaseListStatement runs, because the statement reads
        // its date range and filters from them.
        mod一般::ReportDateFrom = window.text(QStringLiteral("txt日期_起"));
        mod一般::ReportDateTo = core::upperDateBound(window.text(QStringLiteral("txt日期_末")), 7);
        mod一般::ReportFilter1 = window.text(QStringLiteral("txt廠商代號"));
        mod一般::ReportFilter2 = window.text(QStringLiteral("txt員工"));
        // The order chosen when the button is pressed is the one the printout uses.
        const auto order = PurchaseListOrder(window.chosen(QStringLiteral("sopt排序")));
        // The job's check statement and parameters are exactly those of the list itself.
        const sales::ListStatement q = purchaseListStatement(order);
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        // The print date is read once here and captured, so a layout made later still prints the
        // date of the button press.
        const QString printDate = mod一般::RocTodayText();
        job.layout = [order, printDate] { return std::make_unique<rpt採購明細表>(platform::database(), printDate, order); };
        job.title = QStringLiteral("採購明細表");
        return job;
    };
    return w;
}

} // namespace purchasing
