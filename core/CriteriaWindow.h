#pragma once
// The print-criteria windows of the lists: a panel "條件設定" of criteria boxes (date ranges,
// texts, a customer box with its picker button, code boxes with name labels) and option groups, the buttons 列印,
// 預覽列印 and 離　　開, a Toolbar1 with "exit" and a status bar. The first activation fills
// this month's date range; both print buttons pad and check the dates, then run the
// window's print through PrintRoutine. A window describes itself as data.

#include "core/PrintRoutine.h"
#include "platform/forms/FormWindow.h"

#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolBar;

namespace core {

// MonthDayFrom / MonthDayTo: a month and day as four digits MMdd ("0315"), any year's, so
// "0229" passes; an empty box passes too. MonthFrom and MonthTo are billing months (yyyMM):
// five digits, a four-digit entry padded with a leading zero, valid when the month followed by
// "01" is a date; an empty box is refused.
// Period: digits only, a shorter entry padded with leading zeros to maxLength at focus loss.
// Year: a ROC year of three digits (digits only, a two-digit year padded with a leading zero on
// leaving), valid when its 1 January is a date; an empty or one-digit year is refused.
enum class CriteriaKind { DateFrom, DateTo, Text, Upper, MonthDayFrom, MonthDayTo, MonthFrom, MonthTo, Period, Year };

class CriteriaWindow;

// A code and the name shown beside it.
struct CodeAndName {
    QString code;
    QString name;
};

struct CriteriaBox {
    QString name; // "txt日期_起"
    QString caption; // label before it; empty for the upper date after "～"
    int maxLength = 7;
    CriteriaKind kind = CriteriaKind::Text;
    // A picker button after the box ("scmd客戶代號" "客戶視窗"): given the trimmed text, the
    // text to put into the box, nullopt when nothing was chosen.
    QString pickerButton {};
    QString pickerCaption {};
    std::function<std::optional<QString>(const QString& typed)> pick {};
    // The upper box of a code range, on the lower box's row after "～" (date, month-day and
    // month ranges pair by their kind).
    bool pairsWithPrevious = false;

    // A code box with a name label after it ("lbl客戶簡稱0"): any change of the box empties the
    // label. Enter looks the trimmed text up as a code or a name through `lookup`; found, the box
    // shows the code and the label the name; not found, `pickNamed` opens on the typed text. A
    // picker button ("scmd科目代號0") opens `pickNamed` on every row and changes nothing when
    // closed without a choice.
    QString nameLabel {};
    std::function<std::optional<CodeAndName>(const QString& typed)> lookup {};
    std::function<std::optional<CodeAndName>(const QString& typed)> pickNamed {};
    // A picker closed without a choice after Enter: true leaves a box whose label still shows a
    // name as it is and empties one without; false empties box and label.
    bool cancelKeepsNamedBox = true;
    // The print looks the box up again first: a name becomes its code, a text that is neither
    // code nor name empties box and label, so the range is what the boxes show.
    bool resolvedAtPrint = false;
    // Instead of `pick`: the picker button fills the window's boxes itself.
    std::function<void(CriteriaWindow&)> pickInto {};
    // Text the first activation puts into the box; nullptr leaves the kind's default.
    std::function<QString()> initial {};
    // A box emptied whenever this box's text changes.
    QString clears {};
    // The control name of the caption before the box ("lbl薪資月份"); empty: unnamed.
    QString captionName {};
};

struct CriteriaOptionGroup {
    QString name; // "sopt完成"
    QString caption; // "完　　工:"
    QStringList options;
    int chosen = 0; // when the window opens; -1: none chosen
};

// A check box under the criteria ("chk列印前期未收金額"); the print reads its state.
struct CriteriaCheck {
    QString name;
    QString caption;
    bool checked = false; // when the window opens
    // The check boxes this one shows while ticked and hides while not ("chk選" shows
    // "chk間距"); a hidden box keeps its state and still counts.
    QStringList shows {};
};

// Date ranges of which an option group chooses one: each option stands before its range's
// first box, and only the chosen range is padded and checked, with its own message.
struct CriteriaRangeChoice {
    struct Range {
        QString fromBox, toBox; // names of a DateFrom and a DateTo box among the window's boxes
        QString dateError; // "「收款日期」輸入錯誤!"
    };
    QString name; // "sopt條件設定": the group's name; its options are name + "_" + index
    QString caption; // "條件設定"
    std::vector<Range> ranges;
    int chosen = 0;
};

struct CriteriaWindowSpec {
    QString unitName; // "frm送貨狀況表"
    QString caption;
    std::vector<CriteriaBox> boxes;
    std::vector<CriteriaOptionGroup> optionGroups;
    std::vector<CriteriaCheck> checks; // after the option groups
    QString dateError; // "「送貨日期」輸入錯誤!"; the month-day boxes' message too
    // Date ranges chosen by an option group; chosen(name) reads the choice.
    std::optional<CriteriaRangeChoice> rangeChoice;
    QString monthError = QStringLiteral("「請款年月」輸入錯誤!"); // a wrong or empty billing month
    // An empty month box passes the check (a range open at that end) instead of being refused.
    bool emptyMonthPasses = false;
    QString yearError = QStringLiteral("「年度」輸入錯誤!"); // a wrong or empty year
    // The dates are checked before the billing months (a wrong date is named first). A month
    // box the window hides is neither padded nor checked.
    bool datesBeforeMonths = false;
    // After the first activation's defaults, before the focus goes to the first box: a window's
    // own defaults (the first and last code of a list, "請先新增「客戶資料」!").
    std::function<void(CriteriaWindow&)> firstActivation {};
    // Sets the print criteria from the window and describes its print.
    std::function<PrintJob(CriteriaWindow&)> job;
    // Runs after the date checks and before the print; false stops (it has said why).
    std::function<bool(CriteriaWindow&)> beforePrint {};
};

class CriteriaWindow : public platform::FormWindow {
public:
    explicit CriteriaWindow(CriteriaWindowSpec spec, QWidget* parent = nullptr);

    QLineEdit* box(const QString& name) const;
    QString text(const QString& name) const; // trimmed
    int chosen(const QString& optionGroup) const;
    void choose(const QString& optionGroup, int index);
    bool isChecked(const QString& check) const;
    QString label(const QString& box) const; // the name label of a code box
    // Writes a code box, then its label (the box's change empties the label first).
    void setCode(const QString& box, const CodeAndName& value);

    // 列印 (0) and 預覽列印 (-1): pads and checks the dates, then prints.
    std::optional<PrintOutcome> printOrPreview(qint16 preview);

protected:
    void onFirstActivation() override;

private:
    void build();
    bool checkDates();
    bool checkMonths();
    bool checkDayDates(); // years, dates and month-days
    void lookUpCode(size_t index);
    void resolveCodeBoxes();
    QButtonGroup* m_rangeGroup = nullptr;

    CriteriaWindowSpec m_spec;
    std::vector<QLineEdit*> m_boxes;
    std::vector<QLabel*> m_labels; // per box; nullptr for a box without a name label
    std::vector<QButtonGroup*> m_groups;
    std::vector<QCheckBox*> m_checks;
};

} // namespace core
