/*
 * Builds the memo print statement from the key scope on 代號, and gives both memo layouts their data
 * source and page setup.
 */
#include "maintenance/MemoLayouts.h"

#include "core/PrintCriteria.h"

namespace maintenance {

using namespace platform::report;

MemoQuery memoPrintQuery()
{
    core::SqlConditions where;
    where.keyScope(QStringLiteral("代號"));
    // %1 sits directly between the table name and "order by", so where()'s text supplies the
    // spacing; the values stay bound as parameters.
    return { QStringLiteral("select * from 備忘錄%1order by 代號").arg(where.where()), where.params() };
}

MemoLayout::MemoLayout(platform::Db& db, QString printDate)
    : m_db(db)
    , m_printDate(std::move(printDate))
{
}

void MemoLayout::ActiveReport_Initialize()
{
    // The statement is built at initialization, so the rows follow the print criteria set at that
    // moment.
    const MemoQuery q = memoPrintQuery();
    setDataSource(m_db, q.sql, q.params);
}

void MemoLayout::ActiveReport_ReportStart()
{
    // No paper is set: the printer's own applies.
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.setMargins(Twips(300), Twips(400), Twips(200), Twips(300));
}

} // namespace maintenance
