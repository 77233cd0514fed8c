/*
 * Editor for the invoice books, a grid whose rows pair a seven-digit period with that period's
 * first invoice number. On first activation the rows are loaded from the database. 儲存 or F8 writes
 * the whole grid through saveBooks. LineCount is read as the number of filled rows and shown in
 * the status bar after each load, edit and delete. Esc and the close box ask closingQuestion
 * first, while 離開 closes directly.
 */
#include "invoices/frm發票月份資料.h"

#include "core/mod一般.h"
#include "invoices/發票月份資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Messages.h"
#include "platform/forms/TraditionalChinese.h"
#include "platform/forms/Twips.h"
#include "platform/grids/SheetGrid.h"
#include "platform/text/Fonts.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The close box and escapeQuestion share this question, so Esc and the close box ask the same
// thing.
const QString closingQuestion = QStringLiteral("確定離開發票月份資料嗎？");


// Two columns: the period, limited to 7 digits, and the first number, upper-cased and limited to
// 10 characters, each with its own too-long message. Enter moves on to the next cell.
core::LinesSpec booksSpec()
{
    core::LinesSpec s;
    core::LineColumn period { QStringLiteral("發票月份"), 1500 };
    period.keys = core::CellKeys::Digits;
    period.byteLimit = 7;
    period.tooLongMessage = QStringLiteral("最多只可輸入7個字!");
    period.editExtends = true;
    core::LineColumn first { QStringLiteral("發票號碼"), 2200 };
    first.keys = core::CellKeys::UpperCase;
    first.byteLimit = 10;
    first.tooLongMessage = QStringLiteral("最多只可輸入10個字!");
    first.editExtends = true;
    s.columns = { period, first };
    s.enterMovesOn = true;
    s.gridTwips = QRect(120, 120, 4600, 5200);
    s.rowHeightTwips = 400;
    s.deleteButton = { QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), QRect(4900, 120, 1200, 450) };
    return s;
}

} // namespace

frm發票月份資料::frm發票月份資料(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Leaves, parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm發票月份資料"));
    setWindowTitle(QStringLiteral("發票月份資料"));
    setCloseBoxQuestion(closingQuestion);
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setMovable(false);
    // Each toolbar action gets its key as object name, and a click passes that key to clickButton.
    const struct {
        const char* key;
        const char16_t* caption;
        const char16_t* tip;
        QStyle::StandardPixmap icon;
    } buttons[] = { { "exit", u"離開", u"離開(ESC)", QStyle::SP_DialogCloseButton },
        { "save", u"儲存", u"儲存(F8)", QStyle::SP_DialogSaveButton } };
    for (const auto& b : buttons) {
        QAction* a = m_toolbar->addAction(style()->standardIcon(b.icon), QString::fromUtf16(b.caption));
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromUtf16(b.tip));
        // The key is captured as its own QString, because b only lives for one pass of the loop.
        connect(a, &QAction::triggered, this, [this, key = QString::fromLatin1(b.key)] { clickButton(key); });
    }
    layout->addWidget(m_toolbar);

    auto* panel = new QWidget(this);
    panel->setMinimumSize(platform::px(6300), platform::px(5500));
    // After this, LineCount is what the window reads as the count of filled rows, both for the
    // status bar and for saving.
    m_lines = std::make_unique<core::LinesSheet>(panel, booksSpec(), LineCount);
    m_lines->hooks.editEnded = [this](core::LinesSheet::EditEnd& end) { lineEditEnded(end); };
    m_lines->hooks.afterEdit = [this] { showCount(); };
    connect(m_lines->deleteButton(), &QPushButton::clicked, this, [this] { showCount(); });
    layout->addWidget(panel, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    auto* caption = new QLabel(QStringLiteral("總筆數"));
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("StatusBar1_Panel2"));
    m_count->setMinimumWidth(60);
    auto* dateCaption = new QLabel(QStringLiteral("系統日期"));
    auto* date = new QLabel(platform::statusDateText(platform::today()));
    for (QLabel* l : { caption, m_count, dateCaption, date }) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        status->addWidget(l);
    }
    layout->addWidget(status);

    adjustSize();
    mod一般::CenterForm(this);
    showCount();
}

frm發票月份資料::~frm發票月份資料() = default;

QString frm發票月份資料::countText() const { return m_count->text(); }

void frm發票月份資料::showCount() { m_count->setText(QString::number(LineCount)); }

void frm發票月份資料::onFirstActivation()
{
    // The window stays disabled while loading so no input reaches the grid halfway through.
    setEnabled(false);
    LoadInvoiceBooks();
    setEnabled(true);
    m_lines->grid()->setFocus();
}

void frm發票月份資料::LoadInvoiceBooks()
{
    platform::BusyCursor busy;
    // Clearing first means a failed load leaves an empty grid rather than stale rows.
    m_lines->clear();
    try {
        std::vector<QStringList> rows;
        for (const invoices::BookRow& b : invoices::loadBooks(platform::database()))
            rows.push_back({ b.period, b.first });
        m_lines->showRows(rows);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("錯誤"));
    }
    // The count is refreshed even after a failed load, showing the cleared grid's count.
    showCount();
    platform::SheetGrid* grid = m_lines->grid();
    grid->setFocus();
    // The cursor lands on the first free row, for example row 4 when three books were loaded, or
    // row 1 when there are none.
    if (LineCount == 0)
        grid->setActiveCell(1, 1);
    else
        grid->setActiveCell(LineCount + 1, 1); // the row after the last book, ready for the next
    m_lines->updateDeleteButton();
}

void frm發票月份資料::lineEditEnded(core::LinesSheet::EditEnd& end)
{
    // Only finished edits of the period column are padded; cuts and the number column are left as
    // typed.
    if (end.cut || end.column != 1)
        return;
    // A short period gets its leading zeros.
    const QString digits = end.text.trimmed();
    if (!digits.isEmpty())
        end.text = QStringLiteral("%1").arg(digits.toLongLong(), 7, 10, QLatin1Char('0'));
}

void frm發票月份資料::SaveInvoiceBooks()
{
    // Ending the edit first makes the text of a cell still being typed part of the grid before it
    // is read.
    m_lines->endEdit();
    std::vector<invoices::BookRow> rows;
    // Grid rows and columns are 1-based; rows 1 to LineCount become the saved list, period then
    // first number.
    for (int r = 1; r <= LineCount; ++r)
        rows.push_back({ m_lines->grid()->cellText(r, 1), m_lines->grid()->cellText(r, 2) });
    {
        platform::BusyCursor busy;
        try {
            invoices::saveBooks(platform::database(), rows);
        } catch (const invoices::BookListError& e) {
            busy.restore();
            platform::showExclamation(e.message(), QStringLiteral("儲存錯誤"));
            return;
        } catch (const platform::DuplicateKeyError&) {
            busy.restore();
            platform::showCritical(QStringLiteral("「發票月份」、「發票號碼」重複!"), QStringLiteral("儲存錯誤"));
            return;
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("儲存錯誤"));
            return;
        }
    }
    platform::showInformation(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"));
}

void frm發票月份資料::clickButton(const QString& key)
{
    // The toolbar is disabled while an action runs so it cannot be clicked again. The exit path
    // returns without re-enabling it, since the window closes.
    m_toolbar->setEnabled(false);
    if (key == u"exit") {
        // 離開 closes at once; Esc and the close box ask first.
        closeByCode();
        return;
    }
    if (key == u"save")
        SaveInvoiceBooks();
    m_toolbar->setEnabled(true);
}

QString frm發票月份資料::escapeQuestion() const { return closingQuestion; }

bool frm發票月份資料::previewKey(QKeyEvent* e)
{
    // F8 saves and returns true so the key goes no further; every other key returns false and is
    // handled normally.
    if (e->key() == Qt::Key_F8) {
        SaveInvoiceBooks();
        return true;
    }
    return false;
}

