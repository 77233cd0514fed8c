#pragma once
// The invoice print settings "設定", shown modally by invoice issuing's toolbar: the top and
// left margins of the forms in twips, the layout family (Win 2000 / Win XP) and 不印時間.
// 確定 stores them as the one row of 發票設定; 取消 stores nothing.

#include "platform/forms/FormWindow.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

class frm發票列印作業_邊界設定 : public platform::FormWindow {
public:
    explicit frm發票列印作業_邊界設定(QWidget* parent = nullptr);

    void 取得資料(); // the stored row, or 450, 200, Win 2000 and the time printed
    bool 儲存資料(); // false when the save failed (shown; the former row stays)

private:
    QLineEdit* m_top;
    QLineEdit* m_left;
    QRadioButton* m_win2000;
    QRadioButton* m_winXp;
    QCheckBox* m_noTime;
};
