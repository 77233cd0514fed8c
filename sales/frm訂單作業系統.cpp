/*
 * Builds the order-entry window on the shared record-window frame and wires its field entry. The
 * constructor assembles the record panel, the toolbar, and the search and print panels, then
 * connects the fields, centres the form and clears it. Customer entry runs through FindCustomer,
 * which fills mod一般::PickResult from the order store, with the customer picker as a fallback.
 * takeCustomer then copies the code, short name, tax rate and closing day from that row. The
 * short-name label marks a successful lookup, because any change to the code box clears it. Date
 * boxes are padded when they lose focus, and the six phrase combo boxes are filled from their
 * phrase categories.
 */
#include "sales/frm訂單作業系統.h"

#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "lookups/LookupGlobals.h"
#include "masters/PartyWindow.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Windows.h"
#include "platform/text/NumberFormat.h"
#include "sales/訂單資料.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using core::RecordWindowBase;
using platform::val;

namespace {

const QString unitName = QStringLiteral("frm訂單作業系統");
const QString caption = QStringLiteral("訂單作業系統");

// The frame's texts and columns for this window: 訂單單號 is the key, and focus goes to 客戶代號 after a
// load and on add.
core::RecordWindowPolicy recordPolicy()
{
    core::RecordWindowPolicy r;
    r.caption = caption;
    r.keyColumn = QStringLiteral("訂單單號");
    r.firstFieldAfterLoad = QStringLiteral("客戶代號");
    r.addFocusColumn = QStringLiteral("客戶代號");
    r.unlockQuestion = QStringLiteral("確定修改訂單單號?");
    r.cannotShowMessage = QStringLiteral("依訂單單號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有訂單單號錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得訂單單號流水號錯誤");
    r.closeQuestion = QStringLiteral("確定離開") + caption + QStringLiteral("？");
    r.exitQuestion = QStringLiteral("確定離開") + caption + QStringLiteral("嗎？");
    r.exitButtonAsks = true;
    r.duplicateMessage = QStringLiteral("訂單單號重複!");
    return r;
}

// The six phrase lists and their categories, in the order they are filled.
const std::pair<const char16_t*, const char16_t*> phraseLists[] = {
    { u"小品名", u"02-小品名" },
    { u"燙金種類", u"03-燙金種類" },
    { u"燙金材料", u"04-燙金材料" },
    { u"上光種類", u"05-上光種類" },
    { u"機台", u"06-機台" },
    { u"燙版儲位", u"12-燙版儲位" },
};
const char16_t* const arrivals[] = { u"來片", u"來版", u"來紙" };
const char16_t* const dateBoxes[] = { u"訂單日期", u"交貨日期", u"完成日期" };

// 模數 × 車數 rounded half away from zero to whole units, on quantities of two decimals.
QString quantityOf(const QString& molds, const QString& runs)
{
    // Each factor becomes whole hundredths. The added ±0.5 makes the truncating cast round to the
    // nearest value instead of dropping a fraction such as 249.9999. Example: 模數 2.5 and 車數 3.33
    // give a = 250 and b = 333. The product is 83250 ten-thousandths (8.325), and (83250 + 5000) /
    // 10000 = 8. For -2.5 × 3, the product is -75000, and (-75000 - 5000) / 10000 = -8. The
    // 128-bit type keeps large products of hundredths from overflowing.
    const auto a = static_cast<__int128>(platform::roundHalfAway(val(molds), 2) * 100 + (val(molds) < 0 ? -0.5 : 0.5));
    const auto b = static_cast<__int128>(platform::roundHalfAway(val(runs), 2) * 100 + (val(runs) < 0 ? -0.5 : 0.5));
    const __int128 product = a * b; // in ten-thousandths
    const __int128 whole = (product + (product < 0 ? -5000 : 5000)) / 10000;
    return QString::number(static_cast<qint64>(whole));
}

} // namespace

frm訂單作業系統::frm訂單作業系統(QWidget* parent)
    : RecordWindowBase(recordPolicy(), sales::orderPolicy(), parent)
{
    setObjectName(unitName);
    // buildRecordPanel comes first because connectFields looks up its boxes and m_customerButton.
    // setCustomerButtons below needs the toolbar buttons that buildToolbar2 creates.
    buildRecordPanel();
    buildToolbar2();
    buildSearchAndPrint();
    connectFields();
    installKeyBoxHandlers();

    // Load
    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
    // The customer button is on, but pricing and copy stay off until an order is shown.
    setCustomerButtons(true, false);
}

// A new store over the shared database is made on every call, so the window holds no store of its
// own.
sales::OrderStore frm訂單作業系統::orderStore() { return sales::OrderStore(platform::database()); }

QComboBox* frm訂單作業系統::list(const QString& column) const
{
    // Found by object name; findChild gives nullptr when no combo box has that name.
    return findChild<QComboBox*>(QStringLiteral("cbo") + column);
}

QCheckBox* frm訂單作業系統::arrival(const QString& column) const
{
    return findChild<QCheckBox*>(QStringLiteral("chk") + column);
}

QLabel* frm訂單作業系統::label(const QString& name) const { return findChild<QLabel*>(name); }

// isHidden reads the marker's own flag, so the answer holds even while the window itself is not
// shown.
bool frm訂單作業系統::pricedMarkerShown() const { return !m_pricedMarker->isHidden(); }

// ---------------------------------------------------------------- field entry

void frm訂單作業系統::connectFields()
{
    QLineEdit* customer = box(QStringLiteral("客戶代號"));
    platform::applyCharFilter(customer, mod一般::UpperCaseKey);
    platform::applyCharFilter(box(QStringLiteral("發票號碼")), mod一般::UpperCaseKey);
    // The short name proves a lookup: any change of the code takes it away.
    connect(customer, &QLineEdit::textChanged, this, [this] { label(QStringLiteral("lbl客戶簡稱"))->clear(); });
    connect(customer, &QLineEdit::returnPressed, this, &frm訂單作業系統::LookUpCustomer);
    connect(m_customerButton, &QPushButton::clicked, this, &frm訂單作業系統::PickCustomer);

    // Makes a key predicate bound to one mod一般::KeyFilter mode. The date boxes and 模數 use mode 1;
    // 車數 and 數量 use mode 3.
    auto filter = [](int mode) { return [mode](int key) { return mod一般::KeyFilter(key, mode); }; };
    for (const char16_t* name : dateBoxes) {
        platform::applyCharFilter(box(QString::fromUtf16(name)), filter(1));
        // Lets eventFilter see this box lose focus so it can pad the date.
        box(QString::fromUtf16(name))->installEventFilter(this);
    }
    platform::applyCharFilter(box(QStringLiteral("模數")), filter(1));
    platform::applyCharFilter(box(QStringLiteral("車數")), filter(3));
    platform::applyCharFilter(box(QStringLiteral("數量")), filter(3));
    // Only the user's changes recompute the quantity: a shown order keeps its stored one.
    auto recompute = [this] {
        box(QStringLiteral("數量"))
            ->setText(quantityOf(box(QStringLiteral("模數"))->text(), box(QStringLiteral("車數"))->text()));
    };
    connect(box(QStringLiteral("模數")), &QLineEdit::textEdited, this, recompute);
    connect(box(QStringLiteral("車數")), &QLineEdit::textEdited, this, recompute);

    for (const char16_t* name : arrivals) {
        const QString column = QString::fromUtf16(name);
        // setChecked from code does not emit clicked, so only the user's tick stamps the time.
        // Ticking overwrites any earlier stamp, and unticking empties the time box.
        connect(arrival(column), &QCheckBox::clicked, this, [this, column](bool ticked) {
            // Month and day, then the hour: minutes are not kept.
            box(column + QStringLiteral("時間"))
                ->setText(ticked ? mod一般::RocToday().right(4) + QStringLiteral("-")
                            + platform::now().toString(QStringLiteral("hh"))
                                 : QString());
        });
    }
    connect(findChild<QPushButton*>(QStringLiteral("cmd完成日期")), &QPushButton::clicked, this,
        [this] { box(QStringLiteral("完成日期"))->setText(mod一般::RocToday()); });
    connect(
        findChild<QPushButton*>(QStringLiteral("scmd備註")), &QPushButton::clicked, this, &frm訂單作業系統::PickRemark);
}

bool frm訂單作業系統::eventFilter(QObject* watched, QEvent* event)
{
    // Record date boxes are padded with argument 7, and query-panel boxes 2 and 3 with 0. The
    // event is never consumed; it always goes on to the base class.
    if (event->type() == QEvent::FocusOut)
        for (const char16_t* name : dateBoxes)
            if (watched == box(QString::fromUtf16(name)))
                mod一般::PadRocDateBox(box(QString::fromUtf16(name)), 7);
    if (event->type() == QEvent::FocusOut)
        for (int i : { 2, 3 })
            if (watched == m_query->box(i))
                mod一般::PadRocDateBox(m_query->box(i), 0);
    return RecordWindowBase::eventFilter(watched, event);
}

void frm訂單作業系統::FindCustomer(const QString& text)
{
    // Cleared first, so a failed or empty lookup leaves an empty row for LookUpCustomer to test at
    // index 0.
    mod一般::PickResult.fill(QString());
    platform::BusyCursor busy;
    try {
        mod一般::PickResult = orderStore().findCustomer(text);
    } catch (const platform::DbError& e) {
        // The wait cursor is restored before the message box appears, so the message is not shown
        // under a busy cursor.
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("依客戶代號取得客戶資料錯誤"));
    }
}

void frm訂單作業系統::takeCustomer(const mod一般::PickRow& row)
{
    // The box first: its change empties the label, which is filled after it.
    box(QStringLiteral("客戶代號"))->setText(row[0].trimmed());
    label(QStringLiteral("lbl客戶簡稱"))->setText(row[1].trimmed());
    // Columns 5 and 7 of the picked row hold the tax rate and the closing day.
    CurrentTaxRate = val(row[5].trimmed());
    ClosingDay = row[7].trimmed();
}

void frm訂單作業系統::LookUpCustomer()
{
    const QString text = box(QStringLiteral("客戶代號"))->text().trimmed();
    FindCustomer(text);
    // The picker opens, seeded with the typed text, only when the direct lookup found nothing. A
    // false return from the picker leaves every field as it was.
    if (mod一般::PickResult[0].trimmed().isEmpty() && !lookups::pick(QStringLiteral("frm客戶輔助視窗"), text))
        return;
    takeCustomer(mod一般::PickResult);
}

void frm訂單作業系統::PickCustomer()
{
    if (!lookups::pick(QStringLiteral("frm客戶輔助視窗"), QString()))
        return;
    takeCustomer(mod一般::PickResult);
    // After a successful pick, focus moves on to the order date.
    box(QStringLiteral("訂單日期"))->setFocus();
}

void frm訂單作業系統::PickRemark()
{
    mod一般::PickResult.fill(QString());
    // Tells the phrase picker which category to list.
    lookups::PickSearchText = QStringLiteral("11-備註");
    platform::openModalWindow(QStringLiteral("frm片語輔助視窗"));
    const QString phrase = mod一般::PickResult[1].trimmed();
    // Column 1 of the result is the phrase. An empty phrase leaves the remark untouched; a chosen
    // one replaces the whole remark.
    if (phrase.isEmpty())
        return;
    box(QStringLiteral("備註"))->setText(phrase);
    box(QStringLiteral("備註"))->setFocus();
}

void frm訂單作業系統::FillPhraseLists()
{
    // All six lists are emptied before the database read, so a failure part-way leaves only the
    // lists already filled.
    for (const auto& [column, category] : phraseLists)
        list(QString::fromUtf16(column))->clear();
    platform::BusyCursor busy;
    try {
        sales::OrderStore store = orderStore();
        for (const auto& [column, category] : phraseLists)
            list(QString::fromUtf16(column))->addItems(store.phrases(QString::fromUtf16(category)));
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得所有片語資料錯誤"));
    }
    // Runs even after a failure, so no list starts with an item selected.
    for (const auto& [column, category] : phraseLists)
        list(QString::fromUtf16(column))->setCurrentIndex(-1);
}

void frm訂單作業系統::UnlockPhraseLists()
{
    for (const auto& [column, category] : phraseLists)
        platform::setLocked(list(QString::fromUtf16(column)), false);
    ListsLocked = false;
}
