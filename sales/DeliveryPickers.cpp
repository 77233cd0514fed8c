#include "sales/DeliveryPickers.h"

#include "core/GridColouring.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/grids/ResultGrid.h"
#include "platform/text/Fonts.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace sales {

QString DeliveryPickerCustomer;

using platform::rectTwips;

namespace {
    constexpr int widthTwips = 9000, gridTwips = 5200, statusTwips = 330;
}

DeliveryPicker::DeliveryPicker(Spec spec, QWidget* parent)
    : platform::FormWindow(parent, Qt::Dialog)
    , m_spec(std::move(spec))
{
    setObjectName(m_spec.unitName);
    setWindowTitle(m_spec.caption);
    setFont(platform::fontOf(QStringLiteral("新細明體"), 10));
    const int top = m_spec.filterHeightTwips;
    setFixedSize(platform::px(widthTwips), platform::px(top + gridTwips + statusTwips));
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setGeometry(rectTwips(0, top, widthTwips, gridTwips));
    m_grid = new platform::ResultGrid(panel);
    m_grid->setGeometry(panel->rect().adjusted(2, 2, -2, -2));
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->setGeometry(rectTwips(0, top + gridTwips, widthTwips, statusTwips));
    status->addWidget(new QLabel(QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!")), 1);

    // Load
    mod一般::ClearFormFields(this);
    mod一般::CenterForm(this);
    mod一般::PickResult.fill(QString());
    m_grid->setColours(core::gridColoursFromGlobals());
    connect(m_grid, &platform::ResultGrid::enterPressed, this, [this](int row) { choose(row); });
    connect(m_grid, &platform::ResultGrid::rightClicked, this, [this](int row) {
        if (isEnabled())
            choose(row);
    });
    connect(m_grid, &platform::ResultGrid::rowDoubleClicked, this, [this](int row) {
        if (m_spec.doubleClickChooses && row > 0)
            choose(row);
    });
}

void DeliveryPicker::onFirstActivation()
{
    setEnabled(false);
    beforeFirstList();
    LoadPickList(lookups::PickSearchText);
    setEnabled(true);
    m_grid->setFocus();
}

void DeliveryPicker::LoadPickList(const QString& text)
{
    platform::BusyCursor busy;
    try {
        platform::Db& db = platform::database();
        const BoundQuery list = m_spec.list(text);
        m_grid->bind(db, list.sql, list.params);
        if (m_grid->rowCount() == 0) {
            const BoundQuery all = m_spec.everything();
            m_grid->bind(db, all.sql, all.params);
        }
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), m_spec.errorTitle);
        return;
    }
    for (size_t c = 0; c < m_spec.widthsTwips.size(); ++c)
        m_grid->setColumnWidthTwips(int(c), m_spec.widthsTwips[c]);
    for (int c : m_spec.rightAligned)
        m_grid->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

void DeliveryPicker::choose(int row)
{
    if (row > 0) {
        const QStringList texts = m_grid->rowTexts(row);
        for (int c = 0; c < texts.size() && c < int(mod一般::PickResult.size()); ++c)
            mod一般::PickResult[size_t(c)] = texts[c];
    }
    close();
}

bool DeliveryPicker::previewKey(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || !isEnabled())
        return false;
    close();
    return true;
}

// ---------------------------------------------------------------- the two pickers

frm客戶輔助視窗_送貨::frm客戶輔助視窗_送貨(QWidget* parent)
    : DeliveryPicker({ QStringLiteral("frm客戶輔助視窗_送貨"), QStringLiteral("客戶輔助視窗(送貨)"),
                         QStringLiteral("取得所有客戶資料錯誤"), deliveryCustomerPick,
                         [] { return deliveryCustomerPick(QString()); },
                         { 1300, 2000, 1800, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, {}, true, 0 },
        parent)
{
}

frm訂單輔助視窗_送貨::frm訂單輔助視窗_送貨(QWidget* parent)
    : DeliveryPicker({ QStringLiteral("frm訂單輔助視窗_送貨"), QStringLiteral("訂單輔助視窗(送貨)"),
                         QStringLiteral("取得所有訂單資料錯誤"),
                         [](const QString& text) { return openOrderPick(DeliveryPickerCustomer, text); },
                         [] { return openOrderPick(DeliveryPickerCustomer, QString()); },
                         { 1000, 900, 0, 0, 2100, 1200, 1000, 800, 500, 0, 0, 0 }, { 7, 8, 9, 10 }, false, 600 },
        parent)
{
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

void frm訂單輔助視窗_送貨::beforeFirstList() { m_filter->setText(lookups::PickSearchText); }

void frm訂單輔助視窗_送貨::filter() { LoadPickList(m_filter->text().trimmed()); }

bool frm訂單輔助視窗_送貨::enterStaysIn(QWidget* field) { return field == m_filter; }

} // namespace sales
