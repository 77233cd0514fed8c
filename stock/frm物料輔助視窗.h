#pragma once
// The material picker: materials whose code or name holds the filter text and whose vendor
// code or short name holds the vendor text, falling back to the vendor's materials, then to
// the text alone, then to every material. A row is chosen by Enter or the right button only.
// The purchase window hands its vendor in MaterialPickerVendor; the direct lookup of a typed
// code or name (LookupMaterial) answers in the same eight columns.

#include "lookups/PickerWindow.h"

class QLineEdit;
class QPushButton;

namespace platform {
class Db;
}

namespace stock {

// The vendor text the purchase window sets before it shows the picker and empties after.
extern QString MaterialPickerVendor;

const lookups::PickerSpec& materialPicker();

// Empties PickResult and fills elements 0 to 7 (物料代號, 物料名稱, 成本, 庫存, 單位, 規格,
// 廠商代號, 廠商簡稱) from the material whose code or name equals the trimmed text. True when
// found. Throws DbError.
bool LookupMaterial(platform::Db& db, const QString& text);

} // namespace stock

class frm物料輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm物料輔助視窗(QWidget* parent = nullptr);

    // Lists by the first statement with rows, for `text` and the vendor box.
    void ListMaterials(const QString& text);
    void PickVendor(); // scmd廠商

protected:
    void onFirstActivation() override;

private:
    QLineEdit* m_filter;
    QLineEdit* m_vendor;
};
