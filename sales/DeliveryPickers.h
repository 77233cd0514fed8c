#pragma once
// The delivery window's two pickers on the shared picker shape: the customers with an open
// order, and one customer's open orders with a filter box. Both hand the chosen row back in
// mod一般::PickResult (elements 0 to 11); the caller sets lookups::PickSearchText, and for the
// order picker DeliveryPickerCustomer, before showing them by unit name.

#include "lookups/PickerWindow.h"

class QLineEdit;

namespace sales {

extern QString DeliveryPickerCustomer; // the customer whose open orders the order picker lists

const lookups::PickerSpec& deliveryCustomerPicker(); // frm客戶輔助視窗_送貨
const lookups::PickerSpec& openOrderPicker(); // frm訂單輔助視窗_送貨

} // namespace sales

class frm客戶輔助視窗_送貨 final : public lookups::PickerWindow {
public:
    explicit frm客戶輔助視窗_送貨(QWidget* parent = nullptr);
};

class frm訂單輔助視窗_送貨 final : public lookups::PickerWindow {
public:
    explicit frm訂單輔助視窗_送貨(QWidget* parent = nullptr);
    QLineEdit* filterBox() const { return m_filter; }
    void filter(); // scmd確定: the list again for the filter's text; nothing is chosen

protected:
    void onFirstActivation() override;
    bool enterStaysIn(QWidget* field) override;

private:
    QLineEdit* m_filter;
};
