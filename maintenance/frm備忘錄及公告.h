#pragma once
// Memos and notices: the record window over 備忘錄, with the code made at save from today's
// date, eleven lines kept as typed, the search by code, addressee or first line within a date
// range, and two printouts (the memo sheet and the notice).

#include "core/PrintPanel.h"
#include "core/PrintRoutine.h"
#include "core/QueryPanel.h"
#include "core/RecordWindowBase.h"

#include <memory>

class frm備忘錄及公告 : public core::RecordWindowBase {
public:
    explicit frm備忘錄及公告(QWidget* parent = nullptr);

    void EnterSearchMode() override;
    void EnterPrintMode() override;
    // 列印 (`preview` 0) or 預覽列印 (-1) of the chosen layout over the panel's scope.
    core::PrintOutcome PrintMemos(qint16 preview);

    core::QueryPanel& queryPanelControl() { return *m_query; }
    core::PrintPanel& printPanelControl() { return *m_print; }
    QLineEdit* lineBox(int index) const; // txt摘要<index>, 0 to 10

protected:
    void prepareAdd() override;
    QWidget* focusAfterAdd() override;
    bool fillFields(const QVariantList& values) override;
    bool checkBeforeSave(SaveKind kind) override;
    QString storeRecord(SaveKind kind) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRecordPanel();

    std::unique_ptr<core::QueryPanel> m_query;
    core::PrintPanel* m_print = nullptr;
};
