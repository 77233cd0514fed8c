#pragma once
// The write-off window: one receipt (or payment) of a party, cheque and cash, applied to the
// party's open months in the lines sheet, by hand or all at once (整批銷帳). It sits on the
// document window and leaves numbering, reading, the spread, the totals, the save's checks and
// the writing to core::WriteOffStore. Everything that differs between collections and payments
// is data: the store's WriteOffSpec and the window's WriteOffWindowSpec beside it.

#include "core/DocumentWindowBase.h"
#include "core/PrintPanelSpec.h"
#include "core/QueryPanel.h"
#include "core/WriteOffStore.h"

#include <functional>
#include <memory>

class QPushButton;

namespace lookups {
struct PickerSpec;
}

namespace core {

class PrintPanel;

struct WriteOffWindowSpec {
    const WriteOffSpec* data = nullptr;
    RecordWindowPolicy record;

    // The record panel: the header in tab order (boxes txt<column>, the party's short name
    // lbl<short name column>, the bank's name lbl<bank name column>, the totals lbl<column>).
    std::vector<FieldPlace> header;
    FieldGrid grid;
    int panelWidthTwips = 0;
    int panelHeightTwips = 0;
    QRect sheetTwips;
    QRect deleteButtonTwips; // 明細刪除
    QRect helperButtonTwips; // 輔助(F9)
    QRect batchButtonTwips; // 整批銷帳
    // Headings of the six visible columns: month, billed, received, open, applied, discount.
    QStringList headings;

    // Header boxes the window itself works with.
    QString dateColumn; // 日期: padded to seven digits, checked by the save
    QString dueDateColumn; // 到期日: padded to seven digits
    QString chequeColumn; // 支票金額
    QString cashColumn; // 現金
    QString totalColumn; // 合計 (a label)
    QString unappliedColumn; // 收款未銷 (a label)
    QString outstandingColumn; // 總未收款 (a label)
    QStringList upperCasedColumns; // boxes whose typed letters are upper-cased
    QStringList digitColumns; // boxes that take digits only

    // The party: a direct lookup by code or short name, then the picker with the typed text.
    const lookups::PickerSpec* partyLookup = nullptr;
    QString partyPicker; // frm客戶輔助視窗_帳款
    QString partyLookupErrorTitle; // 依客戶代號取得客戶資料錯誤
    QString partyButton; // scmd客戶代號
    bool partyButtonSearchesTyped = false; // the party button's picker starts from the typed code
    QString confirmMonthButton; // scmd確定請款年月
    QString openMonthsErrorTitle; // 依客戶與請款年月取得未銷帳明細資料錯誤

    // The bank the money goes into, and the bank on the cheque (picked among the party's).
    const lookups::PickerSpec* bankLookup = nullptr;
    QString bankPicker; // frm銀行輔助視窗
    QString bankLookupErrorTitle; // 依銀行代號取得銀行資料錯誤
    QString bankButton; // scmd入帳銀行
    QString draweeBankPicker; // frm銀行輔助視窗_客戶; empty: no drawee bank
    QString draweeBankButton; // scmd票面銀行

    QueryPanelSpec search; // criteria, widths and statement; the date defaults are the shape's
    int monthCriterion = -1; // the criterion whose first date box holds a month instead
    PrintPanelSpec print;
    int printDateBox = -1; // the print panel's first date box; the last follows it
    // Runs the chosen list of the print panel (0 print, -1 preview).
    std::function<void(const PrintPanel&, qint16 preview)> printList;
    QString printPartyPicker; // picker behind the print panel's party box: frm客戶輔助視窗
    int printPartyBox = -1; // that box's index
};

class WriteOffWindowBase : public DocumentWindowBase {
    Q_OBJECT
public:
    WriteOffWindowBase(WriteOffWindowSpec spec, QWidget* parent = nullptr);
    ~WriteOffWindowBase() override;

    const WriteOffWindowSpec& spec() const { return m_spec; }

    // ---- Header ----
    void EnterParty(); // Enter in the party box
    void PickParty(); // 客戶視窗
    void EnterBank(); // Enter in the bank code box
    void PickBank(); // 銀行視窗 beside 入帳銀行
    void PickDraweeBank(); // 銀行視窗 beside 票面銀行
    QString NextWriteOffNumber(); // empty after a failure, which is shown

    // ---- Months and totals ----
    void LoadOutstandingMonths(); // 確定
    void BatchWriteOff(); // 整批銷帳
    void RecalcReceivedTotal(); // a change of the cheque or cash amount
    void RecalcWriteOffTotals();
    std::vector<WriteOffLine> gridLines() const; // rows 1 to LineCount

    QueryPanel* searchPanel() const { return m_search.get(); }
    PrintPanel* listPanel() const { return m_print; }
    QPushButton* batchButton() const { return m_batch; }

protected:
    std::optional<QVariantList> loadValues(const QString& code) override;
    bool fillFields(const QVariantList& values) override;
    QVariantList valuesFromFields() override;
    void prepareAdd() override;
    void noRecordToShow() override;
    bool checkBeforeSave(SaveKind kind) override;
    QString storeRecord(SaveKind kind) override;
    void afterSave(SaveKind kind, const QString& code) override;
    void DeleteRecord(const QString& code) override;
    void EnterSearchMode() override;
    void EnterPrintMode() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void recalcTotals() override { RecalcWriteOffTotals(); }

private:
    LinesSpec linesSpec() const;
    QueryPanelSpec searchSpec() const;
    void connectHeader();
    void clearLines();
    void setPartyEditable(bool editable);
    void takeParty();
    void takeBank();
    QString shortNameLabel() const;
    QString bankNameLabel() const;
    QString amountLabel(const QString& column) const;
    WriteOffStore writeOffStore();

    WriteOffWindowSpec m_spec;
    std::unique_ptr<QueryPanel> m_search;
    PrintPanel* m_print = nullptr;
    QPushButton* m_batch = nullptr;
    QPushButton* m_partyButton = nullptr;
    QPushButton* m_confirmMonth = nullptr;
    QString m_shownShortName;
    std::vector<WriteOffLine> m_shownLines;
    MonthAmounts m_shownOpen; // the months of the write-off on screen as they were when it was shown
};

} // namespace core
