/*
 * Builds the statements, print jobs, cheque criteria window and list layout specs of the
 * collection prints, all reading the saved query 收款銷帳明細表. The jobs write their criteria into the
 * mod一般 globals before building a statement, since the statements read those globals. The layout
 * specs' statement lambdas call the same statement functions again when the layout initializes, so
 * the globals must still hold the job's values then. The cheque list runs by receipt date or by
 * due date, which chooses its date column, sort and title.
 */
#include "receivables/CollectionLists.h"

#include "core/PrintCriteria.h"
#include "core/WriteOffLists.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "receivables/rpt應收票據明細.h"
#include "receivables/rpt收款未銷明細表.h"
#include "receivables/rpt收款銷帳明細表.h"
#include "receivables/收款銷帳資料.h"

namespace receivables {

namespace {
    QString s(const char16_t* text) { return QString::fromUtf16(text); }

    // The conditions' text and their bound values travel together, so the placeholders match the
    // parameters.
    Statement select(const core::SqlConditions& where, const QString& order)
    {
        return { QStringLiteral("SELECT * FROM 收款銷帳明細表") + where.where() + QStringLiteral("ORDER BY ") + order,
            where.params() };
    }

    QString printDate() { return mod一般::RocTodayText(); }

    std::optional<QString> pickCustomer(const QString& typed)
    {
        // A false pick returns nothing; a pick returns the short name, which the cheque
        // statement's match on code or short name still finds.
        if (!lookups::pick(QStringLiteral("frm客戶輔助視窗"), typed))
            return std::nullopt;
        return mod一般::PickResult[1]; // the short name, not the code
    }
} // namespace

// ---------------------------------------------------------------- search and lists

Statement collectionSearch(int criterion, const QString& text, const QString& from, const QString& to)
{
    return core::writeOffSearch(collectionSpec(), criterion, text, from, to);
}

std::vector<int> collectionSearchWidths() { return { 1300, 1420, 1080, 1800, 1100, 1000, 1100, 1100, 0 }; }

Statement collectionListStatement(CollectionList list)
{
    // Only the Unapplied list passes true; every other list gets the collections statement.
    return core::writeOffListStatement(collectionSpec(), list == CollectionList::Unapplied);
}

core::PrintJob collectionListJob(
    CollectionList list, const QString& dateFrom, const QString& dateTo, const QString& customer)
{
    // The criteria go into the globals first, because the statement built next reads them.
    core::setWriteOffListCriteria(dateFrom, dateTo, customer);
    const Statement q = collectionListStatement(list);
    core::PrintJob job;
    job.checkSql = q.sql;
    job.checkParams = q.params;
    // Collections gets the collections layout and title; Unapplied gets the unapplied ones.
    if (list == CollectionList::Collections) {
        job.layout = [] { return std::make_unique<rpt收款銷帳明細表>(platform::database(), printDate()); };
        job.title = QStringLiteral("收款銷帳明細表");
    } else {
        job.layout = [] { return std::make_unique<rpt收款未銷明細表>(platform::database(), printDate()); };
        job.title = QStringLiteral("收款未銷明細表");
    }
    return job;
}

// ---------------------------------------------------------------- received cheques

Statement chequeListStatement(ChequeOrder order)
{
    // The date range applies to 日期 by receipt date and to 到期日 otherwise. ReportFrom matches the
    // cheque bank, a missing bank counting as empty; ReportTo matches the customer's code or short
    // name; rows whose cheque amount is 0 are left out.
    core::SqlConditions where;
    where.between(order == ChequeOrder::ByReceiptDate ? QStringLiteral("日期") : QStringLiteral("到期日"),
        mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
    where.contains(QStringLiteral("票面銀行"), mod一般::ReportFrom.trimmed(), core::SqlConditions::NullAs::Empty);
    where.anyContains({ QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱") }, mod一般::ReportTo.trimmed());
    where.add(QStringLiteral("支票金額 <> 0"));
    // By receipt date rows sort by 日期, then 到期日, then customer; by due date, by 到期日, then
    // customer.
    return select(where,
        order == ChequeOrder::ByReceiptDate ? QStringLiteral("日期, 到期日, 客戶代號")
                                            : QStringLiteral("到期日, 客戶代號"));
}

core::CriteriaWindowSpec chequeWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm應收票據明細");
    w.caption = QStringLiteral("應收票據明細");
    // Fills the four fields every criteria box here sets; the customer box adds its picker
    // afterwards.
    auto box = [](const QString& name, const QString& caption, int length, core::CriteriaKind kind) {
        core::CriteriaBox b;
        b.name = name;
        b.caption = caption;
        b.maxLength = length;
        b.kind = kind;
        return b;
    };
    core::CriteriaBox customer = box(QStringLiteral("txt客戶代號"), s(u"客戶名稱:"), 20, core::CriteriaKind::Upper);
    customer.pickerButton = QStringLiteral("scmd客戶代號");
    customer.pickerCaption = QStringLiteral("客戶視窗");
    customer.pick = &pickCustomer;
    w.boxes = {
        box(QStringLiteral("txt收款日期_起"), s(u"收款日期:"), 7, core::CriteriaKind::DateFrom),
        box(QStringLiteral("txt收款日期_末"), QString(), 7, core::CriteriaKind::DateTo),
        box(QStringLiteral("txt到期日_起"), s(u"到 期 日:"), 7, core::CriteriaKind::DateFrom),
        box(QStringLiteral("txt到期日_末"), QString(), 7, core::CriteriaKind::DateTo),
        box(QStringLiteral("txt票面銀行"), s(u"票面銀行:"), 20, core::CriteriaKind::Text),
        customer,
    };
    // Each option pairs a from box and a to box with the message for a bad entry in that pair.
    w.rangeChoice = core::CriteriaRangeChoice { QStringLiteral("sopt條件設定"), QStringLiteral("條件設定"),
        {
            { QStringLiteral("txt收款日期_起"), QStringLiteral("txt收款日期_末"), s(u"「收款日期」輸入錯誤!") },
            { QStringLiteral("txt到期日_起"), QStringLiteral("txt到期日_末"), s(u"「到期日」輸入錯誤!") },
        } };
    w.job = [](core::CriteriaWindow& window) {
        // Index 1 means by due date; index 0 and no choice both mean by receipt date.
        const auto order = ChequeOrder(window.chosen(QStringLiteral("sopt條件設定")) == 1 ? 1 : 0);
        const bool byDue = order == ChequeOrder::ByDueDate;
        // Only the chosen pair's dates are copied; the other pair's boxes are ignored.
        mod一般::ReportDateFrom
            = window.text(byDue ? QStringLiteral("txt到期日_起") : QStringLiteral("txt收款日期_起"));
        mod一般::ReportDateTo = core::upperDateBound(
            window.text(byDue ? QStringLiteral("txt到期日_末") : QStringLiteral("txt收款日期_末")), 7);
        // The bank text goes to ReportFrom and the customer text to ReportTo, which
        // chequeListStatement and the heading's bank box read.
        mod一般::ReportFrom = window.text(QStringLiteral("txt票面銀行"));
        mod一般::ReportTo = window.text(QStringLiteral("txt客戶代號"));
        const Statement q = chequeListStatement(order);
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        // The order is captured by value for the layout built later.
        job.layout = [order] { return std::make_unique<rpt應收票據明細>(platform::database(), printDate(), order); };
        job.title = byDue ? QStringLiteral("支票到期明細表") : QStringLiteral("應收票據明細表");
        return job;
    };
    return w;
}

// ---------------------------------------------------------------- layouts

CollectionListSpec collectionListSpec()
{
    CollectionListSpec l;
    l.title = QStringLiteral("收款銷帳明細表");
    l.margin = 90;
    l.titleWidth = 2970;
    l.dateFromLeft = 1170;
    l.dateSeparatorLeft = 2205;
    l.dateToLeft = 2475;
    // The number, the dates and the cheque number hold their widest values whole at 11 points
    // (ten digits, "115/12/31", fourteen characters), with room between the columns so no two
    // values read as one. The bank's spaced heading keeps its width: the two amounts hold
    // 9,999,999 as the total does, and the columns run on to the right margin's edge.
    l.columns = {
        { QStringLiteral("銷帳單號"), QStringLiteral("銷帳單號"), 90, 1110 },
        { QStringLiteral("收款日期"), QStringLiteral("日期"), 1290, 990, ListCell::Date },
        { s(u"客   戶"), QStringLiteral("客戶簡稱"), 2370, 1170 },
        { s(u"支 票 號 碼"), QStringLiteral("支票號碼"), 3630, 1545 },
        { QStringLiteral("支票金額"), QStringLiteral("支票金額"), 5265, 900, ListCell::Amount },
        { s(u"現    金"), QStringLiteral("現金"), 6255, 900, ListCell::Amount },
        { QStringLiteral("到期日"), QStringLiteral("到期日"), 7245, 990, ListCell::Date },
        { s(u"票   面   銀   行"), QStringLiteral("票面銀行"), 8325, 1875 },
        { s(u"合    計"), QStringLiteral("合計"), 10290, 900, ListCell::Amount },
    };
    // 11190 is the 合計 column's right edge, 10290 + 900.
    l.ruleRight = 11190;
    l.countLeft = 1170;
    l.pieceLeft = 1980;
    // The footer prints the sum of 合計 over every printed row.
    l.sumField = QStringLiteral("合計");
    l.sumLeft = 8310; // ending 90 short of the total column, as before it moved right
    l.sumWidth = 2790;
    l.sumPoints = 12;
    // Builds the collections statement again when the layout initializes.
    l.statement = [] { return collectionListStatement(CollectionList::Collections); };
    return l;
}

CollectionListSpec unappliedListSpec()
{
    // Margin, date positions, rule end and sum are left as the spec's defaults.
    CollectionListSpec l;
    l.title = QStringLiteral("收款未銷明細表");
    // The number and the date hold ten digits and "115/12/31" whole at 11 points, with room
    // between the columns; the remarks give up the width.
    l.columns = {
        { QStringLiteral("銷帳單號"), QStringLiteral("銷帳單號"), 180, 1110 },
        { QStringLiteral("收款日期"), QStringLiteral("日期"), 1380, 990, ListCell::Date },
        { s(u"客　　戶"), QStringLiteral("客戶簡稱"), 2460, 1350 },
        { QStringLiteral("支票金額"), QStringLiteral("支票金額"), 3900, 1080, ListCell::Amount },
        { s(u"現    金"), QStringLiteral("現金"), 5070, 1080, ListCell::Amount },
        { QStringLiteral("收款未銷"), QStringLiteral("收款未銷"), 6240, 1080, ListCell::Amount },
        { s(u"備　　　　　　註"), QStringLiteral("備註"), 7410, 3390 },
    };
    l.statement = [] { return collectionListStatement(CollectionList::Unapplied); };
    return l;
}

CollectionListSpec chequeListSpec(ChequeOrder order)
{
    CollectionListSpec l;
    l.title = order == ChequeOrder::ByReceiptDate ? QStringLiteral("應收票據明細表") : QStringLiteral("支票到期明細表");
    l.margin = 90;
    l.titleLeft = 3780;
    l.titleWidth = 3420;
    l.ruleRight = 11010;
    // No date range: the heading shows 票面銀行 with ReportFrom in its place.
    l.dateRange = false;
    // The four Blank columns print their headings but leave every cell empty.
    l.columns = {
        { QStringLiteral("代收日期"), QStringLiteral("代收日期"), 90, 1000, ListCell::Blank },
        { s(u"客　戶"), QStringLiteral("客戶簡稱"), 1170, 1500 },
        { s(u"支  票  號  碼"), QStringLiteral("支票號碼"), 2760, 1800 },
        { QStringLiteral("到期日"), QStringLiteral("到期日"), 4650, 1000, ListCell::Date },
        { s(u"金　額"), QStringLiteral("支票金額"), 5740, 1300, ListCell::Amount },
        { s(u"經 辦 人"), QStringLiteral("經辦人"), 7130, 1000, ListCell::Blank },
        { QStringLiteral("入帳狀況"), QStringLiteral("入帳狀況"), 8220, 1200, ListCell::Blank },
        { s(u"備　　註"), QStringLiteral("備註"), 9510, 1500, ListCell::Blank },
    };
    l.countLeft = 1170;
    l.pieceLeft = 1980;
    // The total, 1300 wide at 5740, sits exactly under the 金額 column.
    l.sumField = QStringLiteral("支票金額");
    l.sumLeft = 5740;
    l.sumWidth = 1300;
    // Captured so the layout's statement uses the same date column and sort as the job's.
    l.statement = [order] { return chequeListStatement(order); };
    return l;
}

} // namespace receivables
