/*
 * Supplies the order window's search panel. One table of seven criterion layouts decides, by the
 * same index, which label-and-box pairs show and which WHERE conditions are built from the boxes'
 * texts. The spec joins each order to its customer and left-joins its first price line. It lists
 * eighteen visible columns and a hidden order number, and adds four sort orders and eight status
 * checks. layoutCriterion and conditions are handed to the panel as callbacks.
 */
#include "sales/OrderSearch.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"

#include <QLabel>
#include <QLineEdit>

namespace sales {

namespace {

    // One criterion's shape: its option text, box 0's label and maximum length, box 1's label and
    // length, and whether the two date boxes show.
    struct Layout {
        const char16_t* option;
        const char16_t* label0;
        int length0;
        const char16_t* label1; // nullptr: pair 1 hidden
        int length1;
        bool dates;
    };

    // Indexed by criterion number, in the order the criteria are pushed into the spec and matched
    // by the cases in conditions. In entry 5, box 0 searches the customer code or short name, and
    // box 1 takes the billing month.
    const Layout layouts[] = {
        { u"訂單單號", u"訂單單號:", 9, nullptr, 0, true },
        { u"客戶代號", u"客戶代號:", 10, u"品　　名:", 50, true },
        { u"客戶簡稱", u"客戶簡稱:", 20, u"品　　名:", 50, true },
        { u"品　　名", u"品　　名:", 100, nullptr, 0, true },
        { u"客戶單號", u"客戶單號:", 15, nullptr, 0, false },
        { u"請款年月", u"客戶名稱:", 20, u"請款年月:", 5, false },
        { u"發票號碼", u"發票號碼:", 15, nullptr, 0, false },
    };

    QString s(const char16_t* text) { return QString::fromUtf16(text); }

    void layoutCriterion(core::QueryPanel& panel, int index)
    {
        const Layout& l = layouts[index];
        // The label pointer converts to bool, so a nullptr label hides pair 1.
        panel.boxLabel(1)->setVisible(l.label1);
        panel.box(1)->setVisible(l.label1);
        for (int i : { 2, 3 }) {
            panel.boxLabel(i)->setVisible(l.dates);
            panel.box(i)->setVisible(l.dates);
            // Seven characters fit searchDateFrom's five-character prefix plus its two-digit day.
            panel.box(i)->setMaxLength(7);
        }
        panel.boxLabel(2)->setText(QStringLiteral("起始日期:"));
        panel.boxLabel(3)->setText(QStringLiteral("結束日期:"));
        // Choosing a criterion always resets the date range.
        panel.box(2)->setText(searchDateFrom());
        panel.box(3)->setText(searchDateTo());
        if (l.label1) {
            panel.boxLabel(1)->setText(s(l.label1));
            panel.box(1)->setMaxLength(l.length1);
            // The billing-month criterion proposes the current month.
            panel.box(1)->setText(index == 5 ? mod一般::RocToday().left(5) : QString());
        }
    }

    // t holds the four boxes' texts. Box 1 is read only by criteria whose layout shows it, and
    // boxes 2 and 3 only by criteria with dates, so a hidden box never adds a condition. A
    // criterion outside 0 to 6 adds none.
    void conditions(core::SqlConditions& where, const QStringList& t, int criterion)
    {
        const QString date = QStringLiteral("訂單資料.訂單日期");
        switch (criterion) {
        case 0:
            where.contains(QStringLiteral("訂單資料.訂單單號"), t[0]);
            where.between(date, t[2], t[3]);
            break;
        case 1:
        case 2:
            where.contains(
                criterion == 1 ? QStringLiteral("訂單資料.客戶代號") : QStringLiteral("客戶資料.客戶簡稱"), t[0]);
            where.contains(QStringLiteral("訂單資料.品名"), t[1]);
            where.between(date, t[2], t[3]);
            break;
        case 3:
            where.contains(QStringLiteral("訂單資料.品名"), t[0]);
            where.between(date, t[2], t[3]);
            break;
        case 4:
            where.contains(QStringLiteral("訂單資料.客戶單號"), t[0]);
            break;
        case 5:
            where.anyContains({ QStringLiteral("訂單資料.客戶代號"), QStringLiteral("客戶資料.客戶簡稱") }, t[0]);
            where.contains(QStringLiteral("訂單資料.請款年月"), t[1]);
            break;
        case 6:
            where.contains(QStringLiteral("訂單資料.發票號碼"), t[0]);
            break;
        }
    }

    // The blank value goes into the statement as a literal, not a bound value; only fixed values
    // are passed below. For 送清 the condition is true for "N", an empty text and Null.
    QString blankOr(const QString& column, const QString& blank)
    {
        return QStringLiteral("(%1 = '%2' or %1 = '' or %1 is null)").arg(column, blank);
    }

} // namespace

QString searchDateFrom() { return mod一般::RocTodayMinus60().left(5) + QStringLiteral("01"); }
QString searchDateTo() { return mod一般::RocMonthEnd(); }

core::QueryPanelSpec orderSearchSpec()
{
    core::QueryPanelSpec q;
    // Eighteen columns: the list is read by scrolling sideways.
    q.scrollsSideways = true;
    // The first price line joins in its unit price; an order without lines still gives its one row.
    q.table = QStringLiteral("(客戶資料 INNER JOIN 訂單資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號) "
                             "LEFT JOIN 訂單批價 ON 訂單資料.訂單單號 = 訂單批價.訂單單號 AND 訂單批價.序 = 1");
    // 尺寸 is empty when both sizes are blank; otherwise it is the two joined by "*", so 30 and 40
    // show as "30*40". 交貨 and 完工 keep the last four characters of their dates. 送清 shows only an
    // exact "Y", and each arrival flag shows "V" only for "1".
    q.selectList = QStringLiteral(
        "訂單資料.訂單日期, 訂單資料.訂單單號, 客戶資料.客戶簡稱 as 客戶, 訂單資料.品名, 訂單資料.燙金種類, "
        "iif(ifnull(訂單資料.尺寸1, '') = '' and ifnull(訂單資料.尺寸2, '') = '', '', "
        "ifnull(訂單資料.尺寸1, '') || '*' || ifnull(訂單資料.尺寸2, '')) as 尺寸, "
        "訂單資料.數量, 訂單資料.模數, 訂單資料.車數, 訂單批價.單價, 訂單資料.合計 as 金額, 訂單資料.請款年月 as 請款, "
        "substr(訂單資料.交貨日期, -4) as 交貨, substr(訂單資料.完成日期, -4) as 完工, "
        "iif(訂單資料.送清 = 'Y', 'Y', '') as 送清, iif(訂單資料.來片 = '1', 'V', '') as 片, "
        "iif(訂單資料.來版 = '1', 'V', '') as 版, iif(訂單資料.來紙 = '1', 'V', '') as 紙, "
        "訂單資料.訂單單號 as H訂單單號");
    // One width in twips per selected column; the hidden H訂單單號 gets 0.
    q.widthsTwips
        = { 960, 1090, 1420, 2200, 1200, 1090, 745, 530, 745, 970, 970, 645, 530, 530, 515, 300, 300, 300, 0 };
    // Zero-based: 6 to 10 are 數量, 模數, 車數, 單價 and 金額, and 14 to 17 are 送清, 片, 版 and 紙.
    q.rightAlignedColumns = { 6, 7, 8, 9, 10 };
    q.centredColumns = { 14, 15, 16, 17 };
    for (const Layout& l : layouts)
        q.criteria.push_back({ s(l.option), s(l.label0), QString(), l.length0, {} });
    q.boxCount = 4;
    q.layoutCriterion = layoutCriterion;
    q.conditions = conditions;
    // All four orders are descending, and each ends on 訂單單號 so that rows with equal dates keep a
    // fixed order.
    q.sort = { QStringLiteral("opt單別"),
        { QStringLiteral("訂單日期"), QStringLiteral("訂單單號"), QStringLiteral("客戶名稱"),
            QStringLiteral("完工日期") },
        { QStringLiteral("訂單資料.訂單日期 desc, 訂單資料.訂單單號 desc"), QStringLiteral("訂單資料.訂單單號 desc"),
            QStringLiteral("客戶資料.客戶簡稱 desc, 訂單資料.訂單日期 desc, 訂單資料.訂單單號 desc"),
            QStringLiteral("訂單資料.完成日期 desc, 訂單資料.訂單日期 desc, 訂單資料.訂單單號 desc") } };
    // Each check gives its box name, caption, condition and colour. The two completion checks also
    // name each other. 已完成's "<> ''" excludes Null too, since a comparison with Null is never
    // true.
    q.checks = {
        { QStringLiteral("chk片未到"), QStringLiteral("片未到"), blankOr(QStringLiteral("訂單資料.來片"), "0"),
            "#800080" },
        { QStringLiteral("chk版未到"), QStringLiteral("版未到"), blankOr(QStringLiteral("訂單資料.來版"), "0"),
            "#800080" },
        { QStringLiteral("chk紙未到"), QStringLiteral("紙未到"), blankOr(QStringLiteral("訂單資料.來紙"), "0"),
            "#800080" },
        { QStringLiteral("chk未完成"), QStringLiteral("未完工"),
            QStringLiteral("(訂單資料.完成日期 = '' or 訂單資料.完成日期 is null)"), "#0000C0",
            QStringLiteral("chk已完成") },
        { QStringLiteral("chk已完成"), QStringLiteral("已完工"), QStringLiteral("(訂單資料.完成日期 <> '')"), "#0000C0",
            QStringLiteral("chk未完成") },
        { QStringLiteral("chk送清"), QStringLiteral("未送清"), blankOr(QStringLiteral("訂單資料.送清"), "N"),
            "#C00000" },
        { QStringLiteral("chk批價"), QStringLiteral("未批價"),
            QStringLiteral("((訂單資料.請款年月 = '' or 訂單資料.請款年月 is null) or 訂單資料.合計 = 0)"), "#008000" },
        { QStringLiteral("chk未開發票"), QStringLiteral("未開發票"),
            QStringLiteral("(訂單資料.發票號碼 = '' or 訂單資料.發票號碼 is null)"), "#400000" },
    };
    return q;
}

} // namespace sales
