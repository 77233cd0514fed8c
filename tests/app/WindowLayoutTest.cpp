// Every registered window, each of its panels in turn, in search and print mode and with each
// search criterion chosen, at the installed faces:
// - no control reaches past its container, and no two visible siblings overlap unless the
//   window declares it;
// - no caption is wider than its label, button, option or check box, no list box is narrower
//   than its longest choice, and no caption is drawn in a face too small to read;
// - no toolbar hides a button behind its overflow button or cuts a caption under an icon;
// - no grid heading is wider than its column, nor the value its column must show whole (in a
//   list, what the workshop stores in the fields its statement reads or computes from them; in
//   a sheet, the longest entry its cells take), also where the grid scrolls sideways; and a
//   grid that does not say it scrolls sideways holds its columns whole once its vertical
//   scroll bar shows.
// Every window opens centred on the screen, or centred across it below the main menu bar.

#include "core/RecordWindowBase.h"
#include "platform/db/Database.h"
#include "platform/forms/Overlaps.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/Scrolling.h"
#include "platform/grids/SheetGrid.h"
#include "platform/grids/WidestValues.h"
#include "support/FieldWidths.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"
#include "support/StatementWidths.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>

namespace {

QString nameOf(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty())
        return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), label->text());
    return QString::fromLatin1(w->metaObject()->className());
}

// Composite widgets lay out their own parts; only plain containers hold placed controls.
bool placesControls(const QWidget* w)
{
    return !(qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QToolBar*>(w)
        || qobject_cast<const QStatusBar*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w));
}

QList<QWidget*> shownChildren(const QWidget* parent)
{
    QList<QWidget*> shown;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisible() && !w->geometry().isEmpty())
            shown << w;
    return shown;
}

// Pixels a label's text needs beyond what its contents rectangle gives it; 0 when it fits.
int labelShortfall(const QLabel* label)
{
    if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::MarkdownText)
        return 0;
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    // Measured as a label draws it: lines at line feeds, a carriage return as a blank.
    const QFontMetrics metrics(label->font());
    const int needed = metrics.size(0, text).width();
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const int available = label->contentsRect().width() - 2 * label->margin() - indent;
    return std::max(0, needed - available);
}

// Pixels a button's caption needs beyond the room its style gives the text; 0 when it fits.
int buttonShortfall(QAbstractButton* button)
{
    QString text = button->text();
    if (text.isEmpty())
        return 0;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    QStyle* style = button->style();
    const int iconRoom = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    int available = 0;
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        // Drawn from the left after the indicator: trailing blanks show nothing.
        while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QChar(0x3000)))
            text.chop(1);
        const auto element
            = qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        available = style->subElementRect(element, &option, button).width() - iconRoom;
    } else if (qobject_cast<QPushButton*>(button)) {
        // Drawn centred: a caption padded with blanks loses its ends when it overflows.
        available = style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() - iconRoom;
    } else {
        return 0;
    }
    const int needed = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, text).width();
    return std::max(0, needed - available);
}

// The value a grid's column must show whole: for a list, what the workshop stores in what its
// statement reads (FieldWidths, workshop samples), or a numbered field as many digits as its
// box on the record panel takes; for a sheet, the longest entry its cells take.
QString widestValue(const QWidget* window, const QTableView* grid, int column, const QString& heading)
{
    if (auto* list = qobject_cast<const platform::ResultGrid*>(grid)) {
        // The statement a list last ran, kept on the grid.
        const QString statement = list->property("statement").toString();
        if (const QString sample = testing_support::listSamples(platform::database(), statement).value(column);
            !sample.isEmpty())
            return sample;
    } else if (const QString declared = platform::declaredWidestValue(grid, column); !declared.isEmpty()) {
        // A description (more Chinese characters than a name holds) is not asked to show
        // whole; figures joined with their units are.
        const auto chinese = std::count_if(
            declared.begin(), declared.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
        return chinese > testing_support::longestName ? QString() : declared;
    }
    static const QStringList numbered = { QStringLiteral("單號"), QStringLiteral("號碼"), QStringLiteral("日期") };
    if (std::none_of(numbered.begin(), numbered.end(), [&](const QString& end) { return heading.endsWith(end); }))
        return {};
    const auto* box = window->findChild<QLineEdit*>(QStringLiteral("txt") + heading);
    if (!box || box->maxLength() > 12)
        return {};
    return QString(box->maxLength(), QLatin1Char('0'));
}

// Pixels a list box needs beyond its text field to show its longest choice; 0 when it fits.
int comboShortfall(QComboBox* combo)
{
    int needed = 0;
    const QFontMetrics metrics(combo->font());
    for (int i = 0; i < combo->count(); ++i)
        needed = std::max(needed, metrics.horizontalAdvance(combo->itemText(i)));
    if (needed == 0)
        return 0;
    if (const QLineEdit* edit = combo->lineEdit()) {
        // A list that takes typing shows its choice in a line edit, which keeps two pixels
        // each side and the cursor after the text; a text wider than that scrolls, and the
        // choice loses its left part ("時" shows as "寺").
        const QMargins margins = edit->textMargins();
        const int available = edit->contentsRect().width() - margins.left() - margins.right() - 2 * 2;
        return std::max(0, needed + 1 - available);
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field
        = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return std::max(0, needed - field.width());
}

// The program's windows draw their captions at 9 points or more; a smaller face is unreadable.
constexpr double smallestPoints = 9.0;

class LayoutCheck {
public:
    LayoutCheck(QString window, const QWidget* root)
        : m_window(std::move(window))
        , m_root(root)
    {
    }

    void check(QWidget* parent, const QString& panel)
    {
        const QList<QWidget*> children = shownChildren(parent);
        for (qsizetype i = 0; i < children.size(); ++i) {
            QWidget* a = children[i];
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                QWidget* b = children[j];
                const QRect common = a->geometry() & b->geometry();
                if (common.isEmpty() || platform::overlapIntended(a, b))
                    continue;
                report(QStringLiteral("%1 and %2 overlap by %3x%4 px")
                           .arg(nameOf(a), nameOf(b))
                           .arg(common.width())
                           .arg(common.height()),
                    panel);
            }
            const double points = a->font().pointSizeF();
            if ((qobject_cast<QLabel*>(a) || qobject_cast<QAbstractButton*>(a)) && points > 0
                && (points < smallestPoints || points < m_root->font().pointSizeF() - 0.5))
                report(QStringLiteral("%1 is drawn at %2 pt in %3, smaller than its window's %4 pt")
                           .arg(nameOf(a))
                           .arg(points)
                           .arg(a->font().family())
                           .arg(m_root->font().pointSizeF()),
                    panel);
            if (auto* label = qobject_cast<QLabel*>(a))
                if (const int missing = labelShortfall(label))
                    report(QStringLiteral("%1 is %2 px too narrow for its text in %3")
                               .arg(nameOf(label))
                               .arg(missing)
                               .arg(label->font().family()),
                        panel);
            const QRect inside = parent->rect();
            if (!inside.contains(a->geometry()))
                report(QStringLiteral("%1 reaches %2 px past the right and %3 px past the bottom of %4")
                           .arg(nameOf(a))
                           .arg(std::max(0, a->geometry().right() - inside.right()))
                           .arg(std::max(0, a->geometry().bottom() - inside.bottom()))
                           .arg(nameOf(parent)),
                    panel);
            if (auto* button = qobject_cast<QAbstractButton*>(a))
                if (const int missing = buttonShortfall(button))
                    report(QStringLiteral("%1 \"%2\" is %3 px too narrow for its caption in %4")
                               .arg(nameOf(button), button->text())
                               .arg(missing)
                               .arg(button->font().family()),
                        panel);
            if (auto* combo = qobject_cast<QComboBox*>(a))
                if (const int missing = comboShortfall(combo))
                    report(
                        QStringLiteral("%1 is %2 px too narrow for its longest choice").arg(nameOf(combo)).arg(missing),
                        panel);
            if (auto* bar = qobject_cast<QToolBar*>(a))
                checkToolbar(bar, panel);
            if (auto* grid = qobject_cast<QTableView*>(a))
                checkGrid(grid, panel);
            if (placesControls(a))
                check(a, panel);
        }
    }

    // Every button of a toolbar shows whole at the window's own size; none goes behind "»".
    void checkToolbar(QToolBar* bar, const QString& panel)
    {
        for (QAction* action : bar->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            const QWidget* shown = bar->widgetForAction(action);
            if (!shown || !shown->isVisible() || !bar->rect().contains(shown->geometry())) {
                report(QStringLiteral("%1 hides its button \"%2\"")
                           .arg(nameOf(bar), action->text().isEmpty() ? action->objectName() : action->text()),
                    panel);
                continue;
            }
            // A button squeezed below what its icon and caption need shows the caption cut.
            const QSize needed = shown->sizeHint();
            if (shown->width() < needed.width() || shown->height() < needed.height())
                report(QStringLiteral("%1 cuts the caption of its button \"%2\": %3x%4 px for %5x%6")
                           .arg(nameOf(bar), action->text())
                           .arg(shown->width())
                           .arg(shown->height())
                           .arg(needed.width())
                           .arg(needed.height()),
                    panel);
        }
    }

    // A heading wider than its column is cut; so are the columns of a grid once its rows
    // outgrow it and the vertical scroll bar takes its room, unless the grid says it scrolls
    // sideways.
    void checkGrid(QTableView* grid, const QString& panel)
    {
        if (!grid->model())
            return;
        const QHeaderView* header = grid->horizontalHeader();
        const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // A cell draws its text inside a margin on either side, and the grid line takes a pixel
        // of the column: a value that needs more is cut short with "…".
        const int cellMargin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1)
            + (grid->showGrid() ? 1 : 0);
        const QFontMetrics metrics(header->font());
        int total = 0;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const int width = header->sectionSize(column);
            if (grid->isColumnHidden(column) || width == 0)
                continue;
            total += width;
            const QString heading = grid->model()->headerData(column, Qt::Horizontal).toString().trimmed();
            const int needed = metrics.size(0, heading).width() + margin;
            if (header->isVisible() && !heading.isEmpty() && needed > width)
                report(QStringLiteral("%1 column %2 \"%3\" is %4 px too narrow for its heading")
                           .arg(nameOf(grid))
                           .arg(column)
                           .arg(heading)
                           .arg(needed - width),
                    panel);
            const QString widest = widestValue(m_root, grid, column, heading);
            const int valueNeeded = QFontMetrics(grid->font()).horizontalAdvance(widest) + cellMargin;
            if (!widest.isEmpty() && valueNeeded > width)
                report(QStringLiteral("%1 column %2 \"%3\" is %4 px too narrow for its widest value \"%5\"")
                           .arg(nameOf(grid))
                           .arg(column)
                           .arg(heading)
                           .arg(valueNeeded - width)
                           .arg(widest),
                    panel);
        }
        if (auto* list = qobject_cast<platform::ResultGrid*>(grid))
            checkFilledList(list, panel);
        if (grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn || platform::scrollsSideways(grid))
            return;
        int room = grid->width() - 2 * grid->frameWidth();
        if (grid->verticalHeader()->isVisible())
            room -= grid->verticalHeader()->width();
        // A sheet holds the rows its owner gives it, so rows that fit now never bring the bar;
        // a list grows with its query.
        const bool rowsFit = qobject_cast<platform::SheetGrid*>(grid)
            && grid->verticalHeader()->length() <= grid->viewport()->height();
        if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && !rowsFit)
            room -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        if (total > room)
            report(QStringLiteral("%1 does not say it scrolls sideways, yet its columns are %2 px wider than it")
                       .arg(nameOf(grid))
                       .arg(total - room),
                panel);
    }

    // A list filled with more rows of the workshop's values than it holds: its vertical scroll
    // bar shows, and unless the list scrolls sideways every column still lies inside it, so a
    // figure never ends under the scroll bar and a longer text shows cut with "…".
    void checkFilledList(platform::ResultGrid* list, const QString& panel)
    {
        if (!list->isVisible() || list->columnCount() == 0)
            return;
        const QString statement = list->property("statement").toString();
        QStringList headings;
        QVariantList row;
        for (int column = 0; column < list->columnCount(); ++column) {
            headings << list->heading(column);
            const QString sample = widestValue(m_root, list, column, headings.last().trimmed());
            row << (sample.isEmpty() ? QString(40, QChar(0x570B)) : sample);
        }
        const int rows = 200;
        {
            // The window is not told: these rows are for measuring, not for showing a record.
            const QSignalBlocker quiet(list);
            list->setRows(headings, std::vector<QVariantList>(size_t(rows), row));
        }
        list->setProperty("statement", statement);
        if (!QTest::qWaitFor([&] { return list->verticalScrollBar()->isVisible(); }, testing_support::hangMs))
            report(QStringLiteral("%1 shows no vertical scroll bar for %2 rows").arg(nameOf(list)).arg(rows), panel);
        if (list->textElideMode() != Qt::ElideRight)
            report(QStringLiteral("%1 cuts a long text without \"…\"").arg(nameOf(list)), panel);
        if (platform::scrollsSideways(list))
            return;
        for (int column = 0; column < list->columnCount(); ++column) {
            if (list->isColumnHidden(column) || list->columnWidth(column) == 0)
                continue;
            const QRect cell = list->visualRect(list->model()->index(0, column));
            if (cell.right() >= list->viewport()->width())
                report(QStringLiteral("%1 column %2 \"%3\" ends %4 px past what its rows show beside the scroll bar")
                           .arg(nameOf(list))
                           .arg(column)
                           .arg(headings[column].trimmed())
                           .arg(cell.right() + 1 - list->viewport()->width()),
                    panel);
        }
    }

private:
    // A fault shows once, under the first panel where it was seen.
    void report(const QString& fault, const QString& panel)
    {
        if (m_seen.contains(fault))
            return;
        m_seen.insert(fault);
        ADD_FAILURE() << m_window.toStdString() << ", panel " << panel.toStdString() << ": " << fault.toStdString();
    }

    QString m_window;
    const QWidget* m_root;
    QSet<QString> m_seen;
};

// The search panel with each criterion chosen in turn: each shows its own labels and boxes.
void checkEachCriterion(LayoutCheck& check, QWidget* window, const QString& mode)
{
    QApplication::processEvents();
    check.check(window, mode);
    for (QFrame* frame : window->findChildren<QFrame*>()) {
        if (!frame->objectName().startsWith(QStringLiteral("frame查詢")))
            continue;
        for (QRadioButton* option : frame->findChildren<QRadioButton*>()) {
            if (!option->isVisible() || !option->isEnabled())
                continue;
            option->click();
            QApplication::processEvents();
            check.check(window, QStringLiteral("%1, criterion %2").arg(mode, option->text()));
        }
    }
}

// Centred across the screen, and either centred down it (as the program centres its windows)
// or placed lower than the main window's menu bar, so no click meant for the menu lands on it.
void checkPlacement(const QWidget* window)
{
    const QScreen* screen = window->screen();
    ASSERT_TRUE(screen);
    const QRect frame = window->frameGeometry();
    const QPoint centred = screen->geometry().topLeft()
        + platform::toPixels(
            platform::centredPosition(platform::toTwips(screen->geometry().size()), platform::toTwips(frame.size())));
    QMenuBar menuBar;
    menuBar.addMenu(QStringLiteral("檔案"));
    const int belowMenu = screen->geometry().top() + menuBar.sizeHint().height();
    // A few pixels off: a window may grow a little after it centred itself (a status bar shown).
    const int slack = 8;
    const bool acrossCentred = std::abs(frame.left() - centred.x()) <= slack;
    const bool downPlaced = std::abs(frame.top() - centred.y()) <= slack || frame.top() >= belowMenu;
    EXPECT_TRUE(acrossCentred && downPlaced)
        << window->objectName().toStdString() << " opens at (" << frame.left() << ", " << frame.top()
        << "), not centred at (" << centred.x() << ", " << centred.y() << ")";
}

class WindowLayoutTest : public testing_support::DatabaseTest { };

TEST_F(WindowLayoutTest, noRegisteredWindowHasOverlappingControlsOrClippedCaptions)
{
    const QStringList units = platform::registeredWindows();
    ASSERT_FALSE(units.isEmpty());
    for (const QString& unit : units) {
        SCOPED_TRACE(unit.toStdString());
        QPointer<QWidget> window = platform::openWindow(unit);
        ASSERT_TRUE(window) << unit.toStdString() << " did not open";
        EXPECT_TRUE(testing_support::waitActive(window.data())) << unit.toStdString();
        QApplication::processEvents();
        if (!window || !window->isVisible()) {
            ADD_FAILURE() << unit.toStdString() << " closed itself on opening";
            continue;
        }
        LayoutCheck check(unit, window);
        check.check(window, QStringLiteral("(as opened)"));
        checkPlacement(window);
        if (auto* record = qobject_cast<core::RecordWindowBase*>(window.data())) {
            if (record->queryPanel()) {
                record->EnterSearchMode();
                checkEachCriterion(check, window, QStringLiteral("search"));
            }
            if (window && record->printPanel()) {
                record->EnterPrintMode();
                QApplication::processEvents();
                check.check(window, QStringLiteral("print"));
            }
            if (!window) {
                ADD_FAILURE() << unit.toStdString() << " closed itself in search or print mode";
                continue;
            }
        }
        const QList<QStackedWidget*> stacks = window->findChildren<QStackedWidget*>();
        for (QStackedWidget* stack : stacks) {
            for (int page = 0; page < stack->count(); ++page) {
                stack->setCurrentIndex(page);
                QApplication::processEvents();
                const QString panel = stack->widget(page)->objectName();
                check.check(
                    window, panel.isEmpty() ? QStringLiteral("%1 page %2").arg(stack->objectName()).arg(page) : panel);
            }
        }
        delete window.data();
    }
}

} // namespace
