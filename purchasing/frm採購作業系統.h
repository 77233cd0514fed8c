#pragma once
// Purchase order entry: one order per record with its material lines, opened on a new order
// dated today. The frame's CurrentCode is the stored number and CodeUnlocked the confirmed
// number change. The vendor's tax rate and closing day are this window's own. A save numbers
// a new order, raises the stock of its lines and opens the vendor's payment month.

#include "core/DocumentWindowBase.h"
#include "core/mod一般.h"
#include "platform/text/Money.h"
#include "purchasing/PurchaseStore.h"

#include <memory>

class QAction;

namespace core {
class PrintPanel;
class QueryPanel;
}

class frm採購作業系統 : public core::DocumentWindowBase {
public:
    explicit frm採購作業系統(QWidget* parent = nullptr);
    ~frm採購作業系統() override;

    // The vendor's 發票稅率 in percent (5 is 5 %) and its 結帳日, of the shown or chosen vendor.
    platform::Money CurrentTaxRate;
    QString ClosingDay;

    // ---- Header ----
    void LookupVendor(const QString& text); // fills mod一般::PickResult
    void LookupEmployee(const QString& text); // serving or not
    void EnterVendor(); // Enter in txt廠商代號
    void PickVendor(); // scmd廠商代號
    void EnterEmployee(); // Enter in txt員工代號
    void PickEmployee(); // scmd員工代號
    QString NextPurchaseNumber(); // empty after a failure, which is shown

    // ---- Lines ----
    void PickMaterial(); // F9 in 物料代號
    void PickUnit(); // F9 in 單位

    // ---- Toolbar2 ----
    void CopyOrder(); // 複製
    void QuickFind(); // 速查
    void QuickFindOrder(const QString& number);
    void OpenVendorMaster(); // 廠商
    QAction* toolbar2Button(const QString& key) const;

    core::QueryPanel* searchPanel() const { return m_search.get(); }
    core::PrintPanel* orderPanel() const { return m_print; }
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

private:
    void buildRecordPanel();
    core::LinesSpec linesSpec();
    void buildTotals(QWidget* panel);
    void buildToolbar2(QWidget* panel);
    void buildSearchPanel();
    void buildPrintPanel();
    void connectHeader();
    void lineEditEnded(core::LinesSheet::EditEnd& end);
    bool findMaterial(const QString& text); // lookup, then the picker
    void fillLineFromMaterial(int row);
    void takeVendor(const mod一般::PickRow& row);
    void setDocumentButtons(bool enabled); // save, del and 複製
    void setPickers(bool enabled);
    purchasing::PurchaseHeader headerFromFields(SaveKind kind) const;
    purchasing::PurchaseStore purchaseStore();

    bool m_loading = false; // a stored order is being shown: its totals stay as stored
    std::unique_ptr<core::QueryPanel> m_search;
    core::PrintPanel* m_print = nullptr;
    std::optional<purchasing::ShownPurchase> m_shown;
};
