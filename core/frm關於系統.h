#pragma once
// The about box: the version and the copyright warning.

#include <QDialog>

class frm關於系統 : public QDialog {
public:
    explicit frm關於系統(QWidget* parent = nullptr);
};
