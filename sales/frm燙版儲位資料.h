#pragma once
// The stamping-plate register: one row per plate in store, opened in add mode with the next
// code proposed, stepped through in code order, filled from the order it was made for, and
// searched and listed (printed, previewed or written to an .xlsx file). The frame's
// CurrentCode is the plate shown (CurrentPlateCode) and CodeUnlocked the confirmed code change.

#include "core/PrintPanel.h"
#include "core/PrintRoutine.h"
#include "core/QueryPanel.h"
#include "core/RecordWindowBase.h"
#include "core/mod一般.h"

#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;

class frm燙版儲位資料 : public core::RecordWindowBase {
public:
    explicit frm燙版儲位資料(QWidget* parent = nullptr);

    void FillPlateLocations();
    // The order numbered exactly `number` into PickResult (element 0 empty when none).
    void LookupPlateOrder(const QString& number);
    void LookupPlateCustomer(const QString& text);
    void EnterOrderNumber(); // Enter in txt訂單單號: direct lookup, then the picker
    void PickOrder(); // scmd訂單單號
    void EnterCustomer(); // Enter in txt客戶代號
    void PickCustomer(); // scmd客戶代號
    void PickSearchCustomer(); // scmd查詢 (criterion 客戶名稱)
    void PickPrintCustomer(); // scmd客戶 of the print panel
    // 列印 (`preview` 0), 預覽列印 (-1) and 轉Excel檔 (-1 with "轉Excel").
    core::PrintOutcome PrintPlateList(qint16 preview, const QString& exportText);

    void EnterSearchMode() override;
    void EnterPrintMode() override;

    QComboBox* locationList() const { return m_location; } // cbo儲位
    QComboBox* printLocationList() const { return m_printLocation; } // cbo儲位列印
    QLabel* shortNameLabel() const { return m_shortName; } // lbl客戶簡稱
    core::QueryPanel& queryPanelControl() { return *m_query; }
    core::PrintPanel& printPanelControl() { return *m_print; }
    void chooseListOrder(int index); // sopt選擇1: 0 依產品, 1 依儲位

protected:
    void openAtFirstActivation() override;
    void prepareAdd() override;
    bool fillFields(const QVariantList& values) override;
    QVariantList valuesFromFields() override;
    bool checkBeforeSave(SaveKind kind) override;
    void afterSave(SaveKind kind, const QString& code) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRecordPanel();
    void buildSearchPanel();
    void buildPrintPanel();
    void takeOrder(const mod一般::PickRow& row);
    void takeCustomer(const mod一般::PickRow& row);
    void showReportChoice(int index);

    QComboBox* m_location = nullptr;
    QComboBox* m_printLocation = nullptr;
    QLabel* m_shortName = nullptr;
    QWidget* m_listOrderPanel = nullptr; // pic印表1
    QButtonGroup* m_listOrder = nullptr;
    std::unique_ptr<core::QueryPanel> m_query;
    core::PrintPanel* m_print = nullptr;
};
