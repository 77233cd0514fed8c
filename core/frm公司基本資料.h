#pragma once
// The company's own data: one row, edited and saved here.

#include "platform/forms/FormWindow.h"

class QLineEdit;
class QToolBar;

class frm公司基本資料 : public platform::FormWindow {
public:
    explicit frm公司基本資料(QWidget* parent = nullptr);

    void LoadCompanyData();
    void SaveCompanyData();

protected:
    void onFirstActivation() override;
    bool previewKey(QKeyEvent* e) override;

private:
    QLineEdit* box(const QString& name) const;
    QToolBar* m_toolbar;
};
