/*
 * The payment write-off window, built entirely from a WriteOffWindowSpec. The spec places the
 * header boxes, buttons and labels on a twips grid and sets the sheet of open payment months
 * beneath them. It wires the vendor and bank lookups, the search panel over paymentSearch, and the
 * print panel over the two payment lists. The constructor builds a fresh spec, hands it to
 * WriteOffWindowBase, then renames the print panel's three boxes.
 */
#include "payables/frm付款銷帳作業.h"

#include "core/PrintPanel.h"
#include "core/WriteOffLists.h"
#include "core/PrintRoutine.h"
#include "lookups/MasterPickers.h"
#include "payables/PaymentLists.h"
#include "payables/付款銷帳資料.h"
#include "platform/db/Database.h"

#include <QLineEdit>

namespace {

using Kind = core::FieldKind;

// A, B and C are the left edges in twips of the header's three columns. A button or label that
// follows a box sits at its column plus labelWidth plus the box width: scmd廠商代號 is at 2600 + 1050
// + 1100 = 4750. Changing labelWidth moves all of them.
constexpr int A = 120, B = 2600, C = 8400, labelWidth = 1050; // four characters and a colon at the installed face
constexpr int wideLabel = 1500; // captions spaced out to the width of four characters

// In tab order: Enter follows it, and Enter in the remark goes to the first cell.
const std::vector<core::FieldPlace> places = {
    { Kind::Text, u"txt付款單號", u"付款單號:", A, 0, 1300, 10 },
    { Kind::Text, u"txt廠商代號", u"廠商名稱:", B, 0, 1100, 10 },
    { Kind::Text, u"txt日期", u"日        期:", C, 0, 1000, 7, wideLabel },
    { Kind::Text, u"txt支票金額", u"支票金額:", A, 1, 1300, 10 },
    { Kind::Text, u"txt支票號碼", u"支票號碼:", B, 1, 1700, 14 },
    { Kind::Text, u"txt到期日", u"到  期  日:", C, 1, 1000, 7, wideLabel },
    { Kind::Text, u"txt銀行代號", u"付款銀行:", A, 2, 700, 4 },
    { Kind::Text, u"txt現金", u"現        金:", 5200, 2, 1300, 10, wideLabel },
    { Kind::Text, u"txt付款年月", u"付款年月:", A, 3, 800, 5 },
    { Kind::Text, u"txt備註", u"備        註:", 4100, 3, 2700, 250, wideLabel },
    { Kind::Button, u"scmd廠商代號", u"廠商視窗", B + labelWidth + 1100, 0, 450 },
    { Kind::Label, u"lbl廠商簡稱", u"", B + labelWidth + 1600, 0, 2900 },
    { Kind::Button, u"scmd付款銀行", u"銀行視窗", A + labelWidth + 700, 2, 450 },
    { Kind::Label, u"lbl付款銀行", u"", A + labelWidth + 1200, 2, 2600 },
    { Kind::Label, u"lbl合計", u"合        計:", C, 2, 1300, 0, wideLabel },
    { Kind::Button, u"scmd確定付款年月", u"確定", A + labelWidth + 800, 3, 650 },
    { Kind::Label, u"lbl付款未銷", u"付款未銷:", C, 3, 1300, 0, labelWidth },
    { Kind::Label, u"lbl總未付款", u"總未付款:", C, 15, 1300, 0, labelWidth },
};

// The sheet, the buttons and the panel height below take their tops from grid.rowY, so they move
// with the grid.
const core::FieldGrid grid { 120, 450, labelWidth };

// data points at paymentSpec(), the same description PaymentLists.cpp uses for the search and the
// lists.
core::WriteOffWindowSpec paymentWindowSpec()
{
    core::WriteOffWindowSpec s;
    s.data = &payables::paymentSpec();
    core::RecordWindowPolicy& r = s.record;
    r.caption = QStringLiteral("付款銷帳作業");
    r.keyColumn = QStringLiteral("付款單號");
    r.firstFieldAfterLoad = QStringLiteral("日期");
    r.unlockQuestion = QStringLiteral("確定修改付款單號?");
    r.cannotShowMessage = QStringLiteral("依付款單號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有付款單號錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得付款單號流水號錯誤");
    r.duplicateMessage = QStringLiteral("付款單號重複!");
    r.endMessageAfterFailedStep = false;

    s.header = places;
    s.grid = grid;
    s.panelWidthTwips = 12600;
    // Row 15 holds lbl總未付款, the lowest field, so the panel ends 200 twips below the top of row 16.
    s.panelHeightTwips = grid.rowY(16) + 200;
    s.sheetTwips = QRect(120, grid.rowY(5), 10600, 4400);
    // The sheet runs from 120 to 10720; the delete and helper buttons stand at 10900 in its first
    // two rows.
    s.deleteButtonTwips = QRect(10900, grid.rowY(5), 1500, 450);
    s.helperButtonTwips = QRect(10900, grid.rowY(6), 1500, 450);
    // The 確定 button starts at A + labelWidth + 800 and is 650 wide, so it ends at +1450; the batch
    // button follows at +1500, 50 twips on.
    s.batchButtonTwips = QRect(A + labelWidth + 1500, grid.rowY(3), 1300, 450);
    // The six headings of the sheet's columns, from the month through the allowance.
    s.headings = { QStringLiteral("年月"), QStringLiteral("應付金額"), QStringLiteral("已付金額"),
        QStringLiteral("未付金額"), QStringLiteral("本次沖帳"), QStringLiteral("折讓金額") };

    s.dateColumn = QStringLiteral("日期");
    s.dueDateColumn = QStringLiteral("到期日");
    s.chequeColumn = QStringLiteral("支票金額");
    s.cashColumn = QStringLiteral("現金");
    s.totalColumn = QStringLiteral("合計");
    s.unappliedColumn = QStringLiteral("付款未銷");
    s.outstandingColumn = QStringLiteral("總未付款");
    s.upperCasedColumns = { QStringLiteral("付款單號"), QStringLiteral("廠商代號"), QStringLiteral("支票號碼"),
        QStringLiteral("銀行代號") };
    s.digitColumns = { QStringLiteral("日期"), QStringLiteral("支票金額"), QStringLiteral("到期日"),
        QStringLiteral("現金"), QStringLiteral("付款年月") };

    // Enter finds any vendor by code or short name; the picker lists only the owed ones.
    s.partyLookup = &lookups::vendorPicker();
    s.partyPicker = QStringLiteral("frm廠商輔助視窗_帳款");
    s.partyLookupErrorTitle = QStringLiteral("依廠商代號取得廠商資料錯誤");
    s.partyButton = QStringLiteral("scmd廠商代號");
    s.partyButtonSearchesTyped = true;
    s.confirmMonthButton = QStringLiteral("scmd確定付款年月");
    s.openMonthsErrorTitle = QStringLiteral("依廠商與付款年月取得未銷帳明細資料錯誤");
    s.bankLookup = &lookups::bankPicker();
    s.bankPicker = QStringLiteral("frm銀行輔助視窗");
    s.bankLookupErrorTitle = QStringLiteral("依銀行代號取得銀行資料錯誤");
    s.bankButton = QStringLiteral("scmd付款銀行");

    core::QueryPanelSpec& q = s.search;
    q.frameName = QStringLiteral("pic查詢條件");
    q.upperCaseQueryText = false;
    q.widthsTwips = payables::paymentSearchWidths();
    q.rightAlignedColumns = { 4, 6, 7 };
    // The position of each entry is the criterion number paymentSearch receives, 0 付款單號 to 4 支票號碼,
    // so reordering them changes which query runs. The last flag is set on exactly the three
    // criteria that paymentSearch pairs with a date range.
    q.criteria = {
        { QStringLiteral("付款單號"), QStringLiteral("付款單號:"), {}, 10, {}, true },
        { QStringLiteral("廠商代號"), QStringLiteral("廠商代號:"), {}, 10, {}, true },
        { QStringLiteral("廠商簡稱"), QStringLiteral("廠商簡稱:"), {}, 20, {}, true },
        { QStringLiteral("付款年月"), QStringLiteral("廠商簡稱:"), {}, 20, {}, false },
        { QStringLiteral("支票號碼"), QStringLiteral("支票號碼:"), {}, 10, {}, false },
    };
    // Adapts the payables Statement to the panel's QueryStatement with the same SQL and bound
    // values.
    q.statement = [](int criterion, const QString& text, const QString& from, const QString& to) {
        const payables::Statement st = payables::paymentSearch(criterion, text, from, to);
        return core::QueryStatement { st.sql, st.params };
    };
    // Index 3 is the 付款年月 entry above.
    s.monthCriterion = 3;

    core::PrintPanelSpec& p = s.print;
    p.scopeOptions = false;
    // panel.report() is cast straight to PaymentList, so this order must match Payments = 0 and
    // Unapplied = 1.
    p.reports = { QStringLiteral("付款明細表"), QStringLiteral("付款未銷明細") };
    // Two seven-character ROC dates shown as one pair, then a vendor text of up to 20 characters.
    p.boxes = {
        { .caption = QStringLiteral("付款日期:"), .range = { core::Criterion::ReportDateFrom, 7 },
            .pairedWithNext = true, .rocDate = true },
        { .caption = {}, .range = { core::Criterion::ReportDateTo, 7 }, .rocDate = true },
        { .caption = QStringLiteral("廠　　商:"), .range = { core::Criterion::ReportFilter1, 20, {}, 20, false, true } },
    };
    // One entry per box; only the vendor box gets a picker button.
    p.boxPickers = { {}, {}, QStringLiteral("scmd廠商") };
    s.printDateBox = 0;
    s.printPartyBox = 2;
    // The print panel uses frm廠商輔助視窗 rather than the header's owed-vendor picker.
    s.printPartyPicker = QStringLiteral("frm廠商輔助視窗");
    // Each box is trimmed before paymentListJob stores it as a print criterion. The job then goes
    // to core::PrintRoutine under writeOffListPolicy, with preview passed through.
    s.printList = [](const core::PrintPanel& panel, qint16 preview) {
        const auto list = payables::PaymentList(panel.report());
        const core::PrintJob job = payables::paymentListJob(
            list, panel.box(0)->text().trimmed(), panel.box(1)->text().trimmed(), panel.box(2)->text().trimmed());
        core::PrintRoutine(platform::database(), core::writeOffListPolicy(), job, preview);
    };
    return s;
}

} // namespace

// The print panel exists once the base is built, so its boxes can be renamed here.
frm付款銷帳作業::frm付款銷帳作業(QWidget* parent)
    : WriteOffWindowBase(paymentWindowSpec(), parent)
{
    setObjectName(QStringLiteral("frm付款銷帳作業"));
    // The print panel's boxes go by their own names here.
    listPanel()->box(0)->setObjectName(QStringLiteral("txt付款日期_起"));
    listPanel()->box(1)->setObjectName(QStringLiteral("txt付款日期_末"));
    listPanel()->box(2)->setObjectName(QStringLiteral("txt廠商"));
}
