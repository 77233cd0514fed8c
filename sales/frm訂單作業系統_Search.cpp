// The order window's search panel and its print panel with the work-order ticket.

#include "sales/frm訂單作業系統.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/forms/Fields.h"
#include "platform/grids/ResultGrid.h"
#include "sales/OrderSearch.h"
#include "sales/rpt工作單.h"

#include <QLineEdit>

void frm訂單作業系統::buildSearchAndPrint()
{
    // The query panel gets the window as owner. Boxes 2 and 3 take key filter mode 1 and send
    // their events through this window's eventFilter.
    m_query = std::make_unique<core::QueryPanel>(*this, queryPanel(), sales::orderSearchSpec());
    for (int i : { 2, 3 }) {
        platform::applyCharFilter(m_query->box(i), [](int key) { return mod一般::KeyFilter(key, 1); });
        m_query->box(i)->installEventFilter(this);
    }

    using core::Criterion;
    using core::UpperBound;
    // The panel starts on a single order, its scope locks the range boxes, and the lower box takes
    // the key on screen. The two boxes give the ReportFrom and ReportTo criteria of the 工作單
    // report.
    core::PrintPanelSpec p;
    p.initialScope = core::PrintScope::Single;
    p.scopeLocksBoxes = true;
    p.lowerBoxTakesShownKey = true;
    p.boxes = {
        { QString(), { Criterion::ReportFrom, 10, UpperBound::None, 9, false, true }, true },
        { QString(), { Criterion::ReportTo, 10, UpperBound::Key, 9, false, true } },
    };
    p.reports = { QStringLiteral("工作單") };
    m_print = new core::PrintPanel(p, printPanel());
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) { PrintWorkOrders(preview); });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
}

void frm訂單作業系統::EnterSearchMode()
{
    core::RecordWindowBase::EnterSearchMode();
    m_query->enter();
}

void frm訂單作業系統::EnterPrintMode()
{
    core::RecordWindowBase::EnterPrintMode();
    // The base class switches the mode first; then the panel gets CurrentCode as its shown key.
    m_print->enterPrintMode(CurrentCode);
}

core::PrintOutcome frm訂單作業系統::PrintWorkOrders(qint16 preview)
{
    // The panel's boxes, texts, scope and shown key become the report criteria before the check
    // query and the layout are set up.
    core::setReportCriteria(m_print->rangeBoxes(), m_print->texts(), m_print->scope(), m_print->shownKey());
    core::PrintPolicy policy;
    policy.kind = core::PrintKind::Document;
    core::PrintJob job;
    job.checkSql = sales::workOrderSql(job.checkParams);
    job.layout = [] { return std::make_unique<rpt工作單>(platform::database()); };
    job.title = QStringLiteral("工作單");
    return core::PrintRoutine(platform::database(), policy, job, preview);
}
