#include "payables/PaymentLists.h"

#include "core/WriteOffLists.h"
#include "core/mod一般.h"
#include "payables/rpt付款未銷明細表.h"
#include "payables/rpt付款銷帳明細表.h"
#include "payables/付款銷帳資料.h"
#include "platform/db/Database.h"

namespace payables {

using receivables::CollectionListSpec;
using receivables::ListCell;

namespace {
    QString s(const char16_t* text) { return QString::fromUtf16(text); }
    QString printDate() { return mod一般::RocTodayText(); }
} // namespace

// ---------------------------------------------------------------- search and lists

Statement paymentSearch(int criterion, const QString& text, const QString& from, const QString& to)
{
    return core::writeOffSearch(paymentSpec(), criterion, text, from, to);
}

std::vector<int> paymentSearchWidths() { return { 1300, 1420, 1080, 1800, 1100, 1000, 1100, 1100, 0 }; }

Statement paymentListStatement(PaymentList list)
{
    return core::writeOffListStatement(paymentSpec(), list == PaymentList::Unapplied);
}

core::PrintJob paymentListJob(PaymentList list, const QString& dateFrom, const QString& dateTo, const QString& vendor)
{
    core::setWriteOffListCriteria(dateFrom, dateTo, vendor);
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

// ---------------------------------------------------------------- layouts

CollectionListSpec paymentListSpec()
{
    CollectionListSpec l;
    l.title = QStringLiteral("付款銷帳明細表");
    l.margin = 90;
    l.titleWidth = 2970;
    l.dateCaption = QStringLiteral("付款日期：");
    l.dateFromLeft = 1170;
    l.dateSeparatorLeft = 2205;
    l.dateToLeft = 2475;
    // The dates, the number and the cheque number hold their widest values whole at 11 points
    // ("115/12/31", ten digits, fourteen characters), with room between the columns so no two
    // values read as one. The bank's spaced heading keeps its width: the two amounts hold
    // 9,999,999, and the columns run on to the right margin's edge.
    l.columns = {
        { QStringLiteral("付款日期"), QStringLiteral("日期"), 90, 990, ListCell::Date },
        { s(u"廠   商"), QStringLiteral("廠商簡稱"), 1170, 1080 },
        { QStringLiteral("付款單號"), QStringLiteral("付款單號"), 2340, 1110 },
        { s(u"支 票 號 碼"), QStringLiteral("支票號碼"), 3540, 1545 },
        { QStringLiteral("支票金額"), QStringLiteral("支票金額"), 5175, 900, ListCell::Amount },
        { s(u"現    金"), QStringLiteral("現金"), 6165, 900, ListCell::Amount },
        { QStringLiteral("到期日"), QStringLiteral("到期日"), 7155, 990, ListCell::Date },
        { s(u"付   款   銀   行"), QStringLiteral("付款銀行"), 8235, 1875 },
        { s(u"合    計"), QStringLiteral("合計"), 10200, 990, ListCell::Amount },
    };
    l.ruleRight = 11190;
    l.countLeft = 1170;
    l.pieceLeft = 1980;
    l.sumField = QStringLiteral("合計");
    l.sumLeft = 8310; // ending 90 short of the total column, as before it moved right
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
    l.dateSeparatorLeft = 2205;
    l.dateToLeft = 2475;
    // The number and the date hold ten digits and "115/12/31" whole at 11 points, with room
    // between the columns; the remarks give up the width.
    l.columns = {
        { QStringLiteral("付款單號"), QStringLiteral("付款單號"), 90, 1110 },
        { QStringLiteral("付款日期"), QStringLiteral("日期"), 1290, 990, ListCell::Date },
        { s(u"廠　　商"), QStringLiteral("廠商簡稱"), 2370, 1350 },
        { QStringLiteral("支票金額"), QStringLiteral("支票金額"), 3810, 1080, ListCell::Amount },
        { s(u"現    金"), QStringLiteral("現金"), 4980, 1080, ListCell::Amount },
        { QStringLiteral("付款未銷"), QStringLiteral("付款未銷"), 6150, 1080, ListCell::Amount },
        { s(u"備　　　　　　註"), QStringLiteral("備註"), 7320, 3390 },
    };
    l.countLeft = 1170;
    l.pieceLeft = 1980;
    l.statement = [] { return paymentListStatement(PaymentList::Unapplied); };
    return l;
}

} // namespace payables
