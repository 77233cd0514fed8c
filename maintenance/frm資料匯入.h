#pragma once
// The import menu: customer and vendor imports, the chart-of-accounts reset, and behind the
// service access code the conversion of an older database.

#include "platform/forms/FormWindow.h"

class QRadioButton;

class frm資料匯入 : public platform::FormWindow {
public:
    explicit frm資料匯入(QWidget* parent = nullptr);

    void OkClicked(); // scmd確定
    void ResetChartOfAccounts();
    void ServiceEntrance(); // lbl轉檔
    QRadioButton* option(int index) const; // opt匯入資料<index>

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
