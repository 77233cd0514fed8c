#pragma once
// Quick find for the delivery window: a delivery number and an order number, handed back in
// DialogNumber2 and DialogNumber (both empty on 取消 or the close box).

#include "platform/forms/FormWindow.h"

class QLineEdit;

class frm速查_送貨 : public platform::FormWindow {
public:
    explicit frm速查_送貨(QWidget* parent = nullptr);

    void ok(); // 確定
    void cancel(); // 取消

protected:
    bool enterStaysIn(QWidget* field) override;

private:
    QLineEdit* m_delivery;
    QLineEdit* m_order;
};
