/*
 * Lays out the leave sheet as one fixed-height detail section. The section holds twip-positioned
 * captions, fields, a framed box split into five rows by horizontal rules, and a signature box
 * split by vertical rules. Rows come from the attendance leave selection, and each row's
 * Detail_Format fills the fields from that record's columns. ReportStart sets the page to
 * half-letter, PrintProgress applies that setting again, and ReportEnd sets the paper code only on
 * the dot-matrix printer when a half-sheet code is configured.
 */
#include "attendance/rpt請假單_xp.h"

#include "attendance/AttendancePrint.h"
#include "core/FixedLineForm.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"
#include "sales/邊界設定.h"

#include <QDate>

using namespace platform::report;

namespace {
TextStyle ming(Align align, bool bold = false) { return { QStringLiteral("新細明體"), 16, bold, align }; }
TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
// Height defaults to 400 twips, the single-line height most captions and fields use.
TwipsRect at(int left, int top, int width, int height = 400)
{
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}
void line(Section& s, const QString& name, int x1, int y1, int x2, int y2)
{
    s.addLine(name, { Twips(x1), Twips(y1) }, { Twips(x2), Twips(y2) });
}
} // namespace

namespace attendance {
// Reads the first three characters as the ROC year and the next two pairs as month and day. For
// example, "1000101" gives year 100, month 1 and day 1, which becomes QDate(2011, 1, 1), a
// Saturday, and so the sixth weekday text.
QString longLeaveDate(const QString& rocDate)
{
    const QString d = rocDate.trimmed();
    const int year = d.left(3).toInt();
    const int month = d.mid(3, 2).toInt();
    const int day = d.mid(5, 2).toInt();
    static const char16_t* weekdays[] = { u"一", u"二", u"三", u"四", u"五", u"六", u"日" };
    const QDate date(year + 1911, month, day);
    // dayOfWeek counts Monday as 1, hence the minus one to index the table; the numbers print even
    // when the weekday is left empty.
    const QString weekday = date.isValid() ? QString::fromUtf16(weekdays[date.dayOfWeek() - 1]) : QString();
    return QStringLiteral("%1 年 %2 月 %3 日   ( %4 )").arg(year).arg(month).arg(day).arg(weekday);
}
} // namespace attendance

rpt請假單_xp::rpt請假單_xp(platform::Db& db)
    : m_db(db)
{
    Section& d = detail();
    d.height = Twips(6840);
    d.addField(QStringLiteral("txt公司名稱"), {}, at(180, 0, 10530, 540), kai(20));
    d.addLabel(QStringLiteral("Label3"), QStringLiteral("請　假　單"), at(4230, 540, 2430, 540), kai(18));
    d.addLabel(QStringLiteral("Label22"), QStringLiteral("發薪日期："), at(270, 1350, 1800), ming(Align::Left, true));
    d.addField(QStringLiteral("txt發薪日期"), {}, at(1890, 1350, 1710), ming(Align::Left));
    d.addLabel(QStringLiteral("Label20"), QStringLiteral("請假單號："), at(7290, 1350, 1800), ming(Align::Left, true));
    d.addField(QStringLiteral("txt請假單號"), {}, at(9000, 1350, 1710), ming(Align::Left));
    d.addBox(QStringLiteral("Shape1"), at(180, 1800, 10530, 3600));
    line(d, QStringLiteral("Line1"), 1800, 1800, 1800, 5400);
    // With n starting at 1, the four rules are named Line2 to Line5 at y 2520 to 4680. Spaced 720
    // twips apart, they cut the 1800–5400 box into five rows, and each caption sits 180 twips
    // below its row's top.
    int n = 1;
    for (int y : { 2520, 3240, 3960, 4680 })
        line(d, QStringLiteral("Line%1").arg(++n), 180, y, 10710, y);
    struct Caption {
        const char16_t* name;
        const char16_t* text;
        int top;
    };
    for (const Caption& c : { Caption { u"Label23", u"員工姓名", 1980 }, Caption { u"Label17", u"請假日期", 2700 },
             Caption { u"Label16", u"請假類別", 3420 }, Caption { u"Label24", u"請假工時", 4140 },
             Caption { u"Label5", u"說　　明", 4860 } })
        d.addLabel(QString::fromUtf16(c.name), QString::fromUtf16(c.text), at(270, c.top, 1440), ming(Align::Centre, true));
    d.addField(QStringLiteral("txt員工代號"), {}, at(1980, 1980, 6030), ming(Align::Left));
    d.addField(QStringLiteral("txt請假日期"), {}, at(1980, 2700, 6030), ming(Align::Left));
    d.addField(QStringLiteral("txt請假類別"), {}, at(1980, 3420, 6030), ming(Align::Left));
    d.addField(QStringLiteral("txt請假工時1"), {}, at(1980, 4140, 1080), ming(Align::Centre));
    d.addLabel(QStringLiteral("Label26"), QStringLiteral("天"), at(3060, 4140, 540), ming(Align::Centre, true));
    d.addField(QStringLiteral("txt請假工時2"), {}, at(3600, 4140, 1080), ming(Align::Centre));
    d.addLabel(QStringLiteral("Label25"), QStringLiteral("時"), at(4680, 4140, 720), ming(Align::Centre, true));
    d.addField(QStringLiteral("txt說明"), {}, at(1980, 4860, 8730), ming(Align::Left));
    d.addBox(QStringLiteral("Shape2"), at(180, 5580, 10530, 1170));
    // Restarting at 10 names the signature box's three vertical rules Line11 to Line13, spanning
    // the box's full height from 5580 to 6750.
    n = 10;
    for (int x : { 1800, 5400, 7020 })
        line(d, QStringLiteral("Line%1").arg(++n), x, 5580, x, 6750);
    d.addLabel(QStringLiteral("Label18"), QStringLiteral("主　　管"), at(270, 6030, 1440), ming(Align::Centre, true));
    d.addLabel(QStringLiteral("Label19"), QStringLiteral("審　　核"), at(5490, 6030, 1440), ming(Align::Centre, true));
    d.onFormat = [this] { Detail_Format(); };
}

void rpt請假單_xp::ActiveReport_Initialize()
{
    const attendance::AttendanceQuery q = attendance::attendanceSelection(attendance::AttendanceKind::leave());
    // The order clause is appended straight onto the selection's SQL, so sheets come out by leave
    // date and, within one date, by leave number.
    setDataSource(m_db, q.sql + QStringLiteral("order by 請假日期, 請假單號 "), q.params);
}

void rpt請假單_xp::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    // Half-letter on the dot-matrix printer, else the printer's paper with room for one form.
    core::applyHalfLetter(pageSettings);
    // The last margin is 0 on the dot-matrix printer and 5000 twips otherwise.
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(mod一般::DotMatrix ? 0 : 5000));
}

// Applies the half-letter settings again on each progress call, not only at report start.
void rpt請假單_xp::ActiveReport_PrintProgress() { core::applyHalfLetter(pageSettings); }

void rpt請假單_xp::ActiveReport_ReportEnd()
{
    const QString code = sales::HalfSheetPaperCode.trimmed();
    // A blank or all-space code leaves the paper code alone. Otherwise the text is read as a
    // number and truncated to int.
    if (mod一般::DotMatrix && !code.isEmpty())
        pageSettings.paperCode = int(platform::val(code));
}

void rpt請假單_xp::Detail_Format()
{
    Section& d = detail();
    // Every column read here is trimmed before it is formatted or printed.
    auto text = [this](const char16_t* column) { return platform::textOf(fieldValue(QString::fromUtf16(column))).trimmed(); };
    d.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    // The mask slashes the ROC pay date, e.g. "1100505" prints as "110/05/05".
    d.control(QStringLiteral("txt發薪日期")).setText(platform::formatMask(QVariant(text(u"發薪日期")), QStringLiteral("###/##/##")));
    d.control(QStringLiteral("txt請假單號")).setText(text(u"請假單號"));
    // Code and name are joined by a full-width space.
    d.control(QStringLiteral("txt員工代號")).setText(text(u"員工代號") + QStringLiteral("　") + text(u"員工姓名"));
    d.control(QStringLiteral("txt請假日期")).setText(attendance::longLeaveDate(text(u"請假日期")));
    d.control(QStringLiteral("txt請假類別")).setText(text(u"請假類別"));
    d.control(QStringLiteral("txt請假工時1")).setText(mod一般::FormatAmount(text(u"請假工時1")));
    d.control(QStringLiteral("txt請假工時2")).setText(mod一般::FormatAmount(text(u"請假工時2")));
    d.control(QStringLiteral("txt說明")).setText(text(u"說明"));
}
