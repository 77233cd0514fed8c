#pragma once
// The voucher summary phrases, with five-digit codes proposed.

#include "masters/CodeTableWindow.h"

class frm摘要基本資料 : public masters::CodeTableWindow {
public:
    explicit frm摘要基本資料(QWidget* parent = nullptr);

    // The list is not focused: the focus waits on 查詢條件.
    void EnterSearchMode() override;
};
