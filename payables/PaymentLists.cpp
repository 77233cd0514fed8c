#include "payables/PaymentLists.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "payables/rpt付款未銷明細表.h"
#include "payables/rpt付款銷帳明細表.h"
#include "platform/db/Database.h"

namespace payables {

using receivables::CollectionListSpec;
using receivables::ListCell;

namespace {
    QString s(const char16_t* text) { return QString::fromUtf16(text); }
    QString printDate() { return mod一般::RocTodayText(); }
} // namespace

// ---------------------------------------------------------------- search

Statement paymentSearch(int criterion, const QString& text, const QString& from, const QString& to)
{
    core::SqlConditions where;
    const QString date = QStringLiteral("付款銷帳資料.日期");
    switch (criterion) {
    case 0:
        where.contains(QStringLiteral("付款銷帳資料.付款單號"), text);
        where.between(date, from, to);
        break;
    case 1:
        where.contains(QStringLiteral("付款銷帳資料.廠商代號"), text);
        where.between(date, from, to);
        break;
    case 2:
        where.contains(QStringLiteral("廠商資料.廠商簡稱"), text);
        where.between(date, from, to);
        break;
    case 3:
        where.anyContains({ QStringLiteral("付款銷帳資料.廠商代號"), QStringLiteral("廠商資料.廠商簡稱") }, text);
        where.contains(QStringLiteral("付款銷帳資料.付款年月"), from);
        break;
    case 4:
        where.contains(QStringLiteral("付款銷帳資料.支票號碼"), text);
        break;
    default:
        break;
    }
    const bool known = criterion >= 0 && criterion <= 4;
    return { QStringLiteral("SELECT 付款銷帳資料.付款單號 AS 付款單號, 廠商資料.廠商簡稱 AS 廠商, "
                            "付款銷帳資料.付款年月 AS 付款年月, 付款銷帳資料.支票號碼 AS 支票號碼, "
                            "付款銷帳資料.支票金額 AS 支票金額, 付款銷帳資料.到期日 AS 到期日, "
                            "付款銷帳資料.現金 AS 現金, 付款銷帳資料.合計 AS 合計, "
                            "付款銷帳資料.付款單號 AS H付款單號 "
                            "FROM 付款銷帳資料 INNER JOIN 廠商資料 ON 付款銷帳資料.廠商代號 = 廠商資料.廠商代號")
            + where.where() + (known ? QStringLiteral("ORDER BY 付款銷帳資料.付款單號 DESC") : QString()),
        where.params() };
}

std::vector<int> paymentSearchWidths() { return { 1300, 1300, 1200, 1800, 1100, 1000, 1100, 1100, 0 }; }

// ---------------------------------------------------------------- lists

Statement paymentListStatement(PaymentList list)
{
    core::SqlConditions where;
    where.between(QStringLiteral("日期"), mod一般::ReportDateFrom.trimmed(), mod一般::ReportDateTo.trimmed());
    where.anyContains({ QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱") }, mod一般::ReportFrom.trimmed());
    if (list == PaymentList::Unapplied)
        where.add(QStringLiteral("付款未銷 <> 0"));
    return { QStringLiteral("SELECT * FROM 付款銷帳明細表") + where.where() + QStringLiteral("ORDER BY 日期, 付款單號"),
        where.params() };
}

core::PrintJob paymentListJob(PaymentList list, const QString& dateFrom, const QString& dateTo, const QString& vendor)
{
    mod一般::ReportDateFrom = dateFrom.trimmed();
    mod一般::ReportDateTo = core::upperDateBound(dateTo, 7);
    mod一般::ReportFrom = vendor.trimmed();
    const Statement q = paymentListStatement(list);
    core::PrintJob job;
    job.checkSql = q.sql;
    job.checkParams = q.params;
    if (list == PaymentList::Payments) {
        job.layout = [] { return std::make_unique<rpt付款銷帳明細表>(platform::database(), printDate()); };
        job.title = QStringLiteral("付款銷帳明細表");
    } else {
        job.layout = [] { return std::make_unique<rpt付款未銷明細表>(platform::database(), printDate()); };
        job.title = QStringLiteral("付款未銷明細表");
    }
    return job;
}

core::PrintPolicy paymentListPolicy()
{
    core::PrintPolicy p;
    p.kind = core::PrintKind::Document;
    p.errorTitle = QStringLiteral("錯誤印表");
    return p;
}

// ---------------------------------------------------------------- layouts

CollectionListSpec paymentListSpec()
{
    CollectionListSpec l;
    l.title = QStringLiteral("付款銷帳明細表");
    l.margin = 90;
    l.titleWidth = 2970;
    l.dateCaption = QStringLiteral("付款日期：");
    l.dateFromLeft = 1170;
    l.dateSeparatorLeft = 2070;
    l.dateToLeft = 2340;
    l.columns = {
        { QStringLiteral("付款日期"), QStringLiteral("日期"), 90, 900, ListCell::Date },
        { s(u"廠   商"), QStringLiteral("廠商簡稱"), 1035, 1080 },
        { QStringLiteral("付款單號"), QStringLiteral("付款單號"), 2160, 1080 },
        { s(u"支 票 號 碼"), QStringLiteral("支票號碼"), 3285, 1260 },
        { QStringLiteral("支票金額"), QStringLiteral("支票金額"), 4590, 990, ListCell::Amount },
        { s(u"現    金"), QStringLiteral("現金"), 5625, 990, ListCell::Amount },
        { QStringLiteral("到期日"), QStringLiteral("到期日"), 6660, 900, ListCell::Date },
        { s(u"付   款   銀   行"), QStringLiteral("付款銀行"), 7605, 2160 },
        { s(u"合    計"), QStringLiteral("合計"), 9810, 990, ListCell::Amount },
    };
    l.countLeft = 1170;
    l.pieceLeft = 1980;
    l.sumField = QStringLiteral("合計");
    l.sumLeft = 7920;
    l.sumWidth = 2790;
    l.sumPoints = 12;
    l.statement = [] { return paymentListStatement(PaymentList::Payments); };
    return l;
}

CollectionListSpec unappliedPaymentListSpec()
{
    CollectionListSpec l;
    l.title = QStringLiteral("付款未銷明細表");
    l.margin = 90;
    l.titleLeft = 3870;
    l.rightMargin = 400;
    l.ruleRight = 10710;
    l.dateFromLeft = 1170;
    l.dateSeparatorLeft = 2160;
    l.dateToLeft = 2430;
    l.columns = {
        { QStringLiteral("付款單號"), QStringLiteral("付款單號"), 90, 1080 },
        { QStringLiteral("付款日期"), QStringLiteral("日期"), 1260, 900, ListCell::Date },
        { s(u"廠　　商"), QStringLiteral("廠商簡稱"), 2250, 1350 },
        { QStringLiteral("支票金額"), QStringLiteral("支票金額"), 3690, 1080, ListCell::Amount },
        { s(u"現    金"), QStringLiteral("現金"), 4860, 1080, ListCell::Amount },
        { QStringLiteral("付款未銷"), QStringLiteral("付款未銷"), 6030, 1080, ListCell::Amount },
        { s(u"備　　　　　　註"), QStringLiteral("備註"), 7200, 3510 },
    };
    l.countLeft = 1170;
    l.pieceLeft = 1980;
    l.statement = [] { return paymentListStatement(PaymentList::Unapplied); };
    return l;
}

} // namespace payables
