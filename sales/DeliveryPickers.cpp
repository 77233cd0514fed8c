/*
 * Defines the delivery window's customer and open-order pickers as PickerSpec data, along with the
 * two windows built on them. Each spec is built once on first use and then kept. The order
 * picker's scope reads DeliveryPickerCustomer each time its conditions are built, so the caller
 * must set it first. The order window adds a filter row on top that reloads the list for the typed
 * text instead of choosing a row.
 */
#include "sales/DeliveryPickers.h"

#include "core/PrintCriteria.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Twips.h"
#include "platform/grids/ResultGrid.h"
#include "sales/DeliveryStore.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::rectTwips;

namespace {
constexpr int filterTwips = 600; // the filter row above the order list
}

namespace sales {

QString DeliveryPickerCustomer;

const lookups::PickerSpec& deliveryCustomerPicker()
{
    static const lookups::PickerSpec spec = [] {
        lookups::PickerSpec s;
        s.unitName = QStringLiteral("frm客戶輔助視窗_送貨");
        s.caption = QStringLiteral("客戶輔助視窗(送貨)");
        s.clientTwips = { 5775, 6660 };
        s.errorTitle = QStringLiteral("取得所有客戶資料錯誤");
        s.select = QStringLiteral("Select ") + deliveryCustomerColumns() + QStringLiteral(" From 客戶資料");
        s.searchColumns = { QStringLiteral("客戶資料.客戶代號"), QStringLiteral("客戶資料.客戶簡稱") };
        s.scope = [](core::SqlConditions& where) { where.add(customerHasOpenOrder()); };
        s.orderBy = QStringLiteral("客戶資料.客戶代號");
        s.fallbackToAll = true;
        // One width per selected column, twelve in all, matching the twelve customer columns.
        s.widthsTwips = { 1300, 2000, 1800, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
        return s;
    }();
    return spec;
}

const lookups::PickerSpec& openOrderPicker()
{
    static const lookups::PickerSpec spec = [] {
        lookups::PickerSpec s;
        s.unitName = QStringLiteral("frm訂單輔助視窗_送貨");
        s.caption = QStringLiteral("訂單輔助視窗(送貨)");
        s.clientTwips = { 9180, 6660 };
        s.errorTitle = QStringLiteral("取得所有訂單資料錯誤");
        s.select = QStringLiteral("Select ") + openOrderColumns() + openOrderFrom();
        s.searchColumns = { QStringLiteral("訂單資料.訂單單號"), QStringLiteral("訂單資料.品名") };
        s.scope = [](core::SqlConditions& where) {
            where.add(QStringLiteral("訂單資料.客戶代號 = ?"), { DeliveryPickerCustomer });
            where.add(orderIsOpen());
        };
        s.orderBy = QStringLiteral("訂單資料.訂單單號 desc");
        s.fallbackToAll = true;
        s.widthsTwips = { 1000, 900, 0, 0, 2100, 1200, 1000, 800, 500, 0, 0, 0 };
        // The positions of 數量, 模數, 已出數量 and 未出數量 in openOrderColumns' order.
        s.rightAligned = { 7, 8, 9, 10 };
        s.doubleClickChooses = false;
        return s;
    }();
    return spec;
}

} // namespace sales

frm客戶輔助視窗_送貨::frm客戶輔助視窗_送貨(QWidget* parent)
    : PickerWindow(sales::deliveryCustomerPicker(), parent)
{
}

frm訂單輔助視窗_送貨::frm訂單輔助視窗_送貨(QWidget* parent)
    : PickerWindow(sales::openOrderPicker(), parent)
{
    // The filter row above the list.
    setFixedHeight(height() + platform::px(filterTwips));
    // The list panel and the status bar move down by the filter row's height to make room above
    // them.
    panel()->move(0, platform::px(filterTwips));
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != panel() && w->objectName() == u"StatusBar1")
            w->move(0, w->y() + platform::px(filterTwips));
    auto* label = new QLabel(QStringLiteral("篩選單號或品名："), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(rectTwips(120, 150, 2000, 300));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("txt篩選"));
    m_filter->setGeometry(rectTwips(2150, 100, 3500, 380));
    platform::selectAllOnFocus(m_filter);
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    ok->setGeometry(rectTwips(5800, 80, 1000, 420));
    connect(ok, &QPushButton::clicked, this, &frm訂單輔助視窗_送貨::filter);
    connect(m_filter, &QLineEdit::returnPressed, this, &frm訂單輔助視窗_送貨::filter);
}

void frm訂單輔助視窗_送貨::onFirstActivation()
{
    // Shows the caller's search text in the filter box before the base activation runs.
    m_filter->setText(lookups::PickSearchText);
    PickerWindow::onFirstActivation();
}

void frm訂單輔助視窗_送貨::filter() { LoadPickList(m_filter->text().trimmed()); }

// Enter in the filter box runs filter through returnPressed instead of leaving the box.
bool frm訂單輔助視窗_送貨::enterStaysIn(QWidget* field) { return field == m_filter; }
