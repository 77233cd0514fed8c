// The plate register's search panel and its print panel with the three lists and the export.

#include "sales/frm燙版儲位資料.h"

#include "lookups/LookupGlobals.h"
#include "platform/db/Db.h"
#include "platform/forms/Fields.h"
#include "platform/forms/FileDialogService.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "sales/PlateLists.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// PrintPlateList compares its second argument with this text to decide whether to write a workbook
// instead of printing; the export signal passes it.
const QString exportText = QStringLiteral("轉Excel");
// This is the order-number box length, and also the count of 'z' characters used as the default
// upper bound.
constexpr int orderNumberWidth = 10;

} // namespace

// Builds the search panel from plateSearchSpec. A hidden customer picker button is attached beside
// box 0, and boxes 2 and 3 get the date key filter and focus-out padding.
void frm燙版儲位資料::buildSearchPanel()
{
    auto* customer = new QPushButton;
    customer->setObjectName(QStringLiteral("scmd查詢"));
    customer->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_query = std::make_unique<core::QueryPanel>(*this, queryPanel(), sales::plateSearchSpec());
    // Beside box 0, shown for the customer criterion only.
    customer->setParent(m_query->box(0)->parentWidget());
    // The geometry is in twips and relative to box 0's parent widget.
    customer->setGeometry(platform::rectTwips(8950, 1170, 400, 400));
    customer->hide();
    connect(customer, &QPushButton::clicked, this, &frm燙版儲位資料::PickSearchCustomer);
    for (int i : { 2, 3 }) {
        platform::applyCharFilter(m_query->box(i), [](int key) { return mod一般::KeyFilter(key, 1); });
        m_query->box(i)->installEventFilter(this);
    }
}

void frm燙版儲位資料::buildPrintPanel()
{
    using core::Criterion;
    using core::UpperBound;
    // Boxes 0 and 1 form the order-number range, with widths of orderNumberWidth. Box 2 is the
    // customer name, and it has the scmd客戶 picker. Report index 0 is the register itself, and 1
    // and 2 are the other two lists.
    core::PrintPanelSpec p;
    p.initialScope = core::PrintScope::Single;
    p.boxes = {
        { QStringLiteral("訂單單號:"), { Criterion::ReportFilter1, orderNumberWidth }, true },
        { QString(), { Criterion::ReportFilter2, orderNumberWidth, UpperBound::Key, orderNumberWidth } },
        { QStringLiteral("客戶名稱:"), { Criterion::ReportTo, 20, UpperBound::None, 20, false, true } },
    };
    p.boxPickers = { QString(), QString(), QStringLiteral("scmd客戶") };
    p.reports = { QStringLiteral("刀模明細表"), QStringLiteral("刀模歷史記錄"), QStringLiteral("作廢刀模明細") };
    p.exportCaption = QStringLiteral("轉Excel檔");
    m_print = new core::PrintPanel(p, printPanel());

    // pic印表1: the register's order; and the location criterion.
    m_listOrderPanel = new QWidget;
    m_listOrderPanel->setObjectName(QStringLiteral("pic印表1"));
    auto* orderRow = new QHBoxLayout(m_listOrderPanel);
    orderRow->setContentsMargins(0, 0, 0, 0);
    // The button ids equal their positions, so PrintPlateList reads checkedId() == 1 as ordering
    // by location. 依產品 is checked at the start.
    m_listOrder = new QButtonGroup(this);
    m_listOrder->setObjectName(QStringLiteral("sopt選擇1"));
    const QStringList orders = { QStringLiteral("依產品"), QStringLiteral("依儲位") };
    for (int i = 0; i < orders.size(); ++i) {
        auto* option = new QRadioButton(orders[i]);
        option->setObjectName(QStringLiteral("sopt選擇1%1").arg(i));
        option->setChecked(i == 0);
        m_listOrder->addButton(option, i);
        orderRow->addWidget(option);
    }
    orderRow->addStretch(1);
    m_print->extraArea()->addWidget(m_listOrderPanel);

    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(new QLabel(QStringLiteral("儲　　位:")));
    m_printLocation = new QComboBox;
    m_printLocation->setObjectName(QStringLiteral("cbo儲位列印"));
    m_printLocation->setEditable(true);
    m_printLocation->setMinimumWidth(200);
    // Tagged like the record panel's location combo.
    platform::setTag(m_printLocation, QStringLiteral("-1"));
    locationRow->addWidget(m_printLocation);
    locationRow->addStretch(1);
    m_print->extraArea()->addLayout(locationRow);

    // The panel creates this button from boxPickers and names it scmd客戶, so it is found by that
    // name.
    connect(m_print->findChild<QPushButton*>(QStringLiteral("scmd客戶")), &QPushButton::clicked, this,
        &frm燙版儲位資料::PickPrintCustomer);

    // Boxes 0 and 1 get the same key filter and focus-out handling as the date boxes.
    for (int i : { 0, 1 }) {
        platform::applyCharFilter(m_print->box(i), [](int key) { return mod一般::KeyFilter(key, 1); });
        m_print->box(i)->installEventFilter(this);
    }
    // Run once before the signal is connected, so the panel opens showing report 0's controls.
    showReportChoice(0);
    connect(m_print, &core::PrintPanel::reportChosen, this, [this](int index) { showReportChoice(index); });
    // Preview is 0 for print and -1 for preview. The returned outcome is not used here.
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) { PrintPlateList(preview, QString()); });
    connect(m_print, &core::PrintPanel::exportRequested, this, [this] { PrintPlateList(-1, exportText); });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
}

void frm燙版儲位資料::showReportChoice(int index)
{
    // The register's order for the register; the order-number range for the other two.
    m_listOrderPanel->setVisible(index == 0);
    // Example: report 1 hides the order choice and shows box row 0; report 0 does the opposite.
    m_print->setBoxRowVisible(0, index != 0);
}

void frm燙版儲位資料::chooseListOrder(int index)
{
    // An index with no button is ignored, because button returns null.
    if (QAbstractButton* b = m_listOrder->button(index))
        b->setChecked(true);
}

void frm燙版儲位資料::EnterSearchMode()
{
    // The base switches modes first, and then the query panel resets for a new search.
    core::RecordWindowBase::EnterSearchMode();
    m_query->enter();
}

void frm燙版儲位資料::EnterPrintMode()
{
    core::RecordWindowBase::EnterPrintMode();
    // The panel enters print mode for the plate shown. Box 0 is then emptied and box 1 is set to
    // the default upper bound.
    m_print->enterPrintMode(CurrentCode);
    m_print->box(0)->clear();
    // Past the digits-only filter, as the panel writes its own upper bounds.
    QLineEdit* upper = m_print->box(1);
    const QValidator* filter = upper->validator();
    upper->setValidator(nullptr);
    // Ten 'z' characters, matching the box length.
    upper->setText(QString(orderNumberWidth, QLatin1Char('z')));
    upper->setValidator(filter);
    // The scope is set back to a single plate each time print mode opens.
    m_print->chooseScope(core::PrintScope::Single);
}

void frm燙版儲位資料::PickSearchCustomer()
{
    // The picker is seeded with the current box text through PickSearchText. An empty element 0
    // afterwards means nothing was chosen, and the box is left unchanged.
    lookups::PickSearchText = m_query->box(0)->text().trimmed();
    mod一般::PickResult.fill(QString());
    platform::openModalWindow(QStringLiteral("frm客戶輔助視窗"));
    if (mod一般::PickResult[0].trimmed().isEmpty())
        return;
    // Element 1 is the name, because this criterion is the customer name, not the code.
    m_query->box(0)->setText(mod一般::PickResult[1].trimmed());
    m_query->box(0)->setFocus();
}

void frm燙版儲位資料::PickPrintCustomer()
{
    // Same flow as PickSearchCustomer, for print box 2.
    lookups::PickSearchText = m_print->box(2)->text().trimmed();
    mod一般::PickResult.fill(QString());
    platform::openModalWindow(QStringLiteral("frm客戶輔助視窗"));
    if (mod一般::PickResult[0].trimmed().isEmpty())
        return;
    m_print->box(2)->setText(mod一般::PickResult[1].trimmed());
    m_print->box(2)->setFocus();
}

core::PrintOutcome frm燙版儲位資料::PrintPlateList(qint16 preview, const QString& exportChoice)
{
    // The panel values go into the shared mod一般 report globals first; plateListCriteriaFromGlobals
    // is called only after they are set. Example: a blank upper box gives ReportFilter2 the value
    // "zzzzzzzzzz".
    const QString upper = m_print->box(1)->text().trimmed();
    mod一般::ReportFilter1 = m_print->box(0)->text().trimmed();
    mod一般::ReportFilter2 = upper.isEmpty() ? QString(orderNumberWidth, QLatin1Char('z')) : upper;
    mod一般::ReportFrom = m_printLocation->currentText().trimmed();
    mod一般::ReportTo = m_print->box(2)->text().trimmed();
    const auto list = sales::PlateList(m_print->report());
    const sales::PlateListCriteria criteria = sales::plateListCriteriaFromGlobals(
        list, m_listOrder->checkedId() == 1, m_print->scope(), m_print->shownKey());
    const masters::RosterQuery q = sales::plateListQuery(criteria);
    const QString title = sales::plateListTitle(list);
    platform::Db& db = platform::database();

    if (exportChoice != exportText) {
        core::PrintJob job;
        job.checkSql = q.sql;
        job.checkParams = q.params;
        // criteria is captured by value and db by reference. The print date is read when
        // PrintRoutine builds the layout.
        job.layout = [&db, criteria] {
            return std::make_unique<sales::rpt燙版儲位明細>(db, criteria, mod一般::RocTodayText());
        };
        job.title = title;
        return core::PrintRoutine(db, core::PrintPolicy {}, job, preview);
    }

    try {
        // Rows are checked before the file dialog, so an empty result never asks for a path.
        if (!db.exists(q.sql, q.params)) {
            core::showNoRows(core::PrintKind::List);
            return core::PrintOutcome::NoRows;
        }
        const auto path = platform::chooseSaveFile(
            { QStringLiteral("轉Excel檔"), title + QStringLiteral(".xlsx"), QStringLiteral("Excel 活頁簿 (*.xlsx)") });
        // A cancelled dialog writes nothing.
        if (!path)
            return core::PrintOutcome::Cancelled;
        // writePlateWorkbook reports failure as message text; empty text means the workbook was
        // written.
        const QString error = sales::writePlateWorkbook(db, criteria, *path);
        if (!error.isEmpty()) {
            platform::showCritical(error, QStringLiteral("印表錯誤"));
            return core::PrintOutcome::Failed;
        }
        return core::PrintOutcome::Printed;
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("印表錯誤"));
        return core::PrintOutcome::Failed;
    }
}
