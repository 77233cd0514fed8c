#pragma once
// Quotation entry: one quotation per record with its cost lines, opened on a new quotation
// that starts with today's date, 成交 "N", 外稅 and the default remark. The frame's
// CurrentCode is the stored number and CodeUnlocked the confirmed number change. The tax
// rate of the shown or chosen customer is this window's own.

#include "core/DocumentWindowBase.h"
#include "platform/text/Money.h"
#include "quotations/Calculator.h"
#include "quotations/QuotationStore.h"

#include <QPointer>
#include <memory>

class QAction;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace core {
class PrintPanel;
class QueryPanel;
}

class frm報價作業系統 : public core::DocumentWindowBase {
public:
    explicit frm報價作業系統(QWidget* parent = nullptr);
    ~frm報價作業系統() override;

    // The customer's rate as a fraction (5 % is 0.05); 0 when not above 0 and in add mode
    // until a customer is chosen.
    double CurrentTaxRate = 0;

    // ---- Header ----
    void LookupQuotationCustomer(const QString& text); // fills mod一般::PickResult
    void EnterCustomer(); // Enter in txt客戶代號
    void PickCustomer(); // scmd客戶代號
    void ComputeDealUnitPrice(); // 計
    QString NextQuotationNumber(); // empty after a failure, which is shown

    // ---- Toolbar2 ----
    void CloseQuotationDeal(); // 成交, after its question
    void OpenCustomerMaster(); // 客戶
    void CopyQuotation(); // 複製
    void PreviewQuotation(); // 預視
    void ShowCalculator(); // 小算盤
    quotations::Calculator* calculator() const { return m_calculator; }

    core::QueryPanel* searchPanel() const { return m_search.get(); }
    core::PrintPanel* quotationPanel() const { return m_print; }
    void recalcTotals() override;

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
    // Enter breaks a line in the remark instead of moving on.
    bool enterStaysIn(QWidget* w) override;

private:
    bool won() const; // 成交狀態 "Y"
    void buildRecordPanel();
    core::LinesSpec linesSpec();
    void buildTotals(QWidget* panel);
    void buildToolbar2();
    void connectHeader();
    void lineEditEnded(core::LinesSheet::EditEnd& end);
    void pickPhrase();
    void loadPhraseLists();
    void fillTaxKinds(const QString& chosen);
    void takeCustomer(const mod一般::PickRow& row);
    void setTaxRate(const platform::Money& percent);
    void updateDealTotal();
    QVariantList headerValues(SaveKind kind) const;
    std::vector<quotations::QuotationLine> gridLines() const;
    quotations::QuotationStore quotationStore();

    platform::Money m_taxPercent;
    bool m_loading = false; // a stored quotation is being shown: its totals stay as stored
    QComboBox* m_size = nullptr; // cbo成品規格
    QComboBox* m_unit = nullptr; // cbo單位
    QComboBox* m_taxKind = nullptr; // cbo稅率別
    QTabWidget* m_tabs = nullptr;
    std::unique_ptr<core::QueryPanel> m_search;
    core::PrintPanel* m_print = nullptr;
    std::optional<quotations::ShownQuotation> m_shown;
    QPointer<quotations::Calculator> m_calculator;
};
