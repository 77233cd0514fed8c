#pragma once
// The import of 廠商s from a dBase, text or database file.

#include "conversion/PartyImportWindow.h"

class frm廠商基本資料_轉檔 : public conversion::PartyImportWindow {
public:
    explicit frm廠商基本資料_轉檔(QWidget* parent = nullptr);
};
