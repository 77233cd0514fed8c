/*
 * Describes the two personnel pickers as function-local static PickerSpec values and hands each
 * picker window class its spec through the PickerWindow constructor. personnelPicker lists serving
 * staff of 人事資料 with their pay parameters. newPersonnelPicker lists serving employees of 員工資料 that
 * have no 人事資料 row, found through a left join whose personnel side is null.
 */
#include "personnel/PersonnelPickers.h"

#include "core/PrintCriteria.h"

namespace personnel {

const lookups::PickerSpec& personnelPicker()
{
    // The immediately invoked lambda runs once, on the first call. Every later call returns the
    // same object, so the returned reference stays valid for the program's life.
    static const lookups::PickerSpec spec = [] {
        lookups::PickerSpec s;
        s.unitName = QStringLiteral("frm人事輔助視窗");
        s.caption = QStringLiteral("人事輔助視窗");
        s.clientTwips = { 3900, 6660 };
        s.errorTitle = QStringLiteral("取得所有人事資料錯誤");
        s.select = QStringLiteral("Select 員工代號, 員工姓名, 日月薪, 月薪, 日薪, 時薪, 全勤獎金, 職務加給, "
                                  "加班費1, 加班費1_1, 加班費2, 加班費2_1, 其他加項1, 其他加項2, "
                                  "其他加項3, 其他加項4, 其他加項5, 扣勞保費, 扣健保費, 所得稅, 事假, "
                                  "事假單位, 病假, 病假單位, 遲到, 遲到單位, 曠職, 曠職單位, "
                                  "其他減項1, 其他減項2, 其他減項3, 其他減項4, 其他減項5 From 人事資料");
        // Search and direct lookup both go by code or name.
        s.searchColumns = s.lookupColumns = { QStringLiteral("員工代號"), QStringLiteral("員工姓名") };
        // The scope keeps only rows whose 離職日期 is empty or null.
        s.scope = [](core::SqlConditions& c) { c.add(QStringLiteral("(離職日期 = '' or 離職日期 is null)")); };
        // A leaver's code typed in an attendance or pay record is still found.
        s.lookupInScope = false;
        s.orderBy = QStringLiteral("員工代號");
        s.fallbackToAll = true;
        // There is one width per selected column, 33 in all. Every column but code and name gets
        // zero width.
        s.widthsTwips = std::vector<int>(33, 0);
        s.widthsTwips[0] = 1400;
        s.widthsTwips[1] = 1700;
        s.placementThreshold = 2;
        return s;
    }();
    return spec;
}

const lookups::PickerSpec& newPersonnelPicker()
{
    static const lookups::PickerSpec spec = [] {
        lookups::PickerSpec s;
        s.unitName = QStringLiteral("frm員工輔助視窗_人事");
        s.caption = QStringLiteral("員工輔助視窗");
        s.clientTwips = { 3900, 6660 };
        s.errorTitle = QStringLiteral("取得所有員工資料錯誤");
        s.select = QStringLiteral("Select 員工資料.員工代號, 員工資料.員工姓名, 員工資料.到職日期, 員工資料.身份證字號, "
                                  "員工資料.出生日期, 員工資料.電話1, 員工資料.行動電話, 員工資料.通訊地址, "
                                  "員工資料.戶籍地址 "
                                  "From 員工資料 LEFT JOIN 人事資料 ON 員工資料.員工代號 = 人事資料.員工代號");
        s.searchColumns = { QStringLiteral("員工資料.員工代號"), QStringLiteral("員工資料.員工姓名") };
        s.scope = [](core::SqlConditions& c) {
            c.add(QStringLiteral("(員工資料.離職日期 = '' or 員工資料.離職日期 is null)"));
            // Requiring a null personnel side of the left join keeps only employees with no
            // personnel record yet.
            c.add(QStringLiteral("人事資料.員工代號 is null"));
        };
        s.orderBy = QStringLiteral("員工資料.員工代號");
        s.fallbackToAll = true;
        // There are nine widths for the nine selected columns, and only code and name get a
        // nonzero width.
        s.widthsTwips = { 1400, 1700, 0, 0, 0, 0, 0, 0, 0 };
        s.placementThreshold = 1;
        return s;
    }();
    return spec;
}

} // namespace personnel

frm人事輔助視窗::frm人事輔助視窗(QWidget* parent)
    : lookups::PickerWindow(personnel::personnelPicker(), parent)
{
}

frm員工輔助視窗_人事::frm員工輔助視窗_人事(QWidget* parent)
    : lookups::PickerWindow(personnel::newPersonnelPicker(), parent)
{
}
