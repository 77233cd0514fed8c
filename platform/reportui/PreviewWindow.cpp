/*
 * A modal dialog that shows its own page model one page at a time in a PageView, under a row of
 * page, zoom, print and close buttons. Page buttons and keys all go through showPage, which clamps
 * the index and updates the page label and the previous and next buttons. Zoom buttons and keys
 * call the view, whose zoomChanged signal refreshes the zoom label and buttons through showZoom.
 * Once a print goes through, closing the dialog reports Printed instead of Rejected.
 */
#include "platform/reportui/PreviewWindow.h"

#include "platform/reportui/PageView.h"
#include "platform/reportui/PrintServices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace platform::report {

namespace {
    QPushButton* button(QWidget* parent, const char* name, const QString& caption)
    {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        // Without this a button in a dialog presses on Enter, so Enter could start a print.
        b->setAutoDefault(false);
        // The style's wide buttons in full where the screen has room; down to the caption on
        // a narrow one, so that the row still fits there.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + b->fontMetrics().height());
        // The row keeps one height; only the width gives way on a narrow screen.
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return b;
    }

    // Where the dialog opens: over its parent, else over the window the clerk worked in.
    QScreen* openingScreen(QWidget* parent)
    {
        // The top-level window of the parent comes first, then the active window, then the screen
        // under the pointer, then the primary screen.
        if (QWidget* over = parent ? parent->window() : QApplication::activeWindow())
            return over->screen();
        if (QScreen* underPointer = QGuiApplication::screenAt(QCursor::pos()))
            return underPointer;
        return QGuiApplication::primaryScreen();
    }

    // The window system's frame is not known before the window shows: room for a title bar
    // and thin edges.
    constexpr QSize frameAllowance(16, 40);
} // namespace

PreviewWindow::PreviewWindow(PageModel model, const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_model(std::move(model))
    , m_title(title)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(title);
    setModal(true);
    auto* printButton = button(this, "btnPrint", QStringLiteral("列印"));
    auto* first = button(this, "btnFirst", QStringLiteral("第一頁"));
    m_previous = button(this, "btnPrevious", QStringLiteral("上一頁"));
    m_next = button(this, "btnNext", QStringLiteral("下一頁"));
    auto* last = button(this, "btnLast", QStringLiteral("最後頁"));
    m_zoomOut = button(this, "btnZoomOut", QStringLiteral("縮小"));
    m_zoomIn = button(this, "btnZoomIn", QStringLiteral("放大"));
    auto* wholeWidth = button(this, "btnWholeWidth", QStringLiteral("整頁寬"));
    auto* wholePage = button(this, "btnWholePage", QStringLiteral("整頁"));
    auto* close = button(this, "btnClose", QStringLiteral("關閉"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("lblZoom"));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    // The widest text the label shows is 400%, since the zoom stops at 4, so the label never
    // resizes as the zoom changes.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("400%")));

    auto* keys = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*> { printButton, first, m_previous, m_next, last, m_pageLabel })
        keys->addWidget(w);
    const int groupGap = fontMetrics().height();
    keys->addSpacing(groupGap);
    // Each group's gap is followed by a stretch, so spare width is shared out between the groups
    // and the buttons within a group stay together.
    keys->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*> { m_zoomOut, m_zoomLabel, m_zoomIn, wholeWidth, wholePage })
        keys->addWidget(w);
    keys->addSpacing(groupGap);
    keys->addStretch();
    keys->addWidget(close);

    m_view = new PageView(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(m_view, 1);

    connect(printButton, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    const auto firstPage = [this] { showPage(0); };
    // At the first or last page these ask for -1 or one past the end; showPage clamps that back,
    // and on an empty model it does nothing.
    const auto previousPage = [this] { showPage(m_page - 1); };
    const auto nextPage = [this] { showPage(m_page + 1); };
    const auto lastPage = [this] { showPage(int(m_model.pages.size()) - 1); };
    const auto zoomIn = [this] { m_view->zoomIn(); };
    const auto zoomOut = [this] { m_view->zoomOut(); };
    const auto fitWidth = [this] { m_view->setFit(PageView::Fit::WholeWidth); };
    const auto fitPage = [this] { m_view->setFit(PageView::Fit::WholePage); };
    connect(first, &QPushButton::clicked, this, firstPage);
    connect(m_previous, &QPushButton::clicked, this, previousPage);
    connect(m_next, &QPushButton::clicked, this, nextPage);
    connect(last, &QPushButton::clicked, this, lastPage);
    connect(m_zoomIn, &QPushButton::clicked, this, zoomIn);
    connect(m_zoomOut, &QPushButton::clicked, this, zoomOut);
    connect(wholeWidth, &QPushButton::clicked, this, fitWidth);
    connect(wholePage, &QPushButton::clicked, this, fitPage);
    connect(m_view, &PageView::zoomChanged, this, &PreviewWindow::showZoom);

    addKeys({ Qt::Key_PageUp }, previousPage);
    addKeys({ Qt::Key_PageDown }, nextPage);
    addKeys({ Qt::Key_Home, Qt::CTRL | Qt::Key_Home }, firstPage);
    addKeys({ Qt::Key_End, Qt::CTRL | Qt::Key_End }, lastPage);
    // + and - on the keypad find the bare keys: a key no shortcut names with the keypad is
    // looked up again without it.
    addKeys(QKeySequence::keyBindings(QKeySequence::ZoomIn)
            + QList<QKeySequence> { Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal, Qt::Key_Plus },
        zoomIn);
    addKeys(QKeySequence::keyBindings(QKeySequence::ZoomOut)
            + QList<QKeySequence> { Qt::CTRL | Qt::Key_Minus, Qt::Key_Minus },
        zoomOut);
    addKeys({ Qt::CTRL | Qt::Key_2 }, fitWidth);
    addKeys({ Qt::CTRL | Qt::Key_0 }, fitPage);

    // The view gets its page before placing, because the dialog's size hint takes the page's width
    // from the view's own size hint; with no pages the scroll area's default size is used.
    showPage(0);
    placeOnScreen(parent);
}

// One shortcut per key: two shortcuts on one key would both stay silent as ambiguous.
void PreviewWindow::addKeys(const QList<QKeySequence>& keys, const std::function<void()>& action)
{
    QList<QKeySequence> distinct;
    for (const QKeySequence& key : keys)
        if (!key.isEmpty() && !distinct.contains(key))
            distinct.push_back(key);
    auto* shortcut = new QShortcut(this);
    shortcut->setKeys(distinct);
    connect(shortcut, &QShortcut::activated, this, action);
}

// As large as a page at its real size needs, within the screen's free area, and centred there;
// the view then fits the page's width into whatever width that leaves.
void PreviewWindow::placeOnScreen(QWidget* parent)
{
    QScreen* screen = openingScreen(parent);
    setScreen(screen);
    const QRect room = screen->availableGeometry();
    // Example: a free area of 1920 by 1040 caps the window at 1904 by 1000, yet never below the
    // minimum size the layout needs.
    const QSize size = sizeHint().boundedTo(room.size() - frameAllowance).expandedTo(minimumSizeHint());
    resize(size);
    const QSize free = room.size() - size - frameAllowance;
    // A window larger than the room leaves a negative free size; clamping it to 0 puts the window
    // at the room's top left corner rather than above or left of it.
    move(room.topLeft() + QPoint(std::max(0, free.width() / 2), std::max(0, free.height() / 2)));
}

void PreviewWindow::showPage(int index)
{
    const int count = int(m_model.pages.size());
    if (count == 0)
        return;
    // The view keeps a pointer into m_model.pages, which the dialog owns and never changes, so the
    // page outlives the view's use of it.
    m_page = std::clamp(index, 0, count - 1);
    m_view->setPage(&m_model.pages[size_t(m_page)]);
    // Pages are counted from 1 for the clerk, from 0 here.
    m_pageLabel->setText(QStringLiteral("第 %1 頁，共 %2 頁").arg(m_page + 1).arg(count));
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < count - 1);
}

void PreviewWindow::showZoom()
{
    // A fitted zoom lies a hair below its exact value, so it is rounded: 0.7499999 shows as 75%.
    m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_view->zoom() * 100)));
    m_zoomIn->setEnabled(m_view->zoom() < PageView::maxZoom);
    m_zoomOut->setEnabled(m_view->zoom() > PageView::minZoom);
}

void PreviewWindow::print()
{
    // A cancelled or failed print leaves the flag as it was, so an earlier print still counts.
    if (printWithDialog(m_model, m_title) == PrintResult::Printed)
        m_printed = true;
}

// Every way of closing without accepting (the close button, Escape, the window's frame) passes
// Rejected here, and after a print it becomes Printed; any other result passes unchanged.
void PreviewWindow::done(int r) { QDialog::done(m_printed && r == Rejected ? Printed : r); }

} // namespace platform::report
