#pragma once
// The phrase table: a new phrase takes its category from the list, which proposes the code,
// and the next new phrase starts in the category saved last.

#include "masters/CodeTableWindow.h"

class QComboBox;

class frm片語基本資料 : public masters::CodeTableWindow {
public:
    explicit frm片語基本資料(QWidget* parent = nullptr);

    QString LastCategory; // the category of the phrase this window saved last

    // The code proposed for a new phrase of `category`; empty after a failure.
    QString NextCode(const QString& category);

protected:
    void prepareAdd() override;
    QWidget* focusAfterAdd() override;
    bool fillFields(const QVariantList& values) override;
    void afterStore() override;

private:
    QComboBox* categoryList() const;
    void fillCategories();
    void categoryClicked();
};
