#pragma once
// The order list's criteria window (caption "訂單一覽明細"): an order-date and order-number
// range, parts of the product and customer, the priced / finished / delivered states and the
// sort order; 列印 and 預覽列印 print rpt訂單一覽明細 with them.

#include "core/PrintRoutine.h"
#include "platform/forms/FormWindow.h"

#include <map>

class QButtonGroup;
class QLineEdit;

class frm訂單一覽明細 : public platform::FormWindow {
public:
    explicit frm訂單一覽明細(QWidget* parent = nullptr);

    // Checks the dates, then prints (`preview` 0) or previews (-1).
    core::PrintOutcome PrintOrderList(qint16 preview);
    QLineEdit* box(const QString& name) const;
    void choose(const QString& group, int index); // as a click on sopt<group><index>
    int chosen(const QString& group) const;

protected:
    void onFirstActivation() override;
    bool previewKey(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void PickCustomer();
    std::map<QString, QButtonGroup*> m_options;
};
