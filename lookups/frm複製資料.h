#pragma once
// The copy dialog: proposes the caller's next document number and today's date, and hands
// both back in DialogNumber and DialogDate with CopyConfirmed true. It refuses an empty
// number, an empty date or an impossible date and stays open.

#include "platform/forms/FormWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frm複製資料 : public platform::FormWindow {
public:
    explicit frm複製資料(QWidget* parent = nullptr);

    void copy(); // 複製
    void cancel(); // 取消

protected:
    void onFirstActivation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_numberLabel;
    QLineEdit* m_number;
    QLabel* m_dateLabel;
    QLineEdit* m_date;
};
