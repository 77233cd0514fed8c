#pragma once
// The delivery window's two pickers: the customers with an open order, and one customer's
// open orders with a filter box. Both hand the chosen row back in mod一般::PickResult
// (elements 0 to 11); the caller sets lookups::PickSearchText, and for the order picker
// DeliveryPickerCustomer, before showing them by unit name.

#include "platform/forms/FormWindow.h"
#include "sales/DeliveryStore.h"

#include <functional>
#include <vector>

class QLineEdit;
class QStatusBar;

namespace platform {
class ResultGrid;
}

namespace sales {

extern QString DeliveryPickerCustomer; // the customer whose open orders the order picker lists

// A modal list read at the first activation; a row is chosen with Enter or the right button
// (and a double-click where allowed); Esc closes with nothing chosen.
class DeliveryPicker : public platform::FormWindow {
public:
    struct Spec {
        QString unitName;
        QString caption;
        QString errorTitle;
        std::function<BoundQuery(const QString& text)> list; // the fallback is list("") 's scope
        std::function<BoundQuery()> everything;
        std::vector<int> widthsTwips;
        std::vector<int> rightAligned;
        bool doubleClickChooses = true;
        int filterHeightTwips = 0; // room above the grid for a filter row
    };
    explicit DeliveryPicker(Spec spec, QWidget* parent = nullptr);

    // The list for the text, or everything in scope when it finds nothing. Failures shown.
    void LoadPickList(const QString& text);
    void choose(int row);
    platform::ResultGrid* grid() const { return m_grid; }

protected:
    void onFirstActivation() override;
    bool previewKey(QKeyEvent* event) override;
    virtual void beforeFirstList() { }

private:
    Spec m_spec;
    platform::ResultGrid* m_grid;
};

class frm客戶輔助視窗_送貨 : public DeliveryPicker {
public:
    explicit frm客戶輔助視窗_送貨(QWidget* parent = nullptr);
};

class frm訂單輔助視窗_送貨 : public DeliveryPicker {
public:
    explicit frm訂單輔助視窗_送貨(QWidget* parent = nullptr);
    QLineEdit* filterBox() const { return m_filter; }
    void filter(); // scmd確定

protected:
    void beforeFirstList() override;
    bool enterStaysIn(QWidget* field) override;

private:
    QLineEdit* m_filter;
};

} // namespace sales
