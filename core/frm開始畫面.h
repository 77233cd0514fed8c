#pragma once
// The splash shown while the program loads.

#include <QWidget>

class frm開始畫面 : public QWidget {
public:
    explicit frm開始畫面(QWidget* parent = nullptr);
};
