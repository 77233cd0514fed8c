#pragma once
// The window shape of the code tables (片語, 銀行, 員工, 品名): the record window frame with
// a record panel laid out from a list of fields, the query panel and the print panel with
// the table's roster. What differs between the four windows is the data of CodeTableSpec.

#include "core/PrintPanel.h"
#include "core/PrintRoutine.h"
#include "core/QueryPanel.h"
#include "core/RecordWindowBase.h"
#include "masters/CodeRoster.h"

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;

namespace platform::report {
class Report;
}

namespace masters {

struct CodeField {
    enum class Kind { Text, List, Check };
    enum class Keys { Plain, UpperCase, Date, Price, Digits };
    QString column;
    QString label; // "銀行名稱:"; a check box shows it as its caption
    int left; // twips in the record panel
    int row; // from 0
    int width; // of the box
    int maxLength = 0;
    Kind kind = Kind::Text;
    Keys keys = Keys::Plain;
    // A label right of the box showing what the code names (`lbl科目分類`), and a button after
    // it (`scmd分類視窗`); empty names: none.
    QString besideLabel {};
    int besideWidth = 0;
    QString button {};
    QString buttonCaption {};
};

struct CodeTableSpec {
    QString unitName;
    core::RecordWindowPolicy record;
    core::MasterPolicy data;
    std::vector<CodeField> fields; // in tab order
    // A record panel of its own instead of `fields`: builds the controls into the panel; the
    // window then wires their rules.
    std::function<void(QWidget* panel)> buildPanel;
    core::QueryPanelSpec query;
    core::PrintPanelSpec print;
    // The print panel's own narrowing options (the employees' sopt在職); no captions: none.
    core::QueryFilterSpec printFilter;
    RosterSpec roster; // its statement, with the narrowing's condition, is the row check
    // The roster, dated `printDate`, for the chosen narrowing option; none: the print
    // buttons do nothing.
    std::function<std::unique_ptr<platform::report::Report>(platform::Db&, const QString& printDate, int filter)>
        layout;
};

// The record window policy of a code table keyed by `<word>代號` (銀行, 員工, 品名).
core::RecordWindowPolicy codeRecordPolicy(const QString& caption, const QString& word, const QString& firstField);
// The print panel of a code table: 列印單筆 / 列印全部 / 列印範圍 over one pair of range
// boxes of `boxLength`; an empty upper box prints to "z" repeated to `keyWidth`.
core::PrintPanelSpec codePrintPanel(int boxLength, int keyWidth, bool upperCase, bool padTypedUpperKey = false);

class CodeTableWindow : public core::RecordWindowBase {
public:
    CodeTableWindow(CodeTableSpec spec, QWidget* parent = nullptr);

    void EnterSearchMode() override;
    void EnterPrintMode() override;
    // 列印 (`preview` 0) or 預覽列印 (-1): the panel's criteria, the row check, the roster.
    // Without a roster it does nothing.
    core::PrintOutcome PrintRoutine(qint16 preview);

    core::QueryPanel& queryPanelControl() { return *m_query; }
    core::PrintPanel& printPanelControl() { return *m_print; }
    int printFilter() const; // the chosen option of the print panel's narrowing, 0 without
    void choosePrintFilter(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRecordPanel();
    void buildPrintFilter();

    CodeTableSpec m_spec;
    std::unique_ptr<core::QueryPanel> m_query;
    core::PrintPanel* m_print = nullptr;
    QButtonGroup* m_printFilter = nullptr;
    QList<QWidget*> m_dateBoxes;
};

} // namespace masters
