/*
 * Builds the picker window from a PickerSpec: a framed grid above a one-line status bar, sized
 * from the spec's twips. The grid's Enter, double-click and right-click all lead to choose. The
 * constructor empties PickResult. onFirstActivation then disables the window while LoadPickList
 * binds listQuery, or fallbackQuery when that finds no rows. choose copies the row's cells into
 * PickResult and closes the window. The caption and the first load read PickSearchText, so the
 * caller must set it before the window is made.
 */
#include "lookups/PickerWindow.h"

#include "core/GridColouring.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/Scrolling.h"
#include "platform/text/Fonts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>

namespace lookups {

namespace {
    const QString chooseHint = QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!");
    // Status bar height; the panel takes the client height less this.
    constexpr int statusTwips = 330;
}

PickerWindow::PickerWindow(PickerSpec spec, QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Leaves, parent, Qt::Dialog)
    , m_spec(std::move(spec))
{
    setObjectName(m_spec.unitName);
    setFont(platform::fontOf(QStringLiteral("新細明體"), 10));
    setWindowTitle(m_spec.captionShowsSearch
            ? m_spec.caption + QStringLiteral(" ( ") + PickSearchText + QStringLiteral(" )")
            : m_spec.caption);
    const QSize client = platform::toPixels(m_spec.clientTwips);
    setFixedSize(client);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("SSPanel1"));
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setGeometry(0, 0, client.width(), client.height() - platform::px(statusTwips));
    m_grid = new platform::ResultGrid(m_panel);
    // The grid sits 2 pixels inside the panel's frame on every side.
    m_grid->setGeometry(m_panel->rect().adjusted(2, 2, -2, -2));
    if (m_spec.scrollsSideways)
        platform::declareScrollsSideways(m_grid);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setGeometry(0, m_panel->height(), client.width(), platform::px(statusTwips));
    m_status = new QLabel(chooseHint, m_statusBar);
    m_statusBar->addWidget(m_status, 1);

    // Load
    mod一般::ClearFormFields(this);
    mod一般::CenterForm(this);
    placeBesideOtherWindows();
    // Emptied here, so a window left by Esc hands back empty strings; fill keeps the vector's
    // size.
    mod一般::PickResult.fill(QString());
    platform::GridColours colours = core::gridColoursFromGlobals();
    if (m_spec.headingKeepsDefaultColours)
        colours.headingBack = colours.headingText = QColor();
    m_grid->setColours(colours);

    connect(m_grid, &platform::ResultGrid::enterPressed, this, [this](int row) { choose(row); });
    connect(m_grid, &platform::ResultGrid::rowDoubleClicked, this, [this](int row) {
        if (m_spec.doubleClickChooses)
            choose(row);
    });
    connect(m_grid, &platform::ResultGrid::rightClicked, this, [this](int row) {
        // Right-click is ignored while the window is disabled, which is during the first load.
        if (isEnabled())
            choose(row);
    });
}

void PickerWindow::placeBesideOtherWindows()
{
    // Beside the main screen and the caller, a picker stands to the right, clear of the
    // caller's fields: its right edge 11858 twips from the screen's left.
    int others = 0;
    // Counts visible top-level windows other than this one, leaving out popups and tooltips. With
    // threshold 2 and the main window plus the caller showing, 2 + 1 > 2 and the picker moves.
    // With only the main window, 1 + 1 is not above 2 and it stays centred.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup
            && w->windowType() != Qt::ToolTip)
            ++others;
    if (others + 1 > m_spec.placementThreshold)
        move(platform::px(11858) - frameGeometry().width(), platform::px(1150));
}

QString PickerWindow::statusText() const { return m_status->text(); }

void PickerWindow::onFirstActivation()
{
    // Disabled so no key or click can choose from a half-filled list; the status text is restored
    // afterwards whether or not busyStatus changed it.
    setEnabled(false);
    if (!m_spec.busyStatus.isEmpty())
        m_status->setText(m_spec.busyStatus);
    LoadPickList(PickSearchText);
    m_status->setText(chooseHint);
    setEnabled(true);
    m_grid->setFocus();
    // Lets the grid paint and take focus before the first input is handled.
    QApplication::processEvents();
}

void PickerWindow::LoadPickList(const QString& searchText)
{
    platform::BusyCursor busy;
    // Gives the busy cursor a chance to show before the query blocks the event loop.
    QApplication::processEvents();
    try {
        platform::Db& db = platform::database();
        const PickQuery list = listQuery(m_spec, searchText);
        m_grid->bind(db, list.sql, list.params);
        if (m_grid->rowCount() == 0) {
            if (const auto all = fallbackQuery(m_spec))
                m_grid->bind(db, all->sql, all->params);
        }
    } catch (const platform::DbError& e) {
        // The cursor is restored first, so the message box is not shown under the busy cursor.
        busy.restore();
        platform::showCritical(e.message(), m_spec.errorTitle);
        // Returning here skips the column widths and alignment below.
        return;
    }
    // Widths are set again after every bind; 0 hides a column, but its text still reaches
    // PickResult through rowTexts.
    for (int c = 0; c < int(m_spec.widthsTwips.size()); ++c)
        m_grid->setColumnWidthTwips(c, m_spec.widthsTwips[size_t(c)]);
    for (int c : m_spec.rightAligned)
        m_grid->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->viewport()->update();
}

void PickerWindow::choose(int row)
{
    // Data rows count from 1; row 0 copies nothing and still closes. Copying stops at the shorter
    // list: five cells into a three-element PickResult fill elements 0 to 2.
    if (row > 0) {
        const QStringList texts = m_grid->rowTexts(row);
        for (int c = 0; c < texts.size() && c < int(mod一般::PickResult.size()); ++c)
            mod一般::PickResult[size_t(c)] = texts[c];
    }
    close();
}

} // namespace lookups
