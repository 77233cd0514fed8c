#pragma once
// The material issue window: an issue lowers the stock of its lines' materials.

#include "stock/StockMovementWindow.h"

class frm物料出庫作業 final : public stock::StockMovementWindow {
public:
    explicit frm物料出庫作業(QWidget* parent = nullptr)
        : StockMovementWindow(stock::MovementKind::issue(), parent)
    {
    }
};
