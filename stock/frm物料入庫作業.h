#pragma once
// The material receipt window: a receipt raises the stock of its lines' materials.

#include "stock/StockMovementWindow.h"

class frm物料入庫作業 final : public stock::StockMovementWindow {
public:
    explicit frm物料入庫作業(QWidget* parent = nullptr)
        : StockMovementWindow(stock::MovementKind::receipt(), parent)
    {
    }
};
