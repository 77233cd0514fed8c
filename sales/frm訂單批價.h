#pragma once
// Pricing of one order (caption "批價"), opened modally from the order window with the order
// number in ParentKey: the price lines in a sheet, each line's subtotal, the order's totals
// with its customer's tax, the billing month and remark; 確定 stores them all at once and
// hands the month and totals back to the order window.

#include "core/mod一般.h"
#include "platform/forms/FormWindow.h"
#include "sales/PricingStore.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class SheetGrid;
}

class frm訂單批價 : public platform::FormWindow {
public:
    // The order window's boxes the dialog reads: the dates that propose the billing month,
    // the values of the first line of an order never priced, and the customer on screen, whose
    // tax, closing day and account row the pricing takes (empty: the order's stored customer).
    struct OrderBoxes {
        QString completionDate, orderDate, stampingKind, molds, runs, quantity, customer;
    };
    // Reads the boxes of the open order window, when there is one.
    explicit frm訂單批價(QWidget* parent = nullptr);
    frm訂單批價(OrderBoxes boxes, QWidget* parent = nullptr);

    qint16 LineCount = 0;
    qint32 ListObjectId = 0;
    mod一般::ValueTable PhraseRows; // every phrase, field-major

    void LoadPhraseRows();
    void LoadPricing();
    bool RecalcPricingTotals(); // false when a figure is out of the money range (shown)
    int SavePricing(); // 0 saved, 1 refused (billing month, a total out of range), 9 failed (shown)
    void DeleteLine(); // cmd刪除
    void PickContent(); // F9 or cmd輔助 in 工作內容

    platform::SheetGrid* grid() const { return m_grid; }
    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;
    QPushButton* button(const QString& name) const;
    int columnOf(const QString& heading) const;

protected:
    void onFirstActivation() override;
    bool previewKey(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectGrid();
    void onKey(int& key);
    void onEditEnding(QString& text, bool& cancel);
    void onActiveCellChanged(int row, int column);
    bool gateHolds() const; // the row above the active cell is blank
    void afterLineChange();
    std::vector<sales::PriceLine> gridLines() const;
    void confirm();

    OrderBoxes m_boxes;
    platform::Money m_taxRate;
    QString m_closingDay;
    platform::SheetGrid* m_grid = nullptr;
};
