#pragma once
// The invoice register window, one shape for both registers as the party masters share
// theirs: a record window over 廠商發票登錄 or 客戶發票登錄 that opens on a blank invoice
// dated today, proposes the tax from the party's rate, searches by number or party within a
// date range and prints the register as a list.

#include "core/QueryPanel.h"
#include "core/RecordWindowBase.h"
#include "invoices/發票登錄資料.h"

#include <memory>

class QLabel;
namespace core {
class PrintPanel;
}

namespace invoices::registers {

class RegisterWindow : public core::RecordWindowBase {
public:
    RegisterWindow(Register reg, QWidget* parent = nullptr);
    ~RegisterWindow() override;

    // The tax rate in percent of the party on screen; this window's own: 0 when it opens,
    // changed only by a party found or chosen here.
    platform::Money CurrentTaxRate;

    void EnterSearchMode() override;
    void EnterPrintMode() override;

    // Enter in the party code box: the typed code or exact short name, else the picker.
    void LookUpParty();
    // scmd廠商代號: the picker over every party.
    void PickParty();
    // Enter in the amount box: tax and total from CurrentTaxRate.
    void ProposeTax();
    // scmd廠商 of the print panel: the chosen party's short name into box 4.
    void PickPrintParty();

    QLabel* shortNameLabel() const { return m_shortName; }
    QLineEdit* partyBox() const;
    core::QueryPanel& queryPanelControl() { return *m_query; }
    core::PrintPanel& printPanelControl() { return *m_print; }
    const Register& reg() const { return m_reg; }

protected:
    void prepareAdd() override;
    void openAtFirstActivation() override;
    std::optional<QVariantList> loadValues(const QString& code) override;
    bool fillFields(const QVariantList& values) override;
    QString storeRecord(SaveKind kind) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRecordPanel();
    void buildSearchAndPrint();
    void takeParty(const QString& code, const QString& shortName, const QString& rate);
    void padOnLeaving(QLineEdit* dateBox);

    Register m_reg;
    QLabel* m_shortName = nullptr;
    std::optional<PartyOnFile> m_loadedParty;
    std::unique_ptr<core::QueryPanel> m_query;
    core::PrintPanel* m_print = nullptr;
    QList<QLineEdit*> m_padded; // date boxes padded to seven digits when left
};

} // namespace invoices::registers
