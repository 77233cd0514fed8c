#pragma once
// The banks a customer's cheques are drawn on, typed into a one-column sheet.

#include <QDialog>

class QPushButton;
namespace platform {
class SheetGrid;
}

class frm客戶銀行資料 : public QDialog {
public:
    explicit frm客戶銀行資料(QWidget* parent = nullptr);

    void LoadCustomerBanks();
    int SaveCustomerBanks(); // 0 stored, 9 failed (shown)
    void ok();
    void deleteLine();

    qint16 DetailRowCount = 0;
    platform::SheetGrid* sheet() const { return m_sheet; }

protected:
    bool event(QEvent* e) override;

private:
    void followActiveCell(); // 明細刪除 and 輔助(F9) for the active cell
    platform::SheetGrid* m_sheet;
    QPushButton* m_delete;
    QPushButton* m_helper;
    bool m_firstActivation = true;
};
