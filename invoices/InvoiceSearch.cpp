/*
 * Builds the invoice window's query panel as data and supplies the two hooks the panel calls back.
 * The `layouts` table drives both the criterion list that `invoiceSearchSpec` builds and the
 * relabelling that `layoutCriterion` does when a criterion is chosen. At query time the
 * `conditions` lambda reads box 0 as the search text and boxes 2 and 3 as the creation-date range.
 * `addCustomerSearchButton` creates the picker button that `layoutCriterion` later finds by object
 * name, so the button only appears if it was added before a criterion is laid out.
 */
#include "invoices/InvoiceSearch.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "platform/forms/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace invoices {

namespace {
    // One row per criterion, in panel order: the option text, the caption of box 0 and box 0's
    // maximum length. A length of 0 marks the tax-class row, which gets three fixed choices
    // instead of a length limit.
    struct Layout {
        const char16_t* option;
        const char16_t* label;
        int length;
    };
    const Layout layouts[] = {
        { u"發票號碼", u"發  票  號  碼:", 10 },
        { u"客戶名稱", u"客  戶  名  稱:", 20 },
        { u"統一編號", u"統  一  編  號:", 15 },
        { u"發票月份", u"發  票  月  份:", 7 },
        { u"課  稅  別", u"課    稅    別:", 0 },
    };

    // Inserts dashes after the third and fifth characters: "1130201" gives "113-02-01".
    QString dashed(const QString& yyyMMdd)
    {
        return yyyMMdd.left(3) + QLatin1Char('-') + yyyMMdd.mid(3, 2) + QLatin1Char('-') + yyyMMdd.mid(5, 2);
    }

    // `index` is the row in `layouts`. Box 1 is always hidden, and the date boxes 2 and 3 are
    // reset to the default range on every change. Box 0's length limit changes only when the row
    // gives one, so choosing 課稅別 keeps the previous row's limit.
    void layoutCriterion(core::QueryPanel& panel, int index)
    {
        panel.boxLabel(1)->setVisible(false);
        panel.box(1)->setVisible(false);
        // Only 發票月份 (index 3) hides the date range, matching the early return in `conditions`.
        const bool dates = index != 3;
        for (int i : { 2, 3 }) {
            panel.boxLabel(i)->setVisible(dates);
            panel.box(i)->setVisible(dates);
            panel.box(i)->setMaxLength(9);
        }
        panel.boxLabel(2)->setText(QStringLiteral("起始建檔日期:"));
        panel.boxLabel(3)->setText(QStringLiteral("結束建檔日期:"));
        panel.box(2)->setText(searchDateFrom());
        panel.box(3)->setText(searchDateTo());
        panel.boxLabel(0)->setText(QString::fromUtf16(layouts[index].label));
        if (layouts[index].length > 0)
            panel.box(0)->setMaxLength(layouts[index].length);
        // For 發票月份, box 0 is prefilled with the current invoice period; every other criterion
        // starts with an empty box.
        panel.box(0)->setText(index == 3 ? mod一般::InvoicePeriod() : QString());
        // The button exists only after `addCustomerSearchButton` has run, and it is shown for 客戶名稱
        // alone.
        if (auto* button = panel.box(0)->parentWidget()->findChild<QPushButton*>(QStringLiteral("scmd客戶查詢")))
            button->setVisible(index == 1);
        if (index == 3)
            panel.box(0)->setFocus();
    }
} // namespace

// Takes the year and month of the date 60 days back and sets the day to 01. For example, if that
// date is 1130215, the result is "113-02-01".
QString searchDateFrom() { return dashed(mod一般::RocTodayMinus60().left(5) + QStringLiteral("01")); }
QString searchDateTo() { return dashed(mod一般::RocMonthEnd()); }

// `taxClassText` is captured by `conditions` and called only for criterion 4, so it reads the
// combo's text when the query runs, not when the spec is built.
core::QueryPanelSpec invoiceSearchSpec(std::function<QString()> taxClassText)
{
    core::QueryPanelSpec q;
    // An inner join; CROSS keeps the invoices (by their date index) as the outer loop, so a
    // date range never walks every customer.
    q.table = QStringLiteral("發票列印作業 CROSS JOIN 客戶資料 ON 客戶資料.客戶代號 = 發票列印作業.客戶代號");
    q.selectList = QStringLiteral(
        "發票列印作業.發票號碼, 發票列印作業.建檔日期, 發票列印作業.發票月份, 客戶資料.客戶簡稱 as 客戶, "
        "發票列印作業.課稅別, iif(發票列印作業.作廢 = 'Y', 'Y', '') as 作廢, 發票列印作業.合計, 發票列印作業.稅額, "
        "發票列印作業.總計, 發票列印作業.發票號碼 as H發票號碼");
    // Ten widths, one for each column of the select list. The hidden last column is the invoice
    // number again, as H發票號碼. Columns 6–8 are the money columns and column 5 is the void mark.
    q.widthsTwips = { 1500, 1200, 1100, 1500, 1000, 600, 1000, 1000, 1000, 0 };
    q.rightAlignedColumns = { 6, 7, 8 };
    q.centredColumns = { 5 };
    q.frameName = QStringLiteral("span查詢條件");
    q.choiceBoxName = QStringLiteral("cbo查詢_課稅別");
    q.upperCaseQueryText = false;
    q.focusGridOnEntry = true;
    for (const Layout& l : layouts) {
        core::QueryCriterionSpec c { QString::fromUtf16(l.option), QString::fromUtf16(l.label), QString(), l.length };
        if (l.length == 0)
            c.choices = { QStringLiteral("應稅"), QStringLiteral("零稅率"), QStringLiteral("免稅") };
        q.criteria.push_back(c);
    }
    // Box 0 holds the search text, box 1 goes unused, and boxes 2 and 3 hold the creation-date
    // range.
    q.boxCount = 4;
    q.layoutCriterion = layoutCriterion;
    // `t` holds the box texts in box order. Criterion 1 matches the text against either the
    // customer code or the short name. Criterion 4 ignores `t[0]` and uses the combo text instead.
    q.conditions = [taxClassText](core::SqlConditions& where, const QStringList& t, int criterion) {
        switch (criterion) {
        case 0:
            where.contains(QStringLiteral("發票列印作業.發票號碼"), t[0]);
            break;
        case 1:
            where.anyContains({ QStringLiteral("發票列印作業.客戶代號"), QStringLiteral("客戶資料.客戶簡稱") }, t[0]);
            break;
        case 2:
            where.contains(QStringLiteral("發票列印作業.統一編號"), t[0]);
            break;
        case 3:
            where.contains(QStringLiteral("發票列印作業.發票月份"), t[0]);
            return; // a period has no date range
        case 4:
            where.contains(QStringLiteral("發票列印作業.課稅別"), taxClassText());
            break;
        }
        where.add(QStringLiteral("發票列印作業.建檔日期 between ? and ?"), { t[2], t[3] });
    };
    // The default is index 1: newest creation date first, with creation time and then number
    // breaking ties. 總計 sorts ascending, while every other sort runs newest or highest first.
    q.sort = { QStringLiteral("opt排序"),
        { QStringLiteral("發票號碼"), QStringLiteral("建檔日期"), QStringLiteral("客        戶"),
            QStringLiteral("總        計") },
        { QStringLiteral("發票列印作業.發票號碼 desc"),
            QStringLiteral("發票列印作業.建檔日期 desc, 發票列印作業.建檔時間 desc, 發票列印作業.發票號碼 desc"),
            QStringLiteral("發票列印作業.客戶代號 desc, 發票列印作業.發票號碼 desc"),
            QStringLiteral("發票列印作業.總計, 發票列印作業.發票號碼 desc") },
        1 };
    q.checks = { { QStringLiteral("chk作廢"), QStringLiteral("作廢"), QStringLiteral("發票列印作業.作廢 = 'Y'"),
        QString() } };
    return q;
}

// The button is a square as tall as box 0, placed 4 px to its right, and starts hidden. It takes
// no focus, so tabbing passes over it.
void addCustomerSearchButton(core::QueryPanel& panel)
{
    QLineEdit* criterion = panel.box(0);
    auto* button = new QPushButton(QStringLiteral("..."), criterion->parentWidget());
    button->setObjectName(QStringLiteral("scmd客戶查詢"));
    button->setToolTip(QStringLiteral("客戶輔助視窗"));
    button->setFocusPolicy(Qt::NoFocus);
    const QRect r = criterion->geometry();
    button->setGeometry(r.right() + 4, r.top(), r.height(), r.height());
    button->hide();
    QObject::connect(button, &QPushButton::clicked, button, [criterion] {
        // The picker opens seeded with the current text and leaves its choice in
        // `mod一般::PickResult`. An empty short name means nothing was chosen, and the box then
        // keeps its text.
        lookups::pick(QStringLiteral("frm客戶輔助視窗"), criterion->text());
        const QString name = mod一般::PickResult[1].trimmed();
        if (name.isEmpty())
            return;
        criterion->setText(name);
        criterion->setFocus();
    });
}

} // namespace invoices
