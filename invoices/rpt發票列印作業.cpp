#include "invoices/rpt發票列印作業.h"

#include "core/mod一般.h"
#include "invoices/InvoicePrint.h"
#include "platform/db/Db.h"
#include "sales/邊界設定.h"

namespace invoices {

using namespace platform::report;

namespace {
    constexpr int HeaderHeight = 2180;
    constexpr int LineHeight = 630; // lbl_D
    constexpr int LastLineHeight = 2250; // lbl_PF: the remarks and the totals below the line

    TextStyle ming(double points, Align align = Align::Left)
    {
        return { QStringLiteral("新細明體"), points, false, align };
    }
    TwipsRect at(int left, int top, int width, int height)
    {
        return { Twips(left), Twips(top), Twips(width), Twips(height) };
    }

    // Positions of the rows of 發票列印作業查詢.
    enum Col {
        c建檔日期 = 1,
        c建檔時間 = 2,
        c客戶全銜 = 4,
        c統一編號 = 5,
        c課稅別 = 6,
        c發票品名 = 7,
        c數量 = 8,
        c單價 = 9,
        c金額 = 10,
        c備註1 = 11,
        c合計 = 14,
        c稅額 = 15,
        c總計 = 16
    };

    struct Item {
        QString name;
        QString caption; // empty for a field
        TwipsRect rect;
        double points;
        Align align = Align::Left;
    };

    // The header of the four layouts: the plain positions, moved where a layout differs.
    std::vector<Item> headerItems(InvoiceFormKind k)
    {
        const bool gen2 = k.secondGeneration;
        const int sellerRow = k.longName ? 915 : gen2 ? 750 : 735;
        const int buyerRow = gen2 ? 1375 : 1360;
        // The boxes stand in the cells the pre-printed form gives them; a phone number wider than
        // its box is drawn narrower inside it.
        std::vector<Item> items = {
            { QStringLiteral("fld公司名稱"), {}, k.longName ? at(90, 495, 3600, 435) : at(90, 495, 3600, 255),
                k.longName ? 9.0 : 11.0, Align::Centre },
            { gen2 ? QStringLiteral("Label1") : QStringLiteral("lbl公司統編"), QStringLiteral("統編:"),
                at(630, sellerRow, 720, 225), 9 },
            { QStringLiteral("fld統一編號"), {}, at(1080, sellerRow, 900, 225), 9 },
            { gen2 ? QStringLiteral("Label2") : QStringLiteral("Label11"), QStringLiteral("TEL:"),
                at(gen2 ? 1875 : 1870, sellerRow, 630, 225), 9 },
            { QStringLiteral("fld電話"), {}, at(2295, sellerRow, 1395, 225), 9 },
            { QStringLiteral("fld公司地址"), {}, at(90, k.longName ? 1140 : 960, 3600, 255), 9, Align::Centre },
            { QStringLiteral("fld客戶全銜"), {}, at(630, 1575, 3060, 225), 9 },
        };
        const QString buyerLabel = gen2 ? QStringLiteral("Label3") : QStringLiteral("Label13");
        // The time starts where the date's box ends: the form's own time box begins inside the
        // date's, so a full date and its time would print as one figure ("115-12-3123:59"), or
        // on the two-line-name forms over each other and over "統號:". There the time keeps the
        // room up to a quarter em short of "統號:" and is drawn narrower inside it; the buyer's
        // number and tax class stay in their cells.
        if (k.longName) {
            items.push_back({ QStringLiteral("fld建檔日期"), {}, at(630, 1365, 855, 225), 9 });
            items.push_back({ QStringLiteral("fld建檔時間"), {}, at(1485, 1365, 315, 225), 9 });
            items.push_back({ buyerLabel, QStringLiteral("統號:"), at(1845, 1365, 570, 225), 9 });
            items.push_back({ QStringLiteral("fld客戶統一編號"), {}, at(2295, 1365, 855, 225), 9 });
            items.push_back({ QStringLiteral("fld課稅別"), {}, at(3070, 1365, 615, 225), 9 });
        } else {
            items.push_back({ QStringLiteral("fld建檔日期"), {}, at(630, 1170, 855, 225), 9 });
            items.push_back({ QStringLiteral("fld建檔時間"), {}, at(1485, 1170, 480, 225), 9 });
            items.push_back({ buyerLabel, QStringLiteral("統一編號:"), at(630, buyerRow, 900, 225), 9 });
            items.push_back({ QStringLiteral("fld客戶統一編號"), {}, at(1440, buyerRow, gen2 ? 900 : 855, 225), 9 });
            items.push_back({ QStringLiteral("fld課稅別"), {}, at(2340, buyerRow, 870, 225), 9 });
        }
        return items;
    }

    // The controls of the detail below the line itself: shown on a form's fourth line only.
    QStringList blockControls(bool gen2)
    {
        QStringList names = { QStringLiteral("Label8"), QStringLiteral("fld備註1"), QStringLiteral("fld備註2"),
            QStringLiteral("fld備註3"), QStringLiteral("fld合計"), QStringLiteral("fld稅額"),
            QStringLiteral("fld總計") };
        if (gen2)
            names << QStringLiteral("Label9") << QStringLiteral("Label10") << QStringLiteral("Label11");
        else
            names << QStringLiteral("Label5") << QStringLiteral("Label6") << QStringLiteral("Label7");
        return names;
    }

    // A stored margin in twips; an empty one falls back to the default.
    Twips marginOf(const QString& text, int fallback)
    {
        return Twips(text.trimmed().isEmpty() ? fallback : int(platform::val(text)));
    }

    QString money(const QString& amount) { return QStringLiteral("$ ") + mod一般::FormatAmount(amount); }
} // namespace

InvoiceFormLayout::InvoiceFormLayout(InvoiceFormKind kind)
    : m_kind(kind)
    , m_form(4)
{
    buildHeader();
    buildDetail();
    pageFooter().height = Twips(0);
}

void InvoiceFormLayout::buildHeader()
{
    Section& h = pageHeader();
    h.height = Twips(HeaderHeight);
    for (const Item& i : headerItems(m_kind)) {
        if (i.caption.isEmpty())
            h.addField(i.name, {}, i.rect, ming(i.points, i.align));
        else
            h.addLabel(i.name, i.caption, i.rect, ming(i.points, i.align));
    }
    h.onFormat = [this] { PageHeader_Format(); };
}

void InvoiceFormLayout::buildDetail()
{
    const bool gen2 = m_kind.secondGeneration;
    const int labelWidth = gen2 ? 630 : 645;
    Section& d = detail();
    d.height = Twips(LineHeight);
    d.addField(QStringLiteral("fld發票品名"), {}, at(180, 0, 3330, 225), ming(10));
    d.addLabel(QStringLiteral("lbl數量"), QStringLiteral("數量:"), at(180, 210, 630, 225), ming(10));
    // A figure wider than its box is drawn narrower inside it, clear of the captions beside it.
    d.addField(QStringLiteral("fld數量"), {}, at(720, 210, 900, 225), ming(10, Align::Right));
    d.addLabel(QStringLiteral("lbl單價"), QStringLiteral("單價:"), at(1710, 210, labelWidth, 225), ming(10));
    d.addField(QStringLiteral("fld單價"), {}, at(2160, 210, 1080, 225), ming(10, Align::Right));
    if (gen2)
        d.addLabel(QStringLiteral("lblTXTZ"), QStringLiteral("元"), at(3240, 210, 270, 225), ming(10));
    d.addLabel(QStringLiteral("lbl金額"), QStringLiteral("金額:"), at(1710, 420, labelWidth, 225), ming(10));
    d.addField(QStringLiteral("fld金額"), {}, at(2160, 420, 1080, 225), ming(10, Align::Right));
    d.addLabel(QStringLiteral("lbl元"), QStringLiteral("元"), at(3240, 420, 270, 225), ming(10, Align::Centre));
    d.addLabel(QStringLiteral("Label8"), QStringLiteral("備註:"), at(180, 810, 630, 225), ming(10));
    for (int r = 0; r < 3; ++r)
        d.addField(QStringLiteral("fld備註%1").arg(r + 1), {}, at(720, 810 + 210 * r, 2790, 225), ming(10));
    const char16_t* totals[] = { u"fld合計", u"fld稅額", u"fld總計" };
    const int firstYuan = gen2 ? 9 : 5;
    for (int r = 0; r < 3; ++r) {
        const int top = 1575 + 210 * r;
        d.addField(QString::fromUtf16(totals[r]), {}, at(1710, top, 1530, 225), ming(11, Align::Right));
        d.addLabel(QStringLiteral("Label%1").arg(firstYuan + r), QStringLiteral("元"), at(3240, top, 270, 225),
            ming(11, Align::Centre));
    }
    d.onFormat = [this] { Detail_Format(); };
    d.onBeforePrint = [this] { Detail_BeforePrint(); };
}

// 8.5 × 5.5 in whatever printer is set up: the forms are cut to that size.
void InvoiceFormLayout::applyPaper()
{
    pageSettings.setPaper(PaperCode::UserDefined, core::HalfLetterWidth, core::HalfLetterHeight);
}

void InvoiceFormLayout::ActiveReport_ReportStart()
{
    PrintRowIndex = 0;
    m_line = -1;
    pageSettings.orientation = Orientation::Portrait;
    applyPaper();
    pageSettings.setMargins(marginOf(InvoiceLeftMargin, 200), marginOf(InvoiceTopMargin, 450), Twips(0), Twips(0));
}

void InvoiceFormLayout::ActiveReport_PrintProgress()
{
    if (m_kind.secondGeneration)
        applyPaper();
}

// The printer gets the half-sheet paper chosen in the delivery set-up back.
void InvoiceFormLayout::ActiveReport_ReportEnd()
{
    if (!m_kind.secondGeneration || sales::HalfSheetPaperCode.trimmed().isEmpty())
        return;
    bool ok = false;
    const int code = sales::HalfSheetPaperCode.trimmed().toInt(&ok);
    if (ok)
        pageSettings.setPaper(code);
}

// The page header is laid out after the page's first line, so it shows that line's invoice.
void InvoiceFormLayout::PageHeader_Format()
{
    Section& h = pageHeader();
    const auto trimmed = [&](int column) { return cell(column, m_line).trimmed(); };
    h.control(QStringLiteral("fld公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("fld公司地址")).setText(mod一般::CompanyAddress);
    h.control(QStringLiteral("fld電話")).setText(mod一般::CompanyPhone);
    h.control(QStringLiteral("fld統一編號")).setText(mod一般::CompanyTaxId);
    h.control(QStringLiteral("fld建檔日期")).setText(trimmed(c建檔日期));
    Control& time = h.control(QStringLiteral("fld建檔時間"));
    time.setText(trimmed(c建檔時間));
    time.visible = !InvoiceNoTime;
    h.control(QStringLiteral("fld客戶統一編號")).setText(trimmed(c統一編號));
    h.control(QStringLiteral("fld課稅別")).setText(trimmed(c課稅別));
    h.control(QStringLiteral("fld客戶全銜")).setText(trimmed(c客戶全銜));
}

void InvoiceFormLayout::Detail_Format()
{
    Section& d = detail();
    const int i = takeRow();
    if (i < 0)
        return;
    m_line = i;
    const bool formEnds = m_form.endsPage(i);
    d.height = Twips(formEnds ? LastLineHeight : LineHeight);
    const auto trimmed = [&](int column) { return cell(column, i).trimmed(); };
    const bool named = !trimmed(c發票品名).isEmpty();
    d.control(QStringLiteral("fld發票品名")).setText(trimmed(c發票品名));
    d.control(QStringLiteral("fld數量")).setText(mod一般::FormatAmount(trimmed(c數量)));
    d.control(QStringLiteral("fld單價")).setText(mod一般::FormatAmount(trimmed(c單價)));
    d.control(QStringLiteral("fld金額")).setText(money(trimmed(c金額)));
    for (const char16_t* name : { u"lbl數量", u"lbl單價", u"lbl金額", u"lbl元", u"fld金額" })
        d.control(QString::fromUtf16(name)).visible = named;
    if (m_kind.secondGeneration)
        d.control(QStringLiteral("lblTXTZ")).setText(named ? QStringLiteral("元") : QString());
    for (int r = 0; r < 3; ++r)
        d.control(QStringLiteral("fld備註%1").arg(r + 1)).setText(trimmed(c備註1 + r));
    d.control(QStringLiteral("fld合計")).setText(money(trimmed(c合計)));
    d.control(QStringLiteral("fld稅額")).setText(money(trimmed(c稅額)));
    d.control(QStringLiteral("fld總計")).setText(money(trimmed(c總計)));
    for (const QString& name : blockControls(m_kind.secondGeneration))
        d.control(name).visible = formEnds;
}

void InvoiceFormLayout::Detail_BeforePrint() { m_form.applyBreak(detail(), m_line, lastRow()); }

} // namespace invoices
