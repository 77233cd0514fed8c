// The delivery window's lines grid: filling a line from an open order, the checks at the end
// of a cell edit, the closed mark 送清, the keys, and the two quantity labels.

#include "sales/frm送貨作業系統.h"

#include "core/modFml.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "platform/text/Big5.h"
#include "platform/text/NumberFormat.h"
#include "sales/DeliveryPickers.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using platform::rectTwips;
using platform::val;

namespace {

struct LineColumn {
    const char16_t* heading;
    int widthChars;
    bool shown;
    int byteLimit; // 0: no check
    int fromOrder; // element of the order row that fills it; -1 the text "Y"
};

// The grid's columns are the first ten fields of 送貨明細, in order.
const LineColumn lineColumns[] = {
    { u"訂單單號", 11, true, 9, 0 },
    { u"品名", 29, true, 100, 4 },
    { u"客戶單號", 13, true, 15, 5 },
    { u"尺寸", 10, true, 20, 6 },
    { u"應出數量", 12, false, 0, 7 },
    { u"已出數量", 12, false, 0, 9 },
    { u"數量", 9, true, 10, 10 },
    { u"模數", 7, true, 10, 8 },
    { u"備註", 16, true, 50, 11 },
    { u"送清", 5, true, 0, -1 },
};
constexpr int charTwips = 110;

QString plain(const QString& text) { return platform::shortNumberText(val(text)); }

QString h(const char16_t* heading) { return QString::fromUtf16(heading); }

} // namespace

int frm送貨作業系統::column(const QString& heading) const { return m_sheet->columnOf(heading); }

void frm送貨作業系統::buildLinesGrid(QWidget* panel)
{
    m_sheet = new platform::SheetGrid(panel);
    QStringList headings;
    for (const LineColumn& c : lineColumns)
        headings << h(c.heading);
    m_sheet->setHeadings(headings);
    for (int i = 0; i < 10; ++i)
        m_sheet->setColumnWidthTwips(i + 1, lineColumns[i].shown ? lineColumns[i].widthChars * charTwips : 0);
    m_sheet->setGeometry(rectTwips(120, 120 + 450 * 6, 11400, 4400));

    auto button = [panel](const QString& name, const QString& caption, int top) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(name);
        b->setGeometry(rectTwips(11000, top, 1400, 450));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_deleteLine = button(QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), 120 + 450 * 4);
    m_helper = button(QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), 120 + 450 * 5);
    auto* prices = new QFrame(panel);
    prices->setObjectName(QStringLiteral("pic價格視窗"));
    prices->setGeometry(rectTwips(8300, 120 + 450 * 4, 2600, 850));
    int y = 40;
    for (const char16_t* name : { u"應出數量", u"已出數量" }) {
        auto* caption = new QLabel(h(name) + QStringLiteral(":"), prices);
        caption->setGeometry(rectTwips(60, y, 1100, 330));
        auto* value = new QLabel(prices);
        value->setObjectName(QStringLiteral("lbl") + h(name));
        value->setGeometry(rectTwips(1200, y, 1300, 330));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        y += 400;
    }
}

void frm送貨作業系統::connectLines()
{
    using platform::SheetGrid;
    connect(m_deleteLine, &QPushButton::clicked, this, &frm送貨作業系統::DeleteLine);
    connect(m_helper, &QPushButton::clicked, this, &frm送貨作業系統::HelperButton);
    connect(m_sheet, &SheetGrid::editStarting, this, [this](QString& text, bool&) {
        const QString heading = m_sheet->heading(m_sheet->activeColumn());
        // Typing extends the texts rather than replacing them.
        if (text.isEmpty()
            && (heading == u"品名" || heading == u"客戶單號" || heading == u"尺寸" || heading == u"備註"))
            text = m_sheet->text();
    });
    connect(m_sheet, &SheetGrid::editEnding, this, &frm送貨作業系統::editEnding);
    connect(m_sheet, &SheetGrid::keyPressed, this, [this](int& code) {
        if (code != 13 && !modFml::F1PrevRowHasData(*m_sheet)) {
            code = 0;
            platform::showExclamation(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"));
            return;
        }
        const QString heading = m_sheet->heading(m_sheet->activeColumn());
        if (heading == u"訂單單號")
            code = mod一般::UpperCaseKey(code);
        else if ((heading == u"應出數量" || heading == u"已出數量" || heading == u"送清") && code != 13 && code != 9)
            code = 0;
    });
    connect(m_sheet, &SheetGrid::pickerRequested, this, [this](int columnNumber) {
        if (!modFml::F1PrevRowHasData(*m_sheet))
            return;
        const QString heading = m_sheet->heading(columnNumber);
        if (heading == u"訂單單號") {
            if (pickOrder(m_sheet->text()))
                FillLineFromOrder(mod一般::PickResult);
        } else if (heading == u"尺寸") {
            mod一般::PickResult.fill(QString());
            // The sizes' own category, not whatever an earlier picker left behind.
            lookups::PickSearchText = QStringLiteral("08-成品規格");
            platform::openModalWindow(QStringLiteral("frm片語輔助視窗"));
            const QString phrase = mod一般::PickResult[1].trimmed();
            if (!phrase.isEmpty())
                m_sheet->setCellText(m_sheet->activeRow(), columnNumber, phrase);
        }
    });
    connect(m_sheet, &SheetGrid::cellClicked, this, [this](int row, int columnNumber) {
        if (m_sheet->heading(columnNumber) != u"送清" || row > LineCount)
            return;
        ClosedMarkToggled = true;
        const bool open = m_sheet->cellText(row, columnNumber).trimmed() == u"N";
        m_sheet->setCellText(row, columnNumber, open ? QStringLiteral("Y") : QStringLiteral("N"));
    });
    connect(m_sheet, &SheetGrid::recalculated, this, [this] {
        if (!m_refilling)
            RecalculateClosedMark();
    });
    connect(m_sheet, &SheetGrid::activeCellChanged, this, [this] {
        if (!m_refilling)
            SelectionChanged();
    });
}

void frm送貨作業系統::LookupOpenOrder(const QString& orderNumber)
{
    platform::BusyCursor busy;
    QApplication::processEvents();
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
    sales::DeliveryPickerCustomer = box(QStringLiteral("客戶代號"))->text().trimmed();
    lookups::PickSearchText = searchText;
    platform::openModalWindow(QStringLiteral("frm訂單輔助視窗_送貨"));
    sales::DeliveryPickerCustomer.clear();
    return !mod一般::PickResult[0].trimmed().isEmpty();
}

void frm送貨作業系統::FillLineFromOrder(const mod一般::PickRow& order)
{
    const int row = m_sheet->activeRow();
    m_refilling = true;
    for (int i = 0; i < 10; ++i) {
        const LineColumn& c = lineColumns[i];
        QString value = c.fromOrder < 0 ? QStringLiteral("Y") : order[size_t(c.fromOrder)].trimmed();
        if (i >= 4 && i <= 7)
            value = plain(value);
        m_sheet->setCellText(row, i + 1, value);
    }
    m_refilling = false;
    setLabel(QStringLiteral("lbl應出數量"), plain(order[7]));
    setLabel(QStringLiteral("lbl已出數量"), plain(order[9]));
    modFml::F1TrackLastRow(LineCount, *m_sheet);
    modFml::F1EnableIfInRows(LineCount, *m_sheet, m_deleteLine);
}

void frm送貨作業系統::editEnding(QString& text, bool& cancel)
{
    ClosedMarkToggled = false;
    const int row = m_sheet->activeRow();
    const QString heading = m_sheet->heading(m_sheet->activeColumn());
    int limit = 0;
    for (const LineColumn& c : lineColumns)
        if (h(c.heading) == heading)
            limit = c.byteLimit;
    const bool tooLong = limit > 0 && platform::big5Length(text) > limit;
    if (tooLong) {
        text = mod一般::LeftBytes(text, limit);
        platform::showExclamation(QStringLiteral("最多只可輸入%1個字元!").arg(limit), QStringLiteral("訊息"));
        // An over-long order number is only cut: no lookup follows.
        if (heading == u"訂單單號")
            return;
    }
    if (heading == u"訂單單號") {
        orderNumberEntered(text);
    } else if (!tooLong && (heading == u"數量" || heading == u"模數")) {
        text = sales::normalisedQuantity(text, heading == u"數量" ? 2 : 0);
        if (heading == u"數量") {
            const bool open = m_sheet->cellNumber(row, column(QStringLiteral("應出數量")))
                > m_sheet->cellNumber(row, column(QStringLiteral("已出數量"))) + val(text);
            m_sheet->setCellText(row, column(QStringLiteral("送清")), open ? QStringLiteral("N") : QStringLiteral("Y"));
        }
    }
    Q_UNUSED(cancel);
    commonEditEnd();
}

void frm送貨作業系統::orderNumberEntered(QString& text)
{
    LookupOpenOrder(text.trimmed());
    if (mod一般::PickResult[0].trimmed().isEmpty() && !pickOrder(text))
        return;
    FillLineFromOrder(mod一般::PickResult);
    text = mod一般::PickResult[0].trimmed();
}

void frm送貨作業系統::commonEditEnd()
{
    m_sheet->setFocus();
    modFml::F1TrackLastRow(LineCount, *m_sheet);
    modFml::F1EnableIfInRows(LineCount, *m_sheet, m_deleteLine);
    const int closed = column(QStringLiteral("送清"));
    if (m_sheet->cellText(m_sheet->activeRow(), closed).trimmed().isEmpty())
        m_sheet->setCellText(m_sheet->activeRow(), closed, QStringLiteral("Y"));
}

void frm送貨作業系統::RecalculateClosedMark()
{
    const int row = m_sheet->activeRow();
    if (ClosedMarkToggled || row > LineCount)
        return;
    const bool closed = m_sheet->cellNumber(row, column(QStringLiteral("已出數量")))
            + m_sheet->cellNumber(row, column(QStringLiteral("數量")))
        >= m_sheet->cellNumber(row, column(QStringLiteral("應出數量")));
    const QString mark = closed ? QStringLiteral("Y") : QStringLiteral("N");
    if (m_sheet->cellText(row, column(QStringLiteral("送清"))) != mark)
        m_sheet->setCellText(row, column(QStringLiteral("送清")), mark);
}

void frm送貨作業系統::SelectionChanged()
{
    const int row = m_sheet->activeRow();
    setLabel(QStringLiteral("lbl應出數量"), plain(m_sheet->cellText(row, column(QStringLiteral("應出數量")))));
    setLabel(QStringLiteral("lbl已出數量"), plain(m_sheet->cellText(row, column(QStringLiteral("已出數量")))));
    m_helper->setEnabled(false);
    m_helper->setStyleSheet(QStringLiteral("background-color: #C0C0C0"));
    if (!modFml::F1PrevRowHasData(*m_sheet))
        return;
    if (m_sheet->heading(m_sheet->activeColumn()) == u"訂單單號" && m_sheet->cellText(row, 1).trimmed().isEmpty()) {
        m_helper->setEnabled(true);
        m_helper->setStyleSheet(QString());
    }
    modFml::F1EnableIfInRows(LineCount, *m_sheet, m_deleteLine);
}

void frm送貨作業系統::DeleteLine()
{
    modFml::F1DeleteRow(*m_sheet, 0);
    if (LineCount > 0)
        --LineCount;
    modFml::F1EnableIfInRows(LineCount, *m_sheet, m_deleteLine);
    m_sheet->setFocus();
}

void frm送貨作業系統::HelperButton()
{
    m_sheet->setFocus();
    if (m_sheet->heading(m_sheet->activeColumn()) == u"訂單單號" && modFml::F1PrevRowHasData(*m_sheet)
        && pickOrder(m_sheet->text()))
        FillLineFromOrder(mod一般::PickResult);
}

void frm送貨作業系統::clearLines()
{
    m_refilling = true;
    modFml::F1ClearSheet(*m_sheet);
    m_refilling = false;
    LineCount = 0;
    ClosedMarkToggled = false;
    setLabel(QStringLiteral("lbl應出數量"), {});
    setLabel(QStringLiteral("lbl已出數量"), {});
}

std::vector<sales::DeliveryLine> frm送貨作業系統::gridLines() const
{
    std::vector<sales::DeliveryLine> lines;
    for (int row = 1; row <= LineCount; ++row) {
        sales::DeliveryLine line;
        for (int c = 0; c < 10; ++c)
            line[size_t(c)] = m_sheet->cellText(row, c + 1).trimmed();
        lines.push_back(line);
    }
    return lines;
}
