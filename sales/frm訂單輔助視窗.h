#pragma once
// The order picker (caption "訂單輔助視窗"): orders of an order-date range whose number or
// product holds the search text (every order of the range when none does), newest first.
// The chosen row goes to PickResult: 訂單單號, 訂單日期, 客戶代號, 客戶, 品名, 尺寸, 尺寸1, 尺寸2,
// 燙版儲位; nothing chosen leaves it empty.

#include "platform/forms/FormWindow.h"

class QLineEdit;

namespace platform {
class ResultGrid;
}

class frm訂單輔助視窗 : public platform::FormWindow {
public:
    explicit frm訂單輔助視窗(QWidget* parent = nullptr);

    // Fills the grid for the text and the date boxes as they stand. Errors are shown.
    void LoadPickList(const QString& searchText);
    void ChooseCurrentRow(); // Enter or the right button on a data row
    platform::ResultGrid* grid() const { return m_grid; }
    QLineEdit* box(const QString& name) const;

protected:
    void onFirstActivation() override;
    bool previewKey(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::ResultGrid* m_grid = nullptr;
};
