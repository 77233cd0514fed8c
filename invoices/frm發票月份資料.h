#pragma once
// The invoice books of every period in one sheet, saved by replacing the whole table.

#include "core/LinesSheet.h"
#include "platform/forms/FormWindow.h"

#include <memory>

class QLabel;
class QToolBar;

class frm發票月份資料 : public platform::FormWindow {
public:
    explicit frm發票月份資料(QWidget* parent = nullptr);
    ~frm發票月份資料() override;

    qint16 LineCount = 0; // grid rows 1 to LineCount are books

    void LoadInvoiceBooks();
    void SaveInvoiceBooks();
    void clickButton(const QString& key); // as a click on Toolbar1 does

    core::LinesSheet& lines() const { return *m_lines; }
    QString countText() const;

protected:
    void onFirstActivation() override;
    bool previewKey(QKeyEvent* e) override;
    QString escapeQuestion() const override;

private:
    void lineEditEnded(core::LinesSheet::EditEnd& end);
    void showCount();

    std::unique_ptr<core::LinesSheet> m_lines;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_count = nullptr;
};
