#pragma once
// The lines sheet `fml明細` of a document window or a dialog, its columns declared as data:
// heading, width, alignment and display format; the keys a cell takes; the Big5 limit and its
// message; rounding at the end of an edit; Delete; an in-cell phrase list; the F9 action. It
// keeps the owner's line count (rows 1 to the count are the lines), refuses a line below a
// blank row ("前一列資料尚未輸入!"), runs 明細刪除 and 輔助(F9), and says which rows a save
// stores. The owner adds its own rules through the hooks.

#include "core/modFml.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPushButton;
class QWidget;

namespace platform {
class SheetGrid;
}

namespace core {

class LinesSheet;

enum class CellKeys {
    Any,
    UpperCase, // letters upper-cased
    Digits, // digits, Backspace and Enter
    Decimal, // digits, "." , Backspace and Enter
    SignedDecimal, // digits, "-", ".", Backspace and Enter
    EnterOnly, // nothing is typed: only Enter and Tab pass
};

enum class DeleteKey {
    Clears, // Delete empties the cell
    ClearsRow, // Delete empties every cell of the row; the row stays
    Discarded,
    DiscardedOnKeyedLine, // discarded while the row's key column (LinesSpec::keyHeading) holds text
};

// When 輔助(F9) is enabled in a column.
enum class HelperWhen {
    Never,
    Always,
    RowAboveFilled, // while a line may be typed in the active row (row 1, or the row above holds something)
    CellEmpty, // while the active cell is empty
};

// What a move of the active cell onto a row below a blank row does to 明細刪除 and 輔助(F9).
enum class BelowBlankRow {
    Follows, // both follow the active cell as on any other row
    KeepsBoth, // both stay as they were
    KeepsDelete, // 輔助(F9) is disabled, 明細刪除 stays as it was
    DisablesBoth,
};

struct LineColumn {
    QString heading {};
    int widthTwips = 0; // 0 hides the column
    Qt::Alignment alignment = Qt::AlignLeft;
    QString format {}; // mask a number is shown through ("0.00"); empty: the text as held
    CellKeys keys = CellKeys::Any;
    int byteLimit = 0; // Big5 bytes an edit may leave; 0: no limit
    QString tooLongMessage {}; // empty: "最多只可輸入<limit>個字元!"
    int decimals = -1; // an edit ends rounded to this many places as plain text; -1 keeps the text
    bool blankStaysBlank = false; // rounding leaves an empty entry empty instead of 0
    bool editExtends = false; // an edit starts from the cell's text instead of replacing it
    DeleteKey deleteKey = DeleteKey::Clears;
    QString deleteAlsoClears {}; // heading of a column of the row Delete empties with this cell
    QString phraseList {}; // phrase category of an in-cell list shown on the active cell
    std::function<void()> f9 {}; // F9 (and 輔助(F9)) in this column
    HelperWhen helper = HelperWhen::Never;
};

struct SheetButton {
    QString name; // empty: no button
    QString caption;
    QRect twips;
};

struct LinesSpec {
    std::vector<LineColumn> columns;
    QRect gridTwips;
    int rowHeightTwips = 400;
    // The sheet holds exactly this many rows, also after 明細刪除; 0: the grid's own count.
    int fixedRows = 0;
    SheetButton deleteButton; // 明細刪除
    SheetButton helperButton; // 輔助(F9)
    // On every move of the active cell 明細刪除 is enabled exactly while the active row is one
    // of the lines and 輔助(F9) while its column allows; below a blank row as this says.
    BelowBlankRow belowBlankRow = BelowBlankRow::Follows;
    // False: 明細刪除 follows its enable rule and does nothing else.
    bool deleteButtonDeletes = true;
    // Rows come only from the owner: below the line count nothing but Enter is typed.
    bool typedOnlyWithinLines = false;
    QString keyHeading; // the column of DeleteKey::DiscardedOnKeyedLine
    // Below a blank row the sheet swallows every key but characters and Tab: arrows, F9 and
    // the other keys do nothing there (characters, Enter and Backspace among them, still get
    // "前一列資料尚未輸入!").
    bool gateSwallowsKeys = false;
    // Every edit ended below the lines counts its row, also one that wrote nothing (an entry
    // left blank, or refused and the cell kept empty). False: an entry left blank in an
    // otherwise blank row below the lines makes no line.
    bool everyEditCounts = false;
    // Enter moves on to the next cell as Tab does (the window turns Enter into Tab).
    bool enterMovesOn = false;
    // The last row a save stores; empty: the greater of the line count and the last row
    // holding text.
    std::function<int(const LinesSheet&)> lastStoredRow;
};

class LinesSheet : public QObject {
public:
    // The end of one cell edit, after the declared rules of its column have run.
    struct EditEnd {
        int row;
        int column;
        QString& text; // what the cell receives
        bool& cancel; // leaves the cell as it was and skips the common end
        bool cut; // the entry was over its byte limit: cut and reported, not rounded
        bool skipCommonEnd = false;
    };
    struct Hooks {
        std::function<void(EditEnd&)> editEnded; // the owner's column rules
        std::function<void()> afterEdit; // after the common end of an edit
        std::function<void()> selectionChanged; // first thing on every move of the active cell
        std::function<void()> totals; // after every change of the cells
        std::function<void(int row, int column)> clicked;
    };

    // The sheet, its buttons and lists are children of `panel`; `lineCount` is the owner's.
    LinesSheet(QWidget* panel, LinesSpec spec, qint16& lineCount);
    ~LinesSheet() override;

    Hooks hooks;

    platform::SheetGrid* grid() const { return m_grid; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* helperButton() const { return m_helper; }
    const LinesSpec& spec() const { return m_spec; }
    qint16 lineCount() const { return m_count; }
    int column(const QString& heading) const; // 0 when absent
    const LineColumn* columnSpec(int column) const;
    QString cell(int row, const QString& heading) const;

    // The rows of 片語資料 (field-major, ordered by 代號) the in-cell lists draw on.
    void setPhraseRows(modFml::Array rows) { m_phraseRows = std::move(rows); }

    // ---- Lines ----
    bool gateOpen() const; // a line may be typed in the active row
    void clear(); // empty sheet, line count 0, hooks quiet
    // Writes the rows from row 1 (hooks quiet); the line count becomes their number.
    void showRows(const std::vector<QStringList>& rows);
    int lastStoredRow() const;
    // Trimmed texts of every column, rows 1 to lastStoredRow.
    std::vector<QStringList> storedRows() const;
    void trackLastRow(); // F1TrackLastRow, then 明細刪除's state
    void updateDeleteButton();
    // 明細刪除 and 輔助(F9) for the active cell, as a move of it sets them (without the
    // owner's hook and the in-cell list).
    void updateButtons();
    void deleteLine(); // 明細刪除
    void runF9(); // the F9 rule on the active cell
    void helperClicked(); // 輔助(F9)
    void selectionChanged();
    void endEdit(); // ends an edit in progress as Enter does
    void focusFirstCell();

    // Keeps the hooks silent while the owner refills the sheet.
    class Quiet {
    public:
        explicit Quiet(LinesSheet& sheet)
            : m_sheet(sheet)
            , m_was(sheet.m_quiet)
        {
            sheet.m_quiet = true;
        }
        ~Quiet() { m_sheet.m_quiet = m_was; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        LinesSheet& m_sheet;
        bool m_was;
    };
    bool quiet() const { return m_quiet; }

private:
    void build(QWidget* panel);
    void connectGrid();
    void keyPressed(int& code);
    void keyDown(int key, bool& discard);
    void editEnding(QString& text, bool& cancel);
    bool rowBlankBeside(int row, int column) const; // every other cell of the row is blank

    LinesSpec m_spec;
    qint16& m_count;
    platform::SheetGrid* m_grid = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_helper = nullptr;
    modFml::Array m_phraseRows;
    qint32 m_listId = 0;
    bool m_quiet = false;
};

// The button rule of every lines sheet, also for a window that keeps its sheet itself: sets
// 明細刪除 and 輔助(F9) for the active cell of `grid`. 明細刪除 is enabled exactly while the
// active row is one of the `lineCount` lines, 輔助(F9) while `helper` (the active column's
// rule) allows; a disabled 輔助(F9) turns grey. Below a blank row as `below` says. Either
// button may be null.
void followActiveCell(const platform::SheetGrid& grid, qint16 lineCount, HelperWhen helper, BelowBlankRow below,
    QWidget* deleteButton, QWidget* helperButton);

// An entry rounded half away from zero to `decimals` places, as plain text: "1,000" gives
// 1000, letters give 0, and an empty entry 0 unless `blankStaysBlank`.
QString roundedEntry(const QString& text, int decimals, bool blankStaysBlank = false);

} // namespace core
