// The delivery window's lines: the columns of the sheet, filling a line from an open order,
// the order number's lookup at the end of an edit, the closed mark 送清, and the two
// quantity labels.

#include "sales/frm送貨作業系統.h"

#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "platform/text/NumberFormat.h"
#include "sales/DeliveryPickers.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using core::CellKeys;
using core::DeleteKey;
using platform::rectTwips;
using platform::val;

namespace {

// Column widths are counted in characters of 110 twips.
constexpr int charTwips = 110;
constexpr Qt::Alignment centred = Qt::AlignHCenter;
constexpr Qt::Alignment right = Qt::AlignRight;

// Element of the order row (the open-order lookup and picker) that fills each column, in
// column order; -1: the text "Y".
constexpr int fromOrder[] = { 0, 4, 5, 6, 7, 9, 10, 8, 11, -1 };

QString plain(const QString& text) { return platform::plainNumber(val(text)); }

} // namespace

// The sheet's columns are the first ten fields of 送貨明細, in order.
core::LinesSpec frm送貨作業系統::linesSpec()
{
    // Widths left out fall back to the sheet's default.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    core::LinesSpec spec;
    spec.columns = {
        { .heading = s("訂單單號"),
            .widthTwips = 11 * charTwips,
            .alignment = centred,
            .keys = CellKeys::UpperCase,
            .byteLimit = 9,
            .f9 =
                [this] {
                    // F9 in the order column opens the picker with the cell's text and fills the
                    // line only when an order is chosen.
                    if (pickOrder(sheet()->text()))
                        FillLineFromOrder(mod一般::PickResult);
                },
            .helper = core::HelperWhen::CellEmpty },
        { .heading = s("品名"),
            .widthTwips = 27 * charTwips - 30, // its room to 客戶單號 and 尺寸
            .byteLimit = 100,
            .editExtends = true,
            .deleteKey = DeleteKey::DiscardedOnKeyedLine },
        { .heading = s("客戶單號"),
            .widthTwips = 16 * charTwips + 15, // and the pixel of the text's inset
            .byteLimit = 15,
            .editExtends = true,
            .deleteKey = DeleteKey::DiscardedOnKeyedLine },
        { .heading = s("尺寸"),
            .widthTwips = 21 * charTwips + 15,
            .byteLimit = 20,
            .editExtends = true,
            .deleteKey = DeleteKey::DiscardedOnKeyedLine,
            .f9 = [this] { pickSize(); } },
        { .heading = s("應出數量"),
            .alignment = right,
            .format = s("0.00"),
            .keys = CellKeys::EnterOnly,
            .deleteKey = DeleteKey::Discarded },
        { .heading = s("已出數量"),
            .alignment = right,
            .format = s("0.00"),
            .keys = CellKeys::EnterOnly,
            .deleteKey = DeleteKey::Discarded },
        { .heading = s("數量"),
            .widthTwips = 11 * charTwips,
            .alignment = right,
            .format = s("0.00"),
            .byteLimit = 10,
            .decimals = 2 },
        { .heading = s("模數"),
            .widthTwips = 11 * charTwips,
            .alignment = right,
            .format = s("0"),
            .byteLimit = 10,
            .decimals = 0 },
        { .heading = s("備註"), .widthTwips = 16 * charTwips, .byteLimit = 50, .editExtends = true },
        { .heading = s("送清"),
            .widthTwips = 5 * charTwips,
            .alignment = centred,
            .keys = CellKeys::EnterOnly,
            .deleteKey = DeleteKey::Discarded },
    };
    spec.enterMovesOn = true;
    // The grid starts at the seventh field row (120 + 450 * 6) and spans the panel's width; the
    // two buttons sit at rows 4 and 5 beside the quantity frame.
    spec.gridTwips = QRect(120, 120 + 450 * 6, 13860, 4400);
    spec.deleteButton = { s("scmd刪除"), s("明細刪除"), QRect(11000, 120 + 450 * 4, 1400, 450) };
    spec.helperButton = { s("scmd輔助"), s("輔助(F9)"), QRect(11000, 120 + 450 * 5, 1400, 450) };
    spec.keyHeading = s("訂單單號");
    // Below a blank row 輔助(F9) goes off and 明細刪除 keeps its state.
    spec.belowBlankRow = core::BelowBlankRow::KeepsDelete;
    return spec;
}

void frm送貨作業系統::buildQuantityLabels(QWidget* panel)
{
    auto* prices = new QFrame(panel);
    prices->setObjectName(QStringLiteral("pic價格視窗"));
    // The frame spans field rows 4 and 5 of the header. Its value labels are named lbl plus the
    // caption, the names setLabel uses.
    prices->setGeometry(rectTwips(8300, 120 + 450 * 4, 2600, 850));
    int y = 40;
    for (const QString& name : { QStringLiteral("應出數量"), QStringLiteral("已出數量") }) {
        auto* caption = new QLabel(name + QStringLiteral(":"), prices);
        caption->setGeometry(rectTwips(60, y, 1100, 330));
        auto* value = new QLabel(prices);
        value->setObjectName(QStringLiteral("lbl") + name);
        value->setGeometry(rectTwips(1200, y, 1300, 330));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        y += 400;
    }
}

void frm送貨作業系統::connectLines()
{
    core::LinesSheet::Hooks& hooks = lines().hooks;
    hooks.editEnded = [this](core::LinesSheet::EditEnd& end) { lineEditEnded(end); };
    // Once an edit ends, a line left with an empty 送清 gets Y.
    hooks.afterEdit = [this] {
        const int closed = column(QStringLiteral("送清"));
        if (sheet()->cellText(sheet()->activeRow(), closed).trimmed().isEmpty())
            sheet()->setCellText(sheet()->activeRow(), closed, QStringLiteral("Y"));
    };
    // The labels show the active row's ordered and shipped quantities, in plain number form.
    hooks.selectionChanged = [this] {
        const int row = sheet()->activeRow();
        setLabel(QStringLiteral("lbl應出數量"), plain(sheet()->cellText(row, column(QStringLiteral("應出數量")))));
        setLabel(QStringLiteral("lbl已出數量"), plain(sheet()->cellText(row, column(QStringLiteral("已出數量")))));
    };
    // Only clicks on 送清 within rows 1 to LineCount count. N becomes Y and any other text becomes
    // N, and the flag keeps RecalculateClosedMark from overriding the hand-set mark until the next
    // edit or clear.
    hooks.clicked = [this](int row, int columnNumber) {
        if (sheet()->heading(columnNumber) != u"送清" || row > LineCount)
            return;
        ClosedMarkToggled = true;
        const bool open = sheet()->cellText(row, columnNumber).trimmed() == u"N";
        sheet()->setCellText(row, columnNumber, open ? QStringLiteral("Y") : QStringLiteral("N"));
    };
}

void frm送貨作業系統::LookupOpenOrder(const QString& orderNumber)
{
    platform::BusyCursor busy;
    QApplication::processEvents();
    // Emptied first, so a failed query leaves element 0 empty, which orderNumberEntered tests. The
    // lookup is limited to the header's customer.
    mod一般::PickResult.fill(QString());
    try {
        mod一般::PickResult
            = deliveryStore().findOpenOrder(box(QStringLiteral("客戶代號"))->text().trimmed(), orderNumber);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("依訂單單號取得訂單資料錯誤"));
    }
}

bool frm送貨作業系統::pickOrder(const QString& searchText)
{
    mod一般::PickResult.fill(QString());
    // The customer goes to the picker through a shared global and is cleared once it closes. True
    // when a row with an order number was chosen.
    sales::DeliveryPickerCustomer = box(QStringLiteral("客戶代號"))->text().trimmed();
    lookups::PickSearchText = searchText;
    platform::openModalWindow(QStringLiteral("frm訂單輔助視窗_送貨"));
    sales::DeliveryPickerCustomer.clear();
    return !mod一般::PickResult[0].trimmed().isEmpty();
}

void frm送貨作業系統::pickSize()
{
    mod一般::PickResult.fill(QString());
    // The sizes' own category, not whatever an earlier picker left behind.
    lookups::PickSearchText = QStringLiteral("08-成品規格");
    platform::openModalWindow(QStringLiteral("frm片語輔助視窗"));
    const QString phrase = mod一般::PickResult[1].trimmed();
    if (phrase.isEmpty())
        return;
    sheet()->setText(phrase);
    lines().trackLastRow();
}

void frm送貨作業系統::FillLineFromOrder(const mod一般::PickRow& order)
{
    const int row = sheet()->activeRow();
    {
        core::LinesSheet::Quiet quiet(lines());
        for (int i = 0; i < 10; ++i) {
            // Index 8 of the row fills 模數 and index 10 fills 數量. Columns 5 to 8, the quantities,
            // are written in plain number form.
            QString value = fromOrder[i] < 0 ? QStringLiteral("Y") : order[size_t(fromOrder[i])].trimmed();
            if (i >= 4 && i <= 7)
                value = plain(value);
            sheet()->setCellText(row, i + 1, value);
        }
    }
    // Order elements 7 and 9 are the ordered and shipped quantities shown in columns 5 and 6.
    setLabel(QStringLiteral("lbl應出數量"), plain(order[7]));
    setLabel(QStringLiteral("lbl已出數量"), plain(order[9]));
    lines().trackLastRow();
}

void frm送貨作業系統::lineEditEnded(core::LinesSheet::EditEnd& end)
{
    // Any finished edit ends a hand-set 送清, so RecalculateClosedMark may change it again.
    ClosedMarkToggled = false;
    const QString heading = sheet()->heading(end.column);
    if (heading == u"訂單單號") {
        // An over-long order number is only cut: no lookup follows.
        if (end.cut)
            end.skipCommonEnd = true;
        else
            orderNumberEntered(end.text);
    } else if (heading == u"數量" && !end.cut) {
        // The entered text is used because the cell does not hold it yet. E.g. 100 ordered, 30
        // shipped: entering 70 gives 100 > 100, false, so Y; entering 60 gives N.
        const bool open = sheet()->cellNumber(end.row, column(QStringLiteral("應出數量")))
            > sheet()->cellNumber(end.row, column(QStringLiteral("已出數量"))) + val(end.text);
        sheet()->setCellText(end.row, column(QStringLiteral("送清")), open ? QStringLiteral("N") : QStringLiteral("Y"));
    }
}

void frm送貨作業系統::orderNumberEntered(QString& text)
{
    LookupOpenOrder(text.trimmed());
    // The picker opens with the typed text only after the lookup finds nothing; a cancel leaves
    // the text as typed and the line unchanged.
    if (mod一般::PickResult[0].trimmed().isEmpty() && !pickOrder(text))
        return;
    FillLineFromOrder(mod一般::PickResult);
    // The cell takes the chosen order's number, which may differ from what was typed.
    text = mod一般::PickResult[0].trimmed();
}

void frm送貨作業系統::RecalculateClosedMark()
{
    const int row = sheet()->activeRow();
    // Skipped while a hand-set mark stands or when the active row is not a data line.
    if (ClosedMarkToggled || row > LineCount)
        return;
    // Closed when shipped plus this delivery reaches the ordered quantity, the same boundary
    // lineEditEnded uses. The cell is written only when the mark differs.
    const bool closed = sheet()->cellNumber(row, column(QStringLiteral("已出數量")))
            + sheet()->cellNumber(row, column(QStringLiteral("數量")))
        >= sheet()->cellNumber(row, column(QStringLiteral("應出數量")));
    const QString mark = closed ? QStringLiteral("Y") : QStringLiteral("N");
    if (sheet()->cellText(row, column(QStringLiteral("送清"))) != mark)
        sheet()->setCellText(row, column(QStringLiteral("送清")), mark);
}

void frm送貨作業系統::SelectionChanged() { lines().selectionChanged(); }

void frm送貨作業系統::DeleteLine() { lines().deleteLine(); }

void frm送貨作業系統::HelperButton() { lines().helperClicked(); }

void frm送貨作業系統::clearLines()
{
    lines().clear();
    // A fresh or reloaded sheet starts with no hand-set mark and no quantities shown.
    ClosedMarkToggled = false;
    setLabel(QStringLiteral("lbl應出數量"), {});
    setLabel(QStringLiteral("lbl已出數量"), {});
}

std::vector<sales::DeliveryLine> frm送貨作業系統::gridLines() const
{
    std::vector<sales::DeliveryLine> result;
    // Each stored row fills a fixed-size line: missing columns become empty strings through
    // QStringList::value, and columns past the line's size are dropped.
    for (const QStringList& row : lines().storedRows()) {
        sales::DeliveryLine line;
        for (size_t c = 0; c < line.size(); ++c)
            line[c] = row.value(int(c));
        result.push_back(line);
    }
    return result;
}
