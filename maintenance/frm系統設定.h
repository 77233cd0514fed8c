#pragma once
// The one setting of the system: order numbers dated by the ROC or the Gregorian calendar.

#include "platform/forms/FormWindow.h"

class QRadioButton;

class frm系統設定 : public platform::FormWindow {
public:
    explicit frm系統設定(QWidget* parent = nullptr);

    void LoadSetting();
    void StoreSetting(); // scmd確定: stores and closes; a failure is shown and the window stays
    QRadioButton* option(int index) const; // sopt設定<index>
};
