#pragma once
// The customer and vendor masters are twins: one window shape over 客戶資料 or 廠商資料,
// differing by the party word, the terms field and the customer's bank button.

#include "core/QueryPanel.h"
#include "core/RecordWindowBase.h"
#include "masters/PartyRoster.h"

#include <memory>

class QAction;
class QFrame;
namespace core {
class PrintPanel;
}

namespace masters {

// The code a document window hands to a master it opens, and the master it is meant for:
// only that master takes it, at its first activation.
extern QString MasterOpenKey;
extern QString MasterOpenKeyFor; // unit name of the master
void handMasterOpenKey(const QString& unitName, const QString& code);

struct PartyPolicy {
    QString unitName; // frm客戶管理系統
    Party party;
    bool banks = false; // Toolbar2 with 銀行 and the marker lne銀行
};

class PartyWindow : public core::RecordWindowBase {
public:
    PartyWindow(const PartyPolicy& party, core::MasterPolicy data, QWidget* parent = nullptr);

    void EnterSearchMode() override;
    void EnterPrintMode() override;
    void QuickSearch(const QString& shortName, const QString& phone);
    void quickSearchClicked();
    void openBanks();
    void setBankMarker(bool shown);
    bool bankMarkerShown() const;
    core::QueryPanel& queryPanelControl() { return *m_query; }
    core::PrintPanel& printPanelControl() { return *m_print; }

protected:
    void prepareAdd() override;
    void afterLoad(const QString& code) override;
    void openAtFirstActivation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRecordPanel();
    QString col(const char16_t* suffix) const { return m_party.party.word + QString::fromUtf16(suffix); }

    PartyPolicy m_party;
    std::unique_ptr<core::QueryPanel> m_query;
    core::PrintPanel* m_print = nullptr;
    QAction* m_bankButton = nullptr;
    QFrame* m_bankLine = nullptr;
};

} // namespace masters
