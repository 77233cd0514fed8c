#pragma once
// The import of 客戶s from a dBase, text or database file.

#include "conversion/PartyImportWindow.h"

class frm客戶基本資料_轉檔 : public conversion::PartyImportWindow {
public:
    explicit frm客戶基本資料_轉檔(QWidget* parent = nullptr);
};
