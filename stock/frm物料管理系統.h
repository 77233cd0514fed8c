#pragma once
// The material master: materials with their unit and 規格 lists, the usual vendor
// (looked up, or picked), a proposed code, and the stock shown but never typed nor written
// back. A changed code and name reach every receipt, issue and purchase line; a material on a
// line is not deleted. The search lists by code, name or vendor; the print panel prints the
// register, narrowed by name, vendor and the two stock boxes.

#include "core/PrintRoutine.h"
#include "core/RecordWindowBase.h"
#include "stock/StockQueries.h"

#include <memory>

class QCheckBox;
class QComboBox;

namespace core {
class PrintPanel;
class QueryPanel;
} // namespace core

class frm物料管理系統 : public core::RecordWindowBase {
public:
    explicit frm物料管理系統(QWidget* parent = nullptr);
    ~frm物料管理系統() override;

    void LookUpVendor(const QString& text); // fills mod一般::PickResult
    void EnterVendor(); // Enter in txt廠商代號
    void PickVendor(); // scmd廠商代號
    void PickPrintVendor(); // scmd廠商 of the print panel
    void LoadPhraseList(const QString& category, QComboBox* list);
    void RoundCost(); // leaving txt成本
    stock::RegisterCriteria registerCriteria() const;
    core::PrintOutcome PrintRegister(qint16 preview);

    core::QueryPanel& queryPanelControl() { return *m_query; }
    core::PrintPanel& printPanelControl() { return *m_print; }

protected:
    void openAtFirstActivation() override;
    std::optional<QVariantList> loadValues(const QString& code) override;
    bool fillFields(const QVariantList& values) override;
    void prepareAdd() override;
    void noRecordToShow() override;
    QVariantList valuesFromFields() override;
    bool checkBeforeSave(SaveKind kind) override;
    void DeleteRecord(const QString& code) override;
    void EnterSearchMode() override;
    void EnterPrintMode() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRecordPanel();
    void buildPrintPanel();

    std::unique_ptr<core::QueryPanel> m_query;
    core::PrintPanel* m_print = nullptr;
    QCheckBox* m_belowSafety = nullptr;
    QCheckBox* m_positiveOnly = nullptr;
};
