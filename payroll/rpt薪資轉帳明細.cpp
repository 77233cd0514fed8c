/*
 * Builds the bank-transfer list in code and fills it at print time. The layout is one group on
 * 發薪日期: its header holds the company, title, page number, dates and column headings. A detail row
 * per record binds 員工代號, 員工姓名, 轉帳帳號 and 實發金額, and a footer holds the row count and the summed
 * amount. ActiveReport_Initialize binds the query chosen by the accounts setting, and
 * ActiveReport_ReportStart sets the page and restarts the page count. Each group header fills its
 * heading texts and takes the next page number, and each detail row adds one to the count that the
 * footer prints.
 */
#include "payroll/rpt薪資轉帳明細.h"

#include "core/mod一般.h"
#include "payroll/PayLayoutParts.h"
#include "payroll/PayPrints.h"
#include "platform/db/Db.h"

using namespace platform::report;
using namespace payroll::layout;

namespace payroll {
// Reads the first three characters as the year and the next two pairs as month and day, each
// through platform::val and qint64, so leading zeros are dropped: "1000405" gives "100 年 4 月 5 日".
QString transferHeadingDate(const QString& rocDate)
{
    auto number = [&](int from, int length) { return qint64(platform::val(rocDate.mid(from, length))); };
    return QStringLiteral("%1 年 %2 月 %3 日").arg(number(0, 3)).arg(number(3, 2)).arg(number(5, 2));
}
} // namespace payroll

rpt薪資轉帳明細::rpt薪資轉帳明細(platform::Db& db, int accounts, QString printDate)
    : m_db(db)
    , m_accounts(accounts)
    , m_printDate(std::move(printDate))
{
    // Every position and size below is in twips.
    Group& g = addGroup(QStringLiteral("發薪日期"), true);
    Section& h = *g.header;
    Section& f = *g.footer;
    Section& d = detail();
    h.height = Twips(2715);
    d.height = Twips(465);
    f.height = Twips(585);

    // Fields with no bound column, such as this one, start empty and are given their text in
    // GroupHeader1_Format or the footer's format hook.
    h.addField(QStringLiteral("txt公司名稱"), {}, at(1260, 0, 8640, 540), kai(20));
    h.addLabel(QStringLiteral("Label1"), QStringLiteral("薪資轉帳明細表"), at(4050, 540, 3060, 540), kai(18));
    h.addLabel(
        QStringLiteral("Label19"), QStringLiteral("頁　　次："), at(7290, 1500, 1455, 360), ming(14, Align::Centre));
    h.addField(QStringLiteral("txt頁次"), {}, at(8730, 1500, 1170, 360), ming(14));
    h.addLabel(
        QStringLiteral("Label10"), QStringLiteral("發薪日期："), at(1275, 1845, 1425, 360), ming(14, Align::Centre));
    h.addField(QStringLiteral("txt發薪日期"), {}, at(2700, 1845, 2430, 360), ming(14));
    h.addLabel(
        QStringLiteral("Label9"), QStringLiteral("印表日期："), at(7290, 1845, 1455, 360), ming(14, Align::Centre));
    h.addField(QStringLiteral("txt印表日期"), {}, at(8730, 1845, 1260, 360), ming(14));
    // Each rule takes two horizontal positions and a height. This one spans the full width of the
    // company line, from 1260 to 9900.
    rule(h, QStringLiteral("Line4"), 1260, 9900, 2265);
    h.addLabel(
        QStringLiteral("Label16"), QStringLiteral("員 工 代 號"), at(1260, 2325, 1620, 360), ming(14, Align::Centre));
    h.addLabel(QStringLiteral("Label3"), QStringLiteral("姓　名"), at(3330, 2325, 1620, 360), ming(14, Align::Centre));
    h.addLabel(
        QStringLiteral("Label5"), QStringLiteral("帳　　　號"), at(5400, 2325, 2340, 360), ming(14, Align::Centre));
    h.addLabel(
        QStringLiteral("Label18"), QStringLiteral("金　　額"), at(8190, 2325, 1725, 360), ming(14, Align::Centre));
    // The four short rules under the headings span the same left and right edges as their heading
    // labels.
    rule(h, QStringLiteral("Line3"), 1260, 2880, 2700);
    rule(h, QStringLiteral("Line9"), 3330, 4950, 2700);
    rule(h, QStringLiteral("Line10"), 5400, 7740, 2700);
    rule(h, QStringLiteral("Line16"), 8190, 9915, 2700);

    // Detail fields are bound by column name to the rows of the data source set in
    // ActiveReport_Initialize.
    d.addField(QStringLiteral("txt員工代號"), QStringLiteral("員工代號"), at(1350, 60, 1530, 360), ming(14));
    d.addField(QStringLiteral("txt員工姓名"), QStringLiteral("員工姓名"), at(3420, 60, 1530, 360), ming(14));
    d.addField(QStringLiteral("txt轉帳帳號"), QStringLiteral("轉帳帳號"), at(5400, 60, 2340, 360), ming(14));
    d.addField(QStringLiteral("txt實發金額"), QStringLiteral("實發金額"), at(8190, 60, 1620, 360),
        ming(14, Align::Right), QStringLiteral("#,##0"));
    rule(d, QStringLiteral("Line5"), 1260, 9900, 450);

    f.addLabel(
        QStringLiteral("Label20"), QStringLiteral("總　　計："), at(1275, 90, 1425, 360), ming(14, Align::Centre));
    f.addField(QStringLiteral("txt筆數"), {}, at(2700, 90, 810, 360), ming(14, Align::Centre));
    f.addLabel(QStringLiteral("Label8"), QStringLiteral("件"), at(3510, 90, 360, 360), ming(14));
    // Sums 實發金額 over the group named Group1 and formats it like the detail amounts, in a larger
    // bold face.
    Control& total = f.addField(QStringLiteral("txt合計"), QStringLiteral("實發金額"), at(7830, 45, 1980, 360),
        ming(16, Align::Right, true), QStringLiteral("#,##0"));
    total.summary = Summary::Sum;
    total.summaryGroup = QStringLiteral("Group1");
    rule(f, QStringLiteral("Line14"), 1260, 9900, 540);

    h.onFormat = [this] { GroupHeader1_Format(); };
    // Counts each detail row printed, so at the group's footer the counter holds the number of
    // rows printed before it.
    d.onFormat = [this] { ++RowCounter; };
    // The footer is captured by address. Its Section is owned by the report's group, so the
    // pointer lives as long as this report.
    f.onFormat
        = [this, footer = &f] { footer->control(QStringLiteral("txt筆數")).setText(QString::number(RowCounter)); };
}

void rpt薪資轉帳明細::ActiveReport_Initialize()
{
    // transferQuery turns the accounts choice into the SQL text and its bound parameters.
    const payroll::PayStatement q = payroll::transferQuery(m_accounts);
    setDataSource(m_db, q.sql, q.params);
}

void rpt薪資轉帳明細::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(300), Twips(400), Twips(300), Twips(1000));
    // Restarting here makes every run of the report number its pages from 1.
    PageCounter = 0;
}

void rpt薪資轉帳明細::GroupHeader1_Format()
{
    Section& h = *group(1).header;
    // The heading date comes from mod一般::ReportDateFrom, not from the group's own 發薪日期 value.
    h.control(QStringLiteral("txt發薪日期")).setText(payroll::transferHeadingDate(mod一般::ReportDateFrom));
    // The page number rises by one with each group header formatted.
    ++PageCounter;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(PageCounter));
}
