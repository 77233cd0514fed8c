#include "receivables/ReceivablesLayout.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/report/ReportError.h"
#include "platform/text/NumberFormat.h"
#include "receivables/BillingLayoutParts.h"
#include "receivables/BillingPrints.h"

namespace receivables {

using namespace platform::report;
using namespace receivables::layout;

namespace {
    QString s(const char16_t* text) { return QString::fromUtf16(text); }

    struct AmountColumn {
        QString field;
        int left;
    };

    QString money(const platform::Money& m, const QString& mask) { return platform::formatMask(m.toDouble(), mask); }
    QString blankZero(const platform::Money& m, const QString& mask) { return m.isZero() ? QString() : money(m, mask); }
} // namespace

ReceivablesLayout::ReceivablesLayout(ReceivablesLayoutKind kind, platform::Db* db, QString printDate)
    : m_kind(kind)
    , m_db(db)
    , m_printDate(std::move(printDate))
{
    const bool byCustomer = kind == ReceivablesLayoutKind::ByCustomer;
    const int right = byCustomer ? 10740 : 10485;
    Group& heading = addGroup(QString(), true);
    Section& h = *heading.header;
    h.height = Twips(2280);
    h.addField(QStringLiteral("txt公司名稱"), {}, at(90, 0, right - 90, 450), kai(20));
    h.addLabel(QStringLiteral("Label1"), QStringLiteral("應收帳齡分析表"), at(3690, 540, 3060, 420), kai(18));
    h.addField(QStringLiteral("txt收款狀態"), {}, at(6840, 600, 1440, 360), kai(16, Align::Left));
    h.addLabel(QStringLiteral("lbl印表日期"), s(u"印表日期："), at(90, 1170, 1080, 270), ming(11));
    h.addField(QStringLiteral("txt印表日期"), {}, at(1170, 1170, 1260, 270), ming(11));
    h.addLabel(QStringLiteral("lbl頁次"), s(u"頁　　次："), at(right - 2250, 1170, 1080, 270), ming(11));
    h.addField(QStringLiteral("txt頁次"), {}, at(right - 1170, 1170, 1080, 270), ming(11));
    rule(h, QStringLiteral("Line1"), 1530, 90, right);
    h.onFormat = [this] { GroupHeader1_Format(); };

    struct Heading {
        QString caption;
        int left, width;
    };
    std::vector<Heading> headings;
    std::vector<AmountColumn> amounts;
    Section& d = detail();
    if (byCustomer) {
        headings = { { s(u"請款月"), 90, 810 }, { s(u"客　　戶"), 945, 2250 }, { s(u"聯 絡 電 話"), 3240, 1620 },
            { s(u"應收金額"), 4905, 1170 }, { s(u"已收金額"), 6120, 1170 }, { s(u"未收金額"), 7335, 1170 },
            { s(u"折  讓"), 8550, 900 }, { s(u"未收總計"), 9540, 1200 } };
        amounts = { { QStringLiteral("應收金額"), 4905 }, { QStringLiteral("已收金額"), 6120 },
            { QStringLiteral("未收金額"), 7335 }, { QStringLiteral("折讓"), 8550 } };
        d.height = Twips(405);
        d.addField(QStringLiteral("txt請款年月"), {}, at(90, 60, 810, 270), ming(11));
        d.addField(QStringLiteral("txt客戶代號"), {}, at(945, 60, 900, 270), ming(11));
        d.addField(QStringLiteral("txt客戶簡稱"), {}, at(1845, 60, 1350, 270), ming(11));
        d.addField(QStringLiteral("txt電話1"), {}, at(3240, 60, 1620, 270), ming(11));
        d.addField(QStringLiteral("txt未收總計"), {}, at(9540, 60, 1200, 330), ming(14, Align::Right));
        Group& customer = addGroup(QStringLiteral("客戶代號"));
        customer.header->height = Twips(0);
        customer.footer->height = Twips(15);
        rule(*customer.footer, QStringLiteral("Line3"), 0, 90, right);
    } else {
        headings = { { s(u"請款月"), 720, 900 }, { s(u"應收金額"), 2340, 1800 }, { s(u"已收金額"), 4410, 1800 },
            { s(u"未收金額"), 6480, 1800 }, { s(u"折  讓"), 8550, 1800 } };
        amounts = { { QStringLiteral("應收金額"), 2340 }, { QStringLiteral("已收金額"), 4410 },
            { QStringLiteral("未收金額"), 6480 }, { QStringLiteral("折讓"), 8550 } };
        d.height = Twips(420);
        d.addField(QStringLiteral("txt請款年月"), {}, at(720, 60, 900, 270), ming(11));
        rule(d, QStringLiteral("Line3"), 405, 90, right);
    }
    const int width = byCustomer ? 1170 : 1800;
    for (const AmountColumn& a : amounts)
        d.addField(QStringLiteral("txt") + a.field, {}, at(a.left, 60, a.field == u"折讓" && byCustomer ? 900 : width, 270),
            ming(11, Align::Right));
    for (size_t i = 0; i < headings.size(); ++i) {
        const Heading& c = headings[i];
        h.addLabel(QStringLiteral("lbl欄%1").arg(i), c.caption, at(c.left, 1680, c.width, 300), ming(12, Align::Centre));
        rule(h, QStringLiteral("Line欄%1").arg(i), 2010, c.left, c.left + c.width);
    }
    d.onFormat = [this] { Detail_Format(); };

    Section& f = *heading.footer;
    f.height = Twips(630);
    f.addLabel(QStringLiteral("lbl合計"), s(u"合　　計："), at(90, 90, 1260, 300), ming(11));
    for (const AmountColumn& a : amounts)
        f.addField(QStringLiteral("sum") + a.field, {}, at(a.left, 90, a.field == u"折讓" && byCustomer ? 900 : width, 300),
            ming(11, Align::Right));
    if (byCustomer)
        f.addField(QStringLiteral("sum未收總計"), {}, at(9540, 90, 1200, 330), ming(14, Align::Right));
    rule(f, QStringLiteral("Line4"), 540, 90, right);
    f.onFormat = [this] { GroupFooter1_Format(); };
}

void ReceivablesLayout::取得欲列印陣列資料(const ColumnTable& rows)
{
    ArrayReport::取得欲列印陣列資料(rows);
    std::vector<std::vector<QVariant>> byRow(size_t(PrintLastRow + 1));
    for (size_t r = 0; r < byRow.size(); ++r)
        for (const auto& column : PrintRows)
            byRow[r].push_back(column[r]);
    setRows(RowSet(PrintColumns, std::move(byRow)));
}

void ReceivablesLayout::ActiveReport_Initialize()
{
    if (m_kind == ReceivablesLayoutKind::ByMonth) {
        if (mod一般::ReportOption != u"已收款" && mod一般::ReportOption != u"未收款")
            mod一般::ReportOption = QStringLiteral("全部");
        if (!m_db)
            throw ReportError(QStringLiteral("應收帳齡分析表沒有資料庫"));
        const BillingStatement q = receivablesStatement(false);
        setDataSource(*m_db, q.sql, q.params);
    } else if (!isBound()) {
        throw ReportError(QStringLiteral("應收帳齡分析表沒有資料"));
    }
}

void ReceivablesLayout::ActiveReport_ReportStart()
{
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setPaper(PaperCode::Letter);
    pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    m_page = 0;
    m_customer.clear();
    m_lineOfCustomer = 0;
    m_subtotal = m_billed = m_received = m_open = m_allowed = {};
}

void ReceivablesLayout::GroupHeader1_Format()
{
    Section& h = *group(1).header;
    ++m_page;
    h.control(QStringLiteral("txt公司名稱")).setText(mod一般::CompanyName);
    h.control(QStringLiteral("txt收款狀態")).setText(mod一般::ReportOption);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    h.control(QStringLiteral("txt頁次")).setText(QString::number(m_page));
}

void ReceivablesLayout::Detail_Format()
{
    Section& d = detail();
    const auto amount = [this](const QString& column) { return platform::Money::fromVariant(fieldValue(column)); };
    const platform::Money billed = amount(QStringLiteral("應收金額")), received = amount(QStringLiteral("已收金額")),
                          open = amount(QStringLiteral("未收金額")), allowed = amount(QStringLiteral("折讓"));
    m_billed += billed;
    m_received += received;
    m_open += open;
    m_allowed += allowed;
    const QString mask = QStringLiteral("#,##0");
    d.control(QStringLiteral("txt請款年月")).setText(platform::formatMask(fieldValue(QStringLiteral("請款年月")),
        QStringLiteral("###/##")));
    d.control(QStringLiteral("txt應收金額")).setText(money(billed, mask));
    d.control(QStringLiteral("txt已收金額")).setText(blankZero(received, mask));
    d.control(QStringLiteral("txt未收金額")).setText(money(open, mask));
    d.control(QStringLiteral("txt折讓")).setText(blankZero(allowed, mask));
    if (m_kind != ReceivablesLayoutKind::ByCustomer)
        return;
    const QString customer = platform::textOf(fieldValue(QStringLiteral("客戶代號"))).trimmed();
    const auto nextValue = nextFieldValue(QStringLiteral("客戶代號"));
    const QString next = nextValue ? platform::textOf(*nextValue).trimmed() : QStringLiteral("*");
    m_subtotal += open;
    Control& subtotal = d.control(QStringLiteral("txt未收總計"));
    subtotal.visible = next != customer;
    if (subtotal.visible) {
        subtotal.setText(money(m_subtotal, mask));
        m_subtotal = {};
    }
    if (customer != m_customer || m_lineOfCustomer == 0) {
        m_customer = customer;
        m_lineOfCustomer = 1;
    } else {
        ++m_lineOfCustomer;
    }
    const bool first = m_lineOfCustomer == 1;
    for (const QString& name : { QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("電話1") }) {
        Control& c = d.control(QStringLiteral("txt") + name);
        c.setText(platform::textOf(fieldValue(name)).trimmed());
        c.visible = first;
    }
}

void ReceivablesLayout::GroupFooter1_Format()
{
    Section& f = *group(1).footer;
    f.control(QStringLiteral("sum應收金額")).setText(money(m_billed, QStringLiteral("###,###,##0")));
    f.control(QStringLiteral("sum已收金額")).setText(blankZero(m_received, QStringLiteral("###,###,##0")));
    f.control(QStringLiteral("sum未收金額")).setText(money(m_open, QStringLiteral("#,##0")));
    f.control(QStringLiteral("sum折讓")).setText(blankZero(m_allowed, QStringLiteral("###,###,##0")));
    if (m_kind == ReceivablesLayoutKind::ByCustomer)
        f.control(QStringLiteral("sum未收總計")).setText(money(m_open, QStringLiteral("#,##0")));
}

} // namespace receivables
