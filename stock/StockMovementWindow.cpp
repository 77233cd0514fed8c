/*
 * Builds and runs the document window for one MovementKind, where the clerk types a header and a
 * sheet of material lines. The base class drives the record cycle and calls the overrides here.
 * loadValues reads the document through StockMovementStore and caches it in m_shown, and
 * fillFields then shows its lines. checkBeforeSave pads and checks the date and draws a number,
 * and storeRecord hands the rows to the store's add or update. A code cell is resolved by lookup
 * or the picker, whose PickResult fills the line. The search panel runs movementSearch, and the
 * print panel builds the detail or summary list from the same criteria it checks.
 */
#include "stock/StockMovementWindow.h"

#include "core/FieldPlacement.h"
#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Toolbars.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "stock/MovementLists.h"
#include "stock/frm物料輔助視窗.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>

namespace stock {

using core::CellKeys;
using core::DeleteKey;

namespace {

// Every caption and message is built from the kind's word and column names, so one policy builder
// serves each kind.
core::RecordWindowPolicy recordPolicy(const MovementKind& k)
{
    core::RecordWindowPolicy r;
    r.caption = QStringLiteral("物料") + k.word + QStringLiteral("作業");
    r.keyColumn = k.numberColumn();
    r.firstFieldAfterLoad = k.dateColumn();
    r.addFocusColumn = k.dateColumn();
    r.unlockQuestion = QStringLiteral("確定修改%1?").arg(k.numberColumn());
    r.cannotShowMessage = QStringLiteral("依%1顯示資料發生錯誤!").arg(k.numberColumn());
    r.greatestCodeErrorTitle = QStringLiteral("取得所有%1錯誤").arg(k.numberColumn());
    r.nextCodeErrorTitle = QStringLiteral("取得%1流水號錯誤").arg(k.numberColumn());
    r.duplicateMessage = QStringLiteral("%1重複!").arg(k.numberColumn());
    return r;
}

// The width of one character in a grid column; linesSpec multiplies it by each column's width in
// characters.
constexpr int charTwips = 110;
constexpr int labelWidth = 1050;

// Places in twips within the record panel, as the clerks know them.
std::vector<core::FieldPlace> headerPlaces(const MovementKind& k, std::vector<QString>& names)
{
    // The places below keep raw pointers into these strings' buffers, so `names` must stay alive
    // and unchanged until the layout has been built.
    names = { QStringLiteral("txt") + k.numberColumn(), k.numberColumn() + QStringLiteral(":"),
        QStringLiteral("txt") + k.dateColumn(), k.dateColumn() + QStringLiteral(":") };
    using Kind = core::FieldKind;
    // Lefts are measured before the label: 1860 - 1050 = 810 for the number and 備註, and 10020 -
    // 1050 = 8970 for the date.
    return {
        { Kind::Text, reinterpret_cast<const char16_t*>(names[0].utf16()),
            reinterpret_cast<const char16_t*>(names[1].utf16()), 1860 - labelWidth, 0, 1230, 9 },
        { Kind::Text, reinterpret_cast<const char16_t*>(names[2].utf16()),
            reinterpret_cast<const char16_t*>(names[3].utf16()), 10020 - labelWidth, 0, 975, 7 },
        { Kind::Text, u"txt備註", u"備　　註:", 1860 - labelWidth, 1, 9135, 50 },
    };
}

const core::FieldGrid grid { 420, 600, labelWidth };

} // namespace

StockMovementWindow::StockMovementWindow(const MovementKind& kind, QWidget* parent)
    : core::DocumentWindowBase(recordPolicy(kind), movementPolicy(kind), parent)
    , m_kind(kind)
{
    // The object name comes from the kind, so each kind's window is named apart.
    setObjectName(kind.unitName());
    button(QStringLiteral("add"))->setText(QStringLiteral("新增  "));
    button(QStringLiteral("edit"))->setText(QStringLiteral("修改  "));
    button(QStringLiteral("first"))->setText(QStringLiteral("  第一筆  "));
    button(QStringLiteral("print"))->setToolTip(QStringLiteral("列印"));

    // `names` lives to the end of the constructor, past buildDocument, as the raw pointers from
    // headerPlaces require.
    std::vector<QString> names;
    core::DocumentLayout layout;
    layout.panelWidthTwips = 11835;
    layout.panelHeightTwips = 7095;
    layout.header = headerPlaces(kind, names);
    layout.grid = grid;
    layout.lines = linesSpec();
    layout.lastHeaderBox = QStringLiteral("txt備註");
    buildDocument(std::move(layout));
    buildToolbar2();
    installKeyBoxHandlers();

    // The date box gets the same key filter mode 1 as the print panel's date boxes. The window
    // also filters its events, so leaving the box pads it (see eventFilter).
    QLineEdit* date = box(kind.dateColumn());
    platform::applyCharFilter(date, [](int key) { return mod一般::KeyFilter(key, 1); });
    date->installEventFilter(this);
    // Every edit ending in the sheet is routed to lineEditEnded, which acts only on the code
    // column.
    lines().hooks.editEnded = [this](core::LinesSheet::EditEnd& end) { lineEditEnded(end); };

    buildSearchPanel();
    buildPrintPanel();

    // Load
    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
}

StockMovementWindow::~StockMovementWindow() = default;

// Each call builds a new store on whatever platform::database() returns at that moment.
StockMovementStore StockMovementWindow::store() { return StockMovementStore(platform::database(), m_kind); }

core::LinesSpec StockMovementWindow::linesSpec()
{
    core::LinesSpec spec;
    // The shown widths are 18, 45, 12 and 7 characters at 110 twips: 1980 + 4950 + 1320 + 770 =
    // 9020 twips, inside the 9900-twip grid.
    spec.columns = {
        { .heading = QStringLiteral("物料代號"),
            .widthTwips = 18 * charTwips,
            .keys = CellKeys::UpperCase,
            .byteLimit = 15,
            .tooLongMessage = QStringLiteral("最多只可輸入15個字元!"),
            .editExtends = true,
            .deleteAlsoClears = QStringLiteral("物料名稱"),
            .f9 = [this] { PickMaterial(); },
            .helper = core::HelperWhen::Always },
        { .heading = QStringLiteral("物料名稱"),
            .widthTwips = 45 * charTwips,
            .byteLimit = 50,
            .tooLongMessage = QStringLiteral("最多只可輸入50個字!"),
            .editExtends = true },
        { .heading = QStringLiteral("數量"),
            .widthTwips = 12 * charTwips,
            .alignment = Qt::AlignRight,
            .format = QStringLiteral("0.00"),
            .keys = CellKeys::Decimal,
            .byteLimit = 10,
            .tooLongMessage = QStringLiteral("最多只可輸入10個字!"),
            .decimals = 2 },
        { .heading = QStringLiteral("單位"),
            .widthTwips = 7 * charTwips,
            .byteLimit = 4,
            .tooLongMessage = QStringLiteral("最多只可輸入4個字!"),
            .f9 = [this] { PickUnit(); },
            .helper = core::HelperWhen::Always },
        // A shown document's 序 and number, as the display writes whole rows: kept in the row
        // but not shown, so the clerk's columns (單位 last) fit the grid whole.
        { .widthTwips = 0, .keys = CellKeys::EnterOnly, .deleteKey = DeleteKey::Discarded },
        { .widthTwips = 0, .keys = CellKeys::EnterOnly, .deleteKey = DeleteKey::Discarded },
    };
    spec.enterMovesOn = true;
    // The grid spans 240 to 10140 twips across, and the buttons start at 10260 to its right.
    spec.gridTwips = QRect(240, 1620, 9900, 5280);
    spec.deleteButton = { QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), QRect(10260, 1620, 1400, 450) };
    spec.helperButton = { QStringLiteral("cmd輔助"), QStringLiteral("輔助(F9)"), QRect(10260, 2160, 1400, 450) };
    return spec;
}

void StockMovementWindow::buildToolbar2()
{
    // Parented to the record panel and placed there in twips, below the two sheet buttons at
    // 10260.
    auto* bar = new QToolBar(recordPanel());
    bar->setObjectName(QStringLiteral("Toolbar2"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setGeometry(platform::rectTwips(10260, 2880, 1400, 800));
    QAction* material = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("  物料  "));
    material->setObjectName(QStringLiteral("物料"));
    material->setToolTip(QStringLiteral("物料管理系統"));
    // The bar is disabled while the master window is opened, so the button cannot fire again until
    // OpenMaterialMaster returns.
    connect(material, &QAction::triggered, this, [this, bar] {
        bar->setEnabled(false);
        OpenMaterialMaster();
        bar->setEnabled(true);
    });
    platform::fitToButtons(bar);
}

QAction* StockMovementWindow::toolbar2Button() const
{
    // Found by the object names set in buildToolbar2.
    return findChild<QToolBar*>(QStringLiteral("Toolbar2"))->findChild<QAction*>(QStringLiteral("物料"));
}

void StockMovementWindow::OpenMaterialMaster() { platform::openWindow(QStringLiteral("frm物料管理系統")); }

void StockMovementWindow::buildSearchPanel()
{
    core::QueryPanelSpec search;
    // Seven widths for the seven columns movementSearch selects: number, date, code, name,
    // quantity, unit, and the H-number copy hidden at width 0.
    search.widthsTwips = { 1200, 1000, 1500, 4600, 1000, 600, 0 };
    // The criterion order matters: index 0 is the number, 1 is 物料代號 and 2 is 物料名稱. movementSearch
    // maps 1 and 2 and treats any other index as the number.
    search.criteria = {
        { m_kind.numberColumn(), m_kind.numberColumn() + QStringLiteral(":"), {}, 10, {}, true },
        { QStringLiteral("物料代號"), QStringLiteral("物料代號:"), {}, 15, {}, true },
        { QStringLiteral("物料名稱"), QStringLiteral("物料名稱:"), {}, 50, {}, true },
    };
    search.frameName = QStringLiteral("span查詢條件");
    search.focusGridOnEntry = true;
    // Column 4 is 數量.
    search.rightAlignedColumns = { 4 };
    // The list's hidden empty row is opened like any other: its empty number is not found.
    search.emptyListOpensEmptyKey = true;
    search.freesBoxesOnEntry = true;
    const MovementKind& kind = m_kind;
    // kind is captured by reference. m_kind refers to the caller's MovementKind, which must
    // outlive the panel.
    search.statement = [&kind](int criterion, const QString& text, const QString& from, const QString& to) {
        const StockQuery q = movementSearch(kind, criterion, text, from, to);
        return core::QueryStatement { q.sql, q.params };
    };
    search.dateDefaults = [] {
        // From is the first of the month that holds the date 60 days back, and to is the end of
        // the current month. A date 60 days back of "1130115" gives "11301" + "01" = "1130101".
        return std::pair { mod一般::RocTodayMinus60().left(5) + QStringLiteral("01"), mod一般::RocMonthEnd() };
    };
    m_search = std::make_unique<core::QueryPanel>(*this, queryPanel(), std::move(search));
}

void StockMovementWindow::buildPrintPanel()
{
    using core::Criterion;
    using core::UpperBound;
    core::PrintPanelSpec p;
    p.scopeOptions = false;
    // Index 0 is the detail list and 1 the summary; PrintMovementList tests report() == 1.
    p.reports = { QStringLiteral("明細表"), QStringLiteral("彙總表") };
    // The box order is fixed: 0 date from, 1 date to, 2 code from, 3 code to, 4 name. listCriteria
    // and EnterPrintMode both index by it.
    p.boxes = {
        { m_kind.dateColumn() + QStringLiteral(":"), { Criterion::ReportDateFrom, 7 }, true },
        { QString(), { Criterion::ReportDateTo, 7, UpperBound::Date, 7 } },
        { QStringLiteral("物料代號:"), { Criterion::ReportFrom, 15, UpperBound::None, 15, false, true }, true },
        { QString(), { Criterion::ReportTo, 15, UpperBound::Key, 15, true, true } },
        { QStringLiteral("物料名稱:"), { Criterion::ReportFilter1, 50 } },
    };
    m_print = new core::PrintPanel(std::move(p), printPanel());
    // Only the two date boxes get the ROC-date key filter and padding when focus leaves them.
    for (int i : { 0, 1 }) {
        platform::applyCharFilter(m_print->box(i), [](int key) { return mod一般::KeyFilter(key, 1); });
        m_print->box(i)->installEventFilter(this);
    }
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) { PrintMovementList(preview); });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
}

bool StockMovementWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Padding runs on focus-out. The document date pads with width 7 and the print date boxes with
    // 0.
    if (event->type() == QEvent::FocusOut) {
        if (watched == box(m_kind.dateColumn()))
            mod一般::PadRocDateBox(box(m_kind.dateColumn()), 7);
        else if (m_print && (watched == m_print->box(0) || watched == m_print->box(1)))
            mod一般::PadRocDateBox(static_cast<QLineEdit*>(watched), 0);
    }
    // The event is always passed on to the base and never consumed here.
    return core::DocumentWindowBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- lines

void StockMovementWindow::FillLineFromMaterial(int row)
{
    // The columns are 1-based sheet columns. Columns 1 (code), 2 (name) and 4 (unit) take
    // PickResult 0, 1 and 4, the positions of 物料代號, 物料名稱 and 單位 in materialPickerColumns.
    core::LinesSheet::Quiet quiet(lines());
    sheet()->setCellText(row, 1, mod一般::PickResult[0].trimmed());
    sheet()->setCellText(row, 2, mod一般::PickResult[1].trimmed());
    sheet()->setCellText(row, 4, mod一般::PickResult[4].trimmed());
}

void StockMovementWindow::lineEditEnded(core::LinesSheet::EditEnd& end)
{
    if (sheet()->heading(end.column) != u"物料代號")
        return;
    // An over-long code is only cut: no lookup, and the line count stays.
    if (end.cut) {
        end.skipCommonEnd = true;
        return;
    }
    bool found = false;
    {
        // The busy cursor covers the lookup only and is restored before an error dialog shows.
        platform::BusyCursor busy;
        try {
            found = LookupMaterial(platform::database(), end.text);
        } catch (const platform::DbError& e) {
            busy.restore();
            // PickResult is cleared on failure so nothing from an earlier lookup can fill the
            // line. found stays false, so the picker opens next.
            mod一般::PickResult.fill(QString());
            platform::showCritical(e.message(), QStringLiteral("依物料代號取得物料資料錯誤"));
        }
    }
    // When the code is not found and the picker is cancelled, the edit is cancelled and focus
    // returns to the sheet.
    if (!found && !lookups::pick(QStringLiteral("frm物料輔助視窗"), end.text)) {
        end.cancel = true;
        sheet()->setFocus();
        return;
    }
    FillLineFromMaterial(end.row);
    // The cell takes the code as found, trimmed, in place of what the clerk typed.
    end.text = mod一般::PickResult[0].trimmed();
}

void StockMovementWindow::PickMaterial()
{
    // The row is taken before the picker opens.
    const int row = sheet()->activeRow();
    // The picker is seeded with the current cell text.
    if (!lookups::pick(QStringLiteral("frm物料輔助視窗"), sheet()->text()))
        return;
    FillLineFromMaterial(row);
    lines().trackLastRow();
    // Moves to column 2, the name, on the same row.
    sheet()->setActiveCell(row, 2);
}

void StockMovementWindow::PickUnit()
{
    const int row = sheet()->activeRow();
    // Cleared first so that, when the phrase window leaves it untouched, element 0 stays empty and
    // the return below is taken.
    mod一般::PickResult.fill(QString());
    lookups::PickSearchText = QStringLiteral("01-單位");
    platform::openModalWindow(QStringLiteral("frm片語輔助視窗"));
    if (mod一般::PickResult[0].trimmed().isEmpty())
        return;
    // Written as the phrase stands: a phrase is not cut to the cell's four bytes.
    {
        core::LinesSheet::Quiet quiet(lines());
        // The unit is taken from PickResult[1]; element 0 only decides whether anything was
        // picked.
        sheet()->setCellText(row, column(QStringLiteral("單位")), mod一般::PickResult[1].trimmed());
    }
    lines().trackLastRow();
    // Moves to the next row's code column.
    sheet()->setActiveCell(row + 1, 1);
}

// ---------------------------------------------------------------- record cycle

void StockMovementWindow::openAtFirstActivation()
{
    // A result of 9 leaves the fields locked instead of entering add mode.
    if (GreatestCode() == 9) {
        // The window stays usable with its fields locked: add, edit, search, print and exit work.
        mod一般::LockFormFields(this);
        return;
    }
    AddMode();
}

QString StockMovementWindow::NextMovementNumber()
{
    const QString title = QStringLiteral("取得%1流水號錯誤").arg(m_kind.numberColumn());
    platform::BusyCursor busy;
    try {
        return store().nextNumber(platform::today());
    } catch (const platform::DbError& e) {
        // The cursor is restored before the dialog shows.
        busy.restore();
        platform::showCritical(e.message(), title);
        // An empty number tells checkBeforeSave that the proposal failed.
        return {};
    }
}

std::optional<QVariantList> StockMovementWindow::loadValues(const QString& code)
{
    // Lines are cleared before the read, so a missing document leaves no rows from the one shown
    // before.
    lines().clear();
    // The cache is kept for fillFields, which dereferences it and so relies on a successful
    // loadValues first.
    m_shown = store().load(code);
    if (!m_shown)
        return std::nullopt;
    return QVariantList { m_shown->header.number, m_shown->header.date, m_shown->header.remark };
}

bool StockMovementWindow::fillFields(const QVariantList& values)
{
    if (!core::DocumentWindowBase::fillFields(values))
        return false;
    lines().showRows(m_shown->lines);
    // First row, code column.
    sheet()->setActiveCell(1, 1);
    lines().updateDeleteButton();
    return true;
}

void StockMovementWindow::prepareAdd()
{
    lines().clear();
    lines().updateDeleteButton();
    // No number is proposed: an empty box takes the month's next number at save.
    mod一般::SetFieldHighlight(keyBox());
    box(m_kind.dateColumn())->setText(mod一般::RocToday());
}

void StockMovementWindow::noRecordToShow() { lines().clear(); }

bool StockMovementWindow::checkBeforeSave(SaveKind kind)
{
    QLineEdit* date = box(m_kind.dateColumn());
    // The date is padded first, so both CheckRocDate and the stored header see the padded text.
    mod一般::PadRocDateBox(date, 7);
    // Only an update refuses an empty number; an add gets one drawn below.
    if (kind == SaveKind::Update && keyBox()->text().trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("「%1」欄位不可為空白!").arg(m_kind.numberColumn()), QStringLiteral("錯誤"));
        keyBox()->setFocus();
        return false;
    }
    // A result of 9 from CheckRocDate stops the save with the date selected.
    if (mod一般::CheckRocDate(date->text()) == 9) {
        platform::showExclamation(QStringLiteral("「日期」日期輸入錯誤!"), QStringLiteral("錯誤"));
        date->setFocus();
        date->selectAll();
        return false;
    }
    if (kind == SaveKind::Add && keyBox()->text().trimmed().isEmpty()) {
        // Never store a document without a number: a failed proposal stops the save.
        const QString number = NextMovementNumber();
        if (number.isEmpty())
            return false;
        keyBox()->setText(number);
    }
    return true;
}

QString StockMovementWindow::storeRecord(SaveKind kind)
{
    const MovementHeader header { keyBox()->text().trimmed(), box(m_kind.dateColumn())->text().trimmed(),
        box(QStringLiteral("備註"))->text().trimmed() };
    std::vector<MovementLine> rows;
    // Only the four clerk columns go to the store; value() yields an empty string for a short row.
    for (const QStringList& row : lines().storedRows())
        rows.push_back({ row.value(0), row.value(1), row.value(2), row.value(3) });
    // Update passes CurrentCode, the number as loaded, so the store backs out the lines stored
    // under it even if the box now holds another number.
    if (kind == SaveKind::Update)
        store().update(CurrentCode, header, rows);
    else
        store().add(header, rows);
    return header.number;
}

void StockMovementWindow::afterSave(SaveKind kind, const QString& code)
{
    if (kind == SaveKind::Update) {
        core::DocumentWindowBase::afterSave(kind, code);
        return;
    }
    // After an add the window switches to EditMode instead of running the base afterSave.
    EditMode();
}

void StockMovementWindow::DeleteRecord(const QString& code)
{
    // The store's remove backs out the lines and deletes the header in one transaction.
    deleteDocument([&] { store().remove(code); });
}

void StockMovementWindow::EnterSearchMode()
{
    core::DocumentWindowBase::EnterSearchMode();
    m_search->enter();
}

// ---------------------------------------------------------------- print

void StockMovementWindow::EnterPrintMode()
{
    core::DocumentWindowBase::EnterPrintMode();
    m_print->enterPrintMode(QString());
    // "1130315" gives "11303" + "01" = "1130301", the first of the current month; box 1 takes the
    // month end.
    m_print->box(0)->setText(mod一般::RocToday().left(5) + QStringLiteral("01"));
    m_print->box(1)->setText(mod一般::RocMonthEnd());
    // Code-from and name are cleared; box 3, code-to, keeps its text.
    m_print->box(2)->clear();
    m_print->box(4)->clear();
    m_print->box(0)->setFocus();
    m_print->box(0)->selectAll();
}

MovementListCriteria StockMovementWindow::listCriteria() const
{
    // Texts come in box order, as listed in buildPrintPanel.
    const QStringList t = m_print->texts();
    // The upper bounds go through core helpers with widths 7 and 15, the same lengths the boxes
    // were given.
    return { t.value(0).trimmed(), core::upperDateBound(t.value(1), 7), t.value(2).trimmed(),
        core::upperKeyBound(t.value(3), 15, 15), t.value(4).trimmed() };
}

core::PrintOutcome StockMovementWindow::PrintMovementList(qint16 preview)
{
    // The criteria are recorded before the queries are built from the same texts.
    core::setReportCriteria(m_print->rangeBoxes(), m_print->texts());
    const MovementListCriteria criteria = listCriteria();
    const bool summary = m_print->report() == 1;
    // The check query and the report built below share one criteria value, so both select the same
    // lines.
    const StockQuery check = summary ? movementSummary(m_kind, criteria) : movementDetail(m_kind, criteria);
    core::PrintJob job;
    job.checkSql = check.sql;
    job.checkParams = check.params;
    const QString printDate = mod一般::RocTodayText();
    const MovementKind& kind = m_kind;
    // The layout captures the criteria and print date by value and the kind by reference; summary
    // picks the report class.
    job.layout = [&kind, criteria, printDate, summary]() -> std::unique_ptr<platform::report::Report> {
        if (summary)
            return std::make_unique<MovementSummaryList>(platform::database(), kind, criteria, printDate);
        return std::make_unique<MovementDetailList>(platform::database(), kind, criteria, printDate);
    };
    // For example "物料" + word + "彙總表" for the summary.
    job.title = QStringLiteral("物料") + m_kind.word + (summary ? QStringLiteral("彙總表") : QStringLiteral("明細表"));
    return core::PrintRoutine(platform::database(), {}, job, preview);
}

} // namespace stock
