/*
 * Describes the collection write-off window as data. collectionWindowSpec fills a
 * core::WriteOffWindowSpec with the header fields and their places, the sheet and its buttons, the
 * columns that play each role, the customer and bank lookups and pickers, the search panel and the
 * print panel. WriteOffWindowBase builds and runs the window from that spec. The spec is built
 * anew for each window, while the field places and the grid are shared constants.
 */
#include "receivables/frm收款銷帳作業.h"

#include "core/PrintPanel.h"
#include "core/WriteOffLists.h"
#include "core/PrintRoutine.h"
#include "lookups/MasterPickers.h"
#include "platform/db/Database.h"
#include "receivables/CollectionLists.h"
#include "receivables/收款銷帳資料.h"

namespace {

using Kind = core::FieldKind;

// A, B and C are the lefts, in twips, of the three field columns. Each button sits 50 twips after
// the box it serves: scmd客戶代號 is at 120 + 1050 + 1250 = 2420, just past the 1200-wide code box
// that starts after the 1050 label and ends at 2370. lbl客戶簡稱 is at 2920, just past that 450-wide
// button.
constexpr int A = 120, B = 4300, C = 8000, labelWidth = 1050; // four characters and a colon at the installed face

// In tab order: Enter follows it, and Enter in the remark goes to the first cell.
const std::vector<core::FieldPlace> places = {
    { Kind::Text, u"txt銷帳單號", u"銷帳單號:", A, 0, 1300, 10 },
    { Kind::Text, u"txt客戶代號", u"客戶名稱:", A, 1, 1200, 10 },
    { Kind::Text, u"txt日期", u"日        期:", C, 1, 1000, 7, 1500 },
    { Kind::Text, u"txt支票金額", u"支票金額:", A, 2, 1300, 10 },
    { Kind::Text, u"txt支票號碼", u"支票號碼:", B, 2, 1700, 14 },
    { Kind::Text, u"txt到期日", u"到  期  日:", C, 2, 1000, 7, 1300 },
    { Kind::Text, u"txt銀行代號", u"入帳銀行:", A, 3, 700, 4 },
    { Kind::Text, u"txt票面銀行", u"票面銀行:", C, 3, 2200, 20 },
    { Kind::Text, u"txt現金", u"現        金:", A, 4, 1300, 10, 1500 },
    { Kind::Text, u"txt請款年月", u"請款年月:", C, 4, 800, 5 },
    { Kind::Text, u"txt備註", u"備        註:", A, 5, 9550, 250, 1500 },
    { Kind::Button, u"scmd客戶代號", u"客戶視窗", A + labelWidth + 1250, 1, 450 },
    { Kind::Label, u"lbl客戶簡稱", u"", A + labelWidth + 1750, 1, 2800 },
    { Kind::Button, u"scmd入帳銀行", u"銀行視窗", A + labelWidth + 750, 3, 450 },
    { Kind::Label, u"lbl入帳銀行", u"", A + labelWidth + 1250, 3, 2600 },
    { Kind::Button, u"scmd票面銀行", u"銀行視窗", C + labelWidth + 2250, 3, 450 },
    { Kind::Button, u"scmd確定請款年月", u"確定", C + labelWidth + 850, 4, 700 },
    { Kind::Label, u"lbl合計", u"合        計:", B, 4, 1300, 0, 1500 },
    { Kind::Label, u"lbl收款未銷", u"收款未銷:", B, 6, 1300, 0, labelWidth },
    { Kind::Label, u"lbl總未收款", u"總未收款:", C, 6, 1300, 0, labelWidth },
};

// Header rows 0 to 6 sit on this grid. The sheet and the delete button start on row 7, the helper
// on row 8 and the batch button on row 10. The panel's height is row 7 plus 4700 twips, which
// leaves room for the 4400-twip sheet.
const core::FieldGrid grid { 120, 450, labelWidth };

core::WriteOffWindowSpec collectionWindowSpec()
{
    core::WriteOffWindowSpec s;
    s.data = &receivables::collectionSpec();
    core::RecordWindowPolicy& r = s.record;
    r.caption = QStringLiteral("收款銷帳作業");
    r.keyColumn = QStringLiteral("銷帳單號");
    r.firstFieldAfterLoad = QStringLiteral("日期");
    r.unlockQuestion = QStringLiteral("確定修改銷帳單號?");
    r.cannotShowMessage = QStringLiteral("依銷帳單號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有銷帳單號錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得銷帳單號流水號錯誤");
    r.duplicateMessage = QStringLiteral("銷帳單號重複!");
    r.endMessageAfterFailedStep = false;

    s.header = places;
    s.grid = grid;
    s.panelWidthTwips = 12600;
    s.panelHeightTwips = grid.rowY(7) + 4700;
    s.sheetTwips = QRect(120, grid.rowY(7), 10600, 4400);
    s.deleteButtonTwips = QRect(10900, grid.rowY(7), 1500, 450);
    s.helperButtonTwips = QRect(10900, grid.rowY(8), 1500, 450);
    s.batchButtonTwips = QRect(10900, grid.rowY(10), 1500, 450);
    s.headings = { QStringLiteral("年月"), QStringLiteral("應收金額"), QStringLiteral("已收金額"),
        QStringLiteral("未收金額"), QStringLiteral("本次沖帳"), QStringLiteral("折讓金額") };

    s.dateColumn = QStringLiteral("日期");
    s.dueDateColumn = QStringLiteral("到期日");
    s.chequeColumn = QStringLiteral("支票金額");
    s.cashColumn = QStringLiteral("現金");
    s.totalColumn = QStringLiteral("合計");
    s.unappliedColumn = QStringLiteral("收款未銷");
    s.outstandingColumn = QStringLiteral("總未收款");
    s.upperCasedColumns = { QStringLiteral("銷帳單號"), QStringLiteral("客戶代號"), QStringLiteral("支票號碼"),
        QStringLiteral("銀行代號") };
    s.digitColumns = { QStringLiteral("日期"), QStringLiteral("支票金額"), QStringLiteral("到期日"),
        QStringLiteral("現金"), QStringLiteral("請款年月") };

    // A typed code is looked up among all customers, while the customer button opens the
    // owing-customers picker. lookUpWriteOffCustomer makes the same split.
    s.partyLookup = &lookups::customerPicker();
    s.partyPicker = QStringLiteral("frm客戶輔助視窗_帳款");
    s.partyLookupErrorTitle = QStringLiteral("依客戶代號取得客戶資料錯誤");
    s.partyButton = QStringLiteral("scmd客戶代號");
    s.confirmMonthButton = QStringLiteral("scmd確定請款年月");
    s.openMonthsErrorTitle = QStringLiteral("依客戶與請款年月取得未銷帳明細資料錯誤");
    // The receiving bank has both a lookup and a picker, while the bank on the cheque has only a
    // picker of its own.
    s.bankLookup = &lookups::bankPicker();
    s.bankPicker = QStringLiteral("frm銀行輔助視窗");
    s.bankLookupErrorTitle = QStringLiteral("依銀行代號取得銀行資料錯誤");
    s.bankButton = QStringLiteral("scmd入帳銀行");
    s.draweeBankPicker = QStringLiteral("frm銀行輔助視窗_客戶");
    s.draweeBankButton = QStringLiteral("scmd票面銀行");

    core::QueryPanelSpec& q = s.search;
    q.frameName = QStringLiteral("pic查詢條件");
    q.upperCaseQueryText = false;
    q.widthsTwips = receivables::collectionSearchWidths();
    q.rightAlignedColumns = { 4, 6, 7 };
    q.criteria = {
        { QStringLiteral("銷帳單號"), QStringLiteral("銷帳單號:"), {}, 10, {}, true },
        { QStringLiteral("客戶代號"), QStringLiteral("客戶代號:"), {}, 10, {}, true },
        { QStringLiteral("客戶簡稱"), QStringLiteral("客戶簡稱:"), {}, 20, {}, true },
        { QStringLiteral("請款年月"), QStringLiteral("客戶簡稱:"), {}, 20, {}, false },
        { QStringLiteral("支票號碼"), QStringLiteral("支票號碼:"), {}, 10, {}, false },
    };
    // Turns the receivables search statement for the chosen criterion index, with its text or
    // from-to range, into the panel's SQL and parameters.
    q.statement = [](int criterion, const QString& text, const QString& from, const QString& to) {
        const receivables::Statement st = receivables::collectionSearch(criterion, text, from, to);
        return core::QueryStatement { st.sql, st.params };
    };
    // Index 3 in the criteria list above, the 請款年月 entry.
    s.monthCriterion = 3;

    core::PrintPanelSpec& p = s.print;
    p.scopeOptions = true;
    p.reports = { QStringLiteral("收款明細表"), QStringLiteral("收款未銷明細") };
    // The number range is filled as every record window fills it; neither list reads it.
    p.boxes = {
        { QStringLiteral("列印範圍:"), { core::Criterion::ReportFrom, 10 }, true },
        { {}, { core::Criterion::ReportTo, 10, core::UpperBound::Key, 10 } },
        { .caption = QStringLiteral("收款日期:"), .range = { core::Criterion::ReportDateFrom, 7 }, .pairedWithNext = true,
            .name = QStringLiteral("txt收款日期_起"), .rocDate = true },
        { .caption = {}, .range = { core::Criterion::ReportDateTo, 7 }, .name = QStringLiteral("txt收款日期_末"),
            .rocDate = true },
        { .caption = QStringLiteral("客戶名稱:"), .range = { core::Criterion::ReportFilter1, 20, {}, 20, false, true },
            .name = QStringLiteral("txt客戶") },
    };
    p.lowerBoxTakesShownKey = true;
    // boxPickers pairs with boxes by index, so only box 4, the customer, gets a button, scmd客戶.
    p.boxPickers = { {}, {}, {}, {}, QStringLiteral("scmd客戶") };
    // Box 2 is the first of the paired receipt-date boxes and box 4 is the customer box.
    // printPartyPicker is the general customer picker, so any customer can be printed, owing or
    // not.
    s.printDateBox = 2;
    s.printPartyBox = 4;
    s.printPartyPicker = QStringLiteral("frm客戶輔助視窗");
    s.printList = [](const core::PrintPanel& panel, qint16 preview) {
        const auto list = receivables::CollectionList(panel.report());
        // Boxes 2, 3 and 4 pass the receipt-date range and the customer, trimmed, to the chosen
        // list's job, and preview is passed on as given.
        const core::PrintJob job = receivables::collectionListJob(
            list, panel.box(2)->text().trimmed(), panel.box(3)->text().trimmed(), panel.box(4)->text().trimmed());
        core::PrintRoutine(platform::database(), core::writeOffListPolicy(), job, preview);
    };
    return s;
}

} // namespace

frm收款銷帳作業::frm收款銷帳作業(QWidget* parent)
    : WriteOffWindowBase(collectionWindowSpec(), parent)
{
    setObjectName(QStringLiteral("frm收款銷帳作業"));
}
