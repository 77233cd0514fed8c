/*
 * Serves the stamping-plate register: the record policy, the lookup of the order a plate is made
 * for, the search panel's criteria, layout, conditions and sorts, and the three plate lists'
 * statement and title. The panel calls layoutCriterion when a criterion is chosen and conditions
 * when it searches. Both use the same criterion index, so the boxes shown match the filters
 * applied. The size expression is shared by the lookup, the search and the lists.
 */
#include "sales/PlateStore.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "sales/OrderSearch.h"
#include "sales/訂單資料.h"

#include <QLabel>
#include <QLineEdit>

namespace sales {

namespace {

    // Null dimensions count as empty, so an order or a plate written by another window still
    // shows its size.
    const QString sizeColumn = QStringLiteral(
        "iif(ifnull(尺寸1, '') = '' and ifnull(尺寸2, '') = '', '', ifnull(尺寸1, '') || '*' || ifnull(尺寸2, ''))");

    // One search criterion: the option caption, the label beside the text box, and the longest
    // text the box takes.
    struct Criterion {
        const char16_t* option;
        const char16_t* label;
        int length;
    };
    // The array index is the criterion index that layoutCriterion and conditions switch on: 0
    // plate code, 1 order number, 2 customer, 3 product name, 4 location.
    const Criterion criteria[] = {
        { u"單　　號", u"單　　號:", 6 },
        { u"訂單單號", u"訂單單號:", 10 },
        { u"客戶名稱", u"客戶名稱:", 20 },
        { u"品　　名", u"品　　名:", 50 },
        { u"儲　　位", u"儲　　位:", 50 },
    };

    void layoutCriterion(core::QueryPanel& panel, int index)
    {
        // Pair 1 is never used, whatever the criterion.
        panel.boxLabel(1)->hide();
        panel.box(1)->hide();
        for (int i : { 2, 3 }) {
            // The order-number criterion (index 1) ignores dates in conditions, so its date boxes
            // are hidden.
            panel.boxLabel(i)->setVisible(index != 1);
            panel.box(i)->setVisible(index != 1);
            panel.box(i)->setMaxLength(7);
        }
        panel.boxLabel(2)->setText(QStringLiteral("起始日期:"));
        panel.boxLabel(3)->setText(QStringLiteral("結束日期:"));
        // The date boxes are refilled with the default search range each time a criterion is
        // chosen.
        panel.box(2)->setText(searchDateFrom());
        panel.box(3)->setText(searchDateTo());
        // The customer picker button is found by name beside the text box and shown only for the
        // customer criterion; nothing happens when it is absent.
        if (QWidget* customer = panel.box(0)->parentWidget()->findChild<QWidget*>(QStringLiteral("scmd查詢")))
            customer->setVisible(index == 2);
    }

    // `t` holds the panel's box texts: t[0] the search text, t[2] and t[3] the date range.
    void conditions(core::SqlConditions& where, const QStringList& t, int criterion)
    {
        switch (criterion) {
        case 0:
            where.contains(QStringLiteral("燙版代號"), t[0]);
            break;
        case 1:
            where.contains(QStringLiteral("訂單單號"), t[0]);
            return; // the order number alone, whatever the dates
        case 2:
            where.anyContains({ QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱") }, t[0]);
            break;
        case 3:
            where.contains(QStringLiteral("品名"), t[0]);
            break;
        case 4:
            where.contains(QStringLiteral("儲位"), t[0]);
            break;
        default:
            // An unknown criterion adds no condition at all, not even the dates.
            return;
        }
        where.between(QStringLiteral("日期"), t[2], t[3]);
    }

} // namespace

core::MasterPolicy platePolicy()
{
    core::MasterPolicy p;
    p.table = &plateTable();
    p.keyColumn = QStringLiteral("燙版代號");
    return p;
}

mod一般::PickRow findPlateOrder(platform::Db& db, const QString& number)
{
    mod一般::PickRow row;
    // The INNER JOIN drops an order whose customer row is missing, so such an order reads as none
    // found.
    QSqlQuery& q = db.prepared(
        QStringLiteral("select 訂單資料.訂單單號, 訂單資料.訂單日期, 訂單資料.客戶代號, 客戶資料.客戶簡稱 as 客戶, "
                       "訂單資料.品名, %1 as 尺寸, 訂單資料.尺寸1, 訂單資料.尺寸2, 訂單資料.燙版儲位 "
                       "from 客戶資料 INNER JOIN 訂單資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號 "
                       "where 訂單單號 = ?")
            .arg(QString(sizeColumn).replace(QStringLiteral("尺寸"), QStringLiteral("訂單資料.尺寸"))),
        { number });
    // Only the first matching row is read; without one, the row is left as default-constructed.
    if (q.next())
        for (int i = 0; i < 9; ++i)
            row[size_t(i)] = platform::textOf(q.value(i)).trimmed();
    q.finish();
    return row;
}

core::QueryPanelSpec plateSearchSpec()
{
    core::QueryPanelSpec q;
    q.table = QStringLiteral("[燙版資料]");
    q.selectList = QStringLiteral("燙版代號, 日期, 訂單單號, 客戶簡稱 as 客戶, 品名, %1 as 尺寸, 儲位, 作廢, 備註, "
                                  "燙版代號 as H燙版代號")
                       .arg(sizeColumn);
    // The tenth column, a second copy of the code, has width 0, so it is carried in the grid
    // without being seen.
    q.widthsTwips = { 1200, 875, 1195, 1420, 2000, 1090, 1000, 875, 1500, 0 };
    // Ten columns run past the grid: the list scrolls sideways to the remark.
    q.scrollsSideways = true;
    for (const Criterion& c : criteria)
        q.criteria.push_back({ QString::fromUtf16(c.option), QString::fromUtf16(c.label), QString(), c.length, {} });
    q.frameName = QStringLiteral("pic查詢條件");
    // The search text is matched as typed, not upper-cased.
    q.upperCaseQueryText = false;
    q.focusGridOnEntry = true;
    q.boxCount = 4;
    q.layoutCriterion = layoutCriterion;
    q.conditions = conditions;
    // Ties under every sort but the first two fall back to the newest date, then the plate code.
    const QString then = QStringLiteral(", 日期 desc, 燙版代號");
    q.sort = { QStringLiteral("opt排序方式"),
        { QStringLiteral("日　　期"), QStringLiteral("燙版代號"), QStringLiteral("訂單單號"),
            QStringLiteral("客　　戶"), QStringLiteral("品　　名"), QStringLiteral("尺　　寸"),
            QStringLiteral("儲　　位") },
        { QStringLiteral("日期 desc, 燙版代號"), QStringLiteral("燙版代號"), QStringLiteral("訂單單號") + then,
            QStringLiteral("客戶代號") + then, QStringLiteral("品名") + then,
            QStringLiteral("cast(尺寸1 as real), cast(尺寸2 as real)") + then, QStringLiteral("儲位") + then } };
    return q;
}

PlateListCriteria plateListCriteriaFromGlobals(
    PlateList list, bool byLocation, core::PrintScope scope, const QString& shownCode)
{
    PlateListCriteria c;
    c.list = list;
    c.byLocation = byLocation;
    c.scope = scope;
    c.shownCode = shownCode;
    // The globals are read when this is called, so the print panel must have set them first.
    c.orderFrom = mod一般::ReportFilter1;
    c.orderTo = mod一般::ReportFilter2;
    c.location = mod一般::ReportFrom;
    c.customerName = mod一般::ReportTo;
    return c;
}

QString plateListTitle(PlateList list)
{
    switch (list) {
    case PlateList::History:
        return QStringLiteral("刀模歷史記錄");
    case PlateList::Voided:
        return QStringLiteral("作廢刀模明細");
    // Register, and any other value, get the register's title.
    default:
        return QStringLiteral("刀模明細表");
    }
}

masters::RosterQuery plateListQuery(const PlateListCriteria& c)
{
    core::SqlConditions where;
    // The register lists the plates in store; the voided list the others; the history both.
    if (c.list == PlateList::Register)
        where.add(QStringLiteral("ifnull(作廢, '') = ''"));
    else if (c.list == PlateList::Voided)
        where.add(QStringLiteral("ifnull(作廢, '') <> ''"));
    if (c.scope == core::PrintScope::Single)
        where.add(QStringLiteral("燙版代號 = ?"), { c.shownCode.trimmed() });
    else if (c.scope == core::PrintScope::Range)
        where.between(QStringLiteral("ifnull(訂單單號, '')"), c.orderFrom.trimmed(), c.orderTo.trimmed());
    if (!c.location.trimmed().isEmpty())
        where.add(QStringLiteral("儲位 = ?"), { c.location.trimmed() });
    if (!c.customerName.trimmed().isEmpty())
        where.anyContains({ QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱") }, c.customerName.trimmed());
    QString order;
    // Every PlateList value has a case, so `order` is never left empty for a valid list.
    switch (c.list) {
    case PlateList::Register:
        order = c.byLocation ? QStringLiteral("儲位, 燙版代號") : QStringLiteral("品名, 燙版代號");
        break;
    case PlateList::History:
        order = QStringLiteral("訂單單號, 日期, 燙版代號");
        break;
    case PlateList::Voided:
        order = QStringLiteral("作廢, 燙版代號");
        break;
    }
    return { QStringLiteral("select 燙版代號, 日期, 訂單單號, 客戶簡稱 as 客戶, 品名, %1 as 尺寸, 儲位, 作廢, 備註 "
                            "from [燙版資料]%2order by %3")
                 .arg(sizeColumn, where.where(), order),
        where.params() };
}

} // namespace sales
