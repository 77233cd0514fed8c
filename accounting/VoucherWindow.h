#pragma once
// The voucher window, one class for every voucher kind (VoucherSpec): a voucher's header and
// its lines typed in the sheet with accounts looked up or picked and summary phrases with F9,
// saved, numbered from its date, only when its sides balance exactly; copied, renumbered,
// deleted, searched and printed on the voucher forms. A voucher shown approved is locked
// while its 審單 box stays ticked. The frame's CurrentCode is the number of the stored voucher
// the window is on (it stays so after a refused save) and CodeUnlocked the confirmed number
// change.

#include "accounting/VoucherStore.h"
#include "core/DocumentWindowBase.h"
#include "accounting/VoucherPrint.h"

#include <memory>

class QAction;
class QCheckBox;

namespace core {
class PrintPanel;
class QueryPanel;
} // namespace core

namespace accounting {


class VoucherWindow : public core::DocumentWindowBase {
public:
    explicit VoucherWindow(const VoucherSpec& spec, QWidget* parent = nullptr);
    ~VoucherWindow() override;

    const VoucherSpec& spec() const { return m_spec; }

    // "1" or "0" as the shown voucher was loaded or last saved; empty in add mode.
    QString LoadedApprovalState;

    // The next number for today (true) or for the date box, empty after a failure (shown).
    QString NextVoucherNumber(bool today);
    void CopyVoucher(); // Toolbar2 複製
    bool approvalLocked() const; // shown approved and 審單 still ticked
    void RecalcVoucherTotals();
    core::PrintOutcome PrintVoucherForms(qint16 preview);
    VoucherPrintRequest printRequest() const;

    // F9 in the columns that have a picker.
    void PickAccountForCode();
    void PickAccountForName();
    void PickSummary();

    QCheckBox* approvalBox() const;
    QAction* copyButton() const;
    core::QueryPanel* searchPanel() const { return m_search.get(); }
    core::PrintPanel* voucherPrintPanel() const { return m_print; }

protected:
    std::optional<QVariantList> loadValues(const QString& code) override;
    bool fillFields(const QVariantList& values) override;
    void afterLoad(const QString& code) override;
    void prepareAdd() override;
    void noRecordToShow() override;
    bool checkBeforeSave(SaveKind kind) override;
    QString storeRecord(SaveKind kind) override;
    void afterStore() override;
    void afterSave(SaveKind kind, const QString& code) override;
    void DeleteRecord(const QString& code) override;
    void EnterSearchMode() override;
    void EnterPrintMode() override;
    void recalcTotals() override { RecalcVoucherTotals(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::LinesSpec linesSpec();
    void buildToolbar2();
    void buildSearchPanel();
    void buildPrintPanel();
    void lineEditEnded(core::LinesSheet::EditEnd& end);
    void takeAccount(int row, int codeColumn); // PickResult 0 and 1 into the half's code and name
    void takeAccountClass(int row, int codeColumn); // PickResult 2 and 3 into its class columns
    void moveLater(int row, int column);
    // The cash kinds' print choice: 0 單號 and 1 日期 are the lists, 2 傳票 the form.
    static constexpr int CashListByDate = 1;
    static constexpr int CashVoucherForm = 2;
    void cashReportChosen(int index);
    void setPrintKey(const QString& key); // `lbl列印單筆`
    bool checkLines();
    std::vector<QStringList> sheetLines() const;
    QLineEdit* dateBox() const;
    QLineEdit* totalBox(Side side) const;
    VoucherStore store();

    const VoucherSpec& m_spec;
    std::optional<ShownVoucher> m_shown;
    std::unique_ptr<core::QueryPanel> m_search;
    core::PrintPanel* m_print = nullptr;
    QString m_savedApproval; // the box as a save stored it
    int m_linesSummed = 0; // the line count of the last total
};

} // namespace accounting
