#pragma once
// Quick find for the order and purchase-order windows: one number, handed back in
// DialogNumber (empty on 取消 or the close box). QuickFindKind "訂單" or "採購" names the box.

#include "platform/forms/FormWindow.h"

class QLineEdit;

class frm速查 : public platform::FormWindow {
public:
    explicit frm速查(QWidget* parent = nullptr);

    void ok(); // 確定
    void cancel(); // 取消

protected:
    bool enterStaysIn(QWidget* field) override;

private:
    QLineEdit* m_number;
};
