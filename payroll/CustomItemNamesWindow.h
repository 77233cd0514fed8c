#pragma once
// The custom pay item names: frm加項自訂項目 and frm減項自訂項目, one window whose twins differ
// only in their table, words and whether the stored names show trimmed.

#include "platform/forms/FormWindow.h"

#include <QList>

class QLineEdit;

namespace payroll {

struct CustomItemNamesSpec {
    QString unitName; // frm加項自訂項目
    QString caption; // 加項自訂項目
    bool additions = true; // 自訂加項 (加項1..5), else 自訂減項
    bool showTrimmed = true; // the deduction window shows the names as stored
};

class CustomItemNamesWindow : public platform::FormWindow {
public:
    CustomItemNamesWindow(CustomItemNamesSpec spec, QWidget* parent = nullptr);

    void ShowCustomItemNames();
    void SaveCustomItemNames();
    QLineEdit* nameBox(int index) const { return m_boxes.value(index); }

protected:
    void onFirstActivation() override;
    bool previewKey(QKeyEvent* e) override;
    QString escapeQuestion() const override;

private:
    QString closingQuestion() const; // asked by Esc and the close box

    CustomItemNamesSpec m_spec;
    QList<QLineEdit*> m_boxes;
};

} // namespace payroll

class frm加項自訂項目 final : public payroll::CustomItemNamesWindow {
public:
    explicit frm加項自訂項目(QWidget* parent = nullptr);
};

class frm減項自訂項目 final : public payroll::CustomItemNamesWindow {
public:
    explicit frm減項自訂項目(QWidget* parent = nullptr);
};
