/*
 * Turns an attendance kind and a sheet into a layout description, then builds one report from that
 * description. listSpec fixes the row order, the title, the headings and the detail and footer
 * cells. The constructor lays out the group headers, the detail section and the totals footer from
 * that spec and hooks up the three format handlers. At print time the rows come from the kind's
 * selection followed by the spec's order, so the grouping columns must lead that order. The
 * handlers share the page number, the record count, the block tracking and the Money sums;
 * ReportStart clears them, and each totals footer resets the count and sums after printing them.
 */
#include "attendance/AttendanceListLayout.h"

#include "attendance/AttendancePrint.h"
#include "attendance/AttendanceRules.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

namespace attendance {

using namespace platform::report;
using platform::Money;

namespace {
    // Heading text is always 標楷體, centred and not bold; only the point size changes between the
    // company name (20) and the title (18).
    TextStyle kai(double points) { return { QStringLiteral("標楷體"), points, false, Align::Centre }; }
    TextStyle ming(Align align = Align::Left, double points = 12, bool bold = false)
    {
        return { QStringLiteral("新細明體"), points, bold, align };
    }
    TwipsRect at(int left, int top, int width, int height = 360)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }
    // A horizontal rule across the printable width, from 90 to 10710 twips, at `top`. `weight` is
    // the line width: 15 for thin rules, 45 for the heavy ones.
    void rule(Section& s, const QString& name, int top, int weight = 15)
    {
        s.addLine(name, { Twips(90), Twips(top) }, { Twips(10710), Twips(top) }, Twips(weight));
    }
    constexpr Align L = Align::Left, C = Align::Centre, R = Align::Right;

    // The caption also serves as the cell's name. The constructor names the label control "lbl"
    // followed by the caption.
    ListCell label(const QString& caption, int left, int width) { return { caption, {}, left, width, Cell::Label, L }; }
    std::vector<ListCell> countCells()
    {
        return { label(QStringLiteral("合　　計："), 90, 1260), { QStringLiteral("txt筆數"), {}, 1350, 630, Cell::Count, C },
            label(QStringLiteral("件"), 1980, 360) };
    }
    // `a` is taken by value, so each call appends the kind's totals to its own fresh copy of
    // countCells().
    std::vector<ListCell> plus(std::vector<ListCell> a, const std::vector<ListCell>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // The title's place on the detail lists and confirmation sheets.
    constexpr int confirmationTitleLeft = 3870, confirmationTitleWidth = 3060;
} // namespace

// Starts from ListLayoutSpec's defaults and then overrides them per sheet and per kind. A kind's
// case sets only what differs from the defaults, such as the leave list's wider print-date field
// and its lower field top.
ListLayoutSpec listSpec(const AttendanceKind& kind, Sheet sheet)
{
    ListLayoutSpec s;
    s.kind = &kind;
    s.sheet = sheet;
    const bool list = sheet == Sheet::DetailList;
    const QString date = kind.dateColumn();
    const QString number = kind.numberColumn();
    // The leave and late-arrival lists go by pay date within an employee, so a record booked
    // into a later pay run follows that run's records; the overtime list goes by date alone.
    if (!list)
        s.order = QStringLiteral("order by 發薪日期, 員工代號, %1, %2").arg(date, number);
    else if (kind.kind == Kind::Overtime)
        s.order = QStringLiteral("order by 員工代號, %1, %2").arg(date, number);
    else
        s.order = QStringLiteral("order by 員工代號, 發薪日期, %1, %2").arg(date, number);
    // For example, leave gives 請假明細表 on the list and 每日請假確認單 on the confirmation sheet.
    s.title = list ? kind.noun + QStringLiteral("明細表") : QStringLiteral("每日") + kind.noun + QStringLiteral("確認單");
    s.titleLeft = list ? 4140 : confirmationTitleLeft;
    s.titleWidth = list ? 2520 : confirmationTitleWidth;
    // The list draws a rule under every row and its footer has none above it. The confirmation
    // sheet does the reverse: no row rules, and a rule above each block's footer.
    s.ruleUnderRows = list;
    s.detailHeight = list ? 465 : 450;
    s.footerHeight = list ? 600 : 570;
    s.ruleAboveFooter = !list;
    // The employee code is a detail cell only on the confirmation sheets, where it shows on a
    // block's first line alone. The detail list prints the code once, in the heading.
    const ListCell code { QStringLiteral("txt員工代號"), QStringLiteral("員工代號"), 90, 1200, Cell::FirstLine, L };
    switch (kind.kind) {
    case Kind::Overtime:
        if (list) {
            s.headings = { { "發薪日期", 90, 1080 }, { "加班日期", 1260, 1080 }, { "類　別", 2430, 1080 },
                { "開始時間", 3600, 1080 }, { "結束時間", 4770, 1080 }, { "加班時間(分)", 5940, 1440 },
                { "加班工時(時)", 7470, 1440 }, { "備　　註", 9000, 1710 } };
            // The start and end time cells have no column of their own; cellText builds them from
            // 開始時/開始分 and 結束時/結束分.
            s.detail = { { "txt發薪日期", "發薪日期", 90, 1080, Cell::Date, C }, { "txt加班日期", "加班日期", 1260, 1080, Cell::Date, C },
                { "txt類別", "類別", 2430, 1080, Cell::Text, C }, { "txt開始時間", {}, 3600, 1080, Cell::StartTime, C },
                { "txt結束時間", {}, 4770, 1080, Cell::EndTime, C }, { "txt加班時間", "加班時間", 5940, 1440, Cell::Minutes, R },
                { "txt加班工時", "加班工時", 7470, 1440, Cell::Hours, R }, { "txt備註", "備註", 9000, 1710, Cell::Text, L } };
            // The bold totals use the same left edge and width as the minutes and hours columns
            // they add up.
            s.footer = plus(countCells(),
                { { "txt加班時間合計", {}, 5940, 1440, Cell::MinutesTotal, R, true },
                    { "txt加班工時合計", {}, 7470, 1440, Cell::HoursTotal, R, true } });
        } else {
            s.headings = { { "員工代號", 90, 1200 }, { "員工姓名", 1335, 960 }, { "加班日期", 2340, 1080 },
                { "類　別", 3465, 990 }, { "開始時間", 4500, 1080 }, { "結束時間", 5625, 1080 },
                { "加班時間(分)", 6750, 1440 }, { "加班工時(時)", 8235, 1440 }, { "確　認", 9720, 990 } };
            s.detail = { code, { "txt員工姓名", "員工姓名", 1380, 900, Cell::FirstLine, L },
                { "txt加班日期", "加班日期", 2340, 1080, Cell::Date, C }, { "txt類別", "類別", 3465, 990, Cell::Text, C },
                { "txt開始時間", {}, 4500, 1080, Cell::StartTime, C }, { "txt結束時間", {}, 5625, 1080, Cell::EndTime, C },
                { "txt加班時間", "加班時間", 6750, 1440, Cell::Minutes, R }, { "txt加班工時", "加班工時", 8235, 1440, Cell::Hours, R } };
            s.footer = plus(countCells(),
                { { "txt加班時間合計", {}, 6750, 1440, Cell::MinutesTotal, R, true },
                    { "txt加班工時合計", {}, 8235, 1440, Cell::HoursTotal, R, true } });
        }
        break;
    case Kind::Leave:
        if (list) {
            // The leave list moves the title, the page number and the print date to fit its
            // headings.
            s.titleLeft = 4230;
            s.titleWidth = 2340;
            s.pageLeft = 8280;
            s.printDateWidth = 1170;
            s.footerHeight = 585;
            s.fieldTop = 75;
            s.headings = { { "發薪日期", 90, 1170 }, { "請假日期", 1440, 1170 }, { "請假類別", 2790, 1260 },
                { "請  假   工  時", 4230, 3090 }, { "說　　　　　明", 7500, 3210 } };
            // Leave time is stored as two figures, 請假工時1 and 請假工時2, each followed by its unit
            // label. Detail_Format sums them into days and hours, and the footer shows them the
            // same way.
            s.detail = { { "txt發薪日期", "發薪日期", 90, 1170, Cell::Date, C }, { "txt請假日期", "請假日期", 1440, 1170, Cell::Date, C },
                { "txt請假類別", "請假類別", 2790, 1260, Cell::Text, L }, { "txt請假工時1", "請假工時1", 4230, 1200, Cell::Amount, C },
                label("天", 5490, 270), { "txt請假工時2", "請假工時2", 5790, 1200, Cell::Amount, C }, label("時", 7050, 270),
                { "txt說明", "說明", 7500, 3210, Cell::Text, L } };
            s.footer = plus(countCells(),
                { { "txt天數", {}, 4230, 1200, Cell::DaysTotal, C }, label("天", 5490, 270),
                    { "txt時數", {}, 5790, 1200, Cell::HoursRest, C }, label("時", 7050, 270) });
        } else {
            s.headings = { { "員工代號", 90, 1200 }, { "員工姓名", 1380, 1050 }, { "請假日期", 2520, 1080 },
                { "請假類別", 3690, 1170 }, { "請假工時", 4950, 3090 }, { "說　　　明", 8130, 1500 },
                { "確　認", 9720, 990 } };
            s.detail = { code, { "txt員工姓名", "員工姓名", 1380, 1050, Cell::FirstLine, L },
                { "txt請假日期", "請假日期", 2520, 1080, Cell::Date, C }, { "txt請假類別", "請假類別", 3690, 1170, Cell::Text, L },
                { "txt請假工時1", "請假工時1", 4950, 1200, Cell::Amount, C }, label("天", 6210, 270),
                { "txt請假工時2", "請假工時2", 6510, 1200, Cell::Amount, C }, label("時", 7770, 270),
                { "txt說明", "說明", 8130, 1500, Cell::Text, L } };
            s.footer = plus(countCells(),
                { { "txt天數", {}, 4950, 1200, Cell::DaysTotal, C }, label("天", 6210, 270),
                    { "txt時數", {}, 6510, 1200, Cell::HoursRest, C }, label("時", 7770, 270) });
        }
        break;
    case Kind::LateArrival:
        if (list) {
            s.headings = { { "發薪日期", 90, 1170 }, { "遲到日期", 1530, 1170 }, { "遲到時間(分)", 2970, 1620 },
                { "備　　　　　　　　　　註", 4860, 5850 } };
            s.detail = { { "txt發薪日期", "發薪日期", 90, 1170, Cell::Date, C }, { "txt遲到日期", "遲到日期", 1530, 1170, Cell::Date, C },
                { "txt遲到時間", "遲到時間", 2970, 1620, Cell::Minutes, R }, { "txt備註", "備註", 4860, 5850, Cell::Text, L } };
            s.footer = plus(countCells(), { { "txt遲到時間合計", {}, 2970, 1620, Cell::MinutesTotal, R, true } });
        } else {
            s.fieldTop = 75;
            s.headings = { { "員工代號", 90, 1200 }, { "員工姓名", 1380, 1320 }, { "遲到日期", 2745, 1170 },
                { "遲到時間", 3960, 1440 }, { "備　　　　　　註", 5490, 3690 }, { "確　　認", 9270, 1440 } };
            // The minutes cell is narrower than its heading, leaving room for the 分 label at 5190.
            s.detail = { code, { "txt員工姓名", "員工姓名", 1380, 1320, Cell::FirstLine, L },
                { "txt遲到日期", "遲到日期", 2745, 1170, Cell::Date, C }, { "txt遲到時間", "遲到時間", 3915, 1215, Cell::Minutes, R },
                label("分", 5190, 300), { "txt備註", "備註", 5490, 3690, Cell::Text, L } };
            // The plain "0" mask prints a total of 1234 as 1234, not 1,234. The total's field also
            // starts left of the detail minutes cell.
            s.footer = plus(countCells(),
                { { "txt遲到時間合計", {}, 3600, 1530, Cell::PlainMinutesTotal, R, true }, label("分", 5190, 360) });
        }
        break;
    }
    return s;
}

// A `dayHours` of zero or less falls back to 8. The leave totals use it as the length of a day.
AttendanceListLayout::AttendanceListLayout(platform::Db& db, ListLayoutSpec spec, QString printDate, int dayHours)
    : m_db(db)
    , m_spec(std::move(spec))
    , m_printDate(std::move(printDate))
    , m_dayHours(dayHours > 0 ? dayHours : 8)
{
    const ListLayoutSpec& s = m_spec;
    const bool list = s.sheet == Sheet::DetailList;
    // Group 1 breaks on the employee for the list and on the pay date for the confirmation sheet.
    // Its header carries the whole page heading.
    Group& heading = addGroup(list ? QStringLiteral("員工代號") : QStringLiteral("發薪日期"), true);
    Section& h = *heading.header;
    h.height = Twips(2280);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, 10620, 540), kai(20));
    h.addLabel(QStringLiteral("Label1"), s.title, at(s.titleLeft, 540, s.titleWidth, 540), kai(18));
    // pageLeft moves both the page-number pair and the print-date pair; each value field starts
    // 1260 twips to the right of its label.
    h.addLabel(QStringLiteral("Label10"), QStringLiteral("頁　　次："), at(s.pageLeft, 1080, 1260), ming(C));
    h.addField(QStringLiteral("txt頁次"), {}, at(s.pageLeft + 1260, 1080, 810), ming());
    if (list) {
        h.addLabel(QStringLiteral("Label23"), QStringLiteral("員工姓名："), at(90, 1425, 1260), ming(C));
        h.addField(QStringLiteral("txt員工代號"), {}, at(1350, 1425, 1200), ming());
        h.addField(QStringLiteral("txt員工姓名"), {}, at(2640, 1425, 1350), ming());
    } else {
        h.addLabel(QStringLiteral("Label12"), QStringLiteral("發薪日期："), at(90, 1425, 1260), ming());
        h.addField(QStringLiteral("txt發薪日期"), {}, at(1350, 1425, 1440), ming());
    }
    h.addLabel(QStringLiteral("Label6"), QStringLiteral("印表日期："), at(s.pageLeft, 1425, 1260), ming(C));
    h.addField(QStringLiteral("txt印表日期"), {}, at(s.pageLeft + 1260, 1425, s.printDateWidth), ming());
    rule(h, QStringLiteral("Line1"), 1815, 45);
    // Headings are named lbl欄1, lbl欄2 and so on, in the spec's order. Each is underlined at 2265
    // across its own width only.
    int n = 0;
    for (const ListHeading& c : s.headings) {
        h.addLabel(QStringLiteral("lbl欄%1").arg(++n), c.caption, at(c.left, 1905, c.width), ming(C));
        h.addLine(QStringLiteral("Line欄%1").arg(n), { Twips(c.left), Twips(2265) }, { Twips(c.left + c.width), Twips(2265) });
    }
    h.onFormat = [this] { GroupHeader1_Format(); };

    // The list puts its totals under group 1. The confirmation sheet nests an employee group
    // inside each pay date, gives the outer footer and the inner header no height, and puts the
    // totals in the inner footer, so they close each employee block.
    Section* totals = heading.footer.get();
    if (!list) {
        Group& block = addGroup(QStringLiteral("員工代號"));
        block.header->height = Twips(0);
        heading.footer->height = Twips(0);
        totals = block.footer.get();
    }
    // Every group-1 footer ends its page, so the next employee or pay date starts on a fresh page.
    heading.footer->newPage = NewPage::After;
    // Each pay date from a new page: the closing footer has no height to carry the break.
    if (!list)
        h.newPage = NewPage::Before;

    Section& d = detail();
    d.height = Twips(s.detailHeight);
    // Every cell sits at fieldTop within the row. Labels get "lbl" plus their caption as their
    // name; the other cells use their own control name, which Detail_Format looks up.
    for (const ListCell& c : s.detail) {
        if (c.cell == Cell::Label)
            d.addLabel(QStringLiteral("lbl") + c.name, c.name, at(c.left, s.fieldTop, c.width), ming(c.align));
        else
            d.addField(c.name, {}, at(c.left, s.fieldTop, c.width), ming(c.align));
    }
    // The row rule sits at 450, inside the list's 465-twip row, so every row is underlined.
    if (s.ruleUnderRows)
        rule(d, QStringLiteral("Line2"), 450);
    d.onFormat = [this] { Detail_Format(); };

    Section& f = *totals;
    f.height = Twips(s.footerHeight);
    if (s.ruleAboveFooter)
        rule(f, QStringLiteral("Line3"), 0);
    for (const ListCell& c : s.footer) {
        if (c.cell == Cell::Label)
            f.addLabel(QStringLiteral("lbl") + c.name, c.name, at(c.left, 90, c.width), ming(c.align));
        else
            f.addField(c.name, {}, at(c.left, 90, c.width), ming(c.align, c.bold ? 14 : 12, c.bold));
    }
    // The closing rule is heavy on every sheet except the leave confirmation sheet, where it is
    // thin.
    rule(f, QStringLiteral("Line4"), 540, list || s.kind->kind != Kind::Leave ? 45 : 15);
    f.onFormat = [this] { GroupFooter_Format(); };
}

// The selection ends in a space, so the order clause can be appended directly to it.
void AttendanceListLayout::ActiveReport_Initialize()
{
    const AttendanceQuery q = attendanceSelection(*m_spec.kind);
    setDataSource(m_db, q.sql + m_spec.order, q.params);
}

// Clears every counter, key and sum, so a second run of the same report starts again from page 1
// with empty totals.
void AttendanceListLayout::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(1000));
    GroupPageNumber = 0;
    GroupRecordCount = 0;
    BlockRowCount = 0;
    LastEmployeeCode.clear();
    LastPayDate.clear();
    m_started = false;
    m_minutes = m_days = m_hours = Money();
}

QString AttendanceListLayout::text(const QString& column) const { return platform::textOf(fieldValue(column)).trimmed(); }

// On the first heading, the Last fields already hold the first row's values. The comparison
// therefore finds no change, and the page number rises from 0 to 1. After that, a changed key
// restarts the count at 1, and a repeated key, meaning a continued page, adds 1.
void AttendanceListLayout::GroupHeader1_Format()
{
    // The first heading starts from the first row, as reading it ahead did.
    if (!m_started) {
        m_started = true;
        LastEmployeeCode = text(QStringLiteral("員工代號"));
        LastPayDate = text(QStringLiteral("發薪日期"));
    }
    Section& h = *group(1).header;
    if (m_spec.sheet == Sheet::DetailList) {
        const QString code = text(QStringLiteral("員工代號"));
        if (code != LastEmployeeCode) {
            LastEmployeeCode = code;
            GroupPageNumber = 1;
        } else {
            ++GroupPageNumber;
        }
        h.control(QStringLiteral("txt員工代號")).setText(code);
        h.control(QStringLiteral("txt員工姓名")).setText(text(QStringLiteral("員工姓名")));
    } else {
        // LastPayDate is not written here; Detail_Format keeps it at the last printed row's pay
        // date. A new pay date therefore compares unequal and restarts at page 1.
        const QString payDate = text(QStringLiteral("發薪日期"));
        GroupPageNumber = payDate != LastPayDate ? 1 : GroupPageNumber + 1;
        h.control(QStringLiteral("txt發薪日期")).setText(platform::formatMask(QVariant(payDate), QStringLiteral("###/##/##")));
    }
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(GroupPageNumber));
}

QString AttendanceListLayout::cellText(const ListCell& c) const
{
    // Joins hour and minute with a full-width colon, so 18 and 30 give 18：30. If only one part is
    // present, the other side of the colon stays empty.
    auto time = [this](const char16_t* hour, const char16_t* minute) {
        const QString h = text(QString::fromUtf16(hour));
        const QString m = text(QString::fromUtf16(minute));
        return h.isEmpty() && m.isEmpty() ? QString() : h + QStringLiteral("：") + m;
    };
    switch (c.cell) {
    case Cell::Text:
    case Cell::FirstLine:
        return text(c.column);
    case Cell::Date:
        return platform::formatMask(QVariant(text(c.column)), QStringLiteral("###/##/##"));
    case Cell::StartTime:
        return time(u"開始時", u"開始分");
    case Cell::EndTime:
        return time(u"結束時", u"結束分");
    // Minutes and hours format the stored text, so 1234 minutes prints 1,234 and 7.5 hours prints
    // 7.50.
    case Cell::Minutes:
        return platform::formatMask(QVariant(text(c.column)), QStringLiteral("#,##0"));
    case Cell::Hours:
        return platform::formatMask(QVariant(text(c.column)), QStringLiteral("#,##0.00"));
    case Cell::Amount:
        return mod一般::FormatAmount(text(c.column));
    case Cell::Label:
        return c.name;
    case Cell::Count:
        return QString::number(GroupRecordCount);
    case Cell::MinutesTotal:
        return platform::formatMask(m_minutes.toDouble(), QStringLiteral("#,##0"));
    case Cell::PlainMinutesTotal:
        return platform::formatMask(m_minutes.toDouble(), QStringLiteral("0"));
    case Cell::HoursTotal:
        // The hours total is derived from the minutes total through hoursOfMinutes, not by adding
        // up the rows' 加班工時 cells.
        return platform::formatMask(Money::fromText(hoursOfMinutes(m_minutes)).toDouble(), QStringLiteral("#,##0.00"));
    case Cell::DaysTotal:
        // Both cells call daysAndHours with the same sums and m_dayHours as the length of a day,
        // then take one part each.
        return daysAndHours(m_days, m_hours, m_dayHours).days;
    case Cell::HoursRest:
        return daysAndHours(m_days, m_hours, m_dayHours).hours;
    }
    return {};
}

// Runs once per row. It fills the row's cells, then adds the row to the group's count and sums,
// which GroupFooter_Format prints and clears.
void AttendanceListLayout::Detail_Format()
{
    bool firstLine = true;
    if (m_spec.sheet == Sheet::Confirmation) {
        const QString payDate = text(QStringLiteral("發薪日期"));
        const QString code = text(QStringLiteral("員工代號"));
        // A block starts whenever the pay date or the employee changes. The report's first row
        // matches the values GroupHeader1_Format copied, so BlockRowCount goes from 0 to 1 and
        // that row still counts as a first line.
        if (payDate != LastPayDate || code != LastEmployeeCode) {
            LastPayDate = payDate;
            LastEmployeeCode = code;
            BlockRowCount = 1;
        } else {
            ++BlockRowCount;
        }
        firstLine = BlockRowCount <= 1;
    }
    Section& d = detail();
    for (const ListCell& c : m_spec.detail) {
        if (c.cell == Cell::Label)
            continue;
        Control& field = d.control(c.name);
        field.setText(cellText(c));
        // FirstLine cells are hidden after a block's first row. On the list, firstLine stays true,
        // so those cells always show.
        field.visible = c.cell != Cell::FirstLine || firstLine;
    }
    // A kind with an empty amountColumn adds nothing to m_minutes; otherwise each row's figure is
    // summed as Money.
    const QString amount = m_spec.kind->amountColumn;
    if (!amount.isEmpty())
        m_minutes += Money::fromText(text(amount));
    // The days and hours are summed separately, without carrying. daysAndHours combines them only
    // when the footer prints.
    if (m_spec.kind->kind == Kind::Leave) {
        m_days += Money::fromText(text(QStringLiteral("請假工時1")));
        m_hours += Money::fromText(text(QStringLiteral("請假工時2")));
    }
    ++GroupRecordCount;
}

// Writes into whichever footer holds the totals: group 1's on the list, the employee group's on
// the confirmation sheet. Clearing afterwards lets the next group start from zero; the page number
// is left alone.
void AttendanceListLayout::GroupFooter_Format()
{
    Section& f = m_spec.sheet == Sheet::DetailList ? *group(1).footer : *group(2).footer;
    for (const ListCell& c : m_spec.footer)
        if (c.cell != Cell::Label)
            f.control(c.name).setText(cellText(c));
    GroupRecordCount = 0;
    m_minutes = m_days = m_hours = Money();
}

} // namespace attendance
