#pragma once
// The default remark every new quotation starts with: one text, shown at the first
// activation and stored as the only row of 備註預設值.

#include "platform/forms/FormWindow.h"

class QPlainTextEdit;

class frm備註預設值 : public platform::FormWindow {
public:
    explicit frm備註預設值(QWidget* parent = nullptr);

    void ShowDefaultRemark();
    void SaveDefaultRemark();
    QPlainTextEdit* remarkBox() const { return m_remark; }

protected:
    void onFirstActivation() override { ShowDefaultRemark(); }
    bool previewKey(QKeyEvent* e) override;
    bool enterStaysIn(QWidget* w) override;
    QString escapeQuestion() const override;

private:
    QPlainTextEdit* m_remark = nullptr;
};
