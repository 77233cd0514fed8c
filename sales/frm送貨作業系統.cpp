/*
 * Builds and wires the delivery entry window, a record frame whose header, lines sheet, search
 * panel and print panel come from shared core layouts. The constructor hands the frame its record
 * and delivery policies, lays out the header from the places table, then connects the header
 * boxes, the lines and the key box in that order, since each step looks up widgets the previous
 * one created. Customer and driver lookups write the shared mod一般::PickResult row, and
 * takeCustomer or the driver handlers copy it into the boxes. A changed customer first goes
 * through dropOtherCustomersLines, so the header and the order lines never name different
 * customers unless the clerk keeps them.
 */
#include "sales/frm送貨作業系統.h"

#include "core/FieldPlacement.h"
#include "core/PrintPanel.h"
#include "platform/grids/ResultGrid.h"
#include "sales/DeliveryNotePanel.h"

#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "lookups/LookupGlobals.h"
#include "masters/PartyWindow.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "platform/text/NumberFormat.h"
#include "sales/送貨資料.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

using core::DocumentWindowBase;
using platform::rectTwips;

namespace {

// Only texts for the record frame: the key column, where focus goes after a load or on add, and
// the captions of its questions and error messages.
core::RecordWindowPolicy recordPolicy()
{
    core::RecordWindowPolicy r;
    r.caption = QStringLiteral("送貨作業系統");
    r.keyColumn = QStringLiteral("送貨單號");
    r.firstFieldAfterLoad = QStringLiteral("送貨日期");
    r.addFocusColumn = QStringLiteral("客戶代號");
    r.unlockQuestion = QStringLiteral("確定修改送貨單號?");
    r.cannotShowMessage = QStringLiteral("依送貨單號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有送貨單號錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得送貨單號流水號錯誤");
    r.duplicateMessage = QStringLiteral("送貨單號重複!");
    return r;
}

using Kind = core::FieldKind;

// Captions take 1050 twips: four characters and a colon at the installed face.
constexpr int A = 120, B = 4300, C = 8300, labelWidth = 1050, remarkLabelWidth = 1500;

// In tab order: Enter follows it.
const std::vector<core::FieldPlace> places = {
    { Kind::Text, u"txt送貨單號", u"送貨單號:", A, 0, 1300, 9 },
    { Kind::Text, u"txt送貨日期", u"送貨日期:", B, 0, 1100, 7 },
    { Kind::Text, u"txt客戶代號", u"客戶名稱:", A, 1, 1200, 10 },
    { Kind::Text, u"txt聯絡電話", u"聯絡電話:", C, 1, 2200, 20 },
    { Kind::Text, u"txt傳真號碼", u"傳真號碼:", A, 2, 2200, 20 },
    { Kind::Text, u"txt統一編號", u"統一編號:", B, 2, 1300, 10 },
    { Kind::List, u"cbo送貨地址", u"送貨地址:", A, 3, 7000 },
    { Kind::Text, u"txt備註", u"備        註:", A, 4, 6650, 100, remarkLabelWidth }, // ends before pic價格視窗
    { Kind::Text, u"txt司機代號", u"司　　機:", A, 5, 1100, 10 },
    { Kind::Text, u"txt司機", nullptr, A + labelWidth + 1150, 5, 1300, 10 },
    { Kind::Button, u"scmd客戶代號", u"客戶視窗", A + labelWidth + 1250, 1, 450 },
    { Kind::Label, u"lbl客戶簡稱", u"", A + labelWidth + 1750, 1, 2200 },
    { Kind::Button, u"scmd司機", u"司機", A + labelWidth + 2500, 5, 450 },
};

// Field origin, row step and caption width in twips; the lines sheet and its buttons place
// themselves at 120 + 450 * n, matching the first two values.
const core::FieldGrid grid { 120, 450, labelWidth };
int rowY(int row) { return grid.rowY(row); }

} // namespace

// The print button is renamed before the panel is built. connectHeader needs the boxes and
// m_customerButton that buildRecordPanel creates, so the order of these calls matters.
frm送貨作業系統::frm送貨作業系統(QWidget* parent)
    : DocumentWindowBase(recordPolicy(), sales::deliveryPolicy(), parent)
{
    setObjectName(QStringLiteral("frm送貨作業系統"));
    button(QStringLiteral("print"))->setText(QStringLiteral("送貨"));
    button(QStringLiteral("print"))->setToolTip(QStringLiteral("送貨(F4)"));
    buildRecordPanel();
    connectHeader();
    connectLines();
    installKeyBoxHandlers();

    core::QueryPanelSpec search;
    // Twelve widths, one for each result column; rightAlignedColumns and centredColumns below
    // index into the same columns.
    search.widthsTwips = { 1090, 960, 1420, 1090, 1260, 1200, 1090, 745, 530, 0, 515, 0 };
    search.criteria = {
        { QStringLiteral("送貨單號"), QStringLiteral("送貨單號:"), {}, 10, {}, true },
        { QStringLiteral("客戶代號"), QStringLiteral("客戶代號:"), {}, 10, {}, true },
        { QStringLiteral("客戶簡稱"), QStringLiteral("客戶簡稱:"), {}, 20, {}, true },
        { QStringLiteral("訂單單號"), QStringLiteral("訂單單號:"), {}, 10, {}, false },
        { QStringLiteral("品　　名"), QStringLiteral("品　　名:"), {}, 50, {}, true },
    };
    search.frameName = QStringLiteral("pic查詢條件");
    search.upperCaseQueryText = false;
    search.rightAlignedColumns = { 7, 8 };
    search.centredColumns = { 10 };
    // Turns the delivery search's bound SQL into the panel's statement type: criterion index,
    // typed text and the date range pass through unchanged.
    search.statement = [](int criterion, const QString& text, const QString& from, const QString& to) {
        const sales::BoundQuery q = sales::deliverySearch(criterion, text, from, to);
        return core::QueryStatement { q.sql, q.params };
    };
    // The range starts at the first five characters of the date sixty days back with 01 appended,
    // which is the first of that month, and ends at this month's end.
    search.dateDefaults = [] {
        return std::pair { mod一般::RocTodayMinus60().left(5) + QStringLiteral("01"), mod一般::RocMonthEnd() };
    };
    m_search = std::make_unique<core::QueryPanel>(*this, queryPanel(), std::move(search));
    m_print = new core::PrintPanel(sales::deliveryNotePanelSpec(), printPanel());
    sales::addDeliveryNoteOptions(*m_print);
    // The request is built from the panel's current choices at each click, and the preview flag is
    // passed through as given.
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) {
        sales::PrintDeliveryNotes(platform::database(), sales::deliveryNoteRequest(*m_print), preview);
    });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });

    // Load
    adjustSize();
    // The short-name label is emptied on its own after the fields are cleared, so a new window
    // shows no customer.
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
    setLabel(QStringLiteral("lbl客戶簡稱"), {});
}

frm送貨作業系統::~frm送貨作業系統() = default;

void frm送貨作業系統::EnterPrintMode()
{
    // The frame's print mode is entered first; the panel is then told the delivery shown now.
    core::RecordWindowBase::EnterPrintMode();
    m_print->enterPrintMode(CurrentCode);
    // Every entry starts on the delivery shown, so a range or 列印全部 chosen on an earlier
    // visit never prints unasked.
    m_print->chooseScope(core::PrintScope::Single);
}

// A new store bound to the application database on each call; callers keep none between calls.
sales::DeliveryStore frm送貨作業系統::deliveryStore() { return sales::DeliveryStore(platform::database()); }


// The panel's height is the grid's top (row 6) plus 4700 twips, which leaves room for the
// 4400-twip lines sheet placed there.
void frm送貨作業系統::buildRecordPanel()
{
    core::DocumentLayout layout;
    layout.panelWidthTwips = 14580;
    layout.panelHeightTwips = rowY(6) + 4700;
    layout.header = places;
    layout.grid = grid;
    layout.lines = linesSpec();
    buildDocument(std::move(layout));
    // Both widgets exist only after buildDocument has created the places entries, and the header
    // handlers use them.
    m_customerButton = findChild<QPushButton*>(QStringLiteral("scmd客戶代號"));
    m_address = findChild<QComboBox*>(QStringLiteral("cbo送貨地址"));
    buildQuantityLabels(recordPanel());
    addSecondToolbar({ .geometryTwips = QRect(C, rowY(2), 2400, 800), // above pic價格視窗
        .buttons = {
            { .key = QStringLiteral("速查"), .icon = QStyle::SP_FileDialogContentsView,
                .toolTip = QStringLiteral("速查"), .action = [this] { QuickFind(); } },
            { .key = QStringLiteral("客戶"), .icon = QStyle::SP_DirHomeIcon, .toolTip = QStringLiteral("客戶管理系統"),
                .action = [this] { OpenCustomerMaster(); }, .separatorBefore = true },
        } });
}

// ---------------------------------------------------------------- header fields

void frm送貨作業系統::connectHeader()
{
    // Codes are forced to upper case as typed.
    QLineEdit* customer = box(QStringLiteral("客戶代號"));
    platform::applyCharFilter(customer, mod一般::UpperCaseKey);
    // The short name proves a lookup: any change of the code takes it away.
    connect(customer, &QLineEdit::textChanged, this, [this] { setLabel(QStringLiteral("lbl客戶簡稱"), {}); });
    connect(customer, &QLineEdit::returnPressed, this, &frm送貨作業系統::EnterCustomer);
    connect(m_customerButton, &QPushButton::clicked, this, &frm送貨作業系統::PickCustomer);

    // The driver code is only set by a lookup, so typing a new name clears it; checkBeforeSave
    // then drops a name left without a code.
    QLineEdit* driver = box(QStringLiteral("司機"));
    platform::applyCharFilter(driver, mod一般::UpperCaseKey);
    connect(driver, &QLineEdit::textChanged, this, [this] { box(QStringLiteral("司機代號"))->clear(); });
    connect(driver, &QLineEdit::returnPressed, this, &frm送貨作業系統::EnterDriver);
    connect(
        findChild<QPushButton*>(QStringLiteral("scmd司機")), &QPushButton::clicked, this, &frm送貨作業系統::PickDriver);

    QLineEdit* date = box(QStringLiteral("送貨日期"));
    platform::applyCharFilter(date, [](int key) { return mod一般::KeyFilter(key, 1); });
    // Watched by eventFilter for focus leaving the box.
    date->installEventFilter(this);
}

bool frm送貨作業系統::eventFilter(QObject* watched, QEvent* event)
{
    // On focus out the date is padded to seven characters; every event, this one included, is
    // still passed to the frame's own filter.
    if (event->type() == QEvent::FocusOut && watched == box(QStringLiteral("送貨日期")))
        mod一般::PadRocDateBox(box(QStringLiteral("送貨日期")), 7);
    return DocumentWindowBase::eventFilter(watched, event);
}

// PickResult is emptied first, so a failed query leaves element 0 empty, and callers test that
// element. The cursor is restored before the message so the dialog shows a normal pointer.
void frm送貨作業系統::LookupDeliveryCustomer(const QString& text)
{
    mod一般::PickResult.fill(QString());
    platform::BusyCursor busy;
    try {
        mod一般::PickResult = deliveryStore().findCustomer(text);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("依客戶代號取得客戶資料錯誤"));
    }
}

void frm送貨作業系統::LookupDriver(const QString& text)
{
    mod一般::PickResult.fill(QString());
    platform::BusyCursor busy;
    try {
        mod一般::PickResult = deliveryStore().findDriver(text);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("依員工代號取得員工資料錯誤"));
    }
}

// Row layout shared with the order hand-over: 0 code, 1 short name, 2 phone, 3 fax, 5 tax rate, 6
// tax number, 7 closing day, 8 to 11 the four addresses; element 4 is not used.
void frm送貨作業系統::takeCustomer(const mod一般::PickRow& row)
{
    if (!dropOtherCustomersLines(row[0].trimmed())) {
        // The lines stay with the customer they were drawn for, and so does the header.
        const QString previous = m_confirmedCustomer;
        // Restoring means a fresh lookup, which overwrites the caller's PickResult. The box is set
        // before the label because setting the box empties the label.
        LookupDeliveryCustomer(previous);
        box(QStringLiteral("客戶代號"))->setText(previous);
        setLabel(QStringLiteral("lbl客戶簡稱"), mod一般::PickResult[1].trimmed());
        return;
    }
    // Recorded before the boxes change, so the next customer change compares its lines against
    // this code.
    m_confirmedCustomer = row[0].trimmed();
    // The box first: its change empties the label, which is filled after it.
    box(QStringLiteral("客戶代號"))->setText(row[0].trimmed());
    setLabel(QStringLiteral("lbl客戶簡稱"), row[1].trimmed());
    box(QStringLiteral("聯絡電話"))->setText(row[2].trimmed());
    box(QStringLiteral("傳真號碼"))->setText(row[3].trimmed());
    CurrentTaxRate = platform::val(row[5].trimmed());
    box(QStringLiteral("統一編號"))->setText(row[6].trimmed());
    ClosingDay = row[7].trimmed();
    // All four addresses are added, empty ones included, and the first becomes the current one.
    m_address->clear();
    for (size_t i = 8; i <= 11; ++i)
        m_address->addItem(row[i].trimmed());
    m_address->setCurrentIndex(0);
}

// A note holds one customer's orders: lines of another customer's orders go, after a
// question, when the customer changes. False when the clerk keeps them (and the customer).
bool frm送貨作業系統::dropOtherCustomersLines(const QString& customer)
{
    // Lines are rows 1 to LineCount, and column 1 holds each line's order number.
    QStringList numbers;
    for (int row = 1; row <= LineCount; ++row)
        numbers << sheet()->cellText(row, 1).trimmed();
    std::map<QString, QString> owners;
    try {
        // Maps order number to the owning customer code. A number missing from the map counts as
        // this customer's line and is kept.
        owners = deliveryStore().customersOf(numbers);
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("依客戶代號取得客戶資料錯誤"));
        return false;
    }
    std::vector<int> others;
    for (int row = 1; row <= LineCount; ++row) {
        const auto owner = owners.find(sheet()->cellText(row, 1).trimmed());
        if (owner != owners.end() && owner->second.compare(customer, Qt::CaseInsensitive) != 0)
            others.push_back(row);
    }
    // With no other customer's lines the change goes ahead without a question.
    if (others.empty())
        return true;
    if (!platform::askYesNo(
            QStringLiteral("明細中有%1筆不是此客戶的訂單, 更換客戶將刪除這些明細, 確定更換客戶?").arg(others.size()),
            QStringLiteral("詢問")))
        return false;
    // Deleting from the bottom up keeps the remaining indexes valid: with rows 2 and 5, row 5 goes
    // first, while deleting 2 first would shift 5 to 4 and remove the wrong line.
    for (auto row = others.rbegin(); row != others.rend(); ++row) {
        sheet()->deleteRows(*row, *row);
        --LineCount;
    }
    // Refreshes the quantity labels for whichever row is now active.
    SelectionChanged();
    return true;
}

// An exact lookup comes first, and the picker opens with the typed text only when it finds
// nothing. Cancelling the picker leaves the typed code with an empty label, which checkBeforeSave
// rejects.
void frm送貨作業系統::EnterCustomer()
{
    const QString text = box(QStringLiteral("客戶代號"))->text().trimmed();
    LookupDeliveryCustomer(text);
    if (mod一般::PickResult[0].trimmed().isEmpty() && !lookups::pick(QStringLiteral("frm客戶輔助視窗_送貨"), text))
        return;
    takeCustomer(mod一般::PickResult);
}

void frm送貨作業系統::PickCustomer()
{
    // An empty search text lets the picker show customers unfiltered; focus then moves to the
    // date.
    if (!lookups::pick(QStringLiteral("frm客戶輔助視窗_送貨"), QString()))
        return;
    takeCustomer(mod一般::PickResult);
    box(QStringLiteral("送貨日期"))->setFocus();
}

// PickResult holds the code at 0 and the name at 1. The picker mode is set only for this opening
// and cleared afterwards, so other openers of the employee picker do not inherit it.
void frm送貨作業系統::EnterDriver()
{
    const QString text = box(QStringLiteral("司機"))->text().trimmed();
    LookupDriver(text);
    if (mod一般::PickResult[0].trimmed().isEmpty()) {
        lookups::EmployeePickerMode = QStringLiteral("司機");
        lookups::PickSearchText = text;
        platform::openModalWindow(QStringLiteral("frm員工輔助視窗"));
        lookups::EmployeePickerMode.clear();
        if (mod一般::PickResult[0].trimmed().isEmpty())
            return;
    }
    // The name first: its change empties the code.
    box(QStringLiteral("司機"))->setText(mod一般::PickResult[1].trimmed());
    box(QStringLiteral("司機代號"))->setText(mod一般::PickResult[0].trimmed());
}

void frm送貨作業系統::PickDriver()
{
    // Result and search text are cleared so a cancelled picker writes nothing and the list starts
    // unfiltered; focus then goes on to the remarks.
    mod一般::PickResult.fill(QString());
    lookups::EmployeePickerMode = QStringLiteral("司機");
    lookups::PickSearchText.clear();
    platform::openModalWindow(QStringLiteral("frm員工輔助視窗"));
    lookups::EmployeePickerMode.clear();
    if (mod一般::PickResult[0].trimmed().isEmpty())
        return;
    box(QStringLiteral("司機"))->setText(mod一般::PickResult[1].trimmed());
    box(QStringLiteral("司機代號"))->setText(mod一般::PickResult[0].trimmed());
    box(QStringLiteral("備註"))->setFocus();
}

void frm送貨作業系統::QuickFind()
{
    // DialogNumber carries an order number and DialogNumber2 a delivery number. Both are cleared
    // first so a cancelled dialog leaves both empty and no search runs.
    lookups::DialogNumber.clear();
    lookups::DialogNumber2.clear();
    platform::openModalWindow(QStringLiteral("frm速查_送貨"));
    const QString delivery = lookups::DialogNumber2.trimmed();
    const QString order = lookups::DialogNumber.trimmed();
    if (!delivery.isEmpty() || !order.isEmpty())
        QuickFindDelivery(delivery, order);
}

void frm送貨作業系統::QuickFindDelivery(const QString& deliveryNumber, const QString& orderNumber)
{
    // The busy cursor lives in its own scope, so it ends before any message box or EditAtCode
    // runs.
    std::optional<QString> found;
    {
        platform::BusyCursor busy;
        try {
            found = deliveryStore().quickFind(deliveryNumber, orderNumber);
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("速查錯誤"));
            return;
        }
    }
    if (!found) {
        platform::showExclamation(QStringLiteral("找不到資料!"), QStringLiteral("訊息"));
        return;
    }
    EditAtCode(*found);
}

void frm送貨作業系統::OpenCustomerMaster()
{
    // An unknown code leaves PickResult[0] empty, so the customer master opens with an empty key.
    // The key is handed over before the window opens.
    LookupDeliveryCustomer(box(QStringLiteral("客戶代號"))->text().trimmed());
    masters::handMasterOpenKey(QStringLiteral("frm客戶管理系統"), mod一般::PickResult[0].trimmed());
    platform::openWindow(QStringLiteral("frm客戶管理系統"));
}
