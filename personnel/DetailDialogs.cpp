/*
 * Describes the five personnel detail dialogs as DetailDialogSpec values, and DetailGridDialog
 * builds each from its spec. A spec pairs a DetailTable with its grid columns: heading, width in
 * twips, byte limit and message, key filter, number format and alignment. It can also carry hooks
 * that DetailGridDialog calls when a key is typed or an edit ends. The annual leave and salary
 * change hooks check the year or date a user enters, rounding amounts where needed. They then keep
 * the computed column (剩餘天數, 調整後薪資) equal to the row's two input columns. The five dialog classes
 * at the end only hand their spec to DetailGridDialog.
 */
#include "core/mod一般.h"
#include "personnel/DetailGridDialog.h"
#include "platform/forms/Messages.h"
#include "platform/grids/SheetGrid.h"
#include "platform/text/Money.h"

#include <QRegularExpression>

namespace personnel {

using core::CellKeys;
using core::DeleteKey;
using core::LineColumn;
using platform::Money;

namespace {
    // Widths are given in characters of the sheet's face.
    int chars(double n) { return int(n * 130); }

    // The byte limit is shown as a count of characters: 50 gives "最多只可輸入50個字!".
    QString limitMessage(int bytes) { return QStringLiteral("最多只可輸入%1個字!").arg(bytes); }

    // Free-text columns extend as they are edited unless `extends` is false. Every column's
    // widthTwips is its width in characters times 130.
    LineColumn textColumn(const char16_t* heading, double width, int bytes, bool extends = true)
    {
        LineColumn c;
        c.heading = QString::fromUtf16(heading);
        c.widthTwips = chars(width);
        c.byteLimit = bytes;
        c.tooLongMessage = limitMessage(bytes);
        c.editExtends = extends;
        return c;
    }

    // A whole number of digits: "007" ends as 7, an empty entry stays empty.
    LineColumn countColumn(const char16_t* heading, double width)
    {
        // Ten bytes, digits only, right aligned with format "0". With blankStaysBlank, an empty
        // cell is not turned into 0.
        LineColumn c = textColumn(heading, width, 10, false);
        c.alignment = Qt::AlignRight;
        c.format = QStringLiteral("0");
        c.keys = CellKeys::Digits;
        c.decimals = 0;
        c.blankStaysBlank = true;
        return c;
    }

    // A column with no heading, 11 characters wide. DetailGridDialog keeps its text on every edit,
    // so it takes nothing typed.
    LineColumn blankColumns() { return LineColumn { QString(), chars(11) }; }

    // Only the address of `table` is kept, so the table must outlive the dialog built from this
    // spec.
    DetailDialogSpec frame(const char16_t* unit, const char16_t* caption, const DetailTable& table, DetailMarker marker)
    {
        DetailDialogSpec s;
        s.unitName = QString::fromUtf16(unit);
        s.caption = QString::fromUtf16(caption);
        s.table = &table;
        s.marker = marker;
        return s;
    }

    Money cellNumber(const platform::SheetGrid& grid, int row, int column)
    {
        // Reads a cell through Money::fromText, so the arithmetic in the hooks uses the cell's
        // numeric value.
        return Money::fromText(grid.cellText(row, column));
    }

    bool isNumber(const QString& text)
    {
        // Accepts an optional sign with digits and an optional point, or a point and digits, with
        // spaces around. "12.", " -3.5 " and ".5" match; "", "1e3" and "1,000" do not.
        static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
        return number.match(text).hasMatch();
    }
} // namespace

DetailDialogSpec familyDialog()
{
    DetailDialogSpec s = frame(u"frm人事家庭", u"家庭", familyRows(), Family);
    // The 扶養 column is named as toggleColumn below, so clicking a cell flips it between "V" and
    // empty instead of taking typed text.
    LineColumn support { QStringLiteral("扶養"), chars(4.8), Qt::AlignHCenter };
    // Titles and names of twenty bytes show whole; the unit's long name gives up the room.
    LineColumn after = blankColumns();
    after.widthTwips = chars(2.5);
    // Columns are numbered from 1 in the grid, in this order.
    s.columns = { textColumn(u"稱謂", 19, 20), textColumn(u"姓名", 19, 20), countColumn(u"年齡", 9.8),
        textColumn(u"服務單位", 22.2, 50), textColumn(u"職稱", 19, 20), support, after };
    s.toggleColumn = QStringLiteral("扶養");
    return s;
}

DetailDialogSpec experienceDialog()
{
    DetailDialogSpec s = frame(u"frm人事經歷", u"經歷", experienceRows(), Experience);
    s.columns = { textColumn(u"公司名稱", 35, 50), textColumn(u"職稱", 19, 50), countColumn(u"薪資", 10),
        textColumn(u"在職期間", 18.8, 50), blankColumns() };
    return s;
}

DetailDialogSpec educationDialog()
{
    DetailDialogSpec s = frame(u"frm人事學歷", u"學歷", educationRows(), Education);
    s.columns = { textColumn(u"學校名稱", 35, 50), textColumn(u"科系", 24, 50), textColumn(u"畢肄業時間", 23.8, 50),
        blankColumns() };
    return s;
}

DetailDialogSpec annualLeaveDialog()
{
    DetailDialogSpec s = frame(u"frm人事特休", u"特休", annualLeaveRows(), AnnualLeave);
    // The year is checked before its length (in the dialog's own rule): 1000 is no year.
    LineColumn year = textColumn(u"年度", 10, 0, false);
    year.alignment = Qt::AlignHCenter;
    year.keys = CellKeys::Digits;
    // Day columns hold up to ten bytes, with three decimals shown as "0.000".
    auto days = [](const char16_t* heading, CellKeys keys) {
        LineColumn c = textColumn(heading, 10, 10, false);
        c.alignment = Qt::AlignRight;
        c.format = QStringLiteral("0.000");
        c.keys = keys;
        c.decimals = 3;
        return c;
    };
    LineColumn note = textColumn(u"說明", 22, 50);
    // 剩餘天數 takes only the Enter key, because editEnded writes it from the other two day columns.
    s.columns = { year, days(u"特休天數", CellKeys::Decimal), days(u"已休天數", CellKeys::Decimal),
        days(u"剩餘天數", CellKeys::EnterOnly), note, blankColumns() };
    // Each column's Delete key is set to Discarded.
    for (LineColumn& c : s.columns)
        c.deleteKey = DeleteKey::Discarded;
    // After a load, the cursor goes to the last loaded row in column 5 (說明).
    s.loadedColumn = 5;
    // Makes DetailGridDialog record the taken days at load and pass them to the save.
    s.keepsBookings = true;
    // A year whose leave has been drawn on stays as it is.
    s.keyTyped = [](DetailGridDialog& d, int& code) {
        const platform::SheetGrid& g = *d.sheet();
        if (g.heading(g.activeColumn()) == QStringLiteral("年度") && !cellNumber(g, g.activeRow(), 3).isZero()
            && code != 9)
            code = 0;
    };
    s.editEnded = [](DetailGridDialog& d, core::LinesSheet::EditEnd& end) {
        platform::SheetGrid& g = *d.sheet();
        const QString heading = g.heading(end.column);
        if (heading == QStringLiteral("年度")) {
            QString y = end.text.trimmed();
            // A two-character year is passed through PadRocDate with width 3 before the check.
            if (y.size() == 2)
                mod一般::PadRocDate(y, 3);
            // Refused years leave the cell as it was; the row still counts.
            if (y.isEmpty() || mod一般::CheckRocDate(y + QStringLiteral("0101")) != 0) {
                platform::showExclamation(QStringLiteral("年度輸入錯誤!"), QStringLiteral("年度輸入錯誤"));
                // Putting the cell's current text back into end.text leaves the cell unchanged.
                end.text = g.cellText(end.row, end.column);
                return;
            }
            end.text = y;
            return;
        }
        // Cuts and columns other than the two day inputs leave 剩餘天數 as it is.
        if (end.cut || (heading != QStringLiteral("特休天數") && heading != QStringLiteral("已休天數")))
            return;
        // The cell being edited still holds its old text, so its value comes from end.text: typing
        // 10 in 特休天數 with 3 in 已休天數 writes 7 to 剩餘天數.
        const Money granted = end.column == 2 ? Money::fromText(end.text) : cellNumber(g, end.row, 2);
        const Money taken = end.column == 3 ? Money::fromText(end.text) : cellNumber(g, end.row, 3);
        g.setCellText(end.row, 4, (granted - taken).toString());
    };
    return s;
}

DetailDialogSpec salaryChangeDialog()
{
    DetailDialogSpec s = frame(u"frm人事調薪", u"調薪", salaryChangeRows(), SalaryChange);
    // The date is centred and takes digits only, 8.8 characters wide.
    LineColumn date = textColumn(u"日期", 8.8, 7, false);
    date.alignment = Qt::AlignHCenter;
    date.keys = CellKeys::Digits;
    // A date is checked before any cut: eight digits are refused as no date, never cut to
    // seven and stored as another day. A date that passes has seven digits.
    date.byteLimit = 0;
    // Amount columns are right aligned, format "0", up to ten bytes. Only 薪資 is limited to digits;
    // 調整金額 takes any key, so a sign can be typed.
    auto amount = [](const char16_t* heading, CellKeys keys) {
        LineColumn c = textColumn(heading, 11, 10, false);
        c.alignment = Qt::AlignRight;
        c.format = QStringLiteral("0");
        c.keys = keys;
        return c;
    };
    s.columns = { date, amount(u"薪資", CellKeys::Digits), amount(u"調整金額", CellKeys::Any),
        amount(u"調整後薪資", CellKeys::EnterOnly), blankColumns() };
    for (LineColumn& c : s.columns)
        c.deleteKey = DeleteKey::Discarded;
    s.loadedColumn = 4;
    s.editEnded = [](DetailGridDialog& d, core::LinesSheet::EditEnd& end) {
        platform::SheetGrid& g = *d.sheet();
        if (end.column == 1) {
            QString date = end.text.trimmed();
            // Six characters are widened by PadRocDate to seven before the check.
            if (date.size() == 6)
                mod一般::PadRocDate(date, 7);
            if (mod一般::CheckRocDate(date) != 0) {
                platform::showExclamation(QStringLiteral("日期輸入錯誤!"), QStringLiteral("日期輸入錯誤"));
                end.text = g.cellText(end.row, end.column);
                return;
            }
            end.text = date;
            return;
        }
        // A cut neither rounds the text nor recomputes the adjusted salary.
        if (end.cut)
            return;
        // A number is rounded to whole 元; other text stays as typed and counts 0.
        if (isNumber(end.text))
            end.text = Money::fromText(end.text).round(0).toString();
        // Column 4 is kept at 薪資 plus 調整金額: 30000 and 1500 give 31500. A negative 調整金額 lowers it.
        if (end.column == 2 || end.column == 3) {
            const Money salary = end.column == 2 ? Money::fromText(end.text) : cellNumber(g, end.row, 2);
            const Money change = end.column == 3 ? Money::fromText(end.text) : cellNumber(g, end.row, 3);
            g.setCellText(end.row, 4, (salary + change).toString());
        }
    };
    return s;
}

} // namespace personnel

// Each dialog class only builds its spec and hands it to DetailGridDialog.
frm人事家庭::frm人事家庭(QWidget* parent)
    : personnel::DetailGridDialog(personnel::familyDialog(), parent)
{
}
frm人事經歷::frm人事經歷(QWidget* parent)
    : personnel::DetailGridDialog(personnel::experienceDialog(), parent)
{
}
frm人事學歷::frm人事學歷(QWidget* parent)
    : personnel::DetailGridDialog(personnel::educationDialog(), parent)
{
}
frm人事特休::frm人事特休(QWidget* parent)
    : personnel::DetailGridDialog(personnel::annualLeaveDialog(), parent)
{
}
frm人事調薪::frm人事調薪(QWidget* parent)
    : personnel::DetailGridDialog(personnel::salaryChangeDialog(), parent)
{
}
