/*
 * Builds and drives the purchase order window on DocumentWindowBase: a record panel of header
 * boxes, a six-column lines sheet, totals and a second toolbar, plus a search panel and a print
 * panel. Vendor, employee and material lookups and pickers all report through the shared
 * mod一般::PickResult row. The lookups empty that row first, and the caller then copies it into
 * boxes and cells. takeVendor keeps the vendor's tax rate and closing day in CurrentTaxRate and
 * ClosingDay, which recalcTotals and the payment month use. Numbering and lookups by number go
 * through a fresh purchasing::PurchaseStore over platform::database().
 */
#include "purchasing/frm採購作業系統.h"

#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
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
#include "platform/grids/ResultGrid.h"
#include "platform/grids/SheetGrid.h"
#include "purchasing/PurchasePrint.h"
#include "purchasing/採購資料.h"
#include "stock/frm物料輔助視窗.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>

using core::CellKeys;
using platform::Money;
using platform::rectTwips;

namespace {

// The base window's policy: 採購單號 is the key, focus goes to 廠商代號 after a load and on add, and the
// texts are the captions and messages the base shows.
core::RecordWindowPolicy recordPolicy()
{
    core::RecordWindowPolicy r;
    r.caption = QStringLiteral("採購作業系統");
    r.keyColumn = QStringLiteral("採購單號");
    r.firstFieldAfterLoad = QStringLiteral("廠商代號");
    r.addFocusColumn = QStringLiteral("廠商代號");
    r.unlockQuestion = QStringLiteral("確定修改採購單號?");
    r.cannotShowMessage = QStringLiteral("依採購單號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有採購單號錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得採購單號流水號錯誤");
    r.duplicateMessage = QStringLiteral("採購單號重複!");
    r.proposesCode = false;
    r.endMessageAfterFailedStep = false;
    return r;
}

using Kind = core::FieldKind;

// Positions are in twips; A is the left edge shared by the first field column and the lines sheet.
constexpr int A = 120, labelWidth = 1050;
const core::FieldGrid grid { 120, 450, labelWidth };

// In tab order: Enter follows it.
const std::vector<core::FieldPlace> places = {
    { Kind::Text, u"txt採購單號", u"採購單號:", A, 0, 1200, 9 },
    { Kind::Text, u"txt廠商代號", u"廠商名稱:", 2500, 0, 1200, 10 },
    { Kind::Text, u"txt採購日期", u"採購日期:", 8000, 0, 1000, 7 },
    { Kind::Text, u"txt交貨日期", u"交貨日期:", A, 1, 1200, 7 },
    { Kind::Text, u"txt員工代號", u"採購人員:", 2500, 1, 1200, 10 },
    { Kind::Text, u"txt發票號碼", u"發票號碼:", 8000, 1, 1200, 10 },
    { Kind::Text, u"txt備註", u"備　　註:", A, 2, 6650, 40 },
    { Kind::Text, u"txt付款年月", u"付款年月:", 8000, 2, 800, 5 },
    { Kind::Button, u"scmd廠商代號", u"廠商視窗", 4800, 0, 450 },
    { Kind::Label, u"lbl廠商簡稱", u"", 5300, 0, 2600 },
    { Kind::Button, u"scmd員工代號", u"員工視窗", 4800, 1, 450 },
    { Kind::Label, u"lbl員工姓名", u"", 5300, 1, 2600 },
};

// The sheet starts below three field rows: 120 + 3 × 450 + 60 = 1530. The totals and toolbar start
// 90 below its 4400 height, at 6020.
constexpr int sheetTop = 120 + 450 * 3 + 60;
constexpr int sheetHeight = 4400;
constexpr int belowSheet = sheetTop + sheetHeight + 90;

} // namespace

// Order matters: the boxes, sheet and labels made by buildRecordPanel must exist before
// connectHeader and the sheet hook reach them, and 複製 is disabled only after buildToolbar2 has
// made it.
frm採購作業系統::frm採購作業系統(QWidget* parent)
    : DocumentWindowBase(recordPolicy(), purchasing::purchasePolicy(), parent)
{
    setObjectName(QStringLiteral("frm採購作業系統"));
    button(QStringLiteral("add"))->setText(QStringLiteral("新增  "));
    button(QStringLiteral("edit"))->setText(QStringLiteral("修改  "));
    button(QStringLiteral("first"))->setText(QStringLiteral("  第一筆  "));
    buildRecordPanel();
    connectHeader();
    lines().hooks.editEnded = [this](core::LinesSheet::EditEnd& end) { lineEditEnded(end); };
    installKeyBoxHandlers();
    buildSearchPanel();
    buildPrintPanel();

    // Load
    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
    toolbar2Button(QStringLiteral("複製"))->setEnabled(false);
}

frm採購作業系統::~frm採購作業系統() = default;

// A new store on each call, bound to the current database connection.
purchasing::PurchaseStore frm採購作業系統::purchaseStore() { return purchasing::PurchaseStore(platform::database()); }

// Finds an action by its key text, which buildToolbar2 also sets as its object name.
QAction* frm採購作業系統::toolbar2Button(const QString& key) const
{
    return findChild<QToolBar*>(QStringLiteral("Toolbar2"))->findChild<QAction*>(key);
}

// ---------------------------------------------------------------- building

void frm採購作業系統::buildRecordPanel()
{
    core::DocumentLayout layout;
    layout.panelWidthTwips = 12450; // the lines sheet and its buttons beside it
    // belowSheet + 1000 = 7020 twips, room for the totals and the 900-high toolbar.
    layout.panelHeightTwips = belowSheet + 1000;
    layout.header = places;
    layout.grid = grid;
    layout.lines = linesSpec();
    layout.lastHeaderBox = QStringLiteral("txt付款年月");
    buildDocument(std::move(layout));
    QWidget* panel = recordPanel();
    // The two name labels get the same panel frame as the total boxes.
    for (const char16_t* name : { u"lbl廠商簡稱", u"lbl員工姓名" })
        findChild<QLabel*>(QString::fromUtf16(name))->setFrameShape(QFrame::Panel);
    buildTotals(panel);
    buildToolbar2(panel);
    // Delete in 物料代號 also empties the unit and the price; the sheet empties the name.
    sheet()->installEventFilter(this);
}

// Six columns in PurchaseLine order; lineEditEnded tells them apart by heading text.
core::LinesSpec frm採購作業系統::linesSpec()
{
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // A column holds as many characters as its cell takes whole (a digit, or half a Chinese
    // character, at the sheet's 11 points), with the cell's own margins.
    constexpr int charTwips = 113;
    // 物料代號 is 15 × 113 + 135 = 1830 twips wide; 物料名稱 alone gets no margin.
    constexpr int marginTwips = 135;
    core::LinesSpec spec;
    spec.columns = {
        { .heading = s("物料代號"),
            .widthTwips = 15 * charTwips + marginTwips,
            .keys = CellKeys::UpperCase,
            .byteLimit = 15,
            .tooLongMessage = s("最多只可輸入15個字!"),
            .editExtends = true,
            .deleteAlsoClears = s("物料名稱"),
            .f9 = [this] { PickMaterial(); },
            .helper = core::HelperWhen::RowAboveFilled },
        { .heading = s("物料名稱"),
            .widthTwips = 28 * charTwips,
            .byteLimit = 100,
            .tooLongMessage = s("最多只可輸入100個字!"),
            .editExtends = true },
        { .heading = s("數量"),
            .widthTwips = 10 * charTwips + marginTwips,
            .alignment = Qt::AlignRight,
            .format = s("0.00"),
            .keys = CellKeys::SignedDecimal,
            .byteLimit = 10,
            .tooLongMessage = s("最多只可輸入10個字!"),
            .decimals = 2 },
        { .heading = s("單位"),
            .widthTwips = 4 * charTwips + marginTwips,
            .byteLimit = 4,
            .tooLongMessage = s("最多只可輸入4個字!"),
            .f9 = [this] { PickUnit(); },
            .helper = core::HelperWhen::RowAboveFilled },
        { .heading = s("單價"),
            .widthTwips = 10 * charTwips + marginTwips,
            .alignment = Qt::AlignRight,
            .format = s("0.000"),
            .keys = CellKeys::Decimal,
            .byteLimit = 10,
            .tooLongMessage = s("最多只可輸入10個字!"),
            .decimals = 3 },
        { .heading = s("小計"),
            .widthTwips = 10 * charTwips + marginTwips,
            .alignment = Qt::AlignRight,
            .format = s("0"),
            .keys = CellKeys::Digits,
            .byteLimit = 10,
            .tooLongMessage = s("最多只可輸入10個字!"),
            .decimals = 0 },
    };
    spec.enterMovesOn = true;
    // The sheet runs from 120 to 10780, so both buttons stand at 10910, 130 to its right, the
    // helper 540 below the delete button.
    spec.gridTwips = QRect(A, sheetTop, 10660, sheetHeight);
    spec.deleteButton = { s("cmd刪除"), s("明細刪除"), QRect(10910, sheetTop, 1400, 450) };
    spec.helperButton = { s("cmd輔助"), s("輔助(F9)"), QRect(10910, sheetTop + 540, 1400, 450) };
    return spec;
}

// Three caption and value pairs at x 4300, 6550 and 8800; each value label starts 880 right of its
// caption and is found by recalcTotals through its object name.
void frm採購作業系統::buildTotals(QWidget* panel)
{
    int x = 4300;
    const std::pair<const char16_t*, const char16_t*> totals[]
        = { { u"合　計:", u"lbl合計" }, { u"稅　額:", u"lbl稅額" }, { u"總　計:", u"lbl總計" } };
    for (const auto& [caption, name] : totals) {
        auto* label = new QLabel(QString::fromUtf16(caption), panel);
        label->setGeometry(rectTwips(x, belowSheet + 60, 850, 360));
        auto* value = new QLabel(panel);
        value->setObjectName(QString::fromUtf16(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::Panel);
        value->setGeometry(rectTwips(x + 880, belowSheet + 60, 1250, 360));
        x += 2250;
    }
}

void frm採購作業系統::buildToolbar2(QWidget* panel)
{
    auto* bar = new QToolBar(panel);
    bar->setObjectName(QStringLiteral("Toolbar2"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setGeometry(rectTwips(A, belowSheet, 3600, 900));
    struct Button {
        const char16_t* key;
        const char16_t* tip;
        QStyle::StandardPixmap icon;
        void (frm採購作業系統::*action)();
    };
    const Button buttons[] = {
        { u"複製", u"複製採購單", QStyle::SP_FileDialogNewFolder, &frm採購作業系統::CopyOrder },
        { u"速查", u"速查", QStyle::SP_FileDialogContentsView, &frm採購作業系統::QuickFind },
        { u"廠商", u"廠商管理系統", QStyle::SP_DirHomeIcon, &frm採購作業系統::OpenVendorMaster },
    };
    for (const Button& b : buttons) {
        // Each action's key is both its text and its object name, which toolbar2Button looks up.
        QAction* a = bar->addAction(style()->standardIcon(b.icon), QString::fromUtf16(b.key));
        a->setObjectName(QString::fromUtf16(b.key));
        a->setToolTip(QString::fromUtf16(b.tip));
        // The member pointer is copied into the lambda, since the buttons array ends with this
        // function.
        const auto action = b.action;
        connect(a, &QAction::triggered, this, [this, bar, action] {
            // A second click cannot start while a dialog of the first is open.
            bar->setEnabled(false);
            (this->*action)();
            bar->setEnabled(true);
        });
    }
}

void frm採購作業系統::buildSearchPanel()
{
    core::QueryPanelSpec search;
    // Widths follow the ten columns of the search statement in order, with 小計 and H採購單號 at 0;
    // columns 5 to 7 are 數量, 單價 and 小計.
    search.widthsTwips = { 1090, 960, 1420, 1200, 2250, 800, 980, 0, 1200, 0 };
    // The six criteria are in purchaseSearch's order, so the chosen index is the criterion number
    // passed to search.statement.
    search.criteria = {
        { QStringLiteral("採購單號"), QStringLiteral("採購單號:"), {}, 10, {}, true },
        { QStringLiteral("廠商名稱"), QStringLiteral("廠商名稱:"), {}, 20, {}, true },
        { QStringLiteral("物料代號"), QStringLiteral("物料代號:"), {}, 15, {}, true },
        { QStringLiteral("物料名稱"), QStringLiteral("物料名稱:"), {}, 50, {}, true },
        { QStringLiteral("發票號碼"), QStringLiteral("發票號碼:"), {}, 10, {}, false },
        { QStringLiteral("採購人員"), QStringLiteral("採購人員:"), {}, 20, {}, true },
    };
    search.rightAlignedColumns = { 5, 6, 7 };
    search.freesBoxesOnEntry = true;
    search.statement = [](int criterion, const QString& text, const QString& from, const QString& to) {
        const purchasing::BoundQuery q = purchasing::purchaseSearch(criterion, text, from, to);
        return core::QueryStatement { q.sql, q.params };
    };
    // The range runs from day 01 of RocTodayMinus60's month to RocMonthEnd: 1130215 there gives a
    // start of 1130201.
    search.dateDefaults = [] {
        return std::pair { mod一般::RocTodayMinus60().left(5) + QStringLiteral("01"), mod一般::RocMonthEnd() };
    };
    m_search = std::make_unique<core::QueryPanel>(*this, queryPanel(), std::move(search));
}

void frm採購作業系統::buildPrintPanel()
{
    m_print = new core::PrintPanel(purchasing::purchasePanelSpec(), printPanel());
    // The panel prints one order or a range: 列印全部 is never offered here.
    if (auto* all = m_print->findChild<QRadioButton*>(QStringLiteral("sopt條件設定1")))
        all->hide();
    // Each press reads the panel as it stands; report 1 sets hideUnitPrice, and preview is passed
    // through unchanged.
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) {
        purchasing::PurchasePrintRequest r;
        r.scope = m_print->scope();
        r.single = m_print->shownKey();
        r.rangeFrom = m_print->texts().value(0);
        r.rangeTo = m_print->texts().value(1);
        r.hideUnitPrice = m_print->report() == 1;
        r.dotMatrix = m_print->dotMatrix();
        purchasing::PrintPurchaseOrders(platform::database(), r, preview);
    });
    // 返回 on the print panel goes back to the screen shown before it.
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
}

// ---------------------------------------------------------------- header

void frm採購作業系統::connectHeader()
{
    // Codes and the invoice take upper case; the date boxes take KeyFilter mode 1 and are watched
    // for FocusOut so eventFilter can pad them.
    platform::applyCharFilter(keyBox(), mod一般::UpperCaseKey);
    for (const char16_t* name : { u"廠商代號", u"員工代號", u"發票號碼" })
        platform::applyCharFilter(box(QString::fromUtf16(name)), mod一般::UpperCaseKey);
    for (const char16_t* name : { u"採購日期", u"交貨日期", u"付款年月" }) {
        QLineEdit* b = box(QString::fromUtf16(name));
        platform::applyCharFilter(b, [](int key) { return mod一般::KeyFilter(key, 1); });
        b->installEventFilter(this);
    }
    // The names prove a lookup: any change of the code takes them away.
    connect(box(QStringLiteral("廠商代號")), &QLineEdit::textChanged, this,
        [this] { setLabel(QStringLiteral("lbl廠商簡稱"), {}); });
    connect(box(QStringLiteral("員工代號")), &QLineEdit::textChanged, this,
        [this] { setLabel(QStringLiteral("lbl員工姓名"), {}); });
    connect(box(QStringLiteral("廠商代號")), &QLineEdit::returnPressed, this, &frm採購作業系統::EnterVendor);
    connect(box(QStringLiteral("員工代號")), &QLineEdit::returnPressed, this, &frm採購作業系統::EnterEmployee);
    connect(findChild<QPushButton*>(QStringLiteral("scmd廠商代號")), &QPushButton::clicked, this,
        &frm採購作業系統::PickVendor);
    connect(findChild<QPushButton*>(QStringLiteral("scmd員工代號")), &QPushButton::clicked, this,
        &frm採購作業系統::PickEmployee);
    // Runs after every box in the record panel exists.
    for (QLineEdit* b : recordPanel()->findChildren<QLineEdit*>())
        platform::selectAllOnFocus(b);
}

// Never consumes an event: both branches only act, and the event always goes on to
// DocumentWindowBase::eventFilter.
bool frm採購作業系統::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // 採購日期 and 交貨日期 pad to seven digits (yyyMMdd), 付款年月 to five (yyyMM).
        if (watched == box(QStringLiteral("採購日期")) || watched == box(QStringLiteral("交貨日期")))
            mod一般::PadRocDateBox(static_cast<QLineEdit*>(watched), 7);
        else if (watched == box(QStringLiteral("付款年月")))
            mod一般::PadRocDateBox(static_cast<QLineEdit*>(watched), 5);
    }
    if (watched == sheet() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete
        && sheet()->activeColumn() == column(QStringLiteral("物料代號")) && lines().gateOpen()) {
        const int row = sheet()->activeRow();
        sheet()->setCellText(row, column(QStringLiteral("單位")), QString());
        sheet()->setCellText(row, column(QStringLiteral("單價")), QString());
    }
    return DocumentWindowBase::eventFilter(watched, event);
}

void frm採購作業系統::LookupVendor(const QString& text)
{
    // PickResult is emptied first, so a lookup that finds nothing or fails leaves an empty row for
    // EnterVendor and OpenVendorMaster to test.
    mod一般::PickResult.fill(QString());
    platform::BusyCursor busy;
    try {
        lookups::lookUp(platform::database(), lookups::vendorPicker(), text);
    } catch (const platform::DbError& e) {
        // The cursor is restored before the message box, so the box is not shown under a busy
        // cursor.
        busy.restore();
        mod一般::PickResult.fill(QString());
        platform::showCritical(e.message(), QStringLiteral("依廠商代號取得廠商資料錯誤"));
    }
}

void frm採購作業系統::LookupEmployee(const QString& text)
{
    // An empty code returns with an empty row; otherwise the first employee whose code or name
    // equals the text fills slots 0 and 1.
    mod一般::PickResult.fill(QString());
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return;
    platform::BusyCursor busy;
    try {
        // Departed employees are found too, as the clerks know it; only the picker lists the
        // serving ones.
        QSqlQuery& q = platform::database().prepared(
            QStringLiteral("SELECT 員工代號, 員工姓名 FROM 員工資料 WHERE 員工代號 = ? OR 員工姓名 = ? LIMIT 1"),
            { typed, typed });
        if (q.next()) {
            mod一般::PickResult[0] = platform::textOf(q.value(0)).trimmed();
            mod一般::PickResult[1] = platform::textOf(q.value(1)).trimmed();
        }
        q.finish();
    } catch (const platform::DbError& e) {
        busy.restore();
        mod一般::PickResult.fill(QString());
        platform::showCritical(e.message(), QStringLiteral("依員工代號取得員工資料錯誤"));
    }
}

// Slots 0, 1, 5 and 7 of the vendor row are code, short name, tax rate and closing day; the
// payment month is recomputed from the closing day and the purchase date, and the totals follow
// the new rate.
void frm採購作業系統::takeVendor(const mod一般::PickRow& row)
{
    // The box first: its change empties the label, which is filled after it.
    box(QStringLiteral("廠商代號"))->setText(row[0].trimmed());
    setLabel(QStringLiteral("lbl廠商簡稱"), row[1].trimmed());
    CurrentTaxRate = Money::fromText(row[5].trimmed());
    ClosingDay = row[7].trimmed();
    box(QStringLiteral("付款年月"))
        ->setText(mod一般::BillingMonth(ClosingDay, box(QStringLiteral("採購日期"))->text().trimmed()));
    recalcTotals();
}

void frm採購作業系統::EnterVendor()
{
    const QString text = box(QStringLiteral("廠商代號"))->text().trimmed();
    LookupVendor(text);
    // A miss opens the vendor picker with the typed text.
    if (mod一般::PickResult[0].trimmed().isEmpty())
        lookups::pick(QStringLiteral("frm廠商輔助視窗"), text);
    // Found, chosen or not: a picker closed without a choice empties the vendor.
    takeVendor(mod一般::PickResult);
}

void frm採購作業系統::PickVendor()
{
    // Cancelling the picker changes nothing; a choice fills the vendor and moves focus to 採購日期.
    if (!lookups::pick(QStringLiteral("frm廠商輔助視窗"), box(QStringLiteral("廠商代號"))->text().trimmed()))
        return;
    takeVendor(mod一般::PickResult);
    box(QStringLiteral("採購日期"))->setFocus();
}

// Like EnterVendor: a miss opens the picker, and a picker closed without a choice clears both the
// code and the name.
void frm採購作業系統::EnterEmployee()
{
    const QString text = box(QStringLiteral("員工代號"))->text().trimmed();
    LookupEmployee(text);
    if (mod一般::PickResult[0].trimmed().isEmpty())
        lookups::pick(QStringLiteral("frm員工輔助視窗"), text);
    const mod一般::PickRow row = mod一般::PickResult;
    box(QStringLiteral("員工代號"))->setText(row[0].trimmed());
    setLabel(QStringLiteral("lbl員工姓名"), row[1].trimmed());
}

void frm採購作業系統::PickEmployee()
{
    if (!lookups::pick(QStringLiteral("frm員工輔助視窗"), box(QStringLiteral("員工代號"))->text().trimmed()))
        return;
    const mod一般::PickRow row = mod一般::PickResult;
    box(QStringLiteral("員工代號"))->setText(row[0].trimmed());
    setLabel(QStringLiteral("lbl員工姓名"), row[1].trimmed());
    // A choice moves focus to 發票號碼, the box after 採購人員.
    box(QStringLiteral("發票號碼"))->setFocus();
}

// Returns an empty string after a DbError, once the message is shown.
QString frm採購作業系統::NextPurchaseNumber()
{
    platform::BusyCursor busy;
    try {
        return purchaseStore().nextNumber(platform::today());
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得採購單號流水號錯誤"));
        return {};
    }
}

// ---------------------------------------------------------------- lines and totals

void frm採購作業系統::fillLineFromMaterial(int row)
{
    core::LinesSheet::Quiet quiet(lines());
    sheet()->setCellText(row, column(QStringLiteral("物料代號")), mod一般::PickResult[0].trimmed());
    sheet()->setCellText(row, column(QStringLiteral("物料名稱")), mod一般::PickResult[1].trimmed());
    sheet()->setCellText(row, column(QStringLiteral("單位")), mod一般::PickResult[4].trimmed());
    // The material's cost is the unit price; the subtotal waits for the next quantity or price.
    sheet()->setCellText(row, column(QStringLiteral("單價")), mod一般::PickResult[2].trimmed());
}

// The busy cursor ends with the inner block, before any picker opens. The picker gets the vendor's
// short name through MaterialPickerVendor, which is cleared right after so no later picker
// inherits it.
bool frm採購作業系統::findMaterial(const QString& text)
{
    bool found = false;
    {
        platform::BusyCursor busy;
        try {
            found = stock::LookupMaterial(platform::database(), text);
        } catch (const platform::DbError& e) {
            busy.restore();
            mod一般::PickResult.fill(QString());
            platform::showCritical(e.message(), QStringLiteral("依物料代號取得物料資料錯誤"));
        }
    }
    if (found)
        return true;
    stock::MaterialPickerVendor = labelText(QStringLiteral("lbl廠商簡稱")).trimmed();
    const bool chosen = lookups::pick(QStringLiteral("frm物料輔助視窗"), text);
    stock::MaterialPickerVendor.clear();
    return chosen;
}

// A cut does nothing here. A 物料代號 edit looks the code up or offers the picker, then replaces the
// typed text with the found code. A quantity or price edit recomputes 小計.
void frm採購作業系統::lineEditEnded(core::LinesSheet::EditEnd& end)
{
    const QString heading = sheet()->heading(end.column);
    if (end.cut)
        return;
    if (heading == u"物料代號") {
        // Nothing found and nothing chosen keeps what was typed.
        if (!findMaterial(end.text))
            return;
        fillLineFromMaterial(end.row);
        end.text = mod一般::PickResult[0].trimmed();
        return;
    }
    const int quantity = column(QStringLiteral("數量"));
    const int price = column(QStringLiteral("單價"));
    if (end.column != quantity && end.column != price)
        return;
    // The row's subtotal follows its quantity and price, the edited one as it will stand.
    const QString q = end.column == quantity ? end.text : sheet()->cellText(end.row, quantity);
    const QString p = end.column == price ? end.text : sheet()->cellText(end.row, price);
    try {
        sheet()->setCellText(end.row, column(QStringLiteral("小計")), purchasing::lineSubtotal(q, p).toString());
    } catch (const platform::MoneyError& e) {
        platform::showExclamation(e.message(), QStringLiteral("訊息"));
    }
}

// F9 in 物料代號: the cell's text seeds the picker, and a choice fills the row, calls trackLastRow and
// moves to 物料名稱.
void frm採購作業系統::PickMaterial()
{
    const int row = sheet()->activeRow();
    stock::MaterialPickerVendor = labelText(QStringLiteral("lbl廠商簡稱")).trimmed();
    const bool chosen = lookups::pick(QStringLiteral("frm物料輔助視窗"), sheet()->cellText(row, sheet()->activeColumn()));
    stock::MaterialPickerVendor.clear();
    if (!chosen)
        return;
    fillLineFromMaterial(row);
    lines().trackLastRow();
    sheet()->setActiveCell(row, column(QStringLiteral("物料名稱")));
}

// F9 in 單位 opens the phrase picker on the 01-單位 group and takes slot 1; a choice moves to 單價.
void frm採購作業系統::PickUnit()
{
    const int row = sheet()->activeRow();
    if (!lookups::pick(QStringLiteral("frm片語輔助視窗"), QStringLiteral("01-單位")))
        return;
    {
        core::LinesSheet::Quiet quiet(lines());
        sheet()->setCellText(row, column(QStringLiteral("單位")), mod一般::PickResult[1].trimmed());
    }
    lines().trackLastRow();
    sheet()->setActiveCell(row, column(QStringLiteral("單價")));
}

// Skipped while m_loading is set or before the sheet exists. Sums 小計 from row 1 to lastStoredRow,
// so a sum of 1000 at 5 percent shows 1000, 50 and 1050. Unreadable text shows a message and
// leaves all three labels unchanged.
void frm採購作業系統::recalcTotals()
{
    if (m_loading || !sheet())
        return;
    const int subtotal = column(QStringLiteral("小計"));
    Money sum;
    try {
        for (int row = 1; row <= lines().lastStoredRow(); ++row)
            sum += Money::fromText(sheet()->cellText(row, subtotal));
    } catch (const platform::MoneyError& e) {
        platform::showExclamation(e.message(), QStringLiteral("訊息"));
        return;
    }
    const Money tax = purchasing::purchaseTax(sum, CurrentTaxRate);
    setLabel(QStringLiteral("lbl合計"), sum.toString());
    setLabel(QStringLiteral("lbl稅額"), tax.toString());
    setLabel(QStringLiteral("lbl總計"), (sum + tax).toString());
}

// ---------------------------------------------------------------- Toolbar2

void frm採購作業系統::CopyOrder()
{
    // endEdit first, so a cell still being edited goes into the copy.
    lines().endEdit();
    lookups::CopyKind = QStringLiteral("採購");
    // The copy dialog reports through lookups globals; CopyConfirmed is reset so a closed dialog
    // does not count as confirmed.
    lookups::CopyConfirmed = false;
    // A failed proposal offers an empty number, which the dialog refuses.
    lookups::DialogNumber = NextPurchaseNumber();
    lookups::DialogDate.clear();
    platform::openModalWindow(QStringLiteral("frm複製資料"));
    if (!lookups::CopyConfirmed)
        return;
    SaveAs(SaveKind::Copy);
}

void frm採購作業系統::QuickFind()
{
    lookups::QuickFindKind = QStringLiteral("採購");
    // DialogNumber is emptied, so closing frm速查 without a number does nothing.
    lookups::DialogNumber.clear();
    platform::openModalWindow(QStringLiteral("frm速查"));
    const QString number = lookups::DialogNumber.trimmed();
    if (!number.isEmpty())
        QuickFindOrder(number);
}

// Checks that the number exists before EditAtCode, so a missing order gives a message instead of a
// load.
void frm採購作業系統::QuickFindOrder(const QString& number)
{
    bool found = false;
    {
        platform::BusyCursor busy;
        try {
            found = purchaseStore().exists(number);
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("速查錯誤"));
            return;
        }
    }
    if (!found) {
        platform::showExclamation(QStringLiteral("找不到採購單號「%1」!").arg(number), QStringLiteral("訊息"));
        return;
    }
    EditAtCode(number);
}

void frm採購作業系統::OpenVendorMaster()
{
    // The master window opens on the code looked up from the box; a code not found hands it an
    // empty key.
    LookupVendor(box(QStringLiteral("廠商代號"))->text().trimmed());
    masters::handMasterOpenKey(QStringLiteral("frm廠商管理系統"), mod一般::PickResult[0].trimmed());
    platform::openWindow(QStringLiteral("frm廠商管理系統"));
}
