#pragma once
// Delivery entry: a delivery note per record, opened on a new note, with its lines drawn from
// the customer's open orders. Saving and deleting keep the orders' shipped quantity and closed
// flag in step with the stored lines. The frame's CurrentCode is the stored number and
// CodeUnlocked the confirmed number change; the order window hands over an order through
// sales::OrderForDelivery, read at the first activation.

#include "core/DocumentWindowBase.h"
#include "sales/DeliveryStore.h"

#include <memory>

class QAction;
class QComboBox;
class QPushButton;

namespace core {
class PrintPanel;
class QueryPanel;
}
namespace platform {
class SheetGrid;
}

class frm送貨作業系統 : public core::DocumentWindowBase {
public:
    explicit frm送貨作業系統(QWidget* parent = nullptr);
    ~frm送貨作業系統() override;

    // The shown or chosen customer's tax rate (percent) and closing day: this window's own.
    double CurrentTaxRate = 0;
    QString ClosingDay;
    bool ClosedMarkToggled = false;

    // ---- Header lookups and hand-over ----
    void LookupDeliveryCustomer(const QString& text); // fills mod一般::PickResult
    void LookupDriver(const QString& text);
    void EnterCustomer(); // Enter in txt客戶代號
    void PickCustomer(); // scmd客戶代號
    void EnterDriver(); // Enter in txt司機
    void PickDriver(); // scmd司機
    void StartDeliveryForOrder(const QString& orderNumber);
    void QuickFindDelivery(const QString& deliveryNumber, const QString& orderNumber);
    void QuickFind(); // Toolbar2 速查
    void OpenCustomerMaster(); // Toolbar2 客戶
    QString NextDeliveryNumber(); // empty after a failure, which is shown

    // ---- Lines ----
    void LookupOpenOrder(const QString& orderNumber); // fills mod一般::PickResult
    void FillLineFromOrder(const mod一般::PickRow& order);
    void DeleteLine(); // scmd刪除
    void HelperButton(); // scmd輔助
    void RecalculateClosedMark();
    void SelectionChanged();

    core::QueryPanel* searchPanel() const { return m_search.get(); }
    core::PrintPanel* notePanel() const { return m_print; }

protected:
    void openAtFirstActivation() override;
    std::optional<QVariantList> loadValues(const QString& code) override;
    bool fillFields(const QVariantList& values) override;
    void afterLoad(const QString& code) override;
    void prepareAdd() override;
    void noRecordToShow() override;
    bool checkBeforeSave(SaveKind kind) override;
    QString storeRecord(SaveKind kind) override;
    void afterSave(SaveKind kind, const QString& code) override;
    void DeleteRecord(const QString& code) override;
    void EnterSearchMode() override;
    void EnterPrintMode() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void recalcTotals() override { RecalculateClosedMark(); }

private:
    void buildRecordPanel();
    core::LinesSpec linesSpec();
    void buildQuantityLabels(QWidget* panel);
    void connectHeader();
    void connectLines();
    void lineEditEnded(core::LinesSheet::EditEnd& end);
    void clearLines();
    void takeCustomer(const mod一般::PickRow& row);
    bool dropOtherCustomersLines(const QString& customer);
    void orderNumberEntered(QString& text);
    bool pickOrder(const QString& searchText);
    void pickSize();
    std::vector<sales::DeliveryLine> gridLines() const;
    sales::DeliveryStore deliveryStore();

    QPushButton* m_customerButton = nullptr;
    QComboBox* m_address = nullptr;
    std::unique_ptr<core::QueryPanel> m_search;
    core::PrintPanel* m_print = nullptr;
    std::optional<sales::ShownDelivery> m_shown;
    QString m_confirmedCustomer; // the customer last taken into the header
};
