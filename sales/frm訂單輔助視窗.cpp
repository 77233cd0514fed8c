/*
 * Lists orders with their customer's short name so one can be chosen. The first activation fills
 * the date range, from day 01 of the month given by RocTodayMinus60 to RocMonthEnd, seeds the
 * search text from lookups::PickSearchText and loads. Enter in the search box or 確定 reloads with
 * its text. Enter or a right-click in the grid copies the current row's texts into
 * mod一般::PickResult and closes; closing any other way leaves PickResult as the constructor cleared
 * it.
 */
#include "sales/frm訂單輔助視窗.h"

#include "core/GridColouring.h"
#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/grids/ResultGrid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::rectTwips;

namespace {
// 尺寸 joins 尺寸1 and 尺寸2 with '*': e.g. 30 and 40 give 30*40, and 30 with nothing gives 30*; when
// both are empty the text is empty.
const QString pickColumns = QStringLiteral(
    "訂單資料.訂單單號, 訂單資料.訂單日期, 訂單資料.客戶代號, 客戶資料.客戶簡稱 as 客戶, 訂單資料.品名, "
    "iif(ifnull(訂單資料.尺寸1, '') = '' and ifnull(訂單資料.尺寸2, '') = '', '', "
    "ifnull(訂單資料.尺寸1, '') || '*' || ifnull(訂單資料.尺寸2, '')) as 尺寸, 訂單資料.尺寸1, 訂單資料.尺寸2, "
    "訂單資料.燙版儲位");
// One width per selected column; the zeros hide 客戶代號, 尺寸1 and 尺寸2, which still come back in the
// row's texts.
const int widths[] = { 1000, 900, 0, 1160, 2100, 1200, 0, 0, 1200 };
} // namespace

frm訂單輔助視窗::frm訂單輔助視窗(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Leaves, parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frm訂單輔助視窗"));
    setWindowTitle(QStringLiteral("訂單輔助視窗"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(platform::px(8340), platform::px(6000));
    (new QLabel(QStringLiteral("單號或品名："), this))->setGeometry(rectTwips(120, 150, 1300, 300));
    auto edit = [this](const QString& name, int x, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(rectTwips(x, 120, width, 360));
        platform::selectAllOnFocus(e);
        return e;
    };
    edit(QStringLiteral("txt篩選"), 1450, 1800);
    (new QLabel(QStringLiteral("日期:"), this))->setGeometry(rectTwips(3300, 150, 500, 300));
    // Both date boxes take seven characters and key filter mode 1, and are padded on focus-out.
    for (auto [name, x] : { std::pair { "txt日期_起", 3800 }, std::pair { "txt日期_末", 5250 } }) {
        QLineEdit* e = edit(QString::fromUtf8(name), x, 1100);
        e->setMaxLength(7);
        platform::applyCharFilter(e, [](int key) { return mod一般::KeyFilter(key, 1); });
        e->installEventFilter(this);
    }
    (new QLabel(QStringLiteral("～"), this))->setGeometry(rectTwips(4950, 150, 300, 300));
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    ok->setGeometry(rectTwips(6500, 100, 1200, 400));
    connect(
        ok, &QPushButton::clicked, this, [this] { LoadPickList(box(QStringLiteral("txt篩選"))->text().trimmed()); });
    m_grid = new platform::ResultGrid(this);
    m_grid->setGeometry(rectTwips(120, 600, 8100, 5280));
    core::applyGridColours(*m_grid);
    connect(m_grid, &platform::ResultGrid::enterPressed, this, [this] { ChooseCurrentRow(); });
    // Ignored while the window is disabled during the first load.
    connect(m_grid, &platform::ResultGrid::rightClicked, this, [this] {
        if (isEnabled())
            ChooseCurrentRow();
    });
    mod一般::CenterForm(this);
    // Cleared here, so closing without choosing leaves every entry empty.
    mod一般::PickResult.fill(QString());
}

QLineEdit* frm訂單輔助視窗::box(const QString& name) const { return findChild<QLineEdit*>(name); }

void frm訂單輔助視窗::onFirstActivation()
{
    setEnabled(false);
    // The first day of the month that RocTodayMinus60 falls in: its first five characters, then
    // 01.
    box(QStringLiteral("txt日期_起"))->setText(mod一般::RocTodayMinus60().left(5) + QStringLiteral("01"));
    box(QStringLiteral("txt日期_末"))->setText(mod一般::RocMonthEnd());
    box(QStringLiteral("txt篩選"))->setText(lookups::PickSearchText);
    LoadPickList(lookups::PickSearchText);
    setEnabled(true);
    m_grid->setFocus();
}

bool frm訂單輔助視窗::previewKey(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == box(QStringLiteral("txt篩選"))) {
        LoadPickList(box(QStringLiteral("txt篩選"))->text().trimmed());
        return true;
    }
    return false;
}

bool frm訂單輔助視窗::eventFilter(QObject* watched, QEvent* event)
{
    // Only the date boxes install this filter, so only they get padded.
    if (event->type() == QEvent::FocusOut)
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            mod一般::PadRocDateBox(e, 0);
    return platform::FormWindow::eventFilter(watched, event);
}

void frm訂單輔助視窗::LoadPickList(const QString& searchText)
{
    platform::BusyCursor busy;
    // Both queries share the date range; only the first also matches the text against the order
    // number or 品名.
    auto statement = [&](bool withText, QVariantList& params) {
        core::SqlConditions where;
        if (withText)
            where.anyContains({ QStringLiteral("訂單資料.訂單單號"), QStringLiteral("訂單資料.品名") }, searchText);
        where.between(QStringLiteral("訂單資料.訂單日期"), box(QStringLiteral("txt日期_起"))->text().trimmed(),
            box(QStringLiteral("txt日期_末"))->text().trimmed());
        params = where.params();
        return QStringLiteral("select %1 from 客戶資料 INNER JOIN 訂單資料 ON 客戶資料.客戶代號 = 訂單資料.客戶代號%2"
                              "order by 訂單資料.訂單日期 desc, 訂單資料.訂單單號 desc")
            .arg(pickColumns, where.where());
    };
    try {
        QVariantList params;
        // The search text is tried first; statement refills params for the second query.
        m_grid->bind(platform::database(), statement(true, params), params);
        // Nothing matches: every order of the range.
        if (m_grid->rowCount() == 0)
            m_grid->bind(platform::database(), statement(false, params), params);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("取得所有訂單資料錯誤"));
        return;
    }
    // Widths are set again after each bind.
    for (int i = 0; i < int(std::size(widths)); ++i)
        m_grid->setColumnWidthTwips(i, widths[i]);
}

void frm訂單輔助視窗::ChooseCurrentRow()
{
    const int row = m_grid->currentRow();
    // With no current row nothing is copied, yet the window still closes; texts beyond
    // PickResult's size are dropped.
    if (row >= 1) {
        const QStringList texts = m_grid->rowTexts(row);
        for (int i = 0; i < texts.size() && i < int(mod一般::PickResult.size()); ++i)
            mod一般::PickResult[size_t(i)] = texts[i];
    }
    close();
}
