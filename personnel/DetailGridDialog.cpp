/*
 * Shows one personnel detail table of the record in mod一般::ParentKey in an editable
 * core::LinesSheet grid. The grid is sized to its spec's columns and filled on the dialog's first
 * activation. The constructor routes the sheet's edit-end, click and key hooks through the spec's
 * toggleColumn, editEnded and keyTyped. 確定 ends any edit and saves the sheet's stored rows. Only a
 * save that succeeds closes the dialog, and it updates the matching marker on an open frm人事管理系統
 * window. When the spec keeps bookings, m_takenAsRead carries the taken days from the load to the
 * save.
 */
#include "personnel/DetailGridDialog.h"

#include "core/mod一般.h"
#include "personnel/frm人事管理系統.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/KeyRouting.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "platform/text/Fonts.h"

#include <QEvent>
#include <QGroupBox>
#include <QPushButton>

namespace personnel {

using platform::rectTwips;

namespace {
    // Sizes in twips. The grid is never narrower than givenGridWidth.
    constexpr int givenGridWidth = 11000;
    constexpr int gridHeight = 4400;
    // Beside the columns: the row headings, the vertical scroll bar and the frame, and a few
    // pixels the columns gain as each is rounded to whole pixels.
    constexpr int gridChromeTwips = 960;

    // The grid holds its columns whole, so it never scrolls sideways; the dialog grows with it.
    int gridWidthFor(const std::vector<core::LineColumn>& columns)
    {
        // Columns totalling 9000 twips give 9960, so the grid stays 11000 wide. Columns totalling
        // 12000 give 12960.
        int total = gridChromeTwips;
        for (const core::LineColumn& c : columns)
            total += c.widthTwips;
        return std::max(givenGridWidth, total);
    }
} // namespace

DetailGridDialog::DetailGridDialog(DetailDialogSpec spec, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_spec(std::move(spec))
{
    setObjectName(m_spec.unitName);
    setWindowTitle(m_spec.caption);
    setFont(platform::fontOf(QStringLiteral("新細明體"), 12));
    const int gridWidth = gridWidthFor(m_spec.columns);
    // The dialog is 480 twips wider and 1300 taller than the grid, leaving room for the frame and
    // the button row.
    setFixedSize(platform::px(gridWidth + 480), platform::px(gridHeight + 1300));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(rectTwips(120, 60, gridWidth + 240, gridHeight + 300));
    core::LinesSpec lines;
    lines.columns = m_spec.columns;
    lines.enterMovesOn = true;
    // The grid's rectangle is in twips inside the frame.
    lines.gridTwips = QRect(120, 180, gridWidth, gridHeight);
    lines.deleteButton = { QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"),
        QRect(120, gridHeight + 480, 1400, 500) };
    // An edit ended just below the counted rows counts that row, whatever it wrote; every
    // counted row is stored, a blank one as blank texts.
    lines.everyEditCounts = true;
    // Storing up to lineCount means storedRows returns every counted row.
    lines.lastStoredRow = [](const core::LinesSheet& s) { return int(s.lineCount()); };
    m_lines = std::make_unique<core::LinesSheet>(frame, lines, DetailRowCount);
    m_lines->grid()->setObjectName(QStringLiteral("fml明細"));
    // The delete button is moved from the frame to the dialog so it can sit in the button row
    // below the frame.
    m_lines->deleteButton()->setParent(this);
    m_lines->deleteButton()->setGeometry(rectTwips(120, gridHeight + 480, 1400, 500));
    m_lines->deleteButton()->show();

    auto button = [this](const char16_t* name, const char16_t* caption, int left) {
        auto* b = new QPushButton(QString::fromUtf16(caption), this);
        b->setObjectName(QString::fromUtf16(name));
        b->setGeometry(rectTwips(left, gridHeight + 480, 1400, 500));
        // No button becomes the default, so Enter stays with the grid, where enterMovesOn moves to
        // the next cell.
        b->setAutoDefault(false);
        return b;
    };
    // 確定 and 取消 sit 2700 and 1200 twips in from the grid's right edge, so they follow a widened
    // grid.
    m_ok = button(u"scmd確定", u"確 定", gridWidth - 2700);
    QPushButton* cancel = button(u"scmd取消", u"取 消", gridWidth - 1200);
    connect(m_ok, &QPushButton::clicked, this, &DetailGridDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_lines->hooks.editEnded = [this](core::LinesSheet::EditEnd& end) {
        // columnSpec may return null, for example for a column outside the spec, and that case
        // keeps the cell's text too.
        const core::LineColumn* c = m_lines->columnSpec(end.column);
        // The unheaded columns and the toggled one take nothing typed: the cell keeps its text.
        if (!c || c->heading.isEmpty() || c->heading == m_spec.toggleColumn) {
            end.text = sheet()->cellText(end.row, end.column);
            return;
        }
        if (m_spec.editEnded)
            m_spec.editEnded(*this, end);
    };
    if (!m_spec.toggleColumn.isEmpty())
        m_lines->hooks.clicked = [this](int row, int column) {
            if (sheet()->heading(column) == m_spec.toggleColumn && row <= DetailRowCount)
                sheet()->setCellText(
                    row, column, sheet()->cellText(row, column) == QStringLiteral("V") ? QString() : QStringLiteral("V"));
            m_lines->updateDeleteButton();
        };
    if (m_spec.keyTyped)
        // Connected after the sheet's own rule, so it sees the key that rule let pass.
        connect(sheet(), &platform::SheetGrid::keyPressed, this, [this](int& code) {
            // A key already swallowed (0) or Enter (13) never reaches the spec's hook.
            if (code != 0 && code != 13)
                m_spec.keyTyped(*this, code);
        });
    // Escape is left unbound, so it does not close the dialog.
    platform::KeyRouter::install(this, { .escape = platform::EscapeKey::Unbound });

    // Load
    mod一般::CenterForm(this);
    // Centred across by CenterForm, then placed 2500 twips from the top.
    move(x(), platform::px(2500));
}

DetailGridDialog::~DetailGridDialog() = default;

platform::SheetGrid* DetailGridDialog::sheet() const { return m_lines->grid(); }

bool DetailGridDialog::event(QEvent* e)
{
    // Loading only once means a later reactivation does not reload and throw away edits in the
    // grid.
    if (e->type() == QEvent::WindowActivate && m_firstActivation) {
        m_firstActivation = false;
        LoadDetailRows();
    }
    return QDialog::event(e);
}

void DetailGridDialog::LoadDetailRows()
{
    platform::BusyCursor busy;
    // The grid is cleared first, so a failed load leaves it empty.
    m_lines->clear();
    try {
        const auto rows = loadDetailRows(platform::database(), *m_spec.table, mod一般::ParentKey);
        m_lines->showRows(rows);
        // The taken days as read are kept for SaveDetailRows to pass to saveDetailRows.
        if (m_spec.keepsBookings)
            m_takenAsRead = takenDays(rows);
    } catch (const platform::DbError& e) {
        busy.restore();
        // The stored rows were not shown: a save would replace them by what the grid holds.
        m_ok->setEnabled(false);
        platform::showCritical(e.message(), QStringLiteral("顯示資料錯誤"));
        return;
    }
    sheet()->setFocus();
    // With rows loaded and loadedColumn set, the cursor goes to the last row in that column;
    // otherwise it goes to the first cell.
    if (m_spec.loadedColumn > 0 && DetailRowCount > 0)
        sheet()->setActiveCell(DetailRowCount, m_spec.loadedColumn);
    else
        sheet()->setActiveCell(1, 1);
    m_lines->updateDeleteButton();
}

int DetailGridDialog::SaveDetailRows()
{
    // Ending the edit first puts any text still being typed into the grid before the rows are
    // read.
    m_lines->endEdit();
    std::vector<QStringList> rows = m_lines->storedRows();
    platform::BusyCursor busy;
    try {
        saveDetailRows(platform::database(), *m_spec.table, mod一般::ParentKey, rows,
            m_spec.keepsBookings ? &m_takenAsRead : nullptr);
    } catch (const platform::DuplicateKeyError&) {
        busy.restore();
        platform::showCritical(QStringLiteral("年度重複!"), QStringLiteral("更新錯誤"));
        return 9;
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("更新錯誤"));
        return 9;
    }
    // The marker is set when rows remain and cleared when none do. Nothing is marked if that
    // window is not open.
    if (auto* w = dynamic_cast<frm人事管理系統*>(platform::findOpenWindow(QStringLiteral("frm人事管理系統"))))
        w->setMarker(m_spec.marker, DetailRowCount > 0);
    return 0;
}

void DetailGridDialog::ok()
{
    if (SaveDetailRows() == 0)
        accept();
}

} // namespace personnel
