#pragma once
// The personnel pickers: frm人事輔助視窗 (serving staff with a personnel record and all their
// pay parameters; attendance and payroll choose employees through it and look a typed code or
// name up directly over every record, leavers included) and frm員工輔助視窗_人事 (serving
// employees of the employee master that have no personnel record yet).

#include "lookups/PickerWindow.h"

namespace personnel {

// PickResult elements 0..32: 員工代號, 員工姓名, 日月薪, 月薪, 日薪, 時薪, 全勤獎金, 職務加給,
// 加班費1, 加班費1_1, 加班費2, 加班費2_1, 其他加項1..5, 扣勞保費, 扣健保費, 所得稅, 事假,
// 事假單位, 病假, 病假單位, 遲到, 遲到單位, 曠職, 曠職單位, 其他減項1..5.
const lookups::PickerSpec& personnelPicker();
// PickResult elements 0..8: 員工代號, 員工姓名, 到職日期, 身份證字號, 出生日期, 電話1, 行動電話,
// 通訊地址, 戶籍地址.
const lookups::PickerSpec& newPersonnelPicker();

} // namespace personnel

class frm人事輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm人事輔助視窗(QWidget* parent = nullptr);
};

class frm員工輔助視窗_人事 final : public lookups::PickerWindow {
public:
    explicit frm員工輔助視窗_人事(QWidget* parent = nullptr);
};
