#pragma once
// The chart of accounts: the next code proposed, the class looked up or picked (its
// description copied into the account), the side chosen from 借方 / 貸方, and the eight fixed
// accounts kept from being renumbered or deleted.

#include "masters/CodeTableWindow.h"

class QComboBox;
class QLabel;

class frm會計科目資料 : public masters::CodeTableWindow {
public:
    explicit frm會計科目資料(QWidget* parent = nullptr);

    void EnterPrintMode() override;
    void DeleteRecord(const QString& code) override;
    // Enter in the class box: the typed class, or the picker on it when it is unknown.
    void ClassFromBox();
    // 分類視窗: the picker over every class.
    void ClassFromPicker();

    QLabel* classLabel() const { return m_classLabel; } // lbl科目分類
    QComboBox* sideList() const { return m_sideList; } // cbo借貸

protected:
    void prepareAdd() override;
    bool fillFields(const QVariantList& values) override;
    QVariantList valuesFromFields() override;
    bool checkBeforeSave(SaveKind kind) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Found once: every record shown fills them.
    QLabel* m_classLabel;
    QComboBox* m_sideList;

    void fillSides();
    void takeClass(); // PickResult 0 and 1 into the box and the label
};
