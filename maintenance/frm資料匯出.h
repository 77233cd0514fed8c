#pragma once
// The export of one master table (customers, vendors or employees) to a Big5 text file.

#include "platform/forms/FormWindow.h"

class QRadioButton;

class frm資料匯出 : public platform::FormWindow {
public:
    explicit frm資料匯出(QWidget* parent = nullptr);

    QString ChooseExportFile(); // empty when cancelled
    void ExportTable();
    QRadioButton* option(int index) const; // opt匯出資料<index>
    int chosen() const;
};
