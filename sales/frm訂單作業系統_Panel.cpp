// The order window's record panel: the fields in their rows and tab order, and Toolbar2.

#include "sales/frm訂單作業系統.h"

#include "core/FieldPlacement.h"

#include "platform/forms/Fields.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

using platform::rectTwips;

namespace {

using Kind = core::FieldKind;

// Captions take 1050 twips: four characters and a colon at the installed face.
constexpr int A = 120, B = 4300, C = 8500, labelWidth = 1050, carsLabelWidth = 1260;

// In tab order: Enter follows it.
const std::vector<core::FieldPlace> places = {
    { Kind::Text, u"txt訂單單號", u"訂單單號:", A, 0, 1400, 9 },
    { Kind::Text, u"txt客戶代號", u"客戶名稱:", B, 0, 1200, 10 },
    { Kind::Text, u"txt訂單日期", u"訂單日期:", C, 0, 1200, 7 },
    { Kind::Text, u"txt品名", u"品　　名:", A, 1, 2000, 100 },
    { Kind::List, u"cbo小品名", nullptr, A + labelWidth + 2050, 1, 1050 },
    { Kind::Text, u"txt車數", u"總  車  數:", B, 1, 1000, 10, carsLabelWidth },
    { Kind::Text, u"txt模數", nullptr, B + carsLabelWidth + 1050, 1, 800, 10 },
    { Kind::Text, u"txt數量", u"數　　量:", A, 2, 1400, 10 },
    { Kind::List, u"cbo燙金種類", u"燙金種類:", B, 2, 2000 },
    { Kind::Text, u"txt尺寸1", u"尺　　寸:", C, 2, 900, 10 },
    { Kind::Text, u"txt尺寸2", nullptr, C + labelWidth + 1150, 2, 900, 10 },
    { Kind::List, u"cbo上光種類", u"上光種類:", A, 3, 2000 },
    { Kind::List, u"cbo燙金材料", u"燙金材料:", B, 3, 2000 },
    { Kind::List, u"cbo燙版儲位", u"燙版儲位:", C, 3, 2000 },
    { Kind::Text, u"txt客戶單號", u"客戶單號:", A, 4, 2000, 15 },
    { Kind::List, u"cbo機台", u"機　　台:", B, 4, 2000 },
    { Kind::Text, u"txt交貨日期", u"交貨日期:", C, 4, 1200, 7 },
    { Kind::Text, u"txt備註", u"備　　註:", A, 5, 6200, 100 },
    { Kind::Text, u"txt完成日期", u"完工日期:", C, 5, 1200, 7 },
    { Kind::Check, u"chk來片", u"來片", A, 6, 750 },
    { Kind::Text, u"txt來片時間", nullptr, A + 760, 6, 900, 7 },
    { Kind::Check, u"chk來版", u"來版", A + 1800, 6, 750 },
    { Kind::Text, u"txt來版時間", nullptr, A + 2560, 6, 900, 7 },
    { Kind::Check, u"chk來紙", u"來紙", A + 3600, 6, 750 },
    { Kind::Text, u"txt來紙時間", nullptr, A + 4360, 6, 900, 7 },
    { Kind::Text, u"txt發票號碼", u"發票號碼:", C, 6, 1800, 20 },
    { Kind::Text, u"txt送清", u"送　　清:", B, 7, 400, 1 },
    { Kind::Text, u"txt已出數量", nullptr, B + labelWidth + 450, 7, 1000, 10 },
    { Kind::Text, u"txt請款年月", u"請款年月:", A, 7, 900, 5 },
    { Kind::Button, u"scmd客戶代號", u"客戶視窗", B + labelWidth + 1250, 0, 450 },
    { Kind::Label, u"lbl客戶簡稱", u"", B + labelWidth + 1750, 0, 1400 },
    { Kind::Label, u"lblM", u"M", B + carsLabelWidth + 1900, 1, 250 },
    { Kind::Label, u"lbl乘", u"*", C + labelWidth + 950, 2, 200 },
    { Kind::Button, u"scmd備註", u"片語視窗", A + labelWidth + 6250, 5, 450 },
    { Kind::Button, u"cmd完成日期", u"", C + labelWidth + 1250, 5, 450 },
    { Kind::Button, u"scmd發票", u"發票", C + labelWidth + 1850, 6, 700 },
    { Kind::Label, u"lbl合計", u"", C + labelWidth, 8, 1500 },
    { Kind::Label, u"lbl稅額", u"", C + labelWidth, 9, 1500 },
    { Kind::Label, u"lbl總計", u"", C + labelWidth, 10, 1500 },
};

// Every row's y comes from this one grid, so the fields, the totals' captions, Toolbar2 and its
// marker all stay aligned when its values change.
const core::FieldGrid grid { 240, 480, labelWidth };
// Short form used for the panel height, the totals' captions and Toolbar2; row 0 is the first row
// of places.
int rowY(int row) { return grid.rowY(row); }

} // namespace

void frm訂單作業系統::buildRecordPanel()
{
    QWidget* panel = recordPanel();
    // The height reaches one row past row 10, the last row in places (lbl總計), plus 300 twips. The
    // width covers the widest row: scmd發票 ends at 8500 + 1050 + 1850 + 700 = 12100 twips, inside
    // the 12300.
    panel->setMinimumSize(platform::px(12300), platform::px(rowY(11) + 300));
    // The lookups below find the widgets by the names given in places, so this runs first.
    core::placeFields(panel, places, grid);
    // Filled once from the phrases; clearing and unlocking the window leave the lists alone.
    for (const core::FieldPlace& p : places)
        if (p.kind == Kind::List)
            platform::setTag(panel->findChild<QWidget*>(QString::fromUtf16(p.name)), QStringLiteral("-1"));
    // The invoice button shows words, not an icon: its tooltip text becomes its label.
    auto* invoice = panel->findChild<QPushButton*>(QStringLiteral("scmd發票"));
    invoice->setIcon({});
    invoice->setText(invoice->toolTip());
    // cmd完成日期 has an empty caption in places, so this standard icon is all it shows.
    panel->findChild<QPushButton*>(QStringLiteral("cmd完成日期"))
        ->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    // Boxes are looked up by their column name: the three counts are right-aligned, while 送清 and
    // 已出數量 are centred.
    for (const char16_t* name : { u"數量", u"車數", u"模數" })
        box(QString::fromUtf16(name))->setAlignment(Qt::AlignRight);
    for (const char16_t* name : { u"送清", u"已出數量" })
        box(QString::fromUtf16(name))->setAlignment(Qt::AlignCenter);
    // The billing month is read-only here; the 批價 dialog edits its own 請款年月 box and passes the
    // text to ShowPricing.
    box(QStringLiteral("請款年月"))->setEnabled(false);
    // These are the captions for rows 8, 9 and 10 at column C. They sit left of lbl合計, lbl稅額 and
    // lbl總計, which start at C + labelWidth in the same rows.
    int row = 8;
    for (const char16_t* name : { u"合計:", u"稅額:", u"總計:" }) {
        auto* l = new QLabel(QString::fromUtf16(name), panel);
        l->setGeometry(rectTwips(C, rowY(row++), labelWidth, 300));
    }
    // Searched on the whole window, not just the panel; both buttons come from places.
    m_customerButton = findChild<QPushButton*>(QStringLiteral("scmd客戶代號"));
    m_invoiceButton = findChild<QPushButton*>(QStringLiteral("scmd發票"));
}

// The toolbar spans x 120 to 6620 from row 8 down, so it ends before column C (8500), where the
// totals of rows 8 to 10 sit.
void frm訂單作業系統::buildToolbar2()
{
    // The hand-overs connect the buttons themselves.
    addSecondToolbar({ .geometryTwips = QRect(A, rowY(8), 6500, 800),
        .buttons = {
            { .key = QStringLiteral("批價"), .icon = QStyle::SP_FileDialogListView },
            { .key = QStringLiteral("複製"), .icon = QStyle::SP_FileLinkIcon },
            { .key = QStringLiteral("速查"), .icon = QStyle::SP_FileDialogContentsView },
            { .key = QStringLiteral("送貨"), .icon = QStyle::SP_ArrowRight },
            { .key = QStringLiteral("客戶"), .icon = QStyle::SP_DirHomeIcon },
            { .key = QStringLiteral("片語"), .icon = QStyle::SP_FileDialogDetailedView },
        } });
    // Must follow addSecondToolbar, since the hand-overs connect the buttons it has just made.
    buildHandOvers();

    m_pricedMarker = new QFrame(recordPanel());
    m_pricedMarker->setObjectName(QStringLiteral("lne批價"));
    m_pricedMarker->setFrameShape(QFrame::HLine);
    m_pricedMarker->setStyleSheet(QStringLiteral("color: #FF0000"));
    m_pricedMarker->setGeometry(rectTwips(A, rowY(8) + 820, 900, 60));
    m_pricedMarker->hide();
}
