/*
 * Holds a layout's sections and groups and drives a run. startRun resets the run state and fires
 * the start events around fetching the rows. A BandLoop then lays the sections out, paged for run
 * and flowing for runAsSubReport, and ReportEnd fires last.
 */
#include "platform/report/Report.h"

#include "platform/report/BandLoop.h"
#include "platform/report/ReportError.h"

namespace platform::report {

Report::Report()
    : m_reportHeader(std::make_unique<Section>(SectionKind::ReportHeader, QStringLiteral("ReportHeader")))
    , m_pageHeader(std::make_unique<Section>(SectionKind::PageHeader, QStringLiteral("PageHeader")))
    , m_detail(std::make_unique<Section>(SectionKind::Detail, QStringLiteral("Detail")))
    , m_pageFooter(std::make_unique<Section>(SectionKind::PageFooter, QStringLiteral("PageFooter")))
    , m_reportFooter(std::make_unique<Section>(SectionKind::ReportFooter, QStringLiteral("ReportFooter")))
{
}

Report::~Report() = default;

Group& Report::addGroup(const QString& column, bool repeatOnEveryPage)
{
    // Numbers count from one in the order groups are added: the third group is Group3, with
    // GroupHeader3 and GroupFooter3.
    const QString n = QString::number(m_groups.size() + 1);
    auto g = std::make_unique<Group>();
    g->name = QStringLiteral("Group") + n;
    g->column = column;
    g->repeatOnEveryPage = repeatOnEveryPage;
    g->header = std::make_unique<Section>(SectionKind::GroupHeader, QStringLiteral("GroupHeader") + n);
    g->footer = std::make_unique<Section>(SectionKind::GroupFooter, QStringLiteral("GroupFooter") + n);
    m_groups.push_back(std::move(g));
    return *m_groups.back();
}

Group& Report::group(int number)
{
    if (number < 1 || number > int(m_groups.size()))
        throw ReportError(QStringLiteral("報表沒有第 %1 個群組").arg(number));
    return *m_groups[size_t(number - 1)];
}

void Report::setDataSource(platform::Db& db, const QString& sql, const QVariantList& params)
{
    m_db = &db;
    m_sql = sql;
    m_params = params;
    m_bound = true;
}

void Report::setRows(RowSet rows)
{
    // Dropping the connection keeps startRun from replacing the given rows with a query's rows.
    m_db = nullptr;
    m_rows = std::move(rows);
    m_bound = true;
}

int Report::columnOf(const QString& column) const
{
    const int c = m_rows.columnIndex(column);
    if (c < 0)
        throw ReportError(QStringLiteral("報表資料沒有欄位「%1」").arg(column));
    return c;
}

QVariant Report::fieldValue(const QString& column) const
{
    // The column is checked first, so an unknown column throws even before the first row or after
    // the last, where the value is null.
    const int c = columnOf(column);
    if (m_currentRow < 0 || m_currentRow >= m_rows.rowCount())
        return {};
    return m_rows.value(m_currentRow, c);
}

std::optional<QVariant> Report::nextFieldValue(const QString& column) const
{
    const int c = columnOf(column);
    // Before the first row (-1), this reads row 0.
    if (m_currentRow + 1 >= m_rows.rowCount())
        return std::nullopt;
    return m_rows.value(m_currentRow + 1, c);
}

void Report::startRun()
{
    m_currentRow = -1;
    m_pageNumber = 0;
    m_layoutAgain = false;
    // Initialize runs before the query, so a layout may set its data source or its bound values
    // there.
    ActiveReport_Initialize();
    if (m_db)
        m_rows = RowSet::fromQuery(*m_db, m_sql, m_params);
    // A group naming a column the rows lack throws here, before ReportStart.
    for (const auto& g : m_groups)
        if (!g->column.isEmpty())
            columnOf(g->column);
    ActiveReport_ReportStart();
}

PageModel Report::run()
{
    startRun();
    BandLoop loop(*this);
    PageModel model = loop.run();
    ActiveReport_ReportEnd();
    // Read after ReportEnd, so a paper the layout sets in that handler is the one the caller sees.
    model.paperCodeAtEnd = pageSettings.paperCode;
    return model;
}

Flow Report::runAsSubReport()
{
    startRun();
    BandLoop loop(*this, BandLoop::Mode::Flow);
    Flow flow = loop.runFlow();
    ActiveReport_ReportEnd();
    return flow;
}

} // namespace platform::report
