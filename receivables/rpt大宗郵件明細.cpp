/*
 * Prints the bulk-mail list from the rows of bulkMailListSql. One group's header carries the
 * title, the firm as sender, the date, a page number and the column headings. Each row gets a
 * detail line numbered from 1 with the recipient and address, and the footer shows the count of
 * lines. Both counters live in the report and are reset in ActiveReport_ReportStart, so each run
 * numbers from 1.
 */
#include "receivables/rpt大宗郵件明細.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "receivables/BillingLayoutParts.h"
#include "receivables/大宗郵件.h"

using namespace platform::report;
using namespace receivables::layout;

namespace {
QString s(const char16_t* text) { return QString::fromUtf16(text); }
}

rpt大宗郵件明細::rpt大宗郵件明細(platform::Db& db, QString printDate)
    : m_db(db)
    , m_printDate(std::move(printDate))
{
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(2265);
    h.addLabel(QStringLiteral("Label1"), QStringLiteral("大宗郵件明細表"), at(3690, 0, 3420, 450), kai(18));
    const struct {
        const char16_t *caption, *field;
        int left, top;
    } labelled[] = {
        { u"種　　類：", u"txt種類", 90, 630 },
        { u"寄  件  人：", u"txt寄件人", 90, 945 },
        { u"詳細地址：", u"txt地址", 90, 1260 },
        { u"頁　　次：", u"txt頁次", 7335, 630 },
        { u"寄件日期：", u"txt寄件日期", 7335, 945 },
        { u"電話號碼：", u"txt電話", 7335, 1260 },
    };
    for (const auto& l : labelled) {
        // Label names drop the txt prefix of the field, so txt種類 gets lbl種類.
        const QString field = QString::fromUtf16(l.field);
        // Room for the spaced "寄  件  人：" at 11 points; the values start together after it, the
        // right-hand ones wide enough for the longest telephone number.
        h.addLabel(
            QStringLiteral("lbl") + field.mid(3), QString::fromUtf16(l.caption), at(l.left, l.top, 1170, 270), ming());
        // A value starts where its 1170-twip caption ends. The left values are 5985 wide and end
        // at 7245, just before the right captions at 7335.
        h.addField(field, {}, at(l.left + 1170, l.top, l.left == 90 ? 5985 : 2235, 270), ming());
    }
    rule(h, QStringLiteral("Line1"), 1620, 90, 10740);
    const struct {
        const char16_t* caption;
        int left, width;
    } headings[] = { { u"序號", 90, 540 }, { u"掛號號碼", 675, 900 }, { u"收 件 人 姓 名", 1620, 1800 },
        { u"通　訊　地　址", 3465, 4140 }, { u"回執", 7650, 540 }, { u"航空", 8235, 540 }, { u"印刷物", 8820, 720 },
        { u"重量", 9585, 540 }, { u"郵資", 10170, 570 } };
    int i = 0;
    for (const auto& c : headings) {
        h.addLabel(QStringLiteral("lbl欄%1").arg(i), QString::fromUtf16(c.caption), at(c.left, 1740, c.width, 270),
            ming(11, Align::Centre));
        // Each heading is underlined only across its own width; for example, 序號 runs from 90 to
        // 630.
        rule(h, QStringLiteral("Line欄%1").arg(i++), 2010, c.left, c.left + c.width);
    }
    h.onFormat = [this, &h] {
        // The page counter rises each time this header formats and is shown as 頁次.
        ++m_page;
        h.control(QStringLiteral("txt寄件人")).setText(mod一般::CompanyName);
        h.control(QStringLiteral("txt地址")).setText(mod一般::CompanyAddress);
        h.control(QStringLiteral("txt電話")).setText(mod一般::CompanyPhone);
        h.control(QStringLiteral("txt寄件日期")).setText(m_printDate);
        h.control(QStringLiteral("txt頁次")).setText(QString::number(m_page));
    };

    Section& d = detail();
    d.height = Twips(420);
    d.addField(QStringLiteral("txt序號"), {}, at(90, 75, 540, 270), ming(11, Align::Centre));
    d.addField(QStringLiteral("txt收件人"), {}, at(1620, 75, 1800, 270), ming());
    d.addField(QStringLiteral("txt通訊地址"), QStringLiteral("通訊地址"), at(3465, 75, 7245, 270), ming());
    rule(d, QStringLiteral("Line2"), 405, 90, 10740);
    d.onFormat = [this, &d] {
        // m_line numbers the detail lines, and its value after the last line is the count the
        // footer shows.
        ++m_line;
        d.control(QStringLiteral("txt序號")).setText(QString::number(m_line));
        // The recipient is the trimmed code and short name joined by a space; the address comes
        // straight from its column.
        d.control(QStringLiteral("txt收件人"))
            .setText(platform::textOf(fieldValue(QStringLiteral("客戶代號"))).trimmed() + QLatin1Char(' ')
                + platform::textOf(fieldValue(QStringLiteral("客戶簡稱"))).trimmed());
    };

    Section& f = *heading.footer;
    f.height = Twips(510);
    f.addLabel(QStringLiteral("lbl合計"), s(u"合　　計："), at(90, 90, 1260, 270), ming());
    f.addField(QStringLiteral("txt件數"), {}, at(1350, 90, 720, 270), ming(11, Align::Right));
    f.addLabel(QStringLiteral("lbl件"), QStringLiteral("件"), at(2070, 90, 270, 270), ming());
    rule(f, QStringLiteral("Line3"), 480, 90, 10740);
    f.onFormat = [this, &f] { f.control(QStringLiteral("txt件數")).setText(QString::number(m_line)); };
}

// The rows come from the same query that the print job checks before printing.
void rpt大宗郵件明細::ActiveReport_Initialize() { setDataSource(m_db, receivables::bulkMailListSql()); }

void rpt大宗郵件明細::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(1000));
    m_page = 0;
    m_line = 0;
}
