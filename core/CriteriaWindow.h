#pragma once
// The print-criteria windows of the lists: a panel "條件設定" of criteria boxes (date ranges,
// texts, a customer box with its picker button) and option groups, the buttons 列印,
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
class QLineEdit;
class QToolBar;

namespace core {

// MonthDayFrom / MonthDayTo: a month and day as four digits MMdd ("0315"), any year's, so
// "0229" passes; an empty box passes too. MonthFrom and MonthTo are billing months (yyyMM):
// five digits, a four-digit entry padded with a leading zero, valid when the month followed by
// "01" is a date; an empty box is refused.
// Year: a ROC year of three digits (digits only, a two-digit year padded with a leading zero on
// leaving), valid when its 1 January is a date; an empty or one-digit year is refused.
enum class CriteriaKind { DateFrom, DateTo, Text, Upper, MonthDayFrom, MonthDayTo, MonthFrom, MonthTo, Year };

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

class CriteriaWindow;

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
    QString yearError = QStringLiteral("「年度」輸入錯誤!"); // a wrong or empty year
    // Sets the print criteria from the window and describes its print.
    std::function<PrintJob(CriteriaWindow&)> job;
};

class CriteriaWindow : public platform::FormWindow {
public:
    explicit CriteriaWindow(CriteriaWindowSpec spec, QWidget* parent = nullptr);

    QLineEdit* box(const QString& name) const;
    QString text(const QString& name) const; // trimmed
    int chosen(const QString& optionGroup) const;
    void choose(const QString& optionGroup, int index);
    bool isChecked(const QString& check) const;

    // 列印 (0) and 預覽列印 (-1): pads and checks the dates, then prints.
    std::optional<PrintOutcome> printOrPreview(qint16 preview);

protected:
    void onFirstActivation() override;
    bool previewKey(QKeyEvent* event) override;

private:
    void build();
    bool checkDates();
    QButtonGroup* m_rangeGroup = nullptr;

    CriteriaWindowSpec m_spec;
    std::vector<QLineEdit*> m_boxes;
    std::vector<QButtonGroup*> m_groups;
    std::vector<QCheckBox*> m_checks;
};

} // namespace core
