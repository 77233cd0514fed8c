#include "GivenBoxes.h"

#include <algorithm>
#include <iterator>

namespace testing_support {

using platform::report::Align;

namespace {
    const char16_t* const units[] = {
        u"rpt送貨單_xp",
        u"rpt送貨單1_xp",
        u"rpt發票列印作業",
        u"rpt發票列印作業1",
        u"rpt發票列印作業_xp",
        u"rpt發票列印作業1_xp",
    };
    enum : unsigned {
        N8 = 1, // rpt送貨單_xp: eight tight lines
        N5 = 2, // rpt送貨單1_xp: five tall lines
        Notes = N8 | N5,
        I = 4, // rpt發票列印作業
        I1 = 8, // rpt發票列印作業1: the two-line company name
        X = 16, // rpt發票列印作業_xp
        X1 = 32, // rpt發票列印作業1_xp
        Plain = I | X,
        Long = I1 | X1,
        Gen1 = I | I1,
        Gen2 = X | X1,
        Invoices = Plain | Long,
    };
    constexpr Align C = Align::Centre, R = Align::Right, L = Align::Left;
    constexpr const char16_t* kai = u"標楷體";
    constexpr const char16_t* PH = u"PageHeader";
    constexpr const char16_t* D = u"Detail";

    const GivenBox boxes[] = {
        // The delivery note's heading, the same on both forms.
        { Notes, PH, u"fld公司名稱", 90, 0, 10890, 540, 20, C, kai },
        { Notes, PH, u"fld公司地址", 90, 540, 10890, 270, 10, C },
        { Notes, PH, u"lbl單別", 4410, 900, 2250, 450, 16, C, kai },
        { Notes, PH, u"Label6", 8100, 1080, 1080, 270, 11 },
        { Notes, PH, u"fld頁次", 9090, 1080, 900, 270, 11 },
        { Notes, PH, u"Label5", 270, 1410, 990, 270, 11 },
        { Notes, PH, u"fld送貨日期", 1260, 1365, 1710, 315, 14 },
        { Notes, PH, u"Label7", 8100, 1410, 990, 270, 11 },
        { Notes, PH, u"fld送貨單號", 9090, 1365, 1890, 315, 14 },
        { Notes, PH, u"Label8", 270, 1845, 990, 270, 11 },
        { Notes, PH, u"fld客戶代號", 1260, 1845, 990, 270, 11 },
        { Notes, PH, u"Label15", 2250, 1845, 180, 270, 11 },
        { Notes, PH, u"fld客戶全銜", 2430, 1800, 5400, 360, 14 },
        { Notes, PH, u"Label17", 7830, 1845, 180, 270, 11 },
        { Notes, PH, u"Label11", 8100, 1845, 990, 270, 11 },
        { Notes, PH, u"fld統一編號", 9090, 1845, 1890, 270, 11 },
        { Notes, PH, u"Label9", 270, 2115, 990, 270, 11 },
        { Notes, PH, u"fld送貨地址", 1260, 2115, 6840, 270, 11 },
        { Notes, PH, u"Label12", 8100, 2115, 990, 270, 11 },
        { Notes, PH, u"fld聯絡電話", 9090, 2115, 1890, 270, 11 },
        { Notes, PH, u"Label43", 270, 2385, 990, 270, 11 },
        { Notes, PH, u"fld聯絡人", 1260, 2385, 2250, 270, 11 },
        { Notes, PH, u"Label44", 3510, 2385, 990, 270, 11 },
        { Notes, PH, u"fld司機", 4140, 2385, 2250, 270, 11 },
        { Notes, PH, u"Label13", 8100, 2385, 990, 270, 11 },
        { Notes, PH, u"fld傳真號碼", 9090, 2385, 1890, 270, 11 },
        { Notes, PH, u"Label19", 90, 2785, 1260, 270, 11, C },
        { Notes, PH, u"Label14", 1350, 2785, 4050, 270, 11, C },
        { Notes, PH, u"Label21", 5400, 2785, 1260, 270, 11, C },
        { Notes, PH, u"Label20", 6660, 2785, 1080, 270, 11, C },
        { Notes, PH, u"Label42", 7740, 2785, 630, 270, 11, C },
        { Notes, PH, u"Label41", 8370, 2785, 2610, 270, 11, C },
        { Notes, PH, u"Line1", 90, 1710, 10890, 0 },
        { Notes, PH, u"Line2", 90, 1710, 0, 1365 },
        { Notes, PH, u"Line3", 10980, 1710, 0, 1365 },
        { Notes, PH, u"Line4", 90, 2700, 10890, 0 },
        { Notes, PH, u"Line5", 90, 3060, 10890, 0 },
        { Notes, PH, u"Line6", 1350, 2700, 0, 375 },
        { Notes, PH, u"Line7", 5400, 2700, 0, 375 },
        { Notes, PH, u"Line8", 6660, 2700, 0, 375 },
        { Notes, PH, u"Line9", 7740, 2700, 0, 375 },
        { Notes, PH, u"Line10", 8370, 2700, 0, 375 },

        // The line row: fields at top 30, 315 high on the tight form, at 90 and 360 on the tall one.
        { N8, D, u"fld訂單單號", 90, 30, 1260, 315, 12, C },
        { N8, D, u"fld品名", 1395, 30, 4005, 315, 12 },
        { N8, D, u"fld尺寸", 5445, 30, 1215, 315, 12 },
        { N8, D, u"fld數量", 6660, 30, 1035, 315, 12, R },
        { N8, D, u"fld模數", 7740, 30, 585, 315, 12, R },
        { N8, D, u"fld明細備註", 8415, 30, 2565, 315, 12 },
        { N5, D, u"fld訂單單號", 90, 90, 1260, 360, 12, C },
        { N5, D, u"fld品名", 1395, 90, 4005, 360, 12 },
        { N5, D, u"fld尺寸", 5445, 90, 1215, 360, 12 },
        { N5, D, u"fld數量", 6660, 90, 1035, 360, 12, R },
        { N5, D, u"fld模數", 7740, 90, 585, 360, 12, R },
        { N5, D, u"fld明細備註", 8415, 90, 2565, 360, 12 },
        { N8, D, u"LineRow0", 90, 0, 0, 360 },
        { N8, D, u"LineRow1", 1350, 0, 0, 360 },
        { N8, D, u"LineRow2", 5400, 0, 0, 360 },
        { N8, D, u"LineRow3", 6660, 0, 0, 360 },
        { N8, D, u"LineRow4", 7740, 0, 0, 360 },
        { N8, D, u"LineRow5", 8370, 0, 0, 360 },
        { N8, D, u"LineRow6", 10980, 0, 0, 375 },
        { N5, D, u"LineRow0", 90, 0, 0, 1620 },
        { N5, D, u"LineRow1", 1350, 0, 0, 585 },
        { N5, D, u"LineRow2", 5400, 0, 0, 585 },
        { N5, D, u"LineRow3", 6660, 0, 0, 585 },
        { N5, D, u"LineRow4", 7740, 0, 0, 585 },
        { N5, D, u"LineRow5", 8370, 0, 0, 585 },
        { N5, D, u"LineRow6", 10980, 0, 0, 1620 },

        // The remarks box with the signing space, and the notice row below it.
        { N8, D, u"Shape1", 90, 360, 10890, 1080 },
        { N8, D, u"LineBox1", 450, 360, 0, 1080 },
        { N8, D, u"LineBox2", 7740, 360, 0, 1080 },
        { N8, D, u"LineBox3", 8100, 360, 0, 1080 },
        { N8, D, u"Label22", 105, 450, -1, -1, 11 },
        { N8, D, u"Label23", 90, 1080, -1, -1, 11 },
        { N8, D, u"fld備註", 540, 450, 7200, 990, 11 },
        { N8, D, u"Label24", 7740, 405, 375, -1, 11, C },
        { N8, D, u"Label25", 7740, 675, 375, -1, 11, C },
        { N8, D, u"Label26", 7740, 915, 375, -1, 11, C },
        { N8, D, u"Label27", 7740, 1170, 375, -1, 11, C },
        { N8, D, u"lbl接下頁", 10080, 1170, 720, -1, 11, C },
        { N8, D, u"Label34", 90, 1530, 6030, -1, 10 },
        { N8, D, u"Label36", 6120, 1530, 900, -1, 10 },
        { N8, D, u"Label37", 8280, 1530, 900, -1, 10 },
        { N5, D, u"Shape1", 90, 585, 10890, 1035 },
        { N5, D, u"LineBox1", 450, 585, 0, 1035 },
        { N5, D, u"LineBox2", 7740, 585, 0, 1035 },
        { N5, D, u"LineBox3", 8100, 585, 0, 1035 },
        { N5, D, u"Label22", 105, 675, -1, -1, 11 },
        { N5, D, u"Label23", 90, 1260, -1, -1, 11 },
        { N5, D, u"fld備註", 540, 675, 7200, 900, 11 },
        { N5, D, u"Label24", 7740, 660, 375, -1, 11, C },
        { N5, D, u"Label25", 7740, 900, 375, -1, 11, C },
        { N5, D, u"Label26", 7740, 1110, 375, -1, 11, C },
        { N5, D, u"Label27", 7740, 1335, 375, -1, 11, C },
        { N5, D, u"lbl接下頁", 10260, 1350, 720, -1, 11, C },
        { N5, D, u"Label34", 90, 1710, 6030, -1, 10 },
        { N5, D, u"Label36", 6120, 1710, 900, -1, 10 },
        { N5, D, u"Label37", 8280, 1710, 900, -1, 10 },

        // The invoice form's seller: the name one line high in 11 points, or two in 9, and the
        // row of the tax number and phone under it.
        { Plain, PH, u"fld公司名稱", 90, 495, 3600, 255, 11, C },
        { Long, PH, u"fld公司名稱", 90, 495, 3600, 435, 9, C },
        { I, PH, u"lbl公司統編", 630, 735, 720, 225, 9 },
        { I1, PH, u"lbl公司統編", 630, 915, 720, 225, 9 },
        { X, PH, u"Label1", 630, 750, 720, 225, 9 },
        { X1, PH, u"Label1", 630, 915, 720, 225, 9 },
        { I, PH, u"fld統一編號", 1080, 735, 900, 225, 9 },
        { X, PH, u"fld統一編號", 1080, 750, 900, 225, 9 },
        { Long, PH, u"fld統一編號", 1080, 915, 900, 225, 9 },
        { I, PH, u"Label11", 1870, 735, 630, 225, 9 },
        { I1, PH, u"Label11", 1870, 915, 630, 225, 9 },
        { X, PH, u"Label2", 1875, 750, 630, 225, 9 },
        { X1, PH, u"Label2", 1875, 915, 630, 225, 9 },
        { I, PH, u"fld電話", 2295, 735, 1395, 225, 9 },
        { X, PH, u"fld電話", 2295, 750, 1395, 225, 9 },
        { Long, PH, u"fld電話", 2295, 915, 1395, 225, 9 },
        { Plain, PH, u"fld公司地址", 90, 960, 3600, 255, 9, C },
        { Long, PH, u"fld公司地址", 90, 1140, 3600, 255, 9, C },

        // The invoice's date and time, and the buyer. The form gives the time 1440 (1395 on
        // rpt發票列印作業1_xp), inside the date's box, which prints a full date and its time as
        // one figure, or over each other and over "統號:" on the two-line-name forms: the time
        // starts where the date's box ends, and there ends a quarter em short of "統號:".
        { Plain, PH, u"fld建檔日期", 630, 1170, 855, 225, 9 },
        { Plain, PH, u"fld建檔時間", 1485, 1170, 480, 225, 9 },
        { Long, PH, u"fld建檔日期", 630, 1365, 855, 225, 9 },
        { Long, PH, u"fld建檔時間", 1485, 1365, 315, 225, 9 },
        { I, PH, u"Label13", 630, 1360, 900, 225, 9 },
        { X, PH, u"Label3", 630, 1375, 900, 225, 9 },
        { I1, PH, u"Label13", 1845, 1365, 570, 225, 9 },
        { X1, PH, u"Label3", 1845, 1365, 570, 225, 9 },
        { I, PH, u"fld客戶統一編號", 1440, 1360, 855, 225, 9 },
        { X, PH, u"fld客戶統一編號", 1440, 1375, 900, 225, 9 },
        { Long, PH, u"fld客戶統一編號", 2295, 1365, 855, 225, 9 },
        { I, PH, u"fld課稅別", 2340, 1360, 870, 225, 9 },
        { X, PH, u"fld課稅別", 2340, 1375, 870, 225, 9 },
        { Long, PH, u"fld課稅別", 3070, 1365, 615, 225, 9 },
        { Invoices, PH, u"fld客戶全銜", 630, 1575, 3060, 225, 9 },

        // An item line, the same on the four forms but for the captions' width and the "元"
        // after the unit price of the second generation.
        { Invoices, D, u"fld發票品名", 180, 0, 3330, 225, 10 },
        { Invoices, D, u"lbl數量", 180, 210, 630, 225, 10 },
        { Invoices, D, u"fld數量", 720, 210, 900, 225, 10, R },
        { Gen1, D, u"lbl單價", 1710, 210, 645, 225, 10 },
        { Gen2, D, u"lbl單價", 1710, 210, 630, 225, 10 },
        { Invoices, D, u"fld單價", 2160, 210, 1080, 225, 10, R },
        { Gen2, D, u"lblTXTZ", 3240, 210, 270, 225, 10, L },
        { Gen1, D, u"lbl金額", 1710, 420, 645, 225, 10 },
        { Gen2, D, u"lbl金額", 1710, 420, 630, 225, 10 },
        { Invoices, D, u"fld金額", 2160, 420, 1080, 225, 10, R },
        { Invoices, D, u"lbl元", 3240, 420, 270, 225, 10, C },

        // The remarks and the totals of a form's fourth line.
        { Invoices, D, u"Label8", 180, 810, 630, 225, 10 },
        { Invoices, D, u"fld備註1", 720, 810, 2790, 225, 10 },
        { Invoices, D, u"fld備註2", 720, 1020, 2790, 225, 10 },
        { Invoices, D, u"fld備註3", 720, 1230, 2790, 225, 10 },
        { Invoices, D, u"fld合計", 1710, 1575, 1530, 225, 11, R },
        { Invoices, D, u"fld稅額", 1710, 1785, 1530, 225, 11, R },
        { Invoices, D, u"fld總計", 1710, 1995, 1530, 225, 11, R },
        { Gen1, D, u"Label5", 3240, 1575, 270, 225, 11, C },
        { Gen1, D, u"Label6", 3240, 1785, 270, 225, 11, C },
        { Gen1, D, u"Label7", 3240, 1995, 270, 225, 11, C },
        { Gen2, D, u"Label9", 3240, 1575, 270, 225, 11, C },
        { Gen2, D, u"Label10", 3240, 1785, 270, 225, 11, C },
        { Gen2, D, u"Label11", 3240, 1995, 270, 225, 11, C },
    };

    const NamedValue values[] = {
        // A product name of 17 Chinese characters stays on its one row (18 take two rows on the
        // tall form): 4080 twips at 12 points in a box of 4005, drawn a little narrower.
        { Notes, D, u"fld品名", u"雙面燙金鐳射防偽標籤貼紙二十四入裝", 0.95 },
        // A line remark of 20 bytes stays on its one row as well.
        { Notes, D, u"fld明細備註", u"燙金版請於週五前送回" },
        { Notes, D, u"fld數量", u"1,200" },
        { Notes, PH, u"fld送貨日期", u"100/01/05" },
        // The invoice's date as stored, nine characters, and its time.
        { Invoices, PH, u"fld建檔日期", u"115-12-31" },
        { Plain, PH, u"fld建檔時間", u"23:59" },
        // The two-line-name forms leave the time the room between the date and "統號:".
        { Long, PH, u"fld建檔時間", u"23:59", 0.7 },
        { Invoices, PH, u"fld統一編號", u"12345678" },
        { Invoices, PH, u"fld客戶統一編號", u"12345678" },
        { Invoices, PH, u"fld課稅別", u"零稅率" },
        // A company name of 25 characters, a blank put after its 19th: two lines.
        { Long, PH, u"fld公司名稱", u"大華燙金印刷股份有限公司台北市中山區分 公司業務部門" },
        { Invoices, D, u"fld金額", u"$ 1,234.5" },
        { Invoices, D, u"fld總計", u"$ 1,234.5" },
    };
} // namespace

std::span<const char16_t* const> heldLayouts() { return units; }

unsigned heldBit(const QString& unit)
{
    const auto* it = std::find_if(
        std::begin(units), std::end(units), [&](const char16_t* u) { return unit == QString::fromUtf16(u); });
    return it == std::end(units) ? 0u : 1u << (it - std::begin(units));
}

std::span<const GivenBox> givenBoxes() { return boxes; }

std::span<const NamedValue> namedValues() { return values; }

} // namespace testing_support
