/*
 * Implements the quotation entry window on core::DocumentWindowBase. The constructor builds the
 * header from the places table, then the cost-line sheet, remark tab, totals and second toolbar,
 * and finally wires the search and print panels. Header edits recompute the deal total, line edits
 * recompute each row's 小計, and recalcTotals sums those subtotals using the tax percent that
 * takeCustomer sets. m_loading stops both recomputations while a stored quotation is shown.
 * Customer lookups return their result through the shared mod一般::PickResult row, so each caller
 * reads it right after the lookup that filled it.
 */
#include "quotations/frm報價作業系統.h"

#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "lookups/LookupGlobals.h"
#include "lookups/MasterPickers.h"
#include "masters/PartyWindow.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "quotations/Calculator.h"
#include "quotations/QuotationPrint.h"
#include "quotations/報價資料.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using core::CellKeys;
using platform::Money;
using platform::rectTwips;

namespace {

// Texts and column names for the base record window. 報價單號 is the key, and focus goes to 客戶代號 after
// a load and in add mode.
core::RecordWindowPolicy recordPolicy()
{
    core::RecordWindowPolicy r;
    r.caption = QStringLiteral("報價作業系統");
    r.keyColumn = QStringLiteral("報價單號");
    r.firstFieldAfterLoad = QStringLiteral("客戶代號");
    r.addFocusColumn = QStringLiteral("客戶代號");
    r.unlockQuestion = QStringLiteral("確定修改報價單號?");
    r.cannotShowMessage = QStringLiteral("依報價單號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有報價單號錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得報價單號流水號錯誤");
    r.duplicateMessage = QStringLiteral("報價單號重複!");
    r.closeQuestion = QStringLiteral("確定離開報價作業系統嗎？");
    r.exitButtonAsks = true;
    return r;
}

using Kind = core::FieldKind;

// grid gets a left edge of 120, a row pitch of 450 and the label width. rowY(n) turns a header row
// number into its top in twips and also places the 計 button.
constexpr int A = 120, labelWidth = 1050;
const core::FieldGrid grid { 120, 450, labelWidth };
int rowY(int row) { return grid.rowY(row); }

// In tab order: Enter follows it.
const std::vector<core::FieldPlace> places = {
    { Kind::Text, u"txt報價單號", u"報價單號:", A, 0, 1200, 9 },
    { Kind::Text, u"txt客戶代號", u"客戶名稱:", 2500, 0, 1200, 10 },
    { Kind::Text, u"txt報價日期", u"報價日期:", 7700, 0, 1000, 7 },
    { Kind::Text, u"txt成交狀態", u"成交:", 9850, 0, 400, 1, 650 },
    { Kind::Text, u"txt印件名稱", u"印件名稱:", A, 1, 5200, 50 },
    { Kind::List, u"cbo成品規格", u"成品規格:", 6500, 1, 3800 },
    { Kind::Text, u"txt訂購數量", u"訂購數量:", A, 2, 1000, 8 },
    { Kind::List, u"cbo單位", nullptr, 2250, 2, 850 },
    { Kind::Text, u"txt成交單價", u"單價:", 3200, 2, 1100, 11, 650 },
    { Kind::List, u"cbo稅率別", u"稅率別:", 5050, 2, 900, 0, 850 },
    { Kind::Text, u"txt成交總價", u"總價:", 6900, 2, 1200, 10, 650 },
    { Kind::Text, u"txt聯絡電話", u"聯絡電話:", A, 3, 2000, 20 },
    { Kind::Text, u"txt傳真電話", u"傳真電話:", 3500, 3, 2000, 20 },
    { Kind::Text, u"txt聯絡人", u"聯絡人:", 6900, 3, 2000, 20 },
    { Kind::Button, u"scmd客戶代號", u"客戶視窗", 4800, 0, 450 },
    { Kind::Label, u"lbl客戶簡稱", u"", 5300, 0, 2300 },
};

// The tabs start below header rows 0 to 3, at 120 + 450 × 4 = 1920 twips. belowTabs is 1920 + 4200
// + 90 = 6210, where the sheet buttons, the second toolbar and the totals begin.
constexpr int tabTop = 120 + 450 * 4;
constexpr int tabHeight = 4200;
constexpr int belowTabs = tabTop + tabHeight + 90;

// recalcTotals compares the tax combo's text against this, and fillTaxKinds adds the same string,
// so the two always match.
QString taxFree() { return QStringLiteral("未稅"); }

} // namespace

// Order matters here. connectHeader and the sheet hook both need the record panel to exist first,
// and the clearing comes last so the window starts blank.
frm報價作業系統::frm報價作業系統(QWidget* parent)
    : DocumentWindowBase(recordPolicy(), quotations::quotationPolicy(), parent)
{
    setObjectName(QStringLiteral("frm報價作業系統"));
    buildRecordPanel();
    connectHeader();
    // Every finished cell edit goes through lineEditEnded, which keeps 小計 in step with 數量 and 單價.
    lines().hooks.editEnded = [this](core::LinesSheet::EditEnd& end) { lineEditEnded(end); };
    installKeyBoxHandlers();

    core::QueryPanelSpec search;
    search.widthsTwips = { 1300, 0, 1425, 3275, 1100, 1100, 1100, 600, 0 };
    search.criteria = {
        { QStringLiteral("報價單號"), QStringLiteral("報價單號:"), {}, 9, {}, true },
        { QStringLiteral("客戶代號"), QStringLiteral("客戶代號:"), {}, 10, {}, true },
        { QStringLiteral("客戶簡稱"), QStringLiteral("客戶簡稱:"), {}, 20, {}, true },
        { QStringLiteral("印件名稱"), QStringLiteral("印件名稱:"), {}, 50, {}, true },
    };
    // Indexes count from 0 over widthsTwips, so 4 to 6 are the three 1100-twip columns and 7 is
    // the 600-twip one.
    search.rightAlignedColumns = { 4, 5, 6 };
    search.centredColumns = { 7 };
    // criterion is the position among the four criteria above. The SQL and its parameters both
    // come from quotationSearch.
    search.statement = [](int criterion, const QString& text, const QString& from, const QString& to) {
        const quotations::BoundQuery q = quotations::quotationSearch(criterion, text, from, to);
        return core::QueryStatement { q.sql, q.params };
    };
    // The default range runs from the first of the month 60 days back to the end of this month.
    // The first five characters of the seven-character date are kept and 01 is appended.
    search.dateDefaults = [] {
        return std::pair { mod一般::RocTodayMinus60().left(5) + QStringLiteral("01"), mod一般::RocMonthEnd() };
    };
    m_search = std::make_unique<core::QueryPanel>(*this, queryPanel(), std::move(search));
    m_print = new core::PrintPanel(quotations::quotationPanelSpec(), printPanel());
    // value() gives an empty string when the panel has fewer than two texts. preview is passed on
    // to PrintQuotation unchanged.
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) {
        quotations::QuotationPrintRequest r;
        r.scope = m_print->scope();
        r.single = m_print->shownKey();
        r.rangeFrom = m_print->texts().value(0);
        r.rangeTo = m_print->texts().value(1);
        r.variant = m_print->report();
        quotations::PrintQuotation(platform::database(), r, preview);
    });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });

    // Load
    adjustSize();
    // Sizing comes before centring so that the centring uses the final size.
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
    // Start with no short name, so no customer counts as looked up yet.
    setLabel(QStringLiteral("lbl客戶簡稱"), {});
}

frm報價作業系統::~frm報價作業系統()
{
    // QPointer turns null once a closed calculator has deleted itself, so only a calculator that
    // is still open gets closed here.
    if (m_calculator)
        m_calculator->close();
}

// Returns a new store on each call, built on the current database connection.
quotations::QuotationStore frm報價作業系統::quotationStore() { return quotations::QuotationStore(platform::database()); }


// ---------------------------------------------------------------- building

void frm報價作業系統::buildRecordPanel()
{
    core::DocumentLayout layout;
    layout.panelWidthTwips = 11600;
    // The panel is 6210 + 1500 = 7710 twips tall, which leaves room for the buttons, toolbar and
    // totals below the tabs.
    layout.panelHeightTwips = belowTabs + 1500;
    layout.header = places;
    layout.grid = grid;
    layout.lines = linesSpec();
    layout.lastHeaderBox = QStringLiteral("txt聯絡人");
    buildDocument(std::move(layout));
    QWidget* panel = recordPanel();
    // These combos are found by name and only exist after buildDocument has created them from
    // places.
    m_size = findChild<QComboBox*>(QStringLiteral("cbo成品規格"));
    m_unit = findChild<QComboBox*>(QStringLiteral("cbo單位"));
    m_taxKind = findChild<QComboBox*>(QStringLiteral("cbo稅率別"));
    // Not editable, so the text can only be one of fillTaxKinds' two items, which keeps the
    // taxFree() comparison exact.
    m_taxKind->setEditable(false);
    // The two phrase lists keep their items through every clearing of the fields.
    platform::setTag(m_size, QStringLiteral("-1"));
    platform::setTag(m_unit, QStringLiteral("-1"));
    for (const char16_t* name : { u"txt訂購數量", u"txt成交單價", u"txt成交總價" })
        findChild<QLineEdit*>(QString::fromUtf16(name))->setAlignment(Qt::AlignRight);
    findChild<QLineEdit*>(QStringLiteral("txt成交狀態"))->setAlignment(Qt::AlignHCenter);

    // ComputeDealUnitPrice derives the unit price from the lines' 合計. NoFocus keeps the caret in
    // the box the user was in.
    auto* compute = new QPushButton(QStringLiteral("計"), panel);
    compute->setObjectName(QStringLiteral("scmd計算利潤"));
    compute->setFocusPolicy(Qt::NoFocus);
    compute->setGeometry(rectTwips(8850, rowY(2), 450, 360));
    connect(compute, &QPushButton::clicked, this, &frm報價作業系統::ComputeDealUnitPrice);

    // 明細 holds the sheet, 備註 the remark.
    m_tabs = new QTabWidget(panel);
    m_tabs->setObjectName(QStringLiteral("tab明細"));
    m_tabs->setGeometry(rectTwips(A, tabTop, 11300, tabHeight));
    auto* linesPage = new QWidget;
    linesPage->setObjectName(QStringLiteral("Frame8"));
    auto* linesLayout = new QVBoxLayout(linesPage);
    linesLayout->setContentsMargins(2, 2, 2, 2);
    linesLayout->addWidget(sheet());
    m_tabs->addTab(linesPage, QStringLiteral("明細"));
    auto* remarkPage = new QWidget;
    auto* remarkLayout = new QVBoxLayout(remarkPage);
    remarkLayout->setContentsMargins(2, 2, 2, 2);
    auto* remark = new QPlainTextEdit(remarkPage);
    remark->setObjectName(QStringLiteral("txt備註"));
    remarkLayout->addWidget(remark);
    m_tabs->addTab(remarkPage, QStringLiteral("備註"));
    connect(remark, &QPlainTextEdit::textChanged, remark, [remark] {
        // At most 255 characters, cut between whole characters.
        const QString text = remark->toPlainText();
        if (text.size() > 255) {
            // If index 254 holds a high surrogate, the cut stops at 254 so no half pair is left.
            // For example, 254 letters followed by an emoji make 256 units, which are cut to 254.
            const QString cut = text.left(text.at(254).isHighSurrogate() ? 254 : 255);
            // The blocker stops setPlainText from firing this handler again.
            QSignalBlocker quiet(remark);
            remark->setPlainText(cut);
            // Moves the cursor to the end so typing continues at the tail of the trimmed text.
            remark->moveCursor(QTextCursor::End);
        }
    });
    // Tab goes from the sheet to the remark, and buildTotals carries the order on from the remark
    // to the three total boxes.
    setTabOrder(sheet(), remark);
    buildTotals(panel);
    buildToolbar2();
}

void frm報價作業系統::buildTotals(QWidget* panel)
{
    // After the remark in tab order, one above the other at the right.
    QWidget* previous = findChild<QPlainTextEdit*>(QStringLiteral("txt備註"));
    // The rows start at 6250 and step by 420, so 合計 sits at 6250, 稅額 at 6670 and 總計 at 7090.
    int y = belowTabs + 40;
    for (const char16_t* name : { u"合計", u"稅額", u"總計" }) {
        const QString column = QString::fromUtf16(name);
        auto* caption = new QLabel(column + QStringLiteral(":"), panel);
        caption->setGeometry(rectTwips(9250, y, 650, 360));
        auto* box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("txt") + column);
        box->setMaxLength(11);
        box->setAlignment(Qt::AlignRight);
        box->setGeometry(rectTwips(9950, y, 1300, 360));
        setTabOrder(previous, box);
        previous = box;
        y += 420;
    }
}

void frm報價作業系統::buildToolbar2()
{
    // Turns a key, tooltip, standard icon and action into one toolbar button entry.
    const auto b = [this](const char16_t* key, const char16_t* tip, QStyle::StandardPixmap icon,
                       std::function<void()> action) {
        return core::SecondToolbarButton { .key = QString::fromUtf16(key), .icon = icon,
            .toolTip = QString::fromUtf16(tip), .action = std::move(action) };
    };
    // The toolbar spans x 2900 to 8500. It sits between the delete button, which ends at 1400 +
    // 1200 = 2600, and the total captions, which start at 9250.
    addSecondToolbar({ .geometryTwips = QRect(2900, belowTabs, 5600, 900),
        .buttons = {
            b(u"成交", u"成交", QStyle::SP_DialogApplyButton, [this] { CloseQuotationDeal(); }),
            b(u"客戶", u"客戶管理系統", QStyle::SP_DirHomeIcon, [this] { OpenCustomerMaster(); }),
            b(u"片語", u"片語基本資料", QStyle::SP_FileDialogDetailedView,
                [] { platform::openWindow(QStringLiteral("frm片語基本資料")); }),
            b(u"複製", u"複製", QStyle::SP_FileDialogNewFolder, [this] { CopyQuotation(); }),
            b(u"預視", u"預視", QStyle::SP_FileDialogContentsView, [this] { PreviewQuotation(); }),
            b(u"小算盤", u"小算盤", QStyle::SP_ComputerIcon, [this] { ShowCalculator(); }),
        },
        .whileRunning = core::SecondToolbar::WhileRunning::WindowDisabled });
}

// ---------------------------------------------------------------- header

void frm報價作業系統::connectHeader()
{
    QLineEdit* customer = box(QStringLiteral("客戶代號"));
    // Both the customer code and the quotation number are upper-cased as they are typed.
    platform::applyCharFilter(customer, mod一般::UpperCaseKey);
    platform::applyCharFilter(keyBox(), mod一般::UpperCaseKey);
    // The short name proves a lookup: any change of the code takes it away.
    connect(customer, &QLineEdit::textChanged, this, [this] { setLabel(QStringLiteral("lbl客戶簡稱"), {}); });
    // Enter in the code box tries a direct match first, while the button always opens the picker.
    connect(customer, &QLineEdit::returnPressed, this, &frm報價作業系統::EnterCustomer);
    connect(findChild<QPushButton*>(QStringLiteral("scmd客戶代號")), &QPushButton::clicked, this,
        &frm報價作業系統::PickCustomer);

    QLineEdit* date = box(QStringLiteral("報價日期"));
    platform::applyCharFilter(date, [](int key) { return mod一般::KeyFilter(key, 1); });
    // The window watches the date box itself so that eventFilter can pad it when focus leaves.
    date->installEventFilter(this);
    for (const char16_t* name : { u"訂購數量", u"成交單價" }) {
        QLineEdit* b = box(QString::fromUtf16(name));
        platform::applyCharFilter(b, [](int key) { return mod一般::KeyFilter(key, 3); });
        // A change to either factor recomputes 成交總價 at once.
        connect(b, &QLineEdit::textChanged, this, &frm報價作業系統::updateDealTotal);
    }
    platform::applyCharFilter(box(QStringLiteral("成交總價")), [](int key) { return mod一般::KeyFilter(key, 1); });
    // A quotation without tax charges none: the kind enters the totals.
    connect(m_taxKind, &QComboBox::currentIndexChanged, this, [this] { recalcTotals(); });
    // Runs after buildTotals, so the three total boxes also select all their text on focus.
    for (QLineEdit* b : recordPanel()->findChildren<QLineEdit*>())
        platform::selectAllOnFocus(b);
}

bool frm報價作業系統::eventFilter(QObject* watched, QEvent* event)
{
    // A won quotation keeps its number: a click on the number box asks nothing.
    if (watched == keyBox() && event->type() == QEvent::MouseButtonPress && won())
        return true;
    // Leaving the date box pads it to the seven-character date width.
    if (event->type() == QEvent::FocusOut && watched == box(QStringLiteral("報價日期")))
        mod一般::PadRocDateBox(box(QStringLiteral("報價日期")), 7);
    // Every other event, including a click on the number box of a quotation that is not won, goes
    // to the base filter.
    return DocumentWindowBase::eventFilter(watched, event);
}

bool frm報價作業系統::enterStaysIn(QWidget* w) { return w && w->objectName() == u"txt備註"; }

void frm報價作業系統::LookupQuotationCustomer(const QString& text)
{
    // PickResult is emptied first, so a miss or a failed query leaves an empty code, which
    // EnterCustomer reads as not found.
    mod一般::PickResult.fill(QString());
    platform::BusyCursor busy;
    try {
        lookups::lookUp(platform::database(), lookups::customerPicker(), text);
    } catch (const platform::DbError& e) {
        // The wait cursor is restored before the error dialog appears.
        busy.restore();
        mod一般::PickResult.fill(QString());
        platform::showCritical(e.message(), QStringLiteral("依客戶代號取得客戶資料錯誤"));
    }
}

void frm報價作業系統::setTaxRate(const Money& percent)
{
    // A rate of zero or below counts as none. For example, 5 is kept as 5 in m_taxPercent for
    // recalcTotals and becomes 0.05 in CurrentTaxRate.
    m_taxPercent = percent > Money() ? percent : Money();
    CurrentTaxRate = m_taxPercent.dividedBy(Money(100)).toDouble();
}

void frm報價作業系統::takeCustomer(const mod一般::PickRow& row)
{
    // The box first: its change empties the label, which is filled after it.
    box(QStringLiteral("客戶代號"))->setText(row[0].trimmed());
    setLabel(QStringLiteral("lbl客戶簡稱"), row[1].trimmed());
    box(QStringLiteral("聯絡電話"))->setText(row[2].trimmed());
    // Column 5 of the pick row holds the percent. The new rate reaches the total boxes only when
    // recalcTotals runs again.
    setTaxRate(Money::fromText(row[5].trimmed()));
    box(QStringLiteral("傳真電話"))->setText(row[3].trimmed());
    box(QStringLiteral("聯絡人"))->setText(row[4].trimmed());
}

void frm報價作業系統::EnterCustomer()
{
    const QString text = box(QStringLiteral("客戶代號"))->text().trimmed();
    LookupQuotationCustomer(text);
    // If there is no direct match, the picker opens with the typed text. Cancelling it leaves the
    // box as typed and takes no customer.
    if (mod一般::PickResult[0].trimmed().isEmpty() && !lookups::pick(QStringLiteral("frm客戶輔助視窗"), text))
        return;
    takeCustomer(mod一般::PickResult);
}

void frm報價作業系統::PickCustomer()
{
    // Opens the picker unfiltered. Focus moves on to the date only after a choice is made.
    if (!lookups::pick(QStringLiteral("frm客戶輔助視窗"), QString()))
        return;
    takeCustomer(mod一般::PickResult);
    box(QStringLiteral("報價日期"))->setFocus();
}

void frm報價作業系統::updateDealTotal()
{
    if (m_loading)
        return;
    // The total is quantity × price rounded to 0 decimals, so 1000 × 2.345 gives 2345. A
    // MoneyError from times empties the box instead.
    const Money quantity = Money::fromText(box(QStringLiteral("訂購數量"))->text());
    const Money price = Money::fromText(box(QStringLiteral("成交單價"))->text());
    try {
        box(QStringLiteral("成交總價"))->setText(quantity.times(price, 0).toString());
    } catch (const platform::MoneyError&) {
        box(QStringLiteral("成交總價"))->clear();
    }
}

// The unit price is the lines' 合計 ÷ 訂購數量 to 3 decimals, so 10000 / 3 gives 3333.333. A zero
// quantity returns before any division.
void frm報價作業系統::ComputeDealUnitPrice()
{
    const Money quantity = Money::fromText(box(QStringLiteral("訂購數量"))->text());
    if (quantity.isZero())
        return;
    const Money sum = Money::fromText(box(QStringLiteral("合計"))->text());
    box(QStringLiteral("成交單價"))->setText(sum.dividedBy(quantity, 3).toString());
    // textChanged does not fire when the price text is unchanged, so this call makes sure the
    // total is always refreshed.
    updateDealTotal();
}

QString frm報價作業系統::NextQuotationNumber()
{
    platform::BusyCursor busy;
    try {
        // The store derives the number from today's date. After a failure the error is shown and
        // CopyQuotation passes the empty result to its dialog.
        return quotationStore().nextNumber(platform::today());
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得報價單號流水號錯誤"));
        return {};
    }
}

// ---------------------------------------------------------------- lines and totals

core::LinesSpec frm報價作業系統::linesSpec()
{
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // Widths are whole characters at 110 twips each, so 數量 is 11 × 110 = 1210 twips.
    constexpr int charTwips = 110;
    core::LinesSpec spec;
    spec.columns = {
        { .heading = s("項目"),
            .widthTwips = 21 * charTwips + 15, // and the pixel of the text's inset
            .byteLimit = 20,
            .editExtends = true,
            .phraseList = s("13-項目") },
        { .heading = s("內容"),
            .widthTwips = 31 * charTwips,
            .byteLimit = 50,
            .editExtends = true,
            .f9 = [this] { pickPhrase(); },
            .helper = core::HelperWhen::RowAboveFilled },
        { .heading = s("數量"),
            .widthTwips = 11 * charTwips,
            .alignment = Qt::AlignRight,
            .keys = CellKeys::Decimal,
            .byteLimit = 10,
            .decimals = 2 },
        { .heading = s("單位"), .widthTwips = 7 * charTwips, .byteLimit = 4, .phraseList = s("01-單位") },
        { .heading = s("單價"),
            .widthTwips = 11 * charTwips,
            .alignment = Qt::AlignRight,
            .keys = CellKeys::Decimal,
            .byteLimit = 10,
            .decimals = 3 },
        { .heading = s("小計"),
            .widthTwips = 11 * charTwips,
            .alignment = Qt::AlignRight,
            .keys = CellKeys::Digits,
            .byteLimit = 10,
            .decimals = 0 },
    };
    spec.enterMovesOn = true;
    // The sheet fills the tab below its 400-twip tab strip, with a 500-twip margin taken from the
    // tab height.
    spec.gridTwips = QRect(A, tabTop + 400, 11000, tabHeight - 500);
    spec.deleteButton = { s("scmd刪除"), s("明細刪除"), QRect(1400, belowTabs + 40, 1200, 400) };
    spec.helperButton = { s("scmd輔助"), s("輔助(F9)"), QRect(A, belowTabs + 40, 1200, 400) };
    // A move below a blank row leaves both buttons as they were.
    spec.belowBlankRow = core::BelowBlankRow::KeepsBoth;
    return spec;
}

void frm報價作業系統::lineEditEnded(core::LinesSheet::EditEnd& end)
{
    const int quantity = column(QStringLiteral("數量"));
    const int price = column(QStringLiteral("單價"));
    // Edits flagged cut, and edits to any column other than quantity or price, leave 小計 alone.
    if (end.cut || (end.column != quantity && end.column != price))
        return;
    // The row's amount follows its quantity and price, the edited one as it will stand.
    const Money q = Money::fromText(end.column == quantity ? end.text : sheet()->cellText(end.row, quantity));
    const Money p = Money::fromText(end.column == price ? end.text : sheet()->cellText(end.row, price));
    try {
        // The result is rounded to whole units to match 小計's 0 decimals and Digits keys, so 12.5 ×
        // 3.200 gives 40.
        sheet()->setCellText(end.row, column(QStringLiteral("小計")), q.times(p, 0).toString());
    } catch (const platform::MoneyError& e) {
        // If the multiplication throws, the message is shown and the cell keeps its previous 小計.
        platform::showExclamation(e.message(), QStringLiteral("訊息"));
    }
}

void frm報價作業系統::pickPhrase()
{
    // The picker opens on the 03-燙金種類 category. A cancel or a blank phrase changes nothing.
    if (!lookups::pick(QStringLiteral("frm片語輔助視窗"), QStringLiteral("03-燙金種類")))
        return;
    const QString phrase = mod一般::PickResult[1].trimmed();
    if (phrase.isEmpty())
        return;
    sheet()->setText(phrase);
    lines().trackLastRow();
    // As Enter after a typed entry: on to the next cell.
    sheet()->moveToNextCell();
}

void frm報價作業系統::recalcTotals()
{
    if (m_loading || !sheet())
        return;
    const int subtotal = column(QStringLiteral("小計"));
    // Sums every row's 小計 from row 1 to lastStoredRow. Tax is that sum at m_taxPercent rounded to
    // 0 decimals, or nothing under 未稅, so 2340 at 5 % gives 117 and a 總計 of 2457.
    Money sum;
    try {
        for (int row = 1; row <= lines().lastStoredRow(); ++row)
            sum += Money::fromText(sheet()->cellText(row, subtotal));
    } catch (const platform::MoneyError& e) {
        platform::showExclamation(e.message(), QStringLiteral("訊息"));
        // A subtotal that cannot be read leaves all three total boxes unchanged.
        return;
    }
    const Money tax = m_taxKind->currentText() == taxFree() ? Money() : sum.percent(m_taxPercent, 0);
    box(QStringLiteral("合計"))->setText(sum.toString());
    box(QStringLiteral("稅額"))->setText(tax.toString());
    box(QStringLiteral("總計"))->setText((sum + tax).toString());
}

void frm報價作業系統::loadPhraseLists()
{
    // One pass over 片語資料 does two jobs. It stores the whole table column by column for the sheet's
    // phrase lists, and it uses field 1 as the category and field 2 as the phrase to fill the two
    // combos.
    modFml::Array rows;
    m_size->clear();
    m_unit->clear();
    platform::BusyCursor busy;
    try {
        QSqlQuery q = platform::database().exec(QStringLiteral("SELECT * FROM 片語資料 ORDER BY 代號"));
        const int fields = q.record().count();
        // rows[f] gets every value of field f, one entry per row in 代號 order.
        rows.assign(size_t(fields), {});
        while (q.next()) {
            for (int f = 0; f < fields; ++f)
                rows[size_t(f)].push_back(q.value(f));
            const QString category = platform::textOf(q.value(1)).trimmed();
            const QString phrase = platform::textOf(q.value(2)).trimmed();
            if (category == u"08-成品規格")
                m_size->addItem(phrase);
            else if (category == u"01-單位")
                m_unit->addItem(phrase);
        }
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得所有片語資料錯誤"));
    }
    // Also runs after a failure, handing the sheet whatever rows were read before it.
    lines().setPhraseRows(std::move(rows));
}

void frm報價作業系統::fillTaxKinds(const QString& chosen)
{
    m_taxKind->clear();
    m_taxKind->addItems({ QStringLiteral("外稅"), taxFree() });
    // If chosen is neither 外稅 nor 未稅, findText returns -1, which leaves no item selected.
    m_taxKind->setCurrentIndex(m_taxKind->findText(chosen));
}

// ---------------------------------------------------------------- Toolbar2

void frm報價作業系統::CloseQuotationDeal()
{
    if (!platform::askYesNo(QStringLiteral("確定此筆報價單已成交?"), QStringLiteral("詢問")))
        return;
    box(QStringLiteral("成交狀態"))->setText(QStringLiteral("Y"));
    platform::BusyCursor busy;
    try {
        // closeDeal uses CurrentCode, the stored number, rather than the key box's text.
        quotationStore().closeDeal(CurrentCode);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("成交錯誤"));
    }
}

void frm報價作業系統::OpenCustomerMaster()
{
    LookupQuotationCustomer(box(QStringLiteral("客戶代號"))->text().trimmed());
    // The looked-up code, or an empty one when nothing matched, is handed to the customer window
    // before it opens.
    masters::handMasterOpenKey(QStringLiteral("frm客戶管理系統"), mod一般::PickResult[0].trimmed());
    platform::openWindow(QStringLiteral("frm客戶管理系統"));
}

void frm報價作業系統::CopyQuotation()
{
    // The shared lookups globals carry values into and out of the modal 複製 dialog. The next number
    // goes in, and after the dialog closes CopyConfirmed, DialogNumber and DialogDate come back.
    lookups::CopyConfirmed = false;
    lookups::DialogNumber = NextQuotationNumber();
    lookups::DialogDate.clear();
    lookups::CopyKind = QStringLiteral("報價");
    platform::openModalWindow(QStringLiteral("frm複製資料"));
    if (!lookups::CopyConfirmed)
        return;
    // The copy is stored under what the dialog returned: refuse what could never be shown.
    const QString number = lookups::DialogNumber.trimmed();
    const QString date = lookups::DialogDate.trimmed();
    if (number.isEmpty() || number.size() > 9) {
        platform::showCritical(QStringLiteral("「新報價單號」欄位不可為空白, 且最多只可輸入9個字元!"), QStringLiteral("錯誤"));
        return;
    }
    if (date.isEmpty() || mod一般::CheckRocDate(date) == 9) {
        platform::showExclamation(QStringLiteral("「新報價日期」日期輸入錯誤!"), QStringLiteral("錯誤"));
        return;
    }
    // Both checks have passed, so the base saves the quotation as a copy.
    SaveAs(SaveKind::Copy);
}

void frm報價作業系統::PreviewQuotation()
{
    // The stored quotation in full, whatever the panel had chosen.
    m_print->chooseReport(0);
    quotations::QuotationPrintRequest r;
    r.scope = core::PrintScope::Single;
    r.single = CurrentCode;
    r.variant = 0;
    quotations::PrintQuotation(platform::database(), r, -1);
}

void frm報價作業系統::ShowCalculator()
{
    // One calculator per window: a second press brings it forward, a press after it was
    // closed opens a new one.
    if (!m_calculator) {
        m_calculator = new quotations::Calculator;
        // The calculator deletes itself when closed, which nulls m_calculator through QPointer so
        // the next press creates a new one.
        m_calculator->setAttribute(Qt::WA_DeleteOnClose);
        mod一般::CenterForm(m_calculator);
    }
    // raise and activateWindow also bring an already open calculator to the front.
    m_calculator->show();
    m_calculator->raise();
    m_calculator->activateWindow();
}
