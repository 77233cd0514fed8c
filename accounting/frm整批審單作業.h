#pragma once
// Batch approval: every voucher of every kind dated within a range of year-months (yyyMM,
// both included) is marked approved in one transaction. It only marks; nothing unmarks here.

#include "platform/forms/FormWindow.h"

class QLineEdit;

class frm整批審單作業 : public platform::FormWindow {
public:
    explicit frm整批審單作業(QWidget* parent = nullptr);

    void BatchApproveVouchers(); // 確 定
    QLineEdit* fromBox() const { return m_from; }
    QLineEdit* toBox() const { return m_to; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_from;
    QLineEdit* m_to;
};
