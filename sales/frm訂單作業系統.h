#pragma once
// Order entry: one production order per record, shown newest first and stepped through in
// order-date order, numbered per month, copied, renamed with every table that names it, and
// deleted only while nothing names it. The frame's CurrentCode is the order shown
// (CurrentOrderNumber) and CodeUnlocked the confirmed number change (NumberChangeConfirmed).

#include "core/PrintPanel.h"
#include "core/PrintRoutine.h"
#include "core/QueryPanel.h"
#include "core/RecordWindowBase.h"
#include "sales/OrderStore.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class frm訂單作業系統 : public core::RecordWindowBase {
public:
    explicit frm訂單作業系統(QWidget* parent = nullptr);

    // The shown customer's tax rate (percent) and closing day: this window's own, so another
    // open window never changes them.
    double CurrentTaxRate = 0;
    QString ClosingDay;
    int PricedLineCount = 0;
    bool ListsLocked = false;

    // The next free number: from the order date, or today's month for a copy. Empty after a
    // failure, which is shown.
    QString NextOrderNumber(bool copy);
    // Fills mod一般::PickResult with the customer whose code or short name is the text.
    void FindCustomer(const QString& text);
    void FillPhraseLists();
    void UnlockPhraseLists();
    void LookUpCustomer(); // Enter in the customer box: direct lookup, then the picker
    void PickCustomer(); // the customer button
    void PickRemark();
    void CopyOrder(); // Toolbar2 複製
    void QuickFind(); // Toolbar2 速查
    void QuickOpenOrder(const QString& number);
    void OpenCustomerMaster(); // Toolbar2 客戶
    void PriceOrder(); // Toolbar2 批價
    void DeliverOrder(); // Toolbar2 送貨
    void IssueInvoice(); // scmd發票
    void WatchInvoiceNumber(); // a tick of Timer1
    // What pricing hands back after 確定: the billing month, the totals as plain number text,
    // and whether the order now has price lines (the marker lne批價).
    void ShowPricing(
        const QString& billingMonth, const QString& total, const QString& tax, const QString& grandTotal, bool priced);
    // Timer1: idle, or re-reading the order's invoice number once a second.
    QTimer* Timer1 = nullptr;

    void EnterSearchMode() override;
    void EnterPrintMode() override;
    // The work-order ticket for the print panel's scope: 0 prints, -1 previews.
    core::PrintOutcome PrintWorkOrders(qint16 preview);
    core::QueryPanel& queryPanelControl() { return *m_query; }
    core::PrintPanel& printPanelControl() { return *m_print; }

    QComboBox* list(const QString& column) const; // "cbo" + column
    QCheckBox* arrival(const QString& column) const; // "chk" + column
    QLabel* label(const QString& name) const;
    bool pricedMarkerShown() const;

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRecordPanel();
    void buildToolbar2();
    void buildHandOvers();
    void buildSearchAndPrint();
    // Runs a Toolbar2 hand-over with the window disabled; `window` is the unit it shows
    // modally, refused with its message while that window is open already.
    void handOver(const QString& window, const QString& name, const std::function<void()>& action);
    void connectFields();
    void resetCustomerContext();
    void takeCustomer(const mod一般::PickRow& row);
    void setCustomerButtons(bool customer, bool pricingAndCopy);
    QVariantList orderValues(SaveKind kind);
    sales::OrderStore orderStore();

    std::optional<sales::ShownOrder> m_shown;
    QFrame* m_pricedMarker = nullptr;
    QPushButton* m_customerButton = nullptr;
    QPushButton* m_invoiceButton = nullptr;
    std::unique_ptr<core::QueryPanel> m_query;
    core::PrintPanel* m_print = nullptr;
};
