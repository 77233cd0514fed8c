#pragma once
// Invoice issuing: one uniform invoice per record, numbered within the period's books, with at
// most four lines totalled at 5 %. Opened from the main screen in add mode, or by the order
// window with an order handed over (sales::OrderForInvoice), which shows the order's valid
// invoice or starts one from its priced lines. The frame's CurrentCode is CurrentInvoiceNumber,
// CodeUnlocked NumberChangeConfirmed, LineCount InvoiceLineCount.

#include "core/DocumentWindowBase.h"
#include "core/PrintRoutine.h"
#include "invoices/發票資料.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;

namespace core {
class PrintPanel;
class QueryPanel;
} // namespace core

class frm發票列印作業 : public core::DocumentWindowBase {
public:
    explicit frm發票列印作業(QWidget* parent = nullptr);
    ~frm發票列印作業() override;

    bool InvoiceEditable = false;
    // The chosen customer's 發票稅率 (percent): this window's own; its tax stays at 5 %.
    double CurrentTaxRate = 0;

    QString NextInvoiceNumber(); // may set 建檔日期; empty when none is left or on a failure (shown)
    void RecalcInvoiceTotals();
    void LookupInvoiceCustomer(const QString& text); // fills mod一般::PickResult
    void LookupInvoiceProduct(const QString& text);
    void EnterCustomer(); // Enter in txt客戶代號
    void PickCustomer(); // scmd客戶代號
    void EnterDate(); // Enter in txt建檔日期
    void InvoiceFromOrder(); // the order window's hand-over
    void OpenCustomerMaster(); // Toolbar2 客戶
    // 列印 (0) and 預覽列印 (-1) of the print panel's scope, or of the invoice `number` alone.
    core::PrintOutcome PrintInvoices(qint16 preview, const QString& number);

    core::QueryPanel& queryPanelControl() { return *m_query; }
    core::PrintPanel& printPanelControl() { return *m_print; }
    QComboBox* list(const QString& column) const; // "cbo" + column
    QCheckBox* taxIncludedBox() const;

protected:
    void openAtFirstActivation() override;
    void prepareAdd() override;
    std::optional<QVariantList> loadValues(const QString& code) override;
    bool fillFields(const QVariantList& values) override;
    void afterLoad(const QString& code) override;
    void noRecordToShow() override;
    bool checkBeforeSave(SaveKind kind) override;
    QString storeRecord(SaveKind kind) override;
    void afterSave(SaveKind kind, const QString& code) override;
    void DeleteRecord(const QString& code) override;
    void EnterSearchMode() override;
    void EnterPrintMode() override;
    void runExtraButton(const QString& key) override;
    void recalcTotals() override { RecalcInvoiceTotals(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRecordPanel();
    core::LinesSpec linesSpec();
    void buildTotals(QWidget* panel);
    void buildToolbar2();
    void buildSearchAndPrint();
    void connectHeader();
    void connectLines();
    void lineEditEnded(core::LinesSheet::EditEnd& end);
    void pickProduct(); // F9 in 品名代號
    void takeCustomer();
    void fillLists();
    void setHeaderEditable(bool editable);
    void showPrintedAgain(); // the shown invoice went to a printer
    void colourTaxClass();
    invoices::InvoiceHeader headerFromFields() const;
    std::vector<invoices::InvoiceLine> linesFromGrid() const;
    invoices::InvoiceStore invoiceStore();

    std::unique_ptr<core::QueryPanel> m_query;
    core::PrintPanel* m_print = nullptr;
    std::optional<invoices::StoredInvoice> m_shown;
};
