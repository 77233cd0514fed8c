/*
 * Shows a query result held by ResultModel as a read-only table where whole rows are selected. It
 * converts between the windows' row numbers (0 is the heading, records start at 1) and the model's
 * rows, which start at 0. bind reads the rows and hands them to setRows, which refills the model,
 * reapplies the twips widths kept in m_widthsTwips and restores the current row. Colours come from
 * a style sheet plus a paintEvent that fills the area outside the cells. The key and mouse
 * overrides turn Enter, right-click and double-click into row signals.
 */
#include "platform/grids/ResultGrid.h"

#include "platform/db/Db.h"
#include "platform/forms/Twips.h"
#include "platform/grids/CellText.h"
#include "platform/grids/ResultModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSqlRecord>

namespace platform {

ResultGrid::ResultGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new ResultModel(this))
{
    setObjectName(QStringLiteral("MSHFlexGrid1"));
    drawCellTextCloseToItsLines(this);
    setModel(m_model);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    // One line a row: a text longer than its column shows its beginning and "…".
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // A click on the heading row makes the first record current, as the old grid did.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { setCurrentRow(1); });
    // Converts the model's row to the windows' numbering, so row 0 of the model is reported as 1,
    // and no current index is reported as 0.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) { emit currentRowChanged(current.isValid() ? current.row() + 1 : 0); });
}

void ResultGrid::bind(Db& db, const QString& sql, const QVariantList& params)
{
    // A list is read again and again with other values (each key typed, each picker opened),
    // so its statement stays prepared on the connection; it is finished before anything else
    // runs, so no read lock outlives the list.
    QSqlQuery& query = db.prepared(sql, params);
    // The record is read before stepping through the rows, because its field names become the
    // headings even when there are no rows.
    const QSqlRecord record = query.record();
    QStringList headings;
    for (int c = 0; c < record.count(); ++c)
        headings << record.fieldName(c);
    std::vector<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int c = 0; c < record.count(); ++c)
            row << query.value(c);
        rows.push_back(std::move(row));
    }
    query.finish();
    setRows(headings, std::move(rows));
    // Which field each column shows stays readable, so the columns can be measured against it.
    setProperty("statement", sql);
}

void ResultGrid::setRows(const QStringList& headings, std::vector<QVariantList> rows)
{
    // This is read before the model gets the new rows. For example, if row 7 was current and the
    // new result has 4 rows, row 4 becomes current.
    const int remembered = currentRow() > 0 ? currentRow() : 1;
    // This is cleared so that rows handed in directly carry no statement. bind sets it again after
    // this call returns.
    setProperty("statement", QString());
    m_model->setResult(headings, std::move(rows));
    applyWidths();
    // With no rows there is nothing to select, so listeners are told 0 explicitly.
    if (rowCount() > 0)
        setCurrentRow(std::min(remembered, rowCount()));
    else
        emit currentRowChanged(0);
}

int ResultGrid::rowCount() const { return m_model->rowCount(); }

int ResultGrid::columnCount() const { return m_model->columnCount(); }

QString ResultGrid::text(int row, int column) const
{
    if (row == 0)
        return heading(column);
    // The model is indexed from 0, so window row 1 is model row 0.
    return m_model->text(row - 1, column);
}

// value() gives an empty string for a column outside the headings.
QString ResultGrid::heading(int column) const { return m_model->headings().value(column); }

QStringList ResultGrid::rowTexts(int row) const
{
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c)
        texts << text(row, c);
    return texts;
}

int ResultGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void ResultGrid::setCurrentRow(int row)
{
    if (row < 1 || row > rowCount())
        return;
    // The current column is kept so the view does not jump sideways, or column 0 is used when
    // nothing is current.
    const QModelIndex target = m_model->index(row - 1, currentIndex().isValid() ? currentIndex().column() : 0);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void ResultGrid::setColumnWidthTwips(int column, int twips)
{
    if (column < 0)
        return;
    // New entries are filled with -1, so setting column 3 first gives {-1,-1,-1,w}, and
    // applyWidths leaves the unset columns alone.
    if (column >= int(m_widthsTwips.size()))
        m_widthsTwips.resize(size_t(column) + 1, -1);
    // A negative width is stored as 0, which hides the column.
    m_widthsTwips[size_t(column)] = std::max(0, twips);
    applyWidths();
}

int ResultGrid::columnWidthTwips(int column) const
{
    if (column >= 0 && column < int(m_widthsTwips.size()) && m_widthsTwips[size_t(column)] >= 0)
        return m_widthsTwips[size_t(column)];
    // For an unset width, the live pixel width is converted back, so 100 px becomes 1500 twips.
    return isColumnHidden(column) ? 0 : columnWidth(column) * twipsPerPixel;
}

void ResultGrid::setColumnAlignment(int column, Qt::Alignment alignment) { m_model->setAlignment(column, alignment); }

void ResultGrid::applyWidths()
{
    // The loop is bounded by both counts, so widths for columns this result lacks are kept for a
    // later, wider one.
    for (int c = 0; c < int(m_widthsTwips.size()) && c < columnCount(); ++c) {
        const int twips = m_widthsTwips[size_t(c)];
        if (twips < 0)
            continue;
        // A width of 0 hides the column instead of sizing it, so text() still reads its values.
        setColumnHidden(c, twips == 0);
        if (twips > 0)
            setColumnWidth(c, px(twips));
    }
}

void ResultGrid::setColours(const GridColours& colours)
{
    m_colours = colours;
    QString sheet = QStringLiteral("QTableView { background-color: %1; color: palette(text); gridline-color: %2;"
                                   " selection-background-color: %3; selection-color: %4; }")
                        .arg(colours.cells.name(), colours.lines.name(), colours.selectionBack.name(),
                            colours.selectionText.name());
    // Without heading colours the heading row keeps the style's own.
    if (colours.headingBack.isValid())
        sheet += QStringLiteral(" QHeaderView::section { background-color: %1; color: %2;"
                                " border: 0px; border-right: 1px solid %3; border-bottom: 1px solid %3; }")
                     .arg(colours.headingBack.name(), colours.headingText.name(), colours.lines.name());
    setStyleSheet(sheet);
    // The viewport is repainted because paintEvent fills the outside colour itself.
    viewport()->update();
}

QRect ResultGrid::cellsArea() const
{
    if (columnCount() == 0)
        return {};
    int right = -1;
    // The cells end at the right edge of the last visible column. If every column is hidden, right
    // stays -1 and is clamped to 0.
    for (int c = columnCount() - 1; c >= 0; --c) {
        if (!isColumnHidden(c)) {
            right = columnViewportPosition(c) + columnWidth(c);
            break;
        }
    }
    const int bottom = rowCount() > 0 ? rowViewportPosition(rowCount() - 1) + rowHeight(rowCount() - 1) : 0;
    return QRect(0, 0, std::max(0, right), std::max(0, bottom));
}

void ResultGrid::paintEvent(QPaintEvent* event)
{
    // An invalid outside colour skips the fill and leaves the whole viewport to the base paint.
    if (m_colours.outside.isValid()) {
        QPainter painter(viewport());
        const QRegion outside = QRegion(viewport()->rect()) - QRegion(cellsArea());
        for (const QRect& r : outside)
            painter.fillRect(r, m_colours.outside);
    }
    // The base paint runs after the fill, so the cells are drawn over it.
    QTableView::paintEvent(event);
}

void ResultGrid::keyPressEvent(QKeyEvent* event)
{
    // The signal is sent before the base handling, so it reports the row that was current when the
    // key was pressed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit enterPressed(currentRow());
    QTableView::keyPressEvent(event);
}

void ResultGrid::mousePressEvent(QMouseEvent* event)
{
    // The right button acts on the current row and leaves the selection alone.
    if (event->button() == Qt::RightButton) {
        emit rightClicked(currentRow());
        // Returning without the base handler keeps the current row and selection unchanged.
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void ResultGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The base handler runs first, so the clicked row is already current when the signal reports
    // it. A double-click on empty space sends nothing.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit rowDoubleClicked(currentRow());
}

} // namespace platform
