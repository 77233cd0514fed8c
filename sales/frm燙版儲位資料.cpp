/*
 * Implements the stamping-plate register on RecordWindowBase. The policies from recordPolicy and
 * sales::platePolicy drive the base's add, edit, step and save cycle, and this file builds the
 * record panel and overrides the hooks the base calls. Order and customer codes are resolved by
 * direct lookups that write into the shared mod一般::PickResult row. When nothing matches, the named
 * picker window is opened, and takeOrder or takeCustomer then copies the row into the boxes. The
 * short-name label stands as proof of a successful customer lookup. Both location combos are
 * filled from the phrase table at first activation.
 */
#include "sales/frm燙版儲位資料.h"

#include "lookups/DirectLookup.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Windows.h"
#include "sales/OrderStore.h"
#include "sales/PlateStore.h"
#include "sales/訂單資料.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

const QString caption = QStringLiteral("燙版儲位資料");
// These boxes get the KeyFilter mode-1 key filter, and they are padded to 7 characters on
// focus-out and again before save.
const QString dateColumns[] = { QStringLiteral("日期"), QStringLiteral("作廢") };

// Holds the messages, key column and switches that RecordWindowBase reads for this window.
// keyColumn names the table column the base treats as the record code.
core::RecordWindowPolicy recordPolicy()
{
    core::RecordWindowPolicy r;
    r.caption = caption;
    r.keyColumn = QStringLiteral("燙版代號");
    r.firstFieldAfterLoad = QStringLiteral("日期");
    r.unlockQuestion = QStringLiteral("確定修改燙版代號?");
    r.cannotShowMessage = QStringLiteral("依燙版代號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有燙版代號錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得燙版代號流水號錯誤");
    // 離開 closes at once; Esc and the close box ask.
    r.closeQuestion = QStringLiteral("確定離開") + caption + QStringLiteral("？");
    r.duplicateMessage = QStringLiteral("燙版代號重複!");
    // Kept in step with the file-level dateColumns list.
    r.dateColumns = { QStringLiteral("日期"), QStringLiteral("作廢") };
    r.f4Prints = false;
    r.askBeforeUpdate = false;
    r.stepsUnlockFields = false;
    return r;
}

// NoFocus keeps the button out of the tab chain, so Enter and Tab move only between the boxes.
QPushButton* pickerButton(const QString& name, QStyle::StandardPixmap icon, QWidget* owner)
{
    auto* b = new QPushButton(owner);
    b->setObjectName(name);
    b->setIcon(owner->style()->standardIcon(icon));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// The panels are built before adjustSize, centering and ClearFormFields, so those see every
// widget. buildPrintPanel must run before first activation, because FillPlateLocations fills
// m_printLocation, which it creates.
frm燙版儲位資料::frm燙版儲位資料(QWidget* parent)
    : RecordWindowBase(recordPolicy(), sales::platePolicy(), parent)
{
    setObjectName(QStringLiteral("frm燙版儲位資料"));
    buildRecordPanel();
    buildSearchPanel();
    buildPrintPanel();
    installKeyBoxHandlers();

    // Load
    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
}

// The record panel is a two-column grid: label puts a caption in column 0 of the current row, and
// line puts its widgets in a stretching row in column 1 and then advances. Each text box is named
// txt plus its column name, which is how box(column) and the tab-order loop find it later.
void frm燙版儲位資料::buildRecordPanel()
{
    auto* grid = new QGridLayout(recordPanel());
    int row = 0;
    auto label = [&](const QString& text) { grid->addWidget(new QLabel(text), row, 0); };
    auto textBox = [&](const QString& column, int maxLength) {
        auto* e = new QLineEdit;
        e->setObjectName(QStringLiteral("txt") + column);
        e->setMaxLength(maxLength);
        return e;
    };
    auto line = [&](const QString& text, std::initializer_list<QWidget*> widgets) {
        label(text);
        auto* h = new QHBoxLayout;
        for (QWidget* w : widgets)
            h->addWidget(w);
        h->addStretch(1);
        // row advances only after the label and the widgets share it, so the next line starts on a
        // fresh row.
        grid->addLayout(h, row++, 1);
    };

    QLineEdit* order = textBox(QStringLiteral("訂單單號"), 10);
    QLineEdit* customer = textBox(QStringLiteral("客戶代號"), 10);
    m_shortName = new QLabel;
    m_shortName->setObjectName(QStringLiteral("lbl客戶簡稱"));
    m_shortName->setMinimumWidth(160);
    m_location = new QComboBox;
    m_location->setObjectName(QStringLiteral("cbo儲位"));
    m_location->setEditable(true);
    m_location->setMinimumWidth(200);
    // Clearing and unlocking leave the list, its text and its lock alone.
    platform::setTag(m_location, QStringLiteral("-1"));
    QLineEdit* voided = textBox(QStringLiteral("作廢"), 7);
    QPushButton* orderButton = pickerButton(QStringLiteral("scmd訂單單號"), QStyle::SP_FileDialogContentsView, this);
    QPushButton* customerButton = pickerButton(QStringLiteral("scmd客戶代號"), QStyle::SP_FileDialogContentsView, this);
    QPushButton* voidButton = pickerButton(QStringLiteral("cmd作廢"), QStyle::SP_DialogCancelButton, this);
    QLineEdit* product = textBox(QStringLiteral("品名"), 100);
    product->setMinimumWidth(400);
    QLineEdit* remark = textBox(QStringLiteral("備註"), 100);
    remark->setMinimumWidth(400);

    // The key and date boxes are created inline and are reached afterwards only by name.
    line(QStringLiteral("燙版代號:"), { textBox(QStringLiteral("燙版代號"), 10) });
    line(QStringLiteral("日　　期:"), { textBox(QStringLiteral("日期"), 7) });
    line(QStringLiteral("訂單單號:"), { order, orderButton });
    line(QStringLiteral("客        戶:"), { customer, customerButton, m_shortName });
    line(QStringLiteral("品　　名:"), { product });
    line(QStringLiteral("尺　　寸:"),
        { textBox(QStringLiteral("尺寸1"), 10), new QLabel(QStringLiteral("*")),
            textBox(QStringLiteral("尺寸2"), 10) });
    line(QStringLiteral("儲　　位:"), { m_location });
    line(QStringLiteral("作　　廢:"), { voided, voidButton });
    line(QStringLiteral("備        註:"), { remark });
    // The stretch row below the last line keeps the rows packed at the top when the panel grows.
    grid->setRowStretch(row, 1);
    // Enter follows the tab order, whatever order the boxes were made in.
    QWidget* previous = nullptr;
    for (const char16_t* name : { u"txt燙版代號", u"txt日期", u"txt訂單單號", u"txt客戶代號", u"txt品名", u"txt尺寸1",
             u"txt尺寸2", u"cbo儲位", u"txt作廢", u"txt備註" }) {
        // The lookup is by object name, so every name here must match what textBox produced, or
        // cbo儲位; a name that matches nothing yields a null widget.
        QWidget* next = recordPanel()->findChild<QWidget*>(QString::fromUtf16(name));
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }

    // Order and customer codes are upper-cased as they are typed.
    platform::applyCharFilter(order, mod一般::UpperCaseKey);
    platform::applyCharFilter(customer, mod一般::UpperCaseKey);
    // Both date boxes take only the keys KeyFilter mode 1 allows. The event filter pads them when
    // focus leaves.
    for (const QString& column : dateColumns) {
        platform::applyCharFilter(box(column), [](int key) { return mod一般::KeyFilter(key, 1); });
        box(column)->installEventFilter(this);
    }
    // The short name proves a lookup: any change of the code takes it away.
    connect(customer, &QLineEdit::textChanged, this, [this] { m_shortName->clear(); });
    // Enter looks up even an empty box, which returnPressed would not report.
    order->installEventFilter(this);
    customer->installEventFilter(this);
    connect(orderButton, &QPushButton::clicked, this, &frm燙版儲位資料::PickOrder);
    connect(customerButton, &QPushButton::clicked, this, &frm燙版儲位資料::PickCustomer);
    // The void button stamps today's date into 作廢.
    connect(voidButton, &QPushButton::clicked, this, [voided] { voided->setText(mod一般::RocToday()); });
}

// On Enter, the order or customer box runs its lookup. On focus-out, the date boxes are padded:
// the two record date boxes, query boxes 2 and 3, and print boxes 0 and 1. The null checks cover
// events that arrive before the search or print panel exists.
bool frm燙版儲位資料::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == box(QStringLiteral("訂單單號")))
                EnterOrderNumber();
            else if (watched == box(QStringLiteral("客戶代號")))
                EnterCustomer();
        }
    }
    if (event->type() == QEvent::FocusOut) {
        for (const QString& column : dateColumns)
            if (watched == box(column))
                mod一般::PadRocDateBox(box(column), 7);
        for (int i : { 2, 3 })
            if (m_query && watched == m_query->box(i))
                mod一般::PadRocDateBox(m_query->box(i), 7);
        for (int i : { 0, 1 })
            if (m_print && watched == m_print->box(i))
                mod一般::PadRocDateBox(m_print->box(i), 7);
    }
    // The event is always forwarded, so Enter is also seen by the base after the lookup.
    return RecordWindowBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- record cycle

void frm燙版儲位資料::openAtFirstActivation()
{
    // Both location lists are filled once, and then the window opens on a new record.
    FillPlateLocations();
    AddMode();
}

void frm燙版儲位資料::prepareAdd()
{
    // A new record proposes the next plate code and today's date.
    setProposedCode(NextCode());
    box(QStringLiteral("日期"))->setText(mod一般::RocToday());
}

// Values are matched to boxes by their column position in plateTable. values.value returns a
// default QVariant for an index outside the list, such as -1 from indexOf for an absent column.
// This always reports success.
bool frm燙版儲位資料::fillFields(const QVariantList& values)
{
    const auto& table = sales::plateTable();
    auto text = [&](const char16_t* column) {
        return platform::textOf(values.value(table.indexOf(QString::fromUtf16(column)))).trimmed();
    };
    for (const char16_t* column :
        { u"燙版代號", u"日期", u"訂單單號", u"客戶代號", u"品名", u"尺寸1", u"尺寸2", u"作廢", u"備註" })
        box(QString::fromUtf16(column))->setText(text(column));
    // After the code, whose change empties the label.
    m_shortName->setText(text(u"客戶簡稱"));
    m_location->setEditText(text(u"儲位"));
    return true;
}

QVariantList frm燙版儲位資料::valuesFromFields()
{
    // The base collects the text boxes. The short name has no box, so its column is written from
    // the label.
    QVariantList values = RecordWindowBase::valuesFromFields();
    values[sales::plateTable().indexOf(QStringLiteral("客戶簡稱"))] = m_shortName->text().trimmed();
    return values;
}

bool frm燙版儲位資料::checkBeforeSave(SaveKind kind)
{
    // Padding comes first, so the base's checks and the saved row see full-width dates.
    for (const QString& column : dateColumns)
        mod一般::PadRocDateBox(box(column), 7);
    // A customer code is stored only together with the short name its lookup found.
    if (m_shortName->text().isEmpty())
        box(QStringLiteral("客戶代號"))->clear();
    if (keyBox()->text().trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("「燙版代號」欄位不可為空白!"), QStringLiteral("錯誤"));
        keyBox()->setFocus();
        return false;
    }
    // Only a non-blank plate code reaches the base's own checks; a blank one keeps the window on
    // the key box.
    return RecordWindowBase::checkBeforeSave(kind);
}

void frm燙版儲位資料::afterSave(SaveKind kind, const QString& code)
{
    if (kind == SaveKind::Add)
        EditAtCode(code.trimmed()); // the window stays on the new plate
    else
        RecordWindowBase::afterSave(kind, code);
}

// ---------------------------------------------------------------- lookups

void frm燙版儲位資料::FillPlateLocations()
{
    // Both combos are emptied first. A database error therefore leaves them empty, while the
    // window still opens.
    m_location->clear();
    m_printLocation->clear();
    platform::BusyCursor busy;
    try {
        // The record and print combos share the same phrase group list.
        const QStringList texts = sales::OrderStore(platform::database()).phrases(QStringLiteral("12-燙版儲位"));
        m_location->addItems(texts);
        m_printLocation->addItems(texts);
    } catch (const platform::DbError& e) {
        // The busy cursor is restored before the message box, so the dialog shows a normal cursor.
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得所有片語資料錯誤"));
    }
    // Runs after success or failure, so neither combo starts with an entry selected.
    m_location->setCurrentIndex(-1);
    m_printLocation->setCurrentIndex(-1);
}

void frm燙版儲位資料::LookupPlateOrder(const QString& number)
{
    // Clearing first means that a failed query leaves element 0 empty, which callers read as no
    // match.
    mod一般::PickResult.fill(QString());
    platform::BusyCursor busy;
    try {
        mod一般::PickResult = sales::findPlateOrder(platform::database(), number);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("依訂單單號取得訂單資料錯誤"));
    }
}

void frm燙版儲位資料::LookupPlateCustomer(const QString& text)
{
    // Same contract as LookupPlateOrder: element 0 is empty when no customer was found or the
    // query failed.
    mod一般::PickResult.fill(QString());
    platform::BusyCursor busy;
    try {
        mod一般::PickResult = sales::OrderStore(platform::database()).findCustomer(text);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("依客戶代號取得客戶資料錯誤"));
    }
}

void frm燙版儲位資料::takeOrder(const mod一般::PickRow& row)
{
    // The order's values replace the plate's, empty ones too; its date stays the plate's own.
    box(QStringLiteral("訂單單號"))->setText(row[0]);
    // The customer code is set before the short name, because its textChanged handler clears the
    // label. The row's element 0 is the order number, 2 the customer code, 3 the short name, 4 the
    // product, 6 and 7 the sizes, and 8 the location; elements 1 and 5 are not used here.
    box(QStringLiteral("客戶代號"))->setText(row[2]);
    m_shortName->setText(row[3]);
    box(QStringLiteral("品名"))->setText(row[4]);
    box(QStringLiteral("尺寸1"))->setText(row[6]);
    box(QStringLiteral("尺寸2"))->setText(row[7]);
    m_location->setEditText(row[8]);
}

void frm燙版儲位資料::takeCustomer(const mod一般::PickRow& row)
{
    // The code goes in before the short name, because the code's change clears the label.
    box(QStringLiteral("客戶代號"))->setText(row[0].trimmed());
    m_shortName->setText(row[1].trimmed());
}

// A direct match is taken as is. With no match, the order picker opens seeded with the typed text,
// and its chosen row replaces PickResult. If pick reports false, nothing is copied and the boxes
// keep their text.
void frm燙版儲位資料::EnterOrderNumber()
{
    const QString text = box(QStringLiteral("訂單單號"))->text().trimmed();
    LookupPlateOrder(text);
    if (mod一般::PickResult[0].trimmed().isEmpty() && !lookups::pick(QStringLiteral("frm訂單輔助視窗"), text))
        return;
    takeOrder(mod一般::PickResult);
}

void frm燙版儲位資料::PickOrder()
{
    // The picker opens with no seed text. Focus then moves on to the customer box, which the order
    // has already filled.
    if (!lookups::pick(QStringLiteral("frm訂單輔助視窗"), QString()))
        return;
    takeOrder(mod一般::PickResult);
    box(QStringLiteral("客戶代號"))->setFocus();
}

// Works like EnterOrderNumber, but with the customer lookup, the customer picker and takeCustomer.
void frm燙版儲位資料::EnterCustomer()
{
    const QString text = box(QStringLiteral("客戶代號"))->text().trimmed();
    LookupPlateCustomer(text);
    if (mod一般::PickResult[0].trimmed().isEmpty() && !lookups::pick(QStringLiteral("frm客戶輔助視窗"), text))
        return;
    takeCustomer(mod一般::PickResult);
}

void frm燙版儲位資料::PickCustomer()
{
    // After a choice, focus skips past the filled customer box to the product box.
    if (!lookups::pick(QStringLiteral("frm客戶輔助視窗"), QString()))
        return;
    takeCustomer(mod一般::PickResult);
    box(QStringLiteral("品名"))->setFocus();
}
