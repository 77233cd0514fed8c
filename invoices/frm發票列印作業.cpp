/*
 * The invoice entry window: one invoice is edited through header boxes, a five-column line sheet
 * and three total labels, and stored through InvoiceStore, with a search panel and a print panel
 * beside the record. An invoice is editable when it is added, when it is drafted from the order in
 * sales::OrderForInvoice, or when it is loaded unprinted. Once its printed flag is Y, the header,
 * the lines and the customer lock, and only 作廢 takes keys. InvoiceEditable and m_shown, the
 * invoice as last loaded or saved, are read by the sheet hooks, the checks before saving, the
 * store call and the print. A print relocks the record when the stored flag reads Y afterwards.
 * Customer and product lookups hand their answer back through mod一般::PickResult.
 */
#include "invoices/frm發票列印作業.h"

#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "invoices/InvoicePrint.h"
#include "invoices/InvoiceSearch.h"
#include "invoices/發票月份資料.h"
#include "lookups/DirectLookup.h"
#include "lookups/LookupGlobals.h"
#include "lookups/MasterPickers.h"
#include "masters/PartyWindow.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/KeyRouting.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "sales/OrderHandOver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

using platform::Money;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::rectTwips;

namespace {

// 發票號碼 is the record key, and after a load the focus goes to 建檔日期. No update question comes from
// the base, because checkBeforeSave asks its own, either about a non-taxable class or about the
// update.
core::RecordWindowPolicy recordPolicy()
{
    core::RecordWindowPolicy r;
    r.caption = QStringLiteral("發票列印作業");
    r.keyColumn = QStringLiteral("發票號碼");
    r.firstFieldAfterLoad = QStringLiteral("建檔日期");
    r.unlockQuestion = QStringLiteral("確定修改發票號碼?");
    r.cannotShowMessage = QStringLiteral("依發票號碼顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有發票號碼錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得發票號碼流水號錯誤");
    r.duplicateMessage = QStringLiteral("發票號碼重複!");
    r.askBeforeUpdate = false; // the save asks by the tax class itself
    r.endMessageAfterFailedStep = false;
    // The one extra button, keyed 設定; runExtraButton receives that key.
    r.extraButtons = { { QStringLiteral("設定"), QStringLiteral("設定"), QStringLiteral("設定"), QStringLiteral("print"),
        false } };
    return r;
}

using Kind = core::FieldKind;
// A and B are the x positions of the left and right header columns; labelWidth also shifts the
// boxes placed past the right column's label.
constexpr int A = 120, B = 4200, labelWidth = 1050;

// In tab order: Enter follows it.
const std::vector<core::FieldPlace> places = {
    { Kind::Text, u"txt發票號碼", u"發票號碼:", A, 0, 1400, 10 },
    { Kind::Text, u"txt建檔日期", u"建檔日期:", B, 0, 1200, 10 },
    { Kind::Text, u"txt發票月份", u"發票月份:", A, 1, 1000, 7 },
    { Kind::Text, u"txt客戶代號", u"客　　戶:", B, 1, 1200, 10 },
    { Kind::List, u"cbo課稅別", u"課稅別:", A, 2, 1200 },
    { Kind::List, u"cbo作廢", u"作　　廢:", B, 2, 800 },
    { Kind::Text, u"txt備註1", u"備註1:", A, 3, 7000, 50 },
    { Kind::Text, u"txt備註2", u"備註2:", A, 4, 7000, 50 },
    { Kind::Text, u"txt備註3", u"備註3:", A, 5, 7000, 50 },
    { Kind::Text, u"txt統一編號", u"統一編號:", A, 6, 1600, 15 },
    { Kind::Text, u"txt訂單單號", u"訂單單號:", B, 6, 1300, 9 },
    { Kind::Check, u"chk內稅", u"內稅", B + labelWidth + 1000, 2, 900 },
    { Kind::Label, u"lbl建檔時間", u"", B + labelWidth + 1300, 0, 800 },
    { Kind::Button, u"scmd客戶代號", u"客戶視窗", B + labelWidth + 1300, 1, 450 },
    { Kind::Label, u"lbl客戶簡稱", u"", B + labelWidth + 1800, 1, 2200 },
};

// gridTop is 7 × 450 + 120 = 3270: the line sheet starts below header rows 0 to 6, spaced 450
// apart from a 120 top margin.
const core::FieldGrid grid { 120, 450, labelWidth };
constexpr int gridTop = 7 * 450 + 120;
constexpr int gridWidth = 9900;

// The order matters: index 0 must be Taxable, because colourTaxClass and RecalcInvoiceTotals test
// currentIndex() against 0.
const QStringList taxClasses = { invoices::Taxable, invoices::ZeroRated, invoices::Exempt };
// Every box of the record but 作廢: a printed invoice keeps them read-only, as it keeps its
// lines, its tax-inclusive box and its customer.
const QStringList headerFields = { QStringLiteral("txt發票號碼"), QStringLiteral("txt建檔日期"),
    QStringLiteral("txt發票月份"), QStringLiteral("txt客戶代號"), QStringLiteral("txt統一編號"),
    QStringLiteral("cbo課稅別"), QStringLiteral("txt備註1"), QStringLiteral("txt備註2"), QStringLiteral("txt備註3"),
    QStringLiteral("txt訂單單號") };

// The text is split at fixed positions: "1000413" becomes "100-04-13". Any other length gives
// wrong pieces.
QString rocDashed(const QString& yyyMMdd)
{
    return yyyMMdd.left(3) + QLatin1Char('-') + yyyMMdd.mid(3, 2) + QLatin1Char('-') + yyyMMdd.right(2);
}

} // namespace

// buildRecordPanel must run first, because connectHeader, connectLines and the key box handlers
// find the boxes, lists and buttons it created by name.
frm發票列印作業::frm發票列印作業(QWidget* parent)
    : DocumentWindowBase(recordPolicy(), invoices::invoicePolicy(), parent)
{
    setObjectName(QStringLiteral("frm發票列印作業"));
    buildRecordPanel();
    connectHeader();
    connectLines();
    installKeyBoxHandlers();
    buildSearchAndPrint();

    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
    setLabel(QStringLiteral("lbl客戶簡稱"), {});
}

frm發票列印作業::~frm發票列印作業() = default;

// Each call builds a fresh store over the shared database, so no store state carries over from one
// call to the next.
invoices::InvoiceStore frm發票列印作業::invoiceStore() { return invoices::InvoiceStore(platform::database()); }

// The widget is found by name: list("課稅別") finds cbo課稅別. The result is null when no such list
// exists.
QComboBox* frm發票列印作業::list(const QString& column) const
{
    return findChild<QComboBox*>(QStringLiteral("cbo") + column);
}

QCheckBox* frm發票列印作業::taxIncludedBox() const { return findChild<QCheckBox*>(QStringLiteral("chk內稅")); }


// ---------------------------------------------------------------- building

void frm發票列印作業::buildRecordPanel()
{
    // The panel is gridTop + 2900 + 600 = 6770 twips high, which clears the totals row at gridTop
    // + 2600 = 5870.
    core::DocumentLayout layout;
    layout.panelWidthTwips = 11600;
    layout.panelHeightTwips = gridTop + 2900 + 600;
    layout.header = places;
    layout.grid = grid;
    layout.lines = linesSpec();
    layout.lastHeaderBox = QStringLiteral("txt備註3");
    buildDocument(std::move(layout));
    buildTotals(recordPanel());
    buildToolbar2();
}

// Elsewhere the window addresses the five columns as 1 to 5: 品名代號, 發票品名, 數量, 單價 and 金額. Column 5
// is summed into the totals.
core::LinesSpec frm發票列印作業::linesSpec()
{
    core::LinesSpec s;
    core::LineColumn code { QStringLiteral("品名代號"), 2330 };
    code.keys = core::CellKeys::UpperCase;
    code.byteLimit = 20;
    code.tooLongMessage = QStringLiteral("最多只可輸入20個字!");
    code.editExtends = true;
    // F9 calls pickProduct, which acts only while column 1 is active and the invoice is editable.
    code.f9 = [this] { pickProduct(); };
    code.helper = core::HelperWhen::Always;
    core::LineColumn name { QStringLiteral("發票品名"), 3570 };
    name.byteLimit = 50;
    name.tooLongMessage = QStringLiteral("最多只可輸入50個字!");
    name.editExtends = true;
    auto numeric = [](const char16_t* heading, int decimals, core::CellKeys keys, const QString& format) {
        core::LineColumn c { QString::fromUtf16(heading), 1200, Qt::AlignRight, format, keys };
        c.byteLimit = 10;
        c.tooLongMessage = QStringLiteral("最多只可輸入10個字!");
        c.decimals = decimals;
        return c;
    };
    core::LineColumn amount = numeric(u"金額", 0, core::CellKeys::Digits, QString());
    amount.blankStaysBlank = true;
    s.columns = { code, name, numeric(u"數量", 2, core::CellKeys::Decimal, QStringLiteral("0.00")),
        numeric(u"單價", 3, core::CellKeys::Decimal, QStringLiteral("0.00")), amount };
    s.enterMovesOn = true;
    s.gridTwips = QRect(A, gridTop, gridWidth, 2500);
    s.rowHeightTwips = 500;
    s.fixedRows = 4;
    // Both buttons sit right of the sheet, one at gridTop and the other 550 twips below it.
    s.deleteButton = { QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), QRect(A + gridWidth + 150, gridTop, 1200, 450) };
    s.helperButton
        = { QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), QRect(A + gridWidth + 150, gridTop + 550, 1200, 450) };
    // Below a blank row neither button is offered.
    s.belowBlankRow = core::BelowBlankRow::DisablesBoth;
    return s;
}

void frm發票列印作業::buildTotals(QWidget* panel)
{
    // The three figures are named lbl合計, lbl稅額 and lbl總計, 2000 twips apart from A + 4000.
    // RecalcInvoiceTotals writes them and headerFromFields reads them back as the stored totals.
    const int y = gridTop + 2600;
    int x = A + 4000;
    for (const char16_t* name : { u"合計", u"稅額", u"總計" }) {
        auto* caption = new QLabel(QString::fromUtf16(name) + QStringLiteral(":"), panel);
        caption->setGeometry(rectTwips(x, y, 600, 330));
        auto* figure = new QLabel(panel);
        figure->setObjectName(QStringLiteral("lbl") + QString::fromUtf16(name));
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figure->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        figure->setGeometry(rectTwips(x + 650, y, 1200, 330));
        x += 2000;
    }
}

void frm發票列印作業::buildToolbar2()
{
    addSecondToolbar({ .geometryTwips = QRect(A + gridWidth + 150, grid.rowY(0), 1200, 800),
        .buttons = { { .key = QStringLiteral("客戶"), .icon = QStyle::SP_DirHomeIcon,
            .toolTip = QStringLiteral("客戶管理系統"), .action = [this] { OpenCustomerMaster(); } } } });
}

void frm發票列印作業::buildSearchAndPrint()
{
    // The callable can run before m_query is assigned or when the panel has no choice box; it then
    // gives an empty text.
    core::QueryPanelSpec spec = invoices::invoiceSearchSpec([this] {
        return m_query && m_query->choiceBox() ? m_query->choiceBox()->currentText().trimmed() : QString();
    });
    m_query = std::make_unique<core::QueryPanel>(*this, queryPanel(), std::move(spec));
    invoices::addCustomerSearchButton(*m_query);

    core::PrintPanelSpec p;
    p.initialScope = core::PrintScope::Single;
    p.scopeLocksBoxes = true;
    // Both range boxes stay locked until 列印範圍 is chosen again.
    p.entryLocksBoxes = true;
    p.lowerBoxTakesShownKey = true;
    p.boxes = {
        { QStringLiteral("發票號碼:"), { core::Criterion::ReportFrom, 10, core::UpperBound::None, 10, false, true },
            true },
        { QString(), { core::Criterion::ReportTo, 10, core::UpperBound::Key, 10, false, true } },
    };
    m_print = new core::PrintPanel(p, printPanel());
    // An empty number makes PrintInvoices take the scope, the shown key and the range from the
    // print panel.
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) { PrintInvoices(preview, QString()); });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
}

// ---------------------------------------------------------------- header

void frm發票列印作業::connectHeader()
{
    // Any change to the customer code blanks the short name. A code typed but not looked up
    // therefore leaves the name empty, and checkBeforeSave then clears the code and refuses the
    // save.
    QLineEdit* customer = box(QStringLiteral("客戶代號"));
    platform::applyCharFilter(customer, mod一般::UpperCaseKey);
    connect(customer, &QLineEdit::textChanged, this, [this] { setLabel(QStringLiteral("lbl客戶簡稱"), {}); });
    connect(customer, &QLineEdit::returnPressed, this, &frm發票列印作業::EnterCustomer);
    connect(findChild<QPushButton*>(QStringLiteral("scmd客戶代號")), &QPushButton::clicked, this,
        &frm發票列印作業::PickCustomer);
    connect(box(QStringLiteral("建檔日期")), &QLineEdit::returnPressed, this, &frm發票列印作業::EnterDate);
    platform::applyCharFilter(box(QStringLiteral("發票月份")), [](int key) { return mod一般::KeyFilter(key, 1); });
    QComboBox* taxClass = list(QStringLiteral("課稅別"));
    // Lists that take no typing. setEditable(false) deletes a list's line edit only at the next
    // turn of the event loop, and the line edit takes the list's focus with it: a printed invoice
    // opened from its order would start with the focus nowhere instead of in 作廢. Deleted here,
    // before the window is shown, it takes nothing.
    for (QComboBox* choice : { taxClass, list(QStringLiteral("作廢")) }) {
        const std::unique_ptr<QLineEdit> typed(choice->lineEdit());
        choice->setEditable(false);
    }
    // activated fires only on a user choice, so the programmatic index changes in fillLists and
    // fillFields do not recompute the totals.
    connect(taxClass, &QComboBox::activated, this, [this] {
        colourTaxClass();
        RecalcInvoiceTotals();
    });
    // clicked is emitted only by the user, so RecalcInvoiceTotals unticking the box with
    // setChecked does not call itself again.
    connect(taxIncludedBox(), &QCheckBox::clicked, this, [this] { RecalcInvoiceTotals(); });
}

void frm發票列印作業::colourTaxClass()
{
    // 零稅率 and 免稅, at indexes 1 and 2, are shown pink. Going back to Taxable clears the colour only
    // on an unlocked list, so a locked list keeps its style.
    QComboBox* taxClass = list(QStringLiteral("課稅別"));
    if (taxClass->currentIndex() > 0)
        taxClass->setStyleSheet(QStringLiteral("background-color: #FFC0C0"));
    else if (!platform::isLocked(taxClass))
        taxClass->setStyleSheet(QString());
}

// Both lists are refilled and reset to their first item, 作廢 to N and 課稅別 to Taxable, before an add
// or a load sets them.
void frm發票列印作業::fillLists()
{
    QComboBox* voided = list(QStringLiteral("作廢"));
    voided->clear();
    voided->addItems({ QStringLiteral("N"), QStringLiteral("Y") });
    voided->setCurrentIndex(0);
    QComboBox* taxClass = list(QStringLiteral("課稅別"));
    taxClass->clear();
    taxClass->addItems(taxClasses);
    taxClass->setCurrentIndex(0);
    taxClass->setStyleSheet(QString());
}

// Names not found are skipped. The customer button and 內稅 follow the same switch, though neither
// is in headerFields.
void frm發票列印作業::setHeaderEditable(bool editable)
{
    for (const QString& name : headerFields)
        if (auto* w = findChild<QWidget*>(name)) {
            if (editable)
                mod一般::SetFieldEditable(w);
            else
                mod一般::SetFieldReadOnly(w);
        }
    findChild<QPushButton*>(QStringLiteral("scmd客戶代號"))->setEnabled(editable);
    taxIncludedBox()->setEnabled(editable);
}

// A valid date must be exactly nine characters, for example 100-04-13. A wrong length keeps the
// clerk's selection, a bad date selects the whole box, and only a date that passes both checks
// rewrites 發票月份.
void frm發票列印作業::EnterDate()
{
    QLineEdit* date = box(QStringLiteral("建檔日期"));
    // A locked date sets no period: a printed invoice keeps the one it was stored with.
    if (date->isReadOnly())
        return;
    if (date->text().size() != 9) {
        platform::showExclamation(QStringLiteral("建檔日期不是9碼,請修改! 格式參考( 999-99-99 )"), QStringLiteral("錯誤"));
        platform::putBackInto(date, platform::TextSelection::Kept);
        return;
    }
    if (!invoices::isInvoiceDate(date->text())) {
        platform::showExclamation(QStringLiteral("「建檔日期」輸入錯誤!"), QStringLiteral("錯誤"));
        platform::putBackInto(date, platform::TextSelection::Whole);
        return;
    }
    box(QStringLiteral("發票月份"))->setText(mod一般::InvoicePeriodOf(date->text().trimmed()));
}

// PickResult is emptied first, so both a miss and a database error leave PickResult[0] empty, and
// callers test that slot to tell a hit.
void frm發票列印作業::LookupInvoiceCustomer(const QString& text)
{
    mod一般::PickResult.fill(QString());
    platform::BusyCursor busy;
    try {
        lookups::lookUp(platform::database(), lookups::customerPicker(), text);
    } catch (const platform::DbError& e) {
        busy.restore();
        mod一般::PickResult.fill(QString());
        platform::showCritical(e.message(), QStringLiteral("依客戶代號取得客戶資料錯誤"));
    }
}

void frm發票列印作業::LookupInvoiceProduct(const QString& text)
{
    mod一般::PickResult.fill(QString());
    platform::BusyCursor busy;
    try {
        lookups::lookUp(platform::database(), lookups::productNamePicker(), text);
    } catch (const platform::DbError& e) {
        busy.restore();
        mod一般::PickResult.fill(QString());
        platform::showCritical(e.message(), QStringLiteral("依品名代號取得品名資料錯誤"));
    }
}

// Reads the picked customer from PickResult: [0] is the code, [1] the short name, [5] the tax rate
// and [6] the 統一編號.
void frm發票列印作業::takeCustomer()
{
    // The box first: its change empties the name, which follows it.
    box(QStringLiteral("客戶代號"))->setText(mod一般::PickResult[0].trimmed());
    setLabel(QStringLiteral("lbl客戶簡稱"), mod一般::PickResult[1].trimmed());
    CurrentTaxRate = platform::val(mod一般::PickResult[5].trimmed());
    box(QStringLiteral("統一編號"))->setText(mod一般::PickResult[6].trimmed());
}

// An exact lookup of the typed text is tried first, and the picker opens on that text only if it
// finds nothing. takeCustomer then copies PickResult as it stands.
void frm發票列印作業::EnterCustomer()
{
    QLineEdit* customer = box(QStringLiteral("客戶代號"));
    if (customer->isReadOnly())
        return;
    const QString text = customer->text().trimmed();
    LookupInvoiceCustomer(text);
    if (mod一般::PickResult[0].trimmed().isEmpty())
        lookups::pick(QStringLiteral("frm客戶輔助視窗"), text);
    takeCustomer();
}

// The customer is taken only when the picker reports a choice, and the focus then moves on to
// 建檔日期.
void frm發票列印作業::PickCustomer()
{
    if (!lookups::pick(QStringLiteral("frm客戶輔助視窗"), box(QStringLiteral("客戶代號"))->text().trimmed()))
        return;
    takeCustomer();
    box(QStringLiteral("建檔日期"))->setFocus();
}

// The master opens on the code the lookup found, or on an empty key when the typed code matches
// nothing.
void frm發票列印作業::OpenCustomerMaster()
{
    LookupInvoiceCustomer(box(QStringLiteral("客戶代號"))->text().trimmed());
    masters::handMasterOpenKey(QStringLiteral("frm客戶管理系統"), mod一般::PickResult[0].trimmed());
    platform::openWindow(QStringLiteral("frm客戶管理系統"));
}

// ---------------------------------------------------------------- lines and totals

void frm發票列印作業::connectLines()
{
    lines().hooks.editEnded = [this](core::LinesSheet::EditEnd& end) { lineEditEnded(end); };
    platform::SheetGrid* grid = sheet();
    // A printed invoice's lines take no key and no edit.
    connect(grid, &platform::SheetGrid::keyPressed, this, [this](int& code) {
        if (!InvoiceEditable)
            code = 0;
    });
    connect(grid, &platform::SheetGrid::editStarting, this, [this](QString&, bool& cancel) {
        if (!InvoiceEditable)
            cancel = true;
    });
    connect(grid, &platform::SheetGrid::keyDown, this, [this, grid](int key, Qt::KeyboardModifiers, bool& discard) {
        if (!InvoiceEditable) {
            discard = true;
            return;
        }
        // Delete empties the code and the name together: a name without its code is typed anew.
        if (key != Qt::Key_Delete || grid->isEditing() || !lines().gateOpen())
            return;
        // Column 1 clears column 2 and column 2 clears column 1, since 3 − column names the other
        // one.
        const int column = grid->activeColumn();
        if (column == 1 || column == 2)
            grid->setCellText(grid->activeRow(), 3 - column, QString());
    });
    // Moving between cells recomputes the totals of an editable invoice. For a locked one, both
    // buttons are disabled again on every move.
    connect(grid, &platform::SheetGrid::activeCellChanged, this, [this] {
        if (InvoiceEditable) {
            RecalcInvoiceTotals();
            return;
        }
        lines().deleteButton()->setEnabled(false);
        lines().helperButton()->setEnabled(false);
    });
}

// A cut ends no edit here. In the code column, a failed lookup opens the picker, and cancelling it
// cancels the edit. A found product fills the code, puts its name in column 2 and its price in
// column 4.
void frm發票列印作業::lineEditEnded(core::LinesSheet::EditEnd& end)
{
    if (end.cut)
        return;
    platform::SheetGrid* grid = sheet();
    const QString heading = grid->heading(end.column);
    if (heading == u"品名代號") {
        LookupInvoiceProduct(end.text);
        if (mod一般::PickResult[0].trimmed().isEmpty()
            && !lookups::pick(QStringLiteral("frm品名輔助視窗"), end.text)) {
            end.cancel = true;
            return;
        }
        end.text = mod一般::PickResult[0].trimmed();
        grid->setCellText(end.row, 2, mod一般::PickResult[1].trimmed());
        grid->setCellText(end.row, 4, mod一般::PickResult[2].trimmed());
    } else if (heading == u"數量" || heading == u"單價") {
        // The edited cell's new text pairs with the other stored cell: quantity 3 and price 12
        // give 金額 36, rounded to no decimals by times.
        const QString quantity = heading == u"數量" ? end.text : grid->cellText(end.row, 3);
        const QString price = heading == u"單價" ? end.text : grid->cellText(end.row, 4);
        grid->setCellText(end.row, 5, Money::fromText(quantity).times(Money::fromText(price), 0).toString());
    }
}

// The price goes through Money to take its display form. The cursor then moves to the quantity
// column, 3, of the same row.
void frm發票列印作業::pickProduct()
{
    platform::SheetGrid* grid = sheet();
    if (!InvoiceEditable || grid->activeColumn() != 1)
        return;
    if (!lookups::pick(QStringLiteral("frm品名輔助視窗"), grid->text()))
        return;
    const int row = grid->activeRow();
    grid->setCellText(row, 1, mod一般::PickResult[0].trimmed());
    grid->setCellText(row, 2, mod一般::PickResult[1].trimmed());
    grid->setCellText(row, 4, Money::fromText(mod一般::PickResult[2]).toString());
    lines().trackLastRow();
    grid->setActiveCell(row, 3);
}

// Column 5 of rows 1 to LineCount is summed. Any class other than Taxable unticks 內稅 before
// invoiceTotals splits the sum into 合計, 稅額 and 總計.
void frm發票列印作業::RecalcInvoiceTotals()
{
    Money sum;
    for (int row = 1; row <= LineCount; ++row)
        sum += Money::fromText(sheet()->cellText(row, 5));
    QComboBox* taxClass = list(QStringLiteral("課稅別"));
    if (taxClass->currentText() != invoices::Taxable)
        taxIncludedBox()->setChecked(false);
    const invoices::InvoiceTotals t = invoices::invoiceTotals(
        sum, taxClass->currentText(), taxClass->currentIndex() == 0, taxIncludedBox()->isChecked());
    setLabel(QStringLiteral("lbl合計"), t.total.toString());
    setLabel(QStringLiteral("lbl稅額"), t.tax.toString());
    setLabel(QStringLiteral("lbl總計"), t.grandTotal.toString());
}

// ---------------------------------------------------------------- opening, adding, showing

void frm發票列印作業::openAtFirstActivation()
{
    // A result of 9 from GreatestCode locks every field and opens neither an order nor an add.
    if (GreatestCode() == 9) {
        mod一般::LockFormFields(this);
        return;
    }
    // The order handed in is cleared once used, so later activations do not take it again.
    if (!sales::OrderForInvoice.trimmed().isEmpty()) {
        InvoiceFromOrder();
        sales::OrderForInvoice.clear();
        return;
    }
    AddMode();
}

// The proposal is based on the 發票月份 on screen and can also rewrite 建檔日期. A database error shows a
// message and proposes an empty number.
QString frm發票列印作業::NextInvoiceNumber()
{
    platform::BusyCursor busy;
    try {
        const invoices::Proposal p = invoiceStore().proposeNext(box(QStringLiteral("發票月份"))->text().trimmed());
        if (p.date)
            box(QStringLiteral("建檔日期"))->setText(*p.date);
        return p.number;
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得發票號碼流水號錯誤"));
        return {};
    }
}

// The date and the period are set before NextInvoiceNumber, because the proposal reads 發票月份 and
// may replace 建檔日期. CurrentTaxRate is reset because no customer has been taken yet.
void frm發票列印作業::prepareAdd()
{
    m_shown.reset();
    InvoiceEditable = true;
    lines().clear();
    for (const char16_t* name : { u"lbl建檔時間", u"lbl合計", u"lbl稅額", u"lbl總計", u"lbl客戶簡稱" })
        setLabel(QString::fromUtf16(name), {});
    setHeaderEditable(true);
    box(QStringLiteral("建檔日期"))->setText(rocDashed(mod一般::RocToday()));
    setLabel(QStringLiteral("lbl建檔時間"), platform::now().toString(QStringLiteral("HH:mm")));
    box(QStringLiteral("發票月份"))->setText(mod一般::InvoicePeriod());
    setProposedCode(NextInvoiceNumber());
    fillLists();
    taxIncludedBox()->setChecked(false);
    CurrentTaxRate = 0;
}

// InvoiceEditable is cleared before loading so the sheet refuses keys while it is refilled. The
// empty list returned is only a token, since fillFields reads m_shown.
std::optional<QVariantList> frm發票列印作業::loadValues(const QString& code)
{
    InvoiceEditable = false;
    lines().clear();
    setLabel(QStringLiteral("lbl客戶簡稱"), {});
    m_shown = invoiceStore().load(code);
    if (!m_shown)
        return std::nullopt;
    // An invoice whose customer is gone cannot be shown.
    if (!m_shown->customerFound) {
        box(QStringLiteral("客戶代號"))->clear();
        return std::nullopt;
    }
    return QVariantList();
}

// The header is locked first and reopened only for an unprinted invoice, with its key box staying
// read-only. A 課稅別 not in the list leaves no current item, while an unknown 作廢 falls back to N
// through max(0, …).
bool frm發票列印作業::fillFields(const QVariantList&)
{
    const invoices::InvoiceHeader& h = m_shown->header;
    setHeaderEditable(false);
    fillLists();
    box(QStringLiteral("客戶代號"))->setText(h.customer);
    setLabel(QStringLiteral("lbl客戶簡稱"), m_shown->customerShortName);
    box(QStringLiteral("發票號碼"))->setText(h.number);
    box(QStringLiteral("建檔日期"))->setText(h.date);
    setLabel(QStringLiteral("lbl建檔時間"), h.time);
    box(QStringLiteral("發票月份"))->setText(h.period);
    box(QStringLiteral("統一編號"))->setText(h.taxId);
    QComboBox* taxClass = list(QStringLiteral("課稅別"));
    taxClass->setCurrentIndex(taxClass->findText(h.taxClass));
    QComboBox* voided = list(QStringLiteral("作廢"));
    voided->setCurrentIndex(std::max(0, voided->findText(h.voided)));
    taxIncludedBox()->setChecked(h.taxIncluded == u"1");
    setLabel(QStringLiteral("lbl合計"), h.total.toString());
    setLabel(QStringLiteral("lbl稅額"), h.tax.toString());
    setLabel(QStringLiteral("lbl總計"), h.grandTotal.toString());
    box(QStringLiteral("備註1"))->setText(h.remark1);
    box(QStringLiteral("備註2"))->setText(h.remark2);
    box(QStringLiteral("備註3"))->setText(h.remark3);
    box(QStringLiteral("訂單單號"))->setText(h.order);
    InvoiceEditable = h.printed != u"Y";
    if (InvoiceEditable) {
        setHeaderEditable(true);
        mod一般::SetFieldReadOnly(keyBox());
    }
    colourTaxClass();
    std::vector<QStringList> rows;
    for (const invoices::InvoiceLine& l : m_shown->lines)
        rows.push_back({ l[0], l[1], l[2], l[3], l[4] });
    lines().showRows(rows);
    lines().deleteButton()->setEnabled(false);
    lines().helperButton()->setEnabled(false);
    return true;
}

void frm發票列印作業::afterLoad(const QString&)
{
    // An unprinted invoice keeps the focus that the record base gives after a load.
    if (InvoiceEditable)
        return;
    // A list draws the focus only in a window that has seen the focus move by key; the clerk
    // must see that the keys go to 作廢.
    setAttribute(Qt::WA_KeyboardFocusChange);
    list(QStringLiteral("作廢"))->setFocus();
}

void frm發票列印作業::noRecordToShow()
{
    // Clearing m_shown makes the later save and print checks treat the window as showing no stored
    // invoice.
    m_shown.reset();
    lines().clear();
    lines().helperButton()->setEnabled(false);
}

bool frm發票列印作業::eventFilter(QObject* watched, QEvent* event)
{
    // Only an invoice still open to edits may change its number.
    if (watched == keyBox() && event->type() == QEvent::MouseButtonPress && !InvoiceEditable)
        return platform::FormWindow::eventFilter(watched, event);
    return DocumentWindowBase::eventFilter(watched, event);
}

// If the order already has a valid invoice, that invoice opens instead, and QueryNeedsReset is
// set. Otherwise a new invoice is drafted: the number handed in sales::InvoiceNumberForOrder
// replaces the proposed one, the order's lines fill the sheet, and the customer with its rate is
// taken only when found.
void frm發票列印作業::InvoiceFromOrder()
{
    const QString order = sales::OrderForInvoice.trimmed();
    std::optional<QString> valid;
    invoices::OrderDraft draft;
    {
        platform::BusyCursor busy;
        try {
            valid = invoiceStore().validInvoiceOf(order);
            if (!valid)
                draft = invoiceStore().draftFromOrder(order);
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("錯誤"));
            return;
        }
    }
    if (valid) {
        QueryNeedsReset = true;
        EditAtCode(*valid);
        return;
    }
    AddMode();
    if (!sales::InvoiceNumberForOrder.trimmed().isEmpty())
        setProposedCode(sales::InvoiceNumberForOrder.trimmed());
    std::vector<QStringList> rows;
    for (const invoices::InvoiceLine& l : draft.lines)
        rows.push_back({ l[0], l[1], l[2], l[3], l[4] });
    lines().showRows(rows);
    if (draft.customerFound) {
        box(QStringLiteral("客戶代號"))->setText(draft.customer);
        setLabel(QStringLiteral("lbl客戶簡稱"), draft.customerShortName);
        box(QStringLiteral("統一編號"))->setText(draft.taxId);
        CurrentTaxRate = draft.taxRate;
    }
    box(QStringLiteral("訂單單號"))->setText(sales::OrderForInvoice);
    RecalcInvoiceTotals();
}

// ---------------------------------------------------------------- saving and deleting

invoices::InvoiceHeader frm發票列印作業::headerFromFields() const
{
    // The totals come from the labels, not from the lines, so they are only as current as the last
    // RecalcInvoiceTotals.
    invoices::InvoiceHeader h;
    auto text = [this](const char16_t* column) { return box(QString::fromUtf16(column))->text().trimmed(); };
    h.number = text(u"發票號碼");
    h.date = text(u"建檔日期");
    h.time = labelText(QStringLiteral("lbl建檔時間")).trimmed();
    h.period = text(u"發票月份");
    h.customer = text(u"客戶代號");
    h.taxId = text(u"統一編號");
    h.taxClass = list(QStringLiteral("課稅別"))->currentText().trimmed();
    h.voided = list(QStringLiteral("作廢"))->currentText().trimmed();
    h.taxIncluded = taxIncludedBox()->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    h.total = Money::fromText(labelText(QStringLiteral("lbl合計")));
    h.tax = Money::fromText(labelText(QStringLiteral("lbl稅額")));
    h.grandTotal = Money::fromText(labelText(QStringLiteral("lbl總計")));
    h.remark1 = text(u"備註1");
    h.remark2 = text(u"備註2");
    h.remark3 = text(u"備註3");
    h.order = text(u"訂單單號");
    return h;
}

// Rows 1 to LineCount are read, and sheet columns 1 to 5 land in line slots 0 to 4.
std::vector<invoices::InvoiceLine> frm發票列印作業::linesFromGrid() const
{
    std::vector<invoices::InvoiceLine> rows;
    for (int r = 1; r <= LineCount; ++r) {
        invoices::InvoiceLine l;
        for (int c = 1; c <= 5; ++c)
            l[size_t(c - 1)] = sheet()->cellText(r, c).trimmed();
        rows.push_back(l);
    }
    return rows;
}

bool frm發票列印作業::checkBeforeSave(SaveKind kind)
{
    // A printed invoice keeps the totals it was printed with: recomputed ones would show
    // figures its save does not store.
    if (InvoiceEditable)
        RecalcInvoiceTotals();
    // A code whose short name was blanked by an edit is cleared here, so the required-field check
    // below stops on 客戶.
    if (labelText(QStringLiteral("lbl客戶簡稱")).isEmpty())
        box(QStringLiteral("客戶代號"))->clear();
    const invoices::InvoiceHeader h = headerFromFields();
    if (h.number.isEmpty() || labelText(QStringLiteral("lbl客戶簡稱")).trimmed().isEmpty() || h.date.isEmpty()
        || h.period.isEmpty() || h.taxId.isEmpty() || LineCount == 0) {
        platform::showExclamation(QStringLiteral("(1)「發票號碼」、「建檔日期」、「發票月份」、「客戶」、「統編」欄位不可為空白!"
                                                 "\r\n(2)「發票明細」需至少有一筆資料!"),
            QStringLiteral("錯誤"));
        return false;
    }
    QLineEdit* date = box(QStringLiteral("建檔日期"));
    if (date->text().size() != 9) {
        platform::showExclamation(
            QStringLiteral("建檔日期不是9碼,請修改! 格式參考( 999-99-99 ) "), QStringLiteral("錯誤"));
        date->setFocus();
        return false;
    }
    // Only the dashed form is stored: other separators would sort the invoice out of its place.
    if (!invoices::isInvoiceDate(date->text())) {
        platform::showExclamation(QStringLiteral("「建檔日期」輸入錯誤!"), QStringLiteral("錯誤"));
        date->setFocus();
        date->selectAll();
        return false;
    }
    // InvoicePeriodOf maps the date to its period; a mismatch can still be saved if the clerk
    // answers Yes.
    if (mod一般::InvoicePeriodOf(h.date) != h.period
        && !platform::askYesNo(QStringLiteral("建檔日期與發票月份不符,是否繼續?"), QStringLiteral("詢問"))) {
        box(QStringLiteral("發票月份"))->setFocus();
        return false;
    }
    // The book check runs for adds and for updates that change the number or the period. It is
    // skipped for a printed invoice and for an update that keeps both values.
    const bool printed = kind == SaveKind::Update && m_shown && m_shown->header.printed == u"Y";
    const bool numbered = kind != SaveKind::Update || !m_shown || m_shown->header.number != h.number
        || m_shown->header.period != h.period;
    if (!printed && numbered) {
        bool inBooks = false;
        try {
            inBooks = invoices::numberInBooks(platform::database(), h.period, h.number);
        } catch (const platform::DbError& e) {
            platform::showCritical(e.message(), kind == SaveKind::Add ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤"));
            return false;
        }
        if (!inBooks) {
            platform::showExclamation(
                QStringLiteral("發票號碼不在此發票月份的發票本內, 請先輸入「發票月份資料」!"), QStringLiteral("錯誤"));
            keyBox()->setFocus();
            return false;
        }
    }
    // A 統一編號 of a length other than 8 is allowed after a Yes.
    QLineEdit* taxId = box(QStringLiteral("統一編號"));
    if (taxId->text().size() != 8
        && !platform::askYesNo(QStringLiteral("統一編號不是8碼,是否繼續?"), QStringLiteral("詢問"))) {
        taxId->setFocus();
        return false;
    }
    if (!invoices::DetailRowsComplete(linesFromGrid(), LineCount)) {
        platform::showExclamation(
            QStringLiteral("發票明細中不可有空白欄位, 請補輸入空白欄位或刪除有空白欄位的明細資料!"), QStringLiteral("訊息"));
        return false;
    }
    // For a non-taxable class this answer is final, so such an update is not asked 確定更新 as well.
    if (list(QStringLiteral("課稅別"))->currentText() != invoices::Taxable) {
        return platform::showMessage({ QStringLiteral("課稅別不是「應稅」確定儲存資料?"), QStringLiteral("詢問"),
                   MsgIcon::Exclamation, MsgButtons::YesNo })
            == MsgAnswer::Yes;
    }
    if (kind == SaveKind::Update)
        return platform::askYesNo(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"));
    return true;
}

QString frm發票列印作業::storeRecord(SaveKind kind)
{
    invoices::InvoiceHeader h = headerFromFields();
    // What the window took for stored: the store refuses edits to an invoice printed meanwhile.
    if (kind == SaveKind::Update && m_shown)
        h.printed = m_shown->header.printed;
    // An update passes CurrentCode, the number as loaded, so the stored invoice can take a new
    // number from h. An add passes an empty code.
    invoiceStore().save(kind == SaveKind::Update ? CurrentCode : QString(), h, linesFromGrid());
    return h.number;
}

void frm發票列印作業::afterSave(SaveKind kind, const QString& code)
{
    // After an add, the clerk may print the new invoice at once. The greatest code is then
    // refreshed and a fresh add begins.
    if (kind != SaveKind::Update) {
        if (platform::askYesNo(QStringLiteral("確定要列印嗎?"), QStringLiteral("詢問")))
            PrintInvoices(-1, code.trimmed());
        GreatestCode();
        AddMode();
        return;
    }
    // A save made with the key unlocked refreshes the greatest code and goes back to the first
    // record.
    if (CodeUnlocked) {
        GreatestCode();
        FirstRecord();
        return;
    }
    // The stored invoice now is what the fields show.
    if (m_shown && m_shown->header.printed != u"Y") {
        m_shown->header = headerFromFields();
        m_shown->header.number = code;
    }
}

void frm發票列印作業::DeleteRecord(const QString& code)
{
    std::optional<QString> printed;
    try {
        // Only a flag of Y refuses the delete; an invoice with no flag found still goes on to
        // deleteDocument.
        printed = invoiceStore().printedFlag(code);
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("刪除錯誤"));
        return;
    }
    if (printed && *printed == u"Y") {
        platform::showExclamation(QStringLiteral("此筆發票已列印, 不可刪除, 請改為作廢!"), QStringLiteral("訊息"));
        return;
    }
    deleteDocument([this, code] { invoiceStore().remove(code); });
}

// ---------------------------------------------------------------- query, print and settings

void frm發票列印作業::EnterSearchMode()
{
    core::RecordWindowBase::EnterSearchMode();
    // The tax class choice restarts at its first item on each search.
    if (QComboBox* taxClass = m_query->choiceBox())
        taxClass->setCurrentIndex(0);
    m_query->enter();
}

void frm發票列印作業::EnterPrintMode()
{
    core::RecordWindowBase::EnterPrintMode();
    m_print->enterPrintMode(CurrentCode);
}

core::PrintOutcome frm發票列印作業::PrintInvoices(qint16 preview, const QString& number)
{
    invoices::InvoicePrintRequest request;
    // A given number prints just that invoice. Otherwise the panel's scope is converted through
    // its integer value, so PrintScope and InvoiceScope must list their values in the same order.
    if (!number.isEmpty()) {
        request.scope = invoices::InvoiceScope::Given;
        request.number = number;
    } else {
        request.scope = invoices::InvoiceScope(int(m_print->scope()));
        request.number = m_print->shownKey();
        const QStringList range = m_print->texts();
        request.rangeFrom = range.value(0);
        request.rangeTo = range.value(1);
    }
    const core::PrintOutcome outcome = invoices::PrintInvoices(platform::database(), request, preview);
    // Only an invoice whose pages went to a printer is locked; an unsaved one stays editable.
    if (m_shown && InvoiceEditable && !CurrentCode.isEmpty()) {
        std::optional<QString> printed;
        try {
            printed = invoiceStore().printedFlag(CurrentCode);
        } catch (const platform::DbError&) {
            printed.reset();
        }
        if (printed && *printed == u"Y")
            showPrintedAgain();
    }
    return outcome;
}

void frm發票列印作業::showPrintedAgain()
{
    // What was typed and not saved went to no printer: the record shows the invoice as stored,
    // read-only but for its 作廢. Only the record's fields are refilled, so the print panel on
    // screen keeps its boxes and the focus.
    CodeUnlocked = false;
    std::optional<QVariantList> values;
    try {
        values = loadValues(CurrentCode);
    } catch (const platform::DbError&) {
        values.reset();
    }
    // Even if the reload fails, the record is locked, since the stored flag already reads Y.
    if (!values || !fillFields(*values)) {
        InvoiceEditable = false;
        setHeaderEditable(false);
    }
    // 回前畫面 comes back to a printed invoice, whose 作廢 alone takes keys: the box the clerk
    // left for the print panel is read-only now. 作廢 shows the focus as after a load.
    ReturnControl = list(QStringLiteral("作廢"));
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void frm發票列印作業::runExtraButton(const QString& key)
{
    // 設定 shows the margins window once it is built.
    if (key == u"設定" && platform::isWindowRegistered(QStringLiteral("frm發票列印作業_邊界設定")))
        platform::openModalWindow(QStringLiteral("frm發票列印作業_邊界設定"));
}
