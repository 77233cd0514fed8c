#pragma once
// The receipt and issue windows (frm物料入庫作業, frm物料出庫作業): one document window, the
// kind as data. A document's header and its lines typed in the sheet, each material looked
// up by code or name or picked; a save or delete moves the stock of every line's material
// in its own transaction (StockMovementStore). The search lists lines within a date range;
// the print panel prints the detail list or the per-material summary.

#include "core/DocumentWindowBase.h"
#include "core/PrintRoutine.h"
#include "stock/StockMovementStore.h"
#include "stock/StockQueries.h"

#include <memory>

class QAction;

namespace core {
class PrintPanel;
class QueryPanel;
} // namespace core

namespace stock {

class StockMovementWindow : public core::DocumentWindowBase {
public:
    explicit StockMovementWindow(const MovementKind& kind, QWidget* parent = nullptr);
    ~StockMovementWindow() override;

    const MovementKind& kind() const { return m_kind; }

    QString NextMovementNumber(); // empty after a failure, which is shown
    void OpenMaterialMaster(); // Toolbar2 物料
    // The line's material from a lookup or the picker (PickResult elements 0, 1 and 4).
    void FillLineFromMaterial(int row);
    void PickMaterial(); // F9 in 物料代號
    void PickUnit(); // F9 in 單位

    MovementListCriteria listCriteria() const;
    core::PrintOutcome PrintMovementList(qint16 preview);

    core::QueryPanel* searchPanel() const { return m_search.get(); }
    core::PrintPanel* listPanel() const { return m_print; }
    QAction* toolbar2Button() const;

protected:
    void openAtFirstActivation() override;
    std::optional<QVariantList> loadValues(const QString& code) override;
    bool fillFields(const QVariantList& values) override;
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
    core::LinesSpec linesSpec();
    void buildToolbar2();
    void buildSearchPanel();
    void buildPrintPanel();
    void lineEditEnded(core::LinesSheet::EditEnd& end);
    StockMovementStore store();

    const MovementKind& m_kind;
    std::optional<ShownMovement> m_shown;
    std::unique_ptr<core::QueryPanel> m_search;
    core::PrintPanel* m_print = nullptr;
};

} // namespace stock
