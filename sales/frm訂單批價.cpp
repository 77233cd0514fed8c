/*
 * Edits the price lines of one order in a sheet, together with a billing month and remark, and
 * stores them with their totals. The constructor takes a snapshot of the open order window's
 * boxes, builds the widgets and connects the sheet's signals. The first activation loads the
 * phrase table, then the stored pricing, and proposes a billing month and a first line when none
 * is stored. Sheet events run through onKey, onEditEnding and onActiveCellChanged, which keep
 * LineCount (the leading rows that count as lines) and the buttons in step. 確定 saves, hands the
 * month and totals back to the order window and closes.
 */
#include "sales/frm訂單批價.h"

#include "core/LinesSheet.h"
#include "core/modFml.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "platform/text/Fonts.h"
#include "sales/frm訂單作業系統.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlRecord>

using platform::rectTwips;

namespace {

// Decides how onEditEnding reformats a cell of the column: Text stays as typed, Whole and Subtotal
// are rounded to no decimals, and the others to two or three.
enum class Entry { Text, Whole, TwoDecimals, ThreeDecimals, Subtotal };

// Describes one sheet column: columns[c - 1] belongs to sheet column c, since the sheet counts
// columns from 1.
struct PriceColumn {
    const char16_t* heading;
    double widthChars;
    // The limit is checked with LeftBytes when an edit ends; tooLong is the message shown when the
    // text gets cut.
    int maxBytes;
    const char16_t* tooLong;
    Entry entry;
    int keyMode; // KeyFilter mode, 0 any key
    Qt::Alignment alignment;
};

// The order matters: it is the sheet's column order, the cell order that LoadPricing fills and the
// field order that gridLines builds. Widths are widthChars times charTwips, e.g. 23.2 × 120 = 2784
// twips for 工作內容; 單位 gets 0.
const PriceColumn columns[] = {
    { u"項目", 10, 20, u"最多只可輸入20個字元!", Entry::Text, 0, Qt::AlignLeft },
    { u"工作內容", 23.2, 50, u"最多只可輸入50個字元!", Entry::Text, 0, Qt::AlignLeft },
    { u"模數", 6, 10, u"最多只可輸入10個字元!", Entry::Whole, 1, Qt::AlignRight },
    { u"車數", 8, 10, u"最多只可輸入10個字元!", Entry::TwoDecimals, 3, Qt::AlignRight },
    { u"數量", 8, 10, u"最多只可輸入10個字!", Entry::TwoDecimals, 3, Qt::AlignRight },
    { u"單位", 0, 4, u"最多只可輸入4個字元!", Entry::Text, 0, Qt::AlignLeft }, // hidden, kept with each line
    { u"單價", 8, 10, u"最多只可輸入10個字!", Entry::ThreeDecimals, 3, Qt::AlignRight },
    { u"小計", 8, 10, u"最多只可輸入10個字!", Entry::Subtotal, 1, Qt::AlignRight },
    { u"備註", 14, 50, u"最多只可輸入50個字元!", Entry::Text, 0, Qt::AlignLeft },
};
constexpr int charTwips = 120; // one character of the sheet's default font

// Gives the heading of a 1-based column; behaviour is chosen by heading text, so it follows the
// columns table.
QString heading(int column) { return QString::fromUtf16(columns[column - 1].heading); }

// The order window beneath the dialog, however it was opened.
frm訂單作業系統* openOrderWindow()
{
    // Tries the window registered as open first, then any visible top-level order window; returns
    // nullptr when neither exists.
    if (auto* w = dynamic_cast<frm訂單作業系統*>(platform::findOpenWindow(QStringLiteral("frm訂單作業系統"))))
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* order = dynamic_cast<frm訂單作業系統*>(w); order && order->isVisible())
            return order;
    return nullptr;
}

// Without an order window every field is empty, so the pricing takes the order's stored customer.
// The brace order must match OrderBoxes: completion date, order date, stamping kind, molds, runs,
// quantity, customer.
frm訂單批價::OrderBoxes boxesOfOpenOrderWindow()
{
    frm訂單作業系統* order = openOrderWindow();
    if (!order)
        return {};
    auto text = [order](const char16_t* column) { return order->box(QString::fromUtf16(column))->text().trimmed(); };
    return { text(u"完成日期"), text(u"訂單日期"), order->list(QStringLiteral("燙金種類"))->currentText().trimmed(),
        text(u"模數"), text(u"車數"), text(u"數量"), text(u"客戶代號") };
}

} // namespace

frm訂單批價::frm訂單批價(QWidget* parent)
    : frm訂單批價(boxesOfOpenOrderWindow(), parent)
{
}

frm訂單批價::frm訂單批價(OrderBoxes boxes, QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::Dialog)
    , m_boxes(std::move(boxes))
{
    setObjectName(QStringLiteral("frm訂單批價"));
    setWindowTitle(QStringLiteral("批價"));
    setAttribute(Qt::WA_DeleteOnClose);
    // build creates m_grid, so it must come before connectGrid and the sheet setup below.
    build();
    connectGrid();
    // Load
    mod一般::ClearFormFields(this);
    modFml::F1ClearSheet(*m_grid);
    modFml::F1SetRowHeights(400, *m_grid);
    // Centres the dialog across the screen at a fixed 2500 twips from the top; e.g. a 1920-pixel
    // screen and a 900-pixel dialog give x = 510.
    if (QScreen* screen = this->screen())
        move((screen->geometry().width() - width()) / 2, platform::px(2500));
}

QLineEdit* frm訂單批價::box(const QString& name) const { return findChild<QLineEdit*>(name); }
QLabel* frm訂單批價::label(const QString& name) const { return findChild<QLabel*>(name); }
QPushButton* frm訂單批價::button(const QString& name) const { return findChild<QPushButton*>(name); }
int frm訂單批價::columnOf(const QString& h) const { return m_grid->columnOf(h); }

void frm訂單批價::build()
{
    resize(platform::px(12600), platform::px(7600));
    // Names a widget and positions it in twips; the names matter, since box, label and button find
    // widgets by them.
    auto place = [this](QWidget* w, const QString& name, int x, int y, int width, int height = 360) {
        w->setObjectName(name);
        w->setGeometry(rectTwips(x, y, width, height));
    };
    // Captions sit 30 twips lower than their box and are 300 twips high.
    auto caption = [this](const QString& text, int x, int y, int width = 1000) {
        (new QLabel(text, this))->setGeometry(rectTwips(x, y + 30, width, 300));
    };
    caption(QStringLiteral("請款年月:"), 240, 200);
    auto* month = new QLineEdit(this);
    place(month, QStringLiteral("txt請款年月"), 1240, 200, 900);
    // Five is the same length that PadRocDateBox gets on focus-out and on save.
    month->setMaxLength(5);
    platform::applyCharFilter(month, [](int key) { return mod一般::KeyFilter(key, 1); });
    month->installEventFilter(this);
    caption(QStringLiteral("請款備註:"), 2400, 200);
    auto* remark = new QLineEdit(this);
    place(remark, QStringLiteral("txt請款備註"), 3400, 200, 8800);
    remark->setMaxLength(100);
    for (QLineEdit* b : { month, remark })
        platform::selectAllOnFocus(b);

    auto* frame = new QGroupBox(this);
    // The sheet sits 60 twips inside the frame and fills it.
    place(frame, QStringLiteral("SSFrame1"), 240, 680, 12100, 5400);
    m_grid = new platform::SheetGrid(frame);
    m_grid->setGeometry(rectTwips(60, 60, 11980, 5280));
    QStringList headings;
    for (const PriceColumn& c : columns)
        headings << QString::fromUtf16(c.heading);
    m_grid->setHeadings(headings);
    // With this on, Enter inside the sheet moves to the next cell, which previewKey leaves alone.
    m_grid->setEnterMovesOn(true);
    for (int i = 1; i <= int(std::size(columns)); ++i) {
        m_grid->setColumnWidthTwips(i, int(columns[i - 1].widthChars * charTwips));
        m_grid->setColumnAlignment(i, columns[i - 1].alignment);
    }
    m_grid->setFont(platform::fontOf(QStringLiteral("新細明體"), 12));

    // Three caption and value pairs at x 240, 2840 and 5440: a 700-twip caption, then a 1600-twip
    // label named lbl plus the word.
    int x = 240;
    for (const char16_t* name : { u"合計", u"稅額", u"總計" }) {
        caption(QString::fromUtf16(name) + QStringLiteral(":"), x, 6250, 700);
        place(new QLabel(this), QStringLiteral("lbl") + QString::fromUtf16(name), x + 700, 6280, 1600, 300);
        x += 2600;
    }
    auto* remove = new QPushButton(QStringLiteral("明細刪除"), this);
    place(remove, QStringLiteral("cmd刪除"), 240, 6800, 1300, 450);
    auto* aid = new QPushButton(QStringLiteral("輔助(F9)"), this);
    place(aid, QStringLiteral("cmd輔助"), 1700, 6800, 1300, 450);
    auto* ok = new QPushButton(QStringLiteral(" 確 定"), this);
    place(ok, QStringLiteral("scmd確定"), 9200, 6800, 1400, 450);
    auto* cancel = new QPushButton(QStringLiteral(" 取 消"), this);
    place(cancel, QStringLiteral("scmd取消"), 10800, 6800, 1400, 450);
    // The buttons never take focus, so a click leaves the focus in the sheet or box where it was.
    for (QPushButton* b : { remove, aid, ok, cancel })
        b->setFocusPolicy(Qt::NoFocus);
    // Off at the start; onActiveCellChanged passes HelperWhen::Always to followActiveCell for 工作內容
    // and 單位.
    aid->setEnabled(false);
    aid->setStyleSheet(QStringLiteral("background-color: #C0C0C0"));

    connect(remove, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(aid, &QPushButton::clicked, this, [this] {
        m_grid->setFocus();
        PickContent();
    });
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
}

void frm訂單批價::connectGrid()
{
    connect(m_grid, &platform::SheetGrid::keyPressed, this, [this](int& key) { onKey(key); });
    // Only 工作內容 and 備註 open their editor with the cell's current text; the other columns keep the
    // text the sheet offers.
    connect(m_grid, &platform::SheetGrid::editStarting, this, [this](QString& text, bool&) {
        const int c = m_grid->activeColumn();
        if (heading(c) == u"工作內容" || heading(c) == u"備註")
            text = m_grid->text();
    });
    connect(m_grid, &platform::SheetGrid::editEnding, this,
        [this](QString& text, bool& cancel) { onEditEnding(text, cancel); });
    connect(m_grid, &platform::SheetGrid::activeCellChanged, this,
        [this](int row, int column) { onActiveCellChanged(row, column); });
    // A chosen item is copied into the active cell. afterLineChange runs either way, so a line
    // made by choosing an item is counted.
    connect(m_grid, &platform::SheetGrid::dropDownChosen, this, [this](const QString&, int id) {
        platform::SheetDropDown* list = m_grid->dropDown(id);
        if (list && list->currentIndex() >= 0)
            m_grid->setText(list->currentText());
        afterLineChange();
    });
    connect(m_grid, &platform::SheetGrid::pickerRequested, this, [this](int) { PickContent(); });
    // The sheet's recalculation refreshes the three total labels.
    connect(m_grid, &platform::SheetGrid::recalculated, this, [this] { RecalcPricingTotals(); });
}

bool frm訂單批價::previewKey(QKeyEvent* e)
{
    // Enter moves on as Tab; inside the sheet the sheet itself moves on to the next cell.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !m_grid->isAncestorOf(focusWidget())
        && focusWidget() != m_grid) {
        focusNextChild();
        return true;
    }
    return false;
}

bool frm訂單批價::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the month box pads it with PadRocDateBox, as SavePricing does.
    if (event->type() == QEvent::FocusOut && watched == box(QStringLiteral("txt請款年月")))
        mod一般::PadRocDateBox(box(QStringLiteral("txt請款年月")), 5);
    return platform::FormWindow::eventFilter(watched, event);
}

void frm訂單批價::onFirstActivation()
{
    // The dialog is disabled while loading, so no key or click reaches the sheet. Phrases load
    // first because the 項目 and 單位 drop-downs are built from PhraseRows once the sheet has focus.
    setEnabled(false);
    LoadPhraseRows();
    LoadPricing();
    setEnabled(true);
    m_grid->setFocus();
}

// ---------------------------------------------------------------- loading

void frm訂單批價::LoadPhraseRows()
{
    platform::BusyCursor busy;
    PhraseRows.clear();
    try {
        // The table is field-major: PhraseRows[f] holds field f of every phrase in 代號 order, e.g.
        // two phrases give PhraseRows[0] = { first's field 0, second's field 0 }.
        QSqlQuery q = platform::database().exec(QStringLiteral("select * from 片語資料 order by 代號"));
        const int fields = q.record().count();
        PhraseRows.assign(size_t(fields), {});
        while (q.next())
            for (int f = 0; f < fields; ++f)
                PhraseRows[size_t(f)].push_back(q.value(f));
    } catch (const platform::DbError& e) {
        // The cursor comes back before the message, and the table is emptied so no half-read rows
        // feed the drop-downs.
        busy.restore();
        PhraseRows.clear();
        platform::showCritical(e.message(), QStringLiteral("取得所有片語資料錯誤"));
    }
}

void frm訂單批價::LoadPricing()
{
    platform::BusyCursor busy;
    // Reset first: on a load error the method returns with no lines and no proposed month or line.
    LineCount = 0;
    std::optional<sales::PricedOrder> order;
    try {
        // The order is found by ParentKey; an empty customer means the order's stored one.
        order = sales::PricingStore(platform::database()).load(mod一般::ParentKey, m_boxes.customer);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("顯示資料錯誤"));
        return;
    }
    if (order) {
        box(QStringLiteral("txt請款年月"))->setText(order->billingMonth);
        box(QStringLiteral("txt請款備註"))->setText(order->remark);
        m_taxRate = order->taxRate;
        m_closingDay = order->closingDay;
        // Repainting is off while the rows are filled and comes back on afterwards.
        m_grid->setRepaint(false);
        int row = 0;
        for (const sales::PriceLine& l : order->lines) {
            ++row;
            // Same order as columns, so each PriceLine field lands under its heading.
            const QString texts[]
                = { l.item, l.content, l.molds, l.runs, l.quantity, l.unit, l.unitPrice, l.subtotal, l.remark };
            for (int c = 1; c <= 9; ++c)
                m_grid->setCellText(row, c, texts[c - 1]);
        }
        m_grid->setRepaint(true);
        LineCount = qint16(row);
    }
    modFml::F1EnableIfInRows(LineCount, *m_grid, button(QStringLiteral("cmd刪除")));
    busy.restore();

    // A stored billing month stays; otherwise the completion date, or the order date, proposes one.
    QLineEdit* month = box(QStringLiteral("txt請款年月"));
    if (month->text().trimmed().isEmpty())
        month->setText(mod一般::BillingMonth(
            m_closingDay, m_boxes.completionDate.isEmpty() ? m_boxes.orderDate : m_boxes.completionDate));
    // An order with no stored lines gets a first line from the order window: 工作內容 from the
    // stamping kind, then 模數, 車數 and 數量. It counts as a line at once, so 確定 stores it even if
    // untouched.
    if (LineCount == 0) {
        LineCount = 1;
        m_grid->setCellText(1, 2, m_boxes.stampingKind);
        m_grid->setCellText(1, 3, sales::plainNumberText(m_boxes.molds));
        m_grid->setCellText(1, 4, sales::plainNumberText(m_boxes.runs));
        m_grid->setCellText(1, 5, sales::plainNumberText(m_boxes.quantity));
    }
    // Filling the cells recomputed the totals before the lines were counted: the labels show the
    // stored totals, set last, until the first change of the grid recomputes them.
    if (order) {
        label(QStringLiteral("lbl合計"))->setText(order->total);
        label(QStringLiteral("lbl稅額"))->setText(order->tax);
        label(QStringLiteral("lbl總計"))->setText(order->grandTotal);
    }
}

// ---------------------------------------------------------------- entering lines

bool frm訂單批價::gateHolds() const { return !modFml::F1PrevRowHasData(*m_grid); }

// While the row above is blank, every key is swallowed (key 0) with a warning. Otherwise the
// column's keyMode filters the key, e.g. 單價 uses mode 3 and 項目 passes keys as typed.
void frm訂單批價::onKey(int& key)
{
    if (gateHolds()) {
        platform::showMessage({ QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"),
            platform::MsgIcon::Exclamation, platform::MsgButtons::Ok });
        key = 0;
        return;
    }
    const int mode = columns[m_grid->activeColumn() - 1].keyMode;
    if (mode != 0)
        key = mod一般::KeyFilter(key, mode);
}

void frm訂單批價::onEditEnding(QString& text, bool&)
{
    const int row = m_grid->activeRow();
    const int column = m_grid->activeColumn();
    const PriceColumn& c = columns[column - 1];
    // Cuts the text by bytes, e.g. 20 for 項目.
    const QString cut = mod一般::LeftBytes(text, c.maxBytes);
    if (cut != text) {
        // Cut to the limit, not reformatted, no subtotal.
        text = cut;
        platform::showExclamation(QString::fromUtf16(c.tooLong), QStringLiteral("訊息"));
    } else {
        switch (c.entry) {
        case Entry::Text:
            break;
        // A cell holds at most ten characters, so its value is always within the money range.
        case Entry::Whole:
        case Entry::Subtotal:
            text = platform::Money::fromText(text).round(0).toString();
            break;
        case Entry::TwoDecimals:
            text = platform::Money::fromText(text).round(2).toString();
            break;
        case Entry::ThreeDecimals:
            text = platform::Money::fromText(text).round(3).toString();
            break;
        }
        // Editing 數量 or 單價 recomputes this row's 小計. The edited value comes from text, which is
        // not yet in the cell, and the other value from the cell; e.g. a new 單價 with 100 in 數量
        // pairs the rounded price with the cell's 100.
        if (heading(column) == u"數量" || heading(column) == u"單價") {
            const int q = columnOf(QStringLiteral("數量"));
            const int p = columnOf(QStringLiteral("單價"));
            const QString quantity = column == q ? text : m_grid->cellText(row, q);
            const QString price = column == p ? text : m_grid->cellText(row, p);
            QString subtotal;
            try {
                subtotal = QString::number(sales::lineSubtotal(quantity, price));
            } catch (const platform::DbError& e) {
                // Ten digits times ten digits can leave the range: no subtotal rather than a wrong one.
                platform::showExclamation(e.message(), QStringLiteral("訊息"));
            }
            // On a range error, subtotal stays empty and the 小計 cell is cleared.
            m_grid->setCellText(row, columnOf(QStringLiteral("小計")), subtotal);
        }
    }
    // A cell opened and left blank below the lines makes no line of its own.
    if (row > LineCount && text.trimmed().isEmpty()) {
        // The edited column counts as blank, as its text is; any other filled cell keeps the row.
        bool blank = true;
        for (int c = 1; c <= m_grid->columnCount() && blank; ++c)
            blank = c == column || m_grid->cellText(row, c).trimmed().isEmpty();
        if (blank)
            return;
    }
    // Runs for every edit that ends within the lines or fills a cell below them.
    afterLineChange();
}

void frm訂單批價::afterLineChange()
{
    modFml::F1TrackLastRow(LineCount, *m_grid);
    // Delete is enabled only while the active row lies within the lines.
    button(QStringLiteral("cmd刪除"))->setEnabled(m_grid->activeRow() <= LineCount);
}

void frm訂單批價::onActiveCellChanged(int, int column)
{
    // The previous drop-down is hidden before any new one is built.
    if (ListObjectId != 0)
        if (platform::SheetDropDown* list = m_grid->dropDown(ListObjectId))
            list->setShown(false);
    const QString h = heading(column);
    // Below a blank row 輔助(F9) goes off and 明細刪除 keeps its state.
    core::followActiveCell(*m_grid, LineCount,
        h == u"工作內容" || h == u"單位" ? core::HelperWhen::Always : core::HelperWhen::Never,
        core::BelowBlankRow::KeepsDelete, button(QStringLiteral("cmd刪除")), button(QStringLiteral("cmd輔助")));
    // No drop-down is built while the row above is blank.
    if (gateHolds())
        return;
    if (h == u"項目" || h == u"單位") {
        // ListObjectId is passed back in and replaced by the result, so a later cell change can
        // hide that drop-down.
        ListObjectId = modFml::F1BuildDropDown(
            h == u"項目" ? QStringLiteral("13-項目") : QStringLiteral("01-單位"), *m_grid, ListObjectId, PhraseRows);
        modFml::F1PlaceDropDown(ListObjectId, *m_grid);
    }
}

// Works only in 工作內容 and only when the row above is filled. PickResult is cleared, then the modal
// helper fills it. An empty first entry means nothing was chosen; otherwise entry 1 goes into the
// cell and the cursor moves right to 模數.
void frm訂單批價::PickContent()
{
    if (gateHolds() || heading(m_grid->activeColumn()) != u"工作內容")
        return;
    mod一般::PickResult.fill(QString());
    lookups::PickSearchText = QStringLiteral("03-燙金種類");
    platform::openModalWindow(QStringLiteral("frm片語輔助視窗"));
    if (mod一般::PickResult[0].trimmed().isEmpty())
        return;
    m_grid->setText(mod一般::PickResult[1].trimmed());
    afterLineChange();
    m_grid->setActiveCell(m_grid->activeRow(), m_grid->activeColumn() + 1);
}

void frm訂單批價::DeleteLine()
{
    // Rows below the lines hold no line to delete; after F1DeleteRow the count drops by one.
    if (m_grid->activeRow() > LineCount)
        return;
    modFml::F1DeleteRow(*m_grid, 0);
    --LineCount;
    button(QStringLiteral("cmd刪除"))->setEnabled(m_grid->activeRow() <= LineCount);
    m_grid->setFocus();
}

// ---------------------------------------------------------------- totals and save

std::vector<sales::PriceLine> frm訂單批價::gridLines() const
{
    // Returns the trimmed texts of rows 1 to LineCount, in the PriceLine field order of columns.
    std::vector<sales::PriceLine> lines;
    for (int r = 1; r <= LineCount; ++r) {
        auto t = [&](int c) { return m_grid->cellText(r, c).trimmed(); };
        lines.push_back({ t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9) });
    }
    return lines;
}

bool frm訂單批價::RecalcPricingTotals()
{
    // Only the lines' 小計 cells count; m_taxRate is the loaded rate, left as constructed when no
    // pricing was stored.
    QStringList subtotals;
    for (int r = 1; r <= LineCount; ++r)
        subtotals << m_grid->cellText(r, columnOf(QStringLiteral("小計")));
    sales::PricingTotals t;
    try {
        t = sales::pricingTotals(subtotals, m_taxRate);
    } catch (const platform::DbError& e) {
        platform::showExclamation(e.message(), QStringLiteral("訊息"));
        // A figure out of range leaves the labels as they were.
        return false;
    }
    label(QStringLiteral("lbl合計"))->setText(QString::number(t.total));
    label(QStringLiteral("lbl稅額"))->setText(QString::number(t.tax));
    label(QStringLiteral("lbl總計"))->setText(QString::number(t.grandTotal));
    return true;
}

int frm訂單批價::SavePricing()
{
    QLineEdit* month = box(QStringLiteral("txt請款年月"));
    // The month is padded and any open edit ended first, so the check, the totals and gridLines
    // see the final texts.
    mod一般::PadRocDateBox(month, 5);
    m_grid->endEdit();
    if (!RecalcPricingTotals())
        return 1;
    // Day 01 is appended so the month can be checked as a date; a result of 9 refuses and puts the
    // focus back in the box.
    if (mod一般::CheckRocDate(month->text() + QStringLiteral("01")) == 9) {
        platform::showExclamation(QStringLiteral("「請款年月」日期輸入錯誤!"), QStringLiteral("錯誤"));
        month->setFocus();
        return 1;
    }
    platform::BusyCursor busy;
    try {
        const sales::PricingTotals t = sales::PricingStore(platform::database())
                                           .save(mod一般::ParentKey, month->text().trimmed(),
                                               box(QStringLiteral("txt請款備註"))->text(), gridLines(),
                                               m_boxes.customer);
        // The labels show the totals that the save returns.
        label(QStringLiteral("lbl合計"))->setText(QString::number(t.total));
        label(QStringLiteral("lbl稅額"))->setText(QString::number(t.tax));
        label(QStringLiteral("lbl總計"))->setText(QString::number(t.grandTotal));
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("儲存錯誤"));
        return 9;
    }
    return 0;
}

void frm訂單批價::confirm()
{
    // Only a stored pricing is handed back; on refusal or failure the dialog stays open. The last
    // argument tells whether any line is left.
    if (SavePricing() != 0)
        return;
    if (frm訂單作業系統* order = openOrderWindow())
        order->ShowPricing(box(QStringLiteral("txt請款年月"))->text().trimmed(),
            label(QStringLiteral("lbl合計"))->text(), label(QStringLiteral("lbl稅額"))->text(),
            label(QStringLiteral("lbl總計"))->text(), LineCount > 0);
    close();
}
