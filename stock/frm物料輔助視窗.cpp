/*
 * Implements the material picker. A static PickerSpec is shared by the picker window and by the
 * direct lookup LookupMaterial, and the window adds a filter box, a vendor box and two buttons
 * above the list. On first activation the boxes take the search text and MaterialPickerVendor, and
 * the list is filled; pressing 確定 fills it again. Each fill binds materialPickerLists' statements
 * in order and stops at the first one that returns rows; if none do, the last one stays bound.
 */
#include "stock/frm物料輔助視窗.h"

#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/grids/ResultGrid.h"
#include "stock/StockQueries.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stock {

// The purchase window sets this text; it is read only at this window's first activation.
QString MaterialPickerVendor;

const lookups::PickerSpec& materialPicker()
{
    // The spec is built once, on the first call. Its select list comes from materialPickerColumns,
    // so the grid and LookupMaterial use the same eight columns.
    static const lookups::PickerSpec spec = [] {
        lookups::PickerSpec s;
        s.unitName = QStringLiteral("frm物料輔助視窗");
        s.caption = QStringLiteral("物料輔助視窗");
        s.clientTwips = QSize(11130, 6600);
        s.errorTitle = QStringLiteral("取得所有物料資料錯誤");
        s.select = QStringLiteral("Select ") + materialPickerColumns() + QStringLiteral(" From 物料資料");
        s.searchColumns = { QStringLiteral("物料代號"), QStringLiteral("物料名稱") };
        s.orderBy = QStringLiteral("物料代號");
        s.lookupColumns = { QStringLiteral("物料代號"), QStringLiteral("物料名稱") };
        // In column order, the width of 0 hides 廠商代號, and right alignment falls on 成本 and 庫存.
        s.widthsTwips = { 1400, 3400, 860, 800, 600, 1400, 0, 1240 };
        s.rightAligned = { 2, 3 };
        s.doubleClickChooses = false;
        return s;
    }();
    return spec;
}

bool LookupMaterial(platform::Db& db, const QString& text) { return lookups::lookUp(db, materialPicker(), text); }

} // namespace stock

namespace {
constexpr int boxesTwips = 540; // the filter row above the list
}

frm物料輔助視窗::frm物料輔助視窗(QWidget* parent)
    : PickerWindow(stock::materialPicker(), parent)
{
    QFrame* area = panel();
    const QRect gridPlace = grid()->geometry();
    // Only the top edge of the grid moves down, by 540 twips, so the grid shortens by that much to
    // make room for the filter row.
    grid()->setGeometry(gridPlace.adjusted(0, platform::px(boxesTwips), 0, 0));
    auto* filterLabel = new QLabel(QStringLiteral("篩選代號或名稱："), area);
    filterLabel->setGeometry(platform::rectTwips(120, 120, 1700, 300));
    m_filter = new QLineEdit(area);
    m_filter->setObjectName(QStringLiteral("txt篩選"));
    m_filter->setGeometry(platform::rectTwips(1850, 90, 2400, 330));
    auto* vendorLabel = new QLabel(QStringLiteral("廠商："), area);
    vendorLabel->setGeometry(platform::rectTwips(4400, 120, 650, 300));
    m_vendor = new QLineEdit(area);
    m_vendor->setObjectName(QStringLiteral("txt廠商"));
    m_vendor->setMaxLength(20);
    m_vendor->setGeometry(platform::rectTwips(5050, 90, 1800, 330));
    auto* vendorButton = new QPushButton(QStringLiteral("廠商視窗"), area);
    vendorButton->setObjectName(QStringLiteral("scmd廠商"));
    vendorButton->setGeometry(platform::rectTwips(6950, 60, 1200, 390));
    auto* refresh = new QPushButton(QStringLiteral("確定"), area);
    refresh->setObjectName(QStringLiteral("scmd確定"));
    refresh->setGeometry(platform::rectTwips(8250, 60, 1000, 390));
    setTabOrder(m_filter, m_vendor);
    platform::selectAllOnFocus(m_filter);
    platform::selectAllOnFocus(m_vendor);
    platform::applyCharFilter(m_vendor, mod一般::UpperCaseKey);
    connect(refresh, &QPushButton::clicked, this, [this] { ListMaterials(m_filter->text().trimmed()); });
    connect(vendorButton, &QPushButton::clicked, this, &frm物料輔助視窗::PickVendor);
}

void frm物料輔助視窗::onFirstActivation()
{
    // The window stays disabled while the first list loads and is enabled again before the grid
    // takes focus.
    setEnabled(false);
    m_filter->setText(lookups::PickSearchText);
    m_vendor->setText(stock::MaterialPickerVendor);
    ListMaterials(lookups::PickSearchText);
    setEnabled(true);
    grid()->setFocus();
    QApplication::processEvents();
}

void frm物料輔助視窗::ListMaterials(const QString& text)
{
    platform::BusyCursor busy;
    QApplication::processEvents();
    // Rows count from 1 here. For example, if row 30 is highlighted and the new list has 12 rows,
    // row 12 becomes current; with no current row, row 1 is used.
    const int shownRow = std::max(1, grid()->currentRow());
    try {
        platform::Db& db = platform::database();
        // With the vendor "ABC" and the text "螺絲", vendor and text are tried first. If that
        // returns no rows, the vendor alone is tried, then the text alone, then every material.
        for (const stock::StockQuery& q : stock::materialPickerLists(text, m_vendor->text().trimmed())) {
            grid()->bind(db, q.sql, q.params);
            if (grid()->rowCount() > 0)
                break;
        }
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), spec().errorTitle);
        return;
    }
    // Widths and alignment are applied after every fill, whichever statement supplied the rows.
    const auto& widths = spec().widthsTwips;
    for (int c = 0; c < int(widths.size()); ++c)
        grid()->setColumnWidthTwips(c, widths[size_t(c)]);
    for (int c : spec().rightAligned)
        grid()->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The highlighted row stays where the new list is long enough, else the last row.
    if (grid()->rowCount() > 0)
        grid()->setCurrentRow(std::min(shownRow, grid()->rowCount()));
    grid()->viewport()->update();
}

void frm物料輔助視窗::PickVendor()
{
    if (!lookups::pick(QStringLiteral("frm廠商輔助視窗"), QString()))
        return;
    // The vendor box receives the short name (element 1), which the picker's statements match
    // against either the vendor code or the short name.
    m_vendor->setText(mod一般::PickResult[1].trimmed());
    // The material picker's own answer starts empty again.
    mod一般::PickResult.fill(QString());
    m_vendor->setFocus();
}
