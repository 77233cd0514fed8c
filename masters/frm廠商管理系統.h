/*
 * Declares the vendor master, a PartyWindow with nothing added.
 */
#pragma once
// The vendor master.

#include "masters/PartyWindow.h"

class frm廠商管理系統 : public masters::PartyWindow {
public:
    explicit frm廠商管理系統(QWidget* parent = nullptr);
};
