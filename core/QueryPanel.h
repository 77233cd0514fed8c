#pragma once
// The query panel of the record windows: a result grid over the window's table filtered by
// one chosen criterion (text found anywhere in the field), a criteria frame kept behind the
// grid until asked for, and the remembered criterion, text and row, so a clerk who opens a
// record from the list comes back to the same list at the same place.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class QFrame;

namespace platform {
class ResultGrid;
}

namespace core {

class RecordWindowBase;
class SqlConditions;

struct QueryCriterionSpec {
    QString option; // "客戶簡稱"
    QString label; // "客戶簡稱:"
    QString column; // the field searched
    int maxLength = 20;
    // Chosen from the panel's list (choiceBox) instead of typed: the phrase categories.
    QStringList choices {};
    // Also bounded by the panel's two date boxes (起始日期 and 結束日期).
    bool dateRange = false;
    // The list takes typed text too and is emptied and refilled at every entry into the
    // panel, so a fresh entry starts with an empty text (the accounts' side, 借方 / 貸方).
    bool editableChoice = false;
    // The column begins with the text instead of containing it.
    bool beginsWith = false;
    // Further columns searched beside `column`: a row matches when any of them holds the text.
    QStringList alsoColumns {};
    // Choosing it leaves the focus where it is, though the panel moves it for the others.
    bool focusStays = false;
    // Every entry into the panel with this criterion chosen starts it afresh (empty text, the
    // default dates) instead of giving the texts of the last run back.
    bool resetsOnEntry = false;
};

// A statement with its bound values.
struct QueryStatement {
    QString sql;
    QVariantList params;
};
// Builds the statement of a criterion from the text and the two dates.
using QueryBuilder
    = std::function<QueryStatement(int criterion, const QString& text, const QString& from, const QString& to)>;

// Option buttons beside the grid that narrow every query at once (the employees' 在職 /
// 離職 / 全部); each option's condition is fixed SQL, empty for none.
struct QueryFilterSpec {
    QString name; // "opt在職": the options are name + index
    QStringList captions;
    QStringList conditions;
    int initial = 0;
};

// Sort options beside the grid (the orders' opt單別): a click sorts and queries again.
struct QuerySortSpec {
    QString name; // options are name + index
    QStringList captions;
    QStringList orderBys; // one ORDER BY list per option
    int initial = 0; // the option chosen when the window opens
};

// Status boxes beside the grid, ticked in any combination; each adds its fixed condition, and
// a click queries again. A ticked box unticks the box named in `excludes`.
struct QueryCheckSpec {
    QString name; // "chk片未到"
    QString caption;
    QString condition;
    QString colour; // caption colour, "#C00000"
    QString excludes {};
};

class QueryPanel;

struct QueryPanelSpec {
    QString table;
    QString selectList; // "客戶代號, 客戶簡稱, ..., 客戶代號 as H客戶代號"
    QString orderBy; // "客戶代號"
    std::vector<int> widthsTwips; // one per result column; the last (the key) 0
    bool scrollsSideways = false; // the columns run past the grid
    std::vector<QueryCriterionSpec> criteria;
    int freshCriterion = 0; // chosen when a fresh query starts
    // Add and edit mode make the next entry start afresh; otherwise only the first entry
    // since the window opened does, and the texts of the last run come back after them.
    bool freshAfterRecordModes = true;
    QString frameName = QStringLiteral("frame查詢條件");
    bool upperCaseQueryText = true;
    bool focusGridOnEntry = false;
    bool focusBoxOnChoice = true; // choosing a typed criterion puts the focus into its box
    QString choiceBoxName = QStringLiteral("cbo查詢類別");
    QueryFilterSpec filter; // no captions: none
    std::vector<int> rightAlignedColumns;
    std::vector<int> centredColumns;
    // Empty: the table's rows whose criterion column contains the text.
    QueryBuilder statement;
    // The first and last date every choice of a criterion puts into the date boxes.
    std::function<std::pair<QString, QString>()> dateDefaults;

    // Windows whose criteria use several label-and-box pairs (lbl查詢名稱<i>, txt查詢內容<i>):
    // `layoutCriterion` lays them out for a chosen criterion (after the panel has set box 0's
    // label, limit and text), and `conditions` turns the trimmed box texts into conditions.
    int boxCount = 1;
    std::function<void(QueryPanel&, int criterion)> layoutCriterion;
    std::function<void(SqlConditions&, const QStringList& texts, int criterion)> conditions;
    QuerySortSpec sort; // no captions: orderBy above
    std::vector<QueryCheckSpec> checks;
    // 取消 gives 看此資料 back what the last query left it (off after an empty list) instead
    // of enabling it with the other two buttons.
    bool cancelKeepsOpenState = false;
    // 看此資料, Enter and the right button over an empty list read the hidden empty row's key
    // and hand it to the window, whose display reports that it cannot show it and locks the
    // fields. Off: over an empty list the three do nothing.
    bool emptyListOpensEmptyKey = false;
    // Every entry makes the panel's boxes editable again, however a failed display left the
    // window's fields locked, so that the clerk can search on from there.
    bool freesBoxesOnEntry = false;
};

class QueryPanel {
public:
    // Builds the panel's controls inside `panel` (the window's pic查詢明細表).
    QueryPanel(RecordWindowBase& window, QWidget* panel, QueryPanelSpec spec);

    // Entering 查詢: buttons on, frame behind the grid, a fresh criterion on the first entry
    // and when the window asks for one (QueryNeedsReset, where add and edit mode reset the
    // panel), else the last criterion and texts back (or the chosen criterion afresh, when it
    // resets on entry); then the query.
    void enter();
    void ChooseCriterion(int index);
    int chosenCriterion() const { return m_chosen; }
    void setQueryText(const QString& text);
    QLineEdit* dateBox(int index) const { return m_dateBoxes[index == 0 ? 0 : 1]; } // 0 first, 1 last
    // Runs the query into the grid; the row count goes to status panel 2. Errors are shown.
    void RunMasterQuery();
    // Opens the record of the grid's current row in edit mode; over an empty list nothing, or
    // the empty key where QueryPanelSpec::emptyListOpensEmptyKey says so.
    void openCurrentRow();
    // Opens the criteria frame (the three buttons off) or closes it (on again; 看此資料 as
    // QueryPanelSpec::cancelKeepsOpenState says).
    void showCriteria(bool shown);

    platform::ResultGrid* grid() const { return m_grid; }
    QLineEdit* queryBox() const { return m_queryBox; }
    QComboBox* choiceBox() const { return m_choiceBox; }
    void chooseFilter(int index); // as a click on the option does
    QLineEdit* box(int index) const; // txt查詢內容<index>
    QLabel* boxLabel(int index) const; // lbl查詢名稱<index>
    void chooseSort(int index); // as a click on the sort option does
    void setChecked(const QString& name, bool ticked); // as a click on the status box does
    // The statement and bound values the panel runs now.
    QString statement(QVariantList& params) const;

private:
    void colourOptions();
    void rememberBoxes();
    QString criterionText() const;

    RecordWindowBase& m_window;
    QueryPanelSpec m_spec;
    platform::ResultGrid* m_grid = nullptr;
    QFrame* m_frame = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_queryBox = nullptr;
    QComboBox* m_choiceBox = nullptr;
    std::vector<QRadioButton*> m_filterOptions;
    int m_filter = 0;
    QPushButton* m_criteriaButton = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_backButton = nullptr;
    std::vector<QRadioButton*> m_options;
    int m_chosen = 0;
    QLineEdit* m_dateBoxes[2] = { nullptr, nullptr };
    QLabel* m_dateLabels[2] = { nullptr, nullptr };
    QString m_rememberedText;
    QString m_rememberedDates[2];
    std::vector<QLineEdit*> m_boxes; // box 0 is m_queryBox
    std::vector<QLabel*> m_labels;
    QStringList m_rememberedTexts;
    std::vector<QRadioButton*> m_sortOptions;
    int m_sort = 0;
    std::vector<QCheckBox*> m_checks;
    int m_rememberedRow = 1;
    bool m_queryFoundRows = false; // the last query that ran listed rows
    bool m_entered = false;
};

} // namespace core
