/*
 * Prints an invoice register as a list from the register window's print panel. One ordered set of
 * five `RangeBox` descriptions feeds both the panel layout and `setInvoiceListCriteria`, so a
 * box's position decides which `mod一般` report criterion it sets. `printInvoiceList` sets those
 * globals first and builds the row-check statement from them. The layout it creates runs
 * `invoiceListQuery` again later, so it reads the same globals.
 */
#include "invoices/RegisterList.h"

#include "core/mod一般.h"
#include "invoices/RegisterListLayout.h"

namespace invoices::registers {

using core::Criterion;
using core::RangeBox;

namespace {
    constexpr int numberWidth = 10;

    // The order matters: `invoiceListPanelSpec` picks boxes 0–4 by index, and `setReportCriteria`
    // maps them in this order.
    std::vector<RangeBox> listBoxes()
    {
        return {
            { Criterion::ReportDateFrom, 7 },
            { Criterion::ReportDateTo, 7, core::UpperBound::Date, 7 },
            { Criterion::ReportFrom, numberWidth, core::UpperBound::None, numberWidth, false, true },
            { Criterion::ReportTo, numberWidth, core::UpperBound::Key, numberWidth, true, true },
            { Criterion::ReportFilter1, 20, core::UpperBound::None, 0, false, true },
        };
    }
} // namespace

core::PrintPanelSpec invoiceListPanelSpec(const Register& reg)
{
    const std::vector<RangeBox> boxes = listBoxes();
    core::PrintPanelSpec spec;
    spec.boxes = {
        { QStringLiteral("發票日期:"), boxes[0], true },
        { QString(), boxes[1] },
        { QStringLiteral("發票號碼:"), boxes[2], true },
        { QString(), boxes[3] },
        { reg.party.word + QStringLiteral("名稱:"), boxes[4] },
    };
    // Only box 4 gets a picker, named "scmd" plus the party word; the register window finds the
    // button by that name.
    spec.boxPickers = { {}, {}, {}, {}, QStringLiteral("scmd") + reg.party.word };
    return spec;
}

void setInvoiceListCriteria(const QStringList& boxTexts) { core::setReportCriteria(listBoxes(), boxTexts); }

BoundQuery invoiceListQuery(const Register& reg)
{
    core::SqlConditions where;
    where.add(QStringLiteral("發票日期 between ? And ?"), { mod一般::ReportDateFrom, mod一般::ReportDateTo });
    where.between(QStringLiteral("發票號碼"), mod一般::ReportFrom, mod一般::ReportTo);
    where.anyContains({ QStringLiteral("ifnull(%1, '')").arg(reg.code()), QStringLiteral("ifnull(%1, '')").arg(reg.shortName()) },
        mod一般::ReportFilter1);
    return { QStringLiteral("select 發票號碼, 發票日期, %1, %2, 金額, 發票稅額, 發票總額, 說明 from %3%4"
                            "order by 發票日期, 發票號碼")
                 .arg(reg.code(), reg.shortName(), reg.table(), where.where()),
        where.params() };
}

core::PrintOutcome printInvoiceList(platform::Db& db, const Register& reg, const QStringList& boxTexts, qint16 preview)
{
    setInvoiceListCriteria(boxTexts);
    const BoundQuery query = invoiceListQuery(reg);
    core::PrintJob job;
    job.checkSql = query.sql;
    job.checkParams = query.params;
    const QString printDate = mod一般::RocTodayText();
    // `db` is captured by reference and must outlive the job. `reg` and the print date are copied,
    // so a preview and a later print carry the same date.
    job.layout = [&db, reg, printDate] { return makeInvoiceList(db, reg, printDate); };
    job.title = reg.listTitle();
    return core::PrintRoutine(db, {}, job, preview);
}

} // namespace invoices::registers
