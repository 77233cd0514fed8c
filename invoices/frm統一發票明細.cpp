/*
 * Describes the usage-list criteria window as a spec: a period box, a book-number box with a
 * picker that fills both, and a check run before printing that fills the usage list. Printing
 * stops when that fill finds nothing or fails. The window class only hands this spec to
 * core::CriteriaWindow.
 */
#include "invoices/frm統一發票明細.h"

#include "core/mod一般.h"
#include "invoices/UsageList.h"
#include "platform/db/Database.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Windows.h"

#include <QLineEdit>

namespace invoices {

namespace {
    const QString PeriodBox = QStringLiteral("txt發票月份");
    const QString BookBox = QStringLiteral("txt發票號碼");

    // The book picker lists the period's books; a chosen book sets the period first (which
    // empties the number), then its number.
    void pickBook(core::CriteriaWindow& window)
    {
        // The picker's scope reads these globals, and ReportTo is cleared so the number text does
        // not narrow the list.
        mod一般::ReportFrom = window.text(PeriodBox);
        mod一般::ReportTo.clear();
        // Reset before the modal call so only a choice made in this call is read back.
        mod一般::PickResult = {};
        platform::openModalWindow(QStringLiteral("frm發票月份輔助視窗"));
        const QString period = mod一般::PickResult[0].trimmed();
        // An empty period means nothing was chosen, and both boxes keep their text.
        if (period.isEmpty())
            return;
        window.box(PeriodBox)->setText(period);
        window.box(BookBox)->setText(mod一般::PickResult[1].trimmed());
    }

    bool fill(core::CriteriaWindow& window)
    {
        // The box itself is padded, so the list is filled from the same text the user then sees.
        mod一般::PadRocDateBox(window.box(PeriodBox), 7);
        // FillUsageList's result: 0 lets printing go on, 1 means no rows and is reported, and any
        // other code stops silently here.
        switch (FillUsageList(platform::database(), window.box(PeriodBox)->text(), window.text(BookBox))) {
        case 0:
            return true;
        case 1:
            platform::showMessage(
                { QStringLiteral("查無任何符合資料!"), QStringLiteral("訊息"), platform::MsgIcon::Information });
            return false;
        default:
            return false;
        }
    }
} // namespace

core::CriteriaWindowSpec usageListWindowSpec()
{
    core::CriteriaWindowSpec w;
    w.unitName = QStringLiteral("frm統一發票明細");
    w.caption = QStringLiteral("統一發票明細");
    w.boxes = {
        { .name = PeriodBox, .caption = QStringLiteral("發票月份:"), .maxLength = 7, .kind = core::CriteriaKind::Period,
            .initial = [] { return mod一般::InvoicePeriod(); }, .clears = BookBox },
        { .name = BookBox, .caption = QStringLiteral("發票號碼:"), .maxLength = 10, .kind = core::CriteriaKind::Upper,
            .pickerButton = QStringLiteral("scmd發票號碼"), .pickerCaption = QStringLiteral("..."),
            .pickInto = pickBook },
    };
    w.beforePrint = fill;
    // The job is built at print time, so the print date is the day of printing in the long ROC
    // form.
    w.job = [](core::CriteriaWindow&) { return usageListJob(rocLongDate(platform::today())); };
    return w;
}

} // namespace invoices

frm統一發票明細::frm統一發票明細(QWidget* parent)
    : core::CriteriaWindow(invoices::usageListWindowSpec(), parent)
{
}
