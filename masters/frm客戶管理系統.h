/*
 * Declares the customer master, a PartyWindow with nothing added.
 */
#pragma once
// The customer master.

#include "masters/PartyWindow.h"

class frm客戶管理系統 : public masters::PartyWindow {
public:
    explicit frm客戶管理系統(QWidget* parent = nullptr);
};
