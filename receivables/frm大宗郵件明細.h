#pragma once
// The bulk-mail window: customers of a code range, or of those the ones billed in a month, fill
// a sheet (code, short name, telephone, contact, print flag); rows are flagged, their contact
// edited, added by code or picker, or deleted; 郵件明細 and 橫式標籤 store the flagged rows and
// preview the list or the labels.

#include "core/LinesSheet.h"
#include "core/mod一般.h"
#include "platform/forms/FormWindow.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

class frm大宗郵件明細 : public platform::FormWindow {
public:
    explicit frm大宗郵件明細(QWidget* parent = nullptr);
    ~frm大宗郵件明細() override;

    // 0 read, 1 no customer (the array is one empty row), 9 failed and reported.
    int LoadAllCustomers();
    void FillFromCriteria(); // 確認
    // 0 stored, 9 failed and reported.
    int SaveBulkMail();
    // "郵件明細" or "橫式標籤": stores the flagged rows, then previews.
    void PrintBulkMail(const QString& kind);

    core::LinesSheet& lines() { return *m_lines; }
    qint16 LineCount = 0; // grid rows 1 to LineCount hold entries

protected:
    void onFirstActivation() override;
    bool previewKey(QKeyEvent* event) override;

private:
    core::LinesSpec linesSpec();
    void lookUpCodeBox(int index);
    // Takes PickResult into the row; false (with the message) when the code is listed already.
    bool takeCustomer(int row);
    void pickIntoActiveRow();
    void codeEdited(core::LinesSheet::EditEnd& end);

    QLineEdit* m_month = nullptr;
    QLineEdit* m_code[2] {};
    QLabel* m_name[2] {};
    std::unique_ptr<core::LinesSheet> m_lines;
    mod一般::ValueTable m_customers;
};
