/*
 * Implements the material master window on top of RecordWindowBase. The constructor lays out the
 * record fields from a placement table, wires the vendor box and the cost rounding, and builds a
 * query panel and a print panel. Loading, adding and saving run in the base class; the overrides
 * here fill the boxes, gather the eleven values to store and check them first. The short name
 * label acts as proof that the vendor code was looked up, and a code without it is cleared before
 * saving. Printing builds RegisterCriteria from the print panel's boxes and two check boxes and
 * hands a register layout to PrintRoutine.
 */
#include "stock/frm物料管理系統.h"

#include "core/FieldPlacement.h"
#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "lookups/MasterPickers.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/text/Money.h"
#include "stock/rpt物料名冊資料表.h"
#include "stock/物料資料.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// These are the texts and columns the base class uses for this master: the key column, the field
// focused after a load, the messages for unlocking the key, for duplicates and for errors, and the
// two columns that must not be blank.
core::RecordWindowPolicy recordPolicy()
{
    core::RecordWindowPolicy r;
    r.caption = QStringLiteral("物料管理系統");
    r.keyColumn = QStringLiteral("物料代號");
    r.firstFieldAfterLoad = QStringLiteral("物料名稱");
    r.unlockQuestion = QStringLiteral("確定修改物料編號?");
    r.cannotShowMessage = QStringLiteral("依物料代號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有物料代號錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得物料代號流水號錯誤");
    r.duplicateMessage = QStringLiteral("物料編號重複!");
    r.requiredColumns = { QStringLiteral("物料代號"), QStringLiteral("物料名稱") };
    r.requiredMessage = QStringLiteral("「物料代號」、「物料名稱」欄位不可為空白!");
    return r;
}

using Kind = core::FieldKind;
// A and B are the twips left edges of the two field columns in places; labelWidth is also the
// grid's label width and offsets the vendor button and the short name label.
constexpr int A = 240, B = 5400, labelWidth = 1050;

// Row 6 holds only labels. lbl廠商簡稱 receives the looked-up short name, which valuesFromFields and
// checkBeforeSave test to decide whether the vendor code is kept.
const std::vector<core::FieldPlace> places = {
    { Kind::Text, u"txt物料代號", u"物料代號:", A, 0, 1900, 15 },
    { Kind::Text, u"txt物料名稱", u"物料名稱:", A, 1, 6000, 50 },
    { Kind::Text, u"txt成本", u"成　　本:", A, 2, 1300, 10 },
    { Kind::Text, u"txt庫存", u"庫　　存:", B, 2, 1300, 8 },
    { Kind::Text, u"txt安全存量", u"安全存量:", A, 3, 1300, 8 },
    { Kind::List, u"cbo單位", u"單　　位:", B, 3, 1800 },
    { Kind::List, u"cbo規格", u"規        格:", A, 4, 3500, 0, 1500 },
    { Kind::Text, u"txt廠商代號", u"廠商代號:", A, 5, 1500, 10 },
    { Kind::Text, u"txt說明1", u"說        明:", A, 7, 9000, 100, 1500 },
    { Kind::Text, u"txt說明2", u"", A, 8, 9000, 100, 1500 },
    { Kind::Button, u"scmd廠商代號", u"廠商視窗", A + labelWidth + 1600, 5, 450 },
    { Kind::Label, u"lbl廠商名稱", u"廠商名稱:", A, 6, labelWidth },
    { Kind::Label, u"lbl廠商簡稱", u"", A + labelWidth, 6, 3000 },
};
const core::FieldGrid grid { 240, 480, labelWidth };

// These three numeric columns are right-aligned and key-filtered. Their stored text passes through
// numberText on load; on save only 成本 and 安全存量 do, since 庫存 is written as "0".
const QString numberColumns[] = { QStringLiteral("成本"), QStringLiteral("庫存"), QStringLiteral("安全存量") };

// Normalises a typed or stored number by passing it through Money, so the text shown and saved is
// Money's own rendering of it.
QString numberText(const QString& text) { return platform::Money::fromText(text).toString(); }

} // namespace

frm物料管理系統::frm物料管理系統(QWidget* parent)
    : core::RecordWindowBase(recordPolicy(), stock::materialPolicy(), parent)
{
    setObjectName(QStringLiteral("frm物料管理系統"));
    // The record panel must exist first, because installKeyBoxHandlers and box() work on the boxes
    // it creates.
    buildRecordPanel();
    installKeyBoxHandlers();

    core::QueryPanelSpec q;
    // These are the column widths in twips for the eight result columns; the last is 0, so that
    // column takes no visible width.
    q.widthsTwips = { 1400, 3200, 980, 800, 600, 1500, 1420, 0 };
    // The order of these entries gives the criterion number passed to materialSearch: 0 is the
    // code, 1 the name and 2 the vendor.
    q.criteria = {
        { QStringLiteral("物料代號"), QStringLiteral("物料代號:"), QStringLiteral("物料代號"), 15 },
        { QStringLiteral("物料名稱"), QStringLiteral("物料名稱:"), QStringLiteral("物料名稱"), 50 },
        { QStringLiteral("廠商名稱"), QStringLiteral("廠商名稱:"), QStringLiteral("廠商簡稱"), 20 },
    };
    q.rightAlignedColumns = { 2, 3 };
    // The list's hidden empty row is opened like any other: its empty code is not found.
    q.emptyListOpensEmptyKey = true;
    q.freesBoxesOnEntry = true;
    // Only the criterion and the text reach materialSearch; the two date arguments the panel
    // passes are ignored here.
    q.statement = [](int criterion, const QString& text, const QString&, const QString&) {
        const stock::StockQuery s = stock::materialSearch(criterion, text);
        return core::QueryStatement { s.sql, s.params };
    };
    // The query panel is owned through m_query and works on the base class's query area.
    m_query = std::make_unique<core::QueryPanel>(*this, queryPanel(), std::move(q));
    buildPrintPanel();

    // Load
    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
}

frm物料管理系統::~frm物料管理系統() = default;

void frm物料管理系統::buildRecordPanel()
{
    QWidget* panel = recordPanel();
    // The panel is made tall enough for grid row 9 plus 240 twips, one row below the last field
    // row, 8.
    panel->setMinimumSize(platform::px(11400), platform::px(grid.rowY(9) + 240));
    core::placeFields(panel, places, grid);
    // Both lists accept text that is not in their phrase lists. They carry the same -1 tag as the
    // stock box, which is why prepareAdd enables and empties them itself.
    for (const char* name : { "cbo單位", "cbo規格" }) {
        auto* list = findChild<QComboBox*>(QString::fromUtf8(name));
        list->setEditable(true);
        platform::setTag(list, QStringLiteral("-1"));
    }
    // The stock is shown, never typed: clearing and unlocking pass it over.
    QLineEdit* stockBox = box(QStringLiteral("庫存"));
    platform::setTag(stockBox, QStringLiteral("-1"));
    mod一般::SetFieldReadOnly(stockBox);
    for (const QString& column : numberColumns) {
        box(column)->setAlignment(Qt::AlignRight);
        platform::applyCharFilter(box(column), [](int key) { return mod一般::KeyFilter(key, 3); });
    }
    // Only the cost box is watched, so eventFilter rounds the cost when focus leaves that box and
    // no other.
    box(QStringLiteral("成本"))->installEventFilter(this);

    QLineEdit* vendor = box(QStringLiteral("廠商代號"));
    platform::applyCharFilter(vendor, mod一般::UpperCaseKey);
    // The short name proves a lookup: any change of the code takes it away.
    connect(vendor, &QLineEdit::textChanged, this,
        [this] { findChild<QLabel*>(QStringLiteral("lbl廠商簡稱"))->clear(); });
    // Enter runs a direct lookup first and opens the vendor picker only when the lookup finds
    // nothing.
    connect(vendor, &QLineEdit::returnPressed, this, &frm物料管理系統::EnterVendor);
    connect(findChild<QPushButton*>(QStringLiteral("scmd廠商代號")), &QPushButton::clicked, this,
        &frm物料管理系統::PickVendor);
}

void frm物料管理系統::buildPrintPanel()
{
    using core::Criterion;
    using core::UpperBound;
    core::PrintPanelSpec p;
    p.scopeOptions = false;
    // Box 0 and box 1 form the code range, box 2 holds the name and box 3 the vendor. Boxes 2 and
    // 3 sit in the ReportDateFrom and ReportDateTo slots, and registerCriteria reads all four by
    // position.
    p.boxes = {
        { QStringLiteral("物料代號:"), { Criterion::ReportFrom, 15, UpperBound::None, 15, false, true }, true },
        { QString(), { Criterion::ReportTo, 15, UpperBound::Key, 15, true, true } },
        { QStringLiteral("物料名稱:"), { Criterion::ReportDateFrom, 50 } },
        { QStringLiteral("廠商名稱:"), { Criterion::ReportDateTo, 20, UpperBound::None, 20, false, true } },
    };
    // Only box 3 gets a picker button, named scmd廠商, which is connected to PickPrintVendor below.
    p.boxPickers = { QString(), QString(), QString(), QStringLiteral("scmd廠商") };
    m_print = new core::PrintPanel(std::move(p), printPanel());
    auto* row = new QHBoxLayout;
    m_belowSafety = new QCheckBox(QStringLiteral("列印庫存 < 安全存量"));
    // The object names schk安全存量 and schk庫存 correspond to belowSafetyOnly and positiveStockOnly in
    // RegisterCriteria.
    m_belowSafety->setObjectName(QStringLiteral("schk安全存量"));
    m_positiveOnly = new QCheckBox(QStringLiteral("庫存  < ０不印"));
    m_positiveOnly->setObjectName(QStringLiteral("schk庫存"));
    row->addWidget(m_belowSafety);
    row->addWidget(m_positiveOnly);
    row->addStretch(1);
    m_print->extraArea()->addLayout(row);
    connect(m_print->findChild<QPushButton*>(QStringLiteral("scmd廠商")), &QPushButton::clicked, this,
        &frm物料管理系統::PickPrintVendor);
    // The PrintOutcome returned by PrintRegister is discarded here.
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) { PrintRegister(preview); });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
}

// The phrase lists are filled at first activation rather than in the constructor; the window then
// enters edit mode.
void frm物料管理系統::openAtFirstActivation()
{
    LoadPhraseList(QStringLiteral("07-物料規格"), findChild<QComboBox*>(QStringLiteral("cbo規格")));
    LoadPhraseList(QStringLiteral("01-單位"), findChild<QComboBox*>(QStringLiteral("cbo單位")));
    EditMode();
}

void frm物料管理系統::LoadPhraseList(const QString& category, QComboBox* list)
{
    // The list is emptied before the query runs, so a failed query leaves it empty rather than
    // holding the previous items.
    list->clear();
    platform::BusyCursor busy;
    try {
        QSqlQuery& q = platform::database().prepared(
            QStringLiteral("select 內容 from 片語資料 where 類別 = ? order by 代號"), { category });
        QStringList items;
        // Each item is trimmed and the items arrive in 代號 order; they are added in one call only
        // after every row has been read.
        while (q.next())
            items << q.value(0).toString().trimmed();
        q.finish();
        list->addItems(items);
    } catch (const platform::DbError& e) {
        // The cursor is restored before the message box appears, so the message is not shown under
        // the busy cursor.
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("依類別取得片語資料錯誤"));
    }
}

void frm物料管理系統::LookUpVendor(const QString& text)
{
    // PickResult is emptied first, so after a failed or unmatched lookup element 0 is empty, which
    // is what EnterVendor tests. The bool that lookUp returns is not used.
    mod一般::PickResult.fill(QString());
    platform::BusyCursor busy;
    try {
        lookups::lookUp(platform::database(), lookups::vendorPicker(), text);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("依廠商代號取得廠商資料錯誤"));
    }
}

// When the lookup finds the typed code, the picker is skipped and PickResult elements 0 and 1 hold
// the code and the short name. Setting the code fires textChanged, which clears the label, so the
// short name has to be set after the code.
void frm物料管理系統::EnterVendor()
{
    const QString text = box(QStringLiteral("廠商代號"))->text().trimmed();
    LookUpVendor(text);
    if (mod一般::PickResult[0].trimmed().isEmpty())
        lookups::pick(QStringLiteral("frm廠商輔助視窗"), text);
    // A cancelled picker empties both, as the clerks know it.
    box(QStringLiteral("廠商代號"))->setText(mod一般::PickResult[0].trimmed());
    findChild<QLabel*>(QStringLiteral("lbl廠商簡稱"))->setText(mod一般::PickResult[1].trimmed());
}

// Unlike EnterVendor, a cancelled picker here leaves both the code box and the label as they were.
// After a choice, focus moves on to 說明1.
void frm物料管理系統::PickVendor()
{
    if (!lookups::pick(QStringLiteral("frm廠商輔助視窗"), box(QStringLiteral("廠商代號"))->text().trimmed()))
        return;
    box(QStringLiteral("廠商代號"))->setText(mod一般::PickResult[0].trimmed());
    findChild<QLabel*>(QStringLiteral("lbl廠商簡稱"))->setText(mod一般::PickResult[1].trimmed());
    box(QStringLiteral("說明1"))->setFocus();
}

void frm物料管理系統::PickPrintVendor()
{
    // The picker opens with no search text. Box 3 receives the short name (element 1) because the
    // register's vendor filter matches either the code or the short name.
    if (!lookups::pick(QStringLiteral("frm廠商輔助視窗"), QString()))
        return;
    m_print->box(3)->setText(mod一般::PickResult[1].trimmed());
    m_print->box(3)->setFocus();
}

// This runs on leaving the box and again in checkBeforeSave, so a cost saved without leaving the
// box is still rounded to three places.
void frm物料管理系統::RoundCost()
{
    QLineEdit* cost = box(QStringLiteral("成本"));
    cost->setText(platform::Money::fromText(cost->text()).round(3).toString());
}

bool frm物料管理系統::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == box(QStringLiteral("成本")))
        RoundCost();
    // The event is always passed on to the base filter, because rounding does not consume the
    // focus-out.
    return core::RecordWindowBase::eventFilter(watched, event);
}

std::optional<QVariantList> frm物料管理系統::loadValues(const QString& code)
{
    // Stock and short name are cleared before the base loads, so they cannot keep the previous
    // material's values when the load shows nothing.
    box(QStringLiteral("庫存"))->clear();
    findChild<QLabel*>(QStringLiteral("lbl廠商簡稱"))->clear();
    return core::RecordWindowBase::loadValues(code);
}

bool frm物料管理系統::fillFields(const QVariantList& values)
{
    const auto& table = stock::materialTable();
    // Values are found by their column position in materialTable. A column that is missing gives
    // index -1, for which QVariantList::value returns an empty QVariant.
    auto value = [&](const QString& column) { return platform::textOf(values.value(table.indexOf(column))).trimmed(); };
    for (const QString& column : { QStringLiteral("物料代號"), QStringLiteral("物料名稱"), QStringLiteral("說明1"),
             QStringLiteral("說明2") })
        box(column)->setText(value(column));
    for (const QString& column : numberColumns)
        box(column)->setText(numberText(value(column)));
    findChild<QComboBox*>(QStringLiteral("cbo單位"))->setEditText(value(QStringLiteral("單位")));
    findChild<QComboBox*>(QStringLiteral("cbo規格"))->setEditText(value(QStringLiteral("規格")));
    // The code first: its change empties the name.
    box(QStringLiteral("廠商代號"))->setText(value(QStringLiteral("廠商代號")));
    findChild<QLabel*>(QStringLiteral("lbl廠商簡稱"))->setText(value(QStringLiteral("廠商簡稱")));
    // This always reports success.
    return true;
}

void frm物料管理系統::prepareAdd()
{
    // Stock is never typed, so a new material starts with the stock box empty and with no vendor
    // short name.
    box(QStringLiteral("庫存"))->clear();
    findChild<QLabel*>(QStringLiteral("lbl廠商簡稱"))->clear();
    for (const char* name : { "cbo單位", "cbo規格" }) {
        auto* list = findChild<QComboBox*>(QString::fromUtf8(name));
        list->setEnabled(true);
        list->setEditText(QString());
    }
    // The lists are enabled and emptied before the base prepares the new record, because their -1
    // tag makes the base's clearing pass them over.
    core::RecordWindowBase::prepareAdd();
}

void frm物料管理系統::noRecordToShow()
{
    box(QStringLiteral("庫存"))->clear();
    findChild<QLabel*>(QStringLiteral("lbl廠商簡稱"))->clear();
}

// Returns eleven values in this order: code, name, cost, unit, stock, safety stock, 規格, vendor
// code, short name and the two notes. A vendor code is written only when the label holds a short
// name; for example, a typed but never resolved "X9" is saved as an empty string.
QVariantList frm物料管理系統::valuesFromFields()
{
    auto text = [this](const QString& column) { return box(column)->text().trimmed(); };
    const QString vendorName = findChild<QLabel*>(QStringLiteral("lbl廠商簡稱"))->text().trimmed();
    // 庫存 of a new material starts at 0; an edit keeps what is stored (MasterPolicy::keptOnUpdate).
    return { text(QStringLiteral("物料代號")), text(QStringLiteral("物料名稱")), numberText(text(QStringLiteral("成本"))),
        findChild<QComboBox*>(QStringLiteral("cbo單位"))->currentText().trimmed(), QStringLiteral("0"),
        numberText(text(QStringLiteral("安全存量"))),
        findChild<QComboBox*>(QStringLiteral("cbo規格"))->currentText().trimmed(),
        vendorName.isEmpty() ? QString() : text(QStringLiteral("廠商代號")), vendorName, text(QStringLiteral("說明1")),
        text(QStringLiteral("說明2")) };
}

bool frm物料管理系統::checkBeforeSave(SaveKind kind)
{
    // Both the rounding and the clearing happen before the base's checks, so they take effect even
    // when the base then refuses the save.
    RoundCost();
    // A vendor code never resolved to a vendor is not saved.
    if (findChild<QLabel*>(QStringLiteral("lbl廠商簡稱"))->text().isEmpty())
        box(QStringLiteral("廠商代號"))->clear();
    return core::RecordWindowBase::checkBeforeSave(kind);
}

void frm物料管理系統::DeleteRecord(const QString& code)
{
    // If the answer is no, the method returns without touching the store.
    if (!platform::askYesNo(QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問")))
        return;
    {
        // The busy cursor is scoped to the removal, so it is gone before the success message
        // appears. On either error the method returns without the message and without returning to
        // edit mode.
        platform::BusyCursor busy;
        try {
            store().remove(code);
        } catch (const core::RecordInUseError& e) {
            // A material on a line is a warning, not a failure.
            busy.restore();
            platform::showExclamation(e.message(), QStringLiteral("警告"));
            return;
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("刪除錯誤"));
            return;
        }
    }
    platform::showInformation(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"));
    EditMode();
}

void frm物料管理系統::EnterSearchMode()
{
    core::RecordWindowBase::EnterSearchMode();
    // The base enters search mode first; the query panel is then entered on top of it.
    m_query->enter();
}

void frm物料管理系統::EnterPrintMode()
{
    core::RecordWindowBase::EnterPrintMode();
    m_print->enterPrintMode(QString());
    // Only the lower code bound and the name are cleared here. The upper bound and the vendor keep
    // whatever enterPrintMode left in them.
    m_print->box(0)->clear();
    m_print->box(2)->clear();
}

stock::RegisterCriteria frm物料管理系統::registerCriteria() const
{
    const QStringList t = m_print->texts();
    // The upper code bound is produced by core::upperKeyBound from box 1, with 15 and 15 to match
    // the 15-character code. The other texts are only trimmed.
    return { t.value(0).trimmed(), core::upperKeyBound(t.value(1), 15, 15), t.value(2).trimmed(), t.value(3).trimmed(),
        m_positiveOnly->isChecked(), m_belowSafety->isChecked() };
}

core::PrintOutcome frm物料管理系統::PrintRegister(qint16 preview)
{
    core::setReportCriteria(m_print->rangeBoxes(), m_print->texts());
    // The same criteria build both the statement PrintRoutine uses for its check and the layout's
    // data source, so the check and the printed rows use one filter.
    const stock::RegisterCriteria criteria = registerCriteria();
    const stock::StockQuery check = stock::materialRegister(criteria);
    core::PrintJob job;
    job.checkSql = check.sql;
    job.checkParams = check.params;
    // The print date is taken once, when printing starts. It is captured by value together with
    // the criteria, so the layout lambda can run later.
    const QString printDate = mod一般::RocTodayText();
    job.layout = [criteria, printDate] {
        return std::make_unique<rpt物料名冊資料表>(platform::database(), criteria, printDate);
    };
    job.title = QStringLiteral("物料名冊資料表");
    return core::PrintRoutine(platform::database(), {}, job, preview);
}
