#pragma once
// The clearing of tables: every table emptied but the kept ones of the chosen option.

#include "platform/forms/FormWindow.h"

class QRadioButton;

class frm資料庫資料清除 : public platform::FormWindow {
public:
    explicit frm資料庫資料清除(QWidget* parent = nullptr);

    void ClearClicked(); // cmd清除資料: asks, then ClearTables
    void ClearTables();
    QRadioButton* option(int index) const; // opt選擇<index>

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
