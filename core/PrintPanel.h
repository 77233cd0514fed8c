#pragma once
// The print panel every printing window shows in its print mode, filling the window's
// `pic列印` page: the scope options, the range boxes, the layout and printer choices and the
// buttons 列印 / 預覽列印 / 回前畫面. A window describes its panel as data (PrintPanelSpec);
// the panel is never copied per window.

#include "core/PrintPanelSpec.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace core {

class PrintPanel : public QWidget {
    Q_OBJECT
public:
    // Builds the panel inside `page` (the window's `pic列印`), filling it through a layout.
    PrintPanel(PrintPanelSpec spec, QWidget* page);

    const PrintPanelSpec& spec() const { return m_spec; }

    // What entering print mode does to the panel: every range box unlocked, the shown key in
    // `lbl列印單筆`, the upper key box (the box that fills ReportTo with UpperBound::Key) set
    // to "z" repeated to its bound width.
    void enterPrintMode(const QString& shownKey);

    QStringList texts() const; // the range boxes' texts, as typed
    PrintScope scope() const;
    int report() const; // the chosen `sopt選擇報表` option; 0 without the choice
    bool dotMatrix() const; // `sopt印表機` 點陣 chosen
    QString shownKey() const; // the trimmed caption of `lbl列印單筆`
    std::vector<RangeBox> rangeBoxes() const;

    void chooseScope(PrintScope scope); // as a click on the option does
    void chooseReport(int index);
    void setDotMatrix(bool dotMatrix);

    QLineEdit* box(int index) const;
    QLabel* nameLabel(int index) const; // PrintPanelBox::nameLabel of the box, or nullptr
    QComboBox* list() const { return m_list; } // PrintPanelSpec::list, or nullptr
    // The range boxes' criteria, the list's after them; texts() in the same order.
    std::vector<RangeBox> criteria() const;
    QStringList criteriaTexts() const;
    // Shows or hides the whole line of a range box: its caption, its pair and "～".
    void setBoxRowVisible(int index, bool visible);
    // An empty area above the buttons for a window's own print options.
    QVBoxLayout* extraArea() const { return m_extra; }

signals:
    void print(qint16 preview); // 0 列印, -1 預覽列印
    void back(); // 回前畫面
    void exportRequested(); // the export button (PrintPanelSpec::exportCaption)
    void scopeChosen(int index);
    void reportChosen(int index);

private:
    void buildScope(QVBoxLayout* layout);
    void buildBoxes(QVBoxLayout* layout);
    QButtonGroup* buildOptions(QVBoxLayout* layout, const QString& group, const QString& caption,
        const QStringList& options, int chosen, QWidget* trailing = nullptr);
    void onScope(int index);
    void colourScopeLabel(int index);

    PrintPanelSpec m_spec;
    QButtonGroup* m_scope = nullptr;
    QLabel* m_single = nullptr;
    QButtonGroup* m_reports = nullptr;
    QButtonGroup* m_printer = nullptr;
    std::vector<QLineEdit*> m_boxes;
    std::vector<QLabel*> m_nameLabels; // per box; nullptr without one
    QComboBox* m_list = nullptr;
    std::vector<QHBoxLayout*> m_rows; // the line of each box
    QVBoxLayout* m_extra = nullptr;
};

} // namespace core
