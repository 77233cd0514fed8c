/*
 * Builds the spec of the invoice-book picker and narrows its query by the period text in
 * mod一般::ReportFrom and, while m_withNumber is set, by the number text in ReportTo. The scope
 * lambda reads m_withNumber on every load, so clearing it and reloading widens an empty list.
 */
#include "invoices/frm發票月份輔助視窗.h"

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "platform/grids/ResultGrid.h"

namespace {

lookups::PickerSpec bookPickerSpec()
{
    lookups::PickerSpec s;
    s.unitName = QStringLiteral("frm發票月份輔助視窗");
    s.caption = QStringLiteral("發票月份輔助視窗");
    s.clientTwips = { 4200, 5400 };
    s.errorTitle = QStringLiteral("取得所有資料錯誤");
    s.select = QStringLiteral("Select 發票月份, 發票號碼 From 發票月份資料");
    s.match = lookups::SearchMatch::Ignored;
    // Periods in descending text order, and each period's books by number.
    s.orderBy = QStringLiteral("發票月份 desc, 發票號碼");
    s.widthsTwips = { 1200, 2000 };
    s.doubleClickChooses = false;
    return s;
}

} // namespace

frm發票月份輔助視窗::frm發票月份輔助視窗(QWidget* parent)
    : lookups::PickerWindow(bookPickerSpec(), parent)
{
    mutableSpec().scope = [this](core::SqlConditions& where) {
        where.contains(QStringLiteral("發票月份"), mod一般::ReportFrom, core::SqlConditions::NullAs::Empty);
        if (m_withNumber)
            where.contains(QStringLiteral("發票號碼"), mod一般::ReportTo, core::SqlConditions::NullAs::Empty);
    };
}

void frm發票月份輔助視窗::onFirstActivation()
{
    lookups::PickerWindow::onFirstActivation();
    // No book holds the number text: the period's books without it, and nothing wider.
    if (grid()->rowCount() == 0) {
        m_withNumber = false;
        // The empty text reloads through the scope lambda, which now skips the number condition.
        LoadPickList(QString());
    }
}
