#pragma once

#include "platform/forms/FormWindow.h"

class QLineEdit;

// The service access code: DialogOk becomes true when the code is the database password.
class frm通關密碼1 : public platform::FormWindow {
public:
    explicit frm通關密碼1(QWidget* parent = nullptr);

    void CheckAccessCode();
    QLineEdit* codeBox() const;

protected:
    bool enterStaysIn(QWidget*) override { return true; }
};
