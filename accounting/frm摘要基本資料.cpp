/*
 * Builds the summary-phrase window by filling a CodeTableSpec and handing it to CodeTableWindow,
 * which does the loading, saving, searching and printing from that spec. The only override moves
 * the focus after search mode has started.
 */
#include "accounting/frm摘要基本資料.h"

#include "accounting/rpt摘要說明資料表.h"
#include "accounting/摘要資料.h"
#include "platform/grids/ResultGrid.h"

#include <QPushButton>

namespace {

masters::CodeTableSpec summarySpec()
{
    masters::CodeTableSpec s;
    s.unitName = QStringLiteral("frm摘要基本資料");
    core::RecordWindowPolicy& r = s.record;
    r.caption = QStringLiteral("摘要說明管理");
    r.keyColumn = QStringLiteral("代號");
    r.firstFieldAfterLoad = QStringLiteral("摘要說明");
    r.unlockQuestion = QStringLiteral("確定修改代號?");
    r.cannotShowMessage = QStringLiteral("依代號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有代號錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得代號流水號錯誤");
    r.closeQuestion = QStringLiteral("確定離開摘要基本資料嗎？");
    r.requiredColumns = { QStringLiteral("代號"), QStringLiteral("摘要說明") };
    r.requiredMessage = QStringLiteral("「代號」、「摘要說明」欄位不可為空白!");
    r.tooltipKeyHints = false;
    s.data = accounting::summaryPhrasePolicy();
    s.fields = {
        { QStringLiteral("代號"), QStringLiteral("代　　號:"), 180, 0, 1200, 5 },
        { QStringLiteral("摘要說明"), QStringLiteral("摘要說明:"), 180, 1, 6000, 50 },
        { QStringLiteral("備註"), QStringLiteral("備　　註:"), 180, 2, 6000, 50 },
    };
    core::QueryPanelSpec& q = s.query;
    q.table = QStringLiteral("摘要資料");
    // The hidden H代號 copy of the key gets width 0 in widthsTwips, so each row carries it without
    // showing it.
    q.selectList = QStringLiteral("代號, 摘要說明, 備註, 代號 as H代號");
    q.orderBy = QStringLiteral("代號");
    q.widthsTwips = { 1500, 4400, 4000, 0 };
    q.criteria = {
        { QStringLiteral("代　　號"), QStringLiteral("代　　號:"), QStringLiteral("代號"), 5 },
        { QStringLiteral("摘要說明"), QStringLiteral("摘要說明:"), QStringLiteral("摘要說明"), 50 },
    };
    // With both focus flags off, entering the panel leaves the focus where the base puts it, and
    // EnterSearchMode below then moves it.
    q.focusGridOnEntry = false;
    q.focusBoxOnChoice = false;
    s.print = masters::codePrintPanel(5, 5, true);
    s.print.entryLocksBoxes = true;
    s.roster = accounting::summaryPhraseRosterSpec();
    // The factory ignores its int argument, so every print builds the same rpt摘要說明資料表 on the
    // database and the print date.
    s.layout = [](platform::Db& db, const QString& printDate, int) {
        return std::make_unique<rpt摘要說明資料表>(db, printDate);
    };
    return s;
}

} // namespace

frm摘要基本資料::frm摘要基本資料(QWidget* parent)
    : masters::CodeTableWindow(summarySpec(), parent)
{
}

void frm摘要基本資料::EnterSearchMode()
{
    // The base runs first. The check after it acts only when the grid ended up focused; if no 查詢條件
    // button is found, the focus stays on the grid.
    masters::CodeTableWindow::EnterSearchMode();
    // Hiding the record panel hands the focus on to the list; it goes to the criteria button.
    if (queryPanelControl().grid()->hasFocus())
        if (auto* criteria = findChild<QPushButton*>(QStringLiteral("scmd查詢條件")))
            criteria->setFocus();
}
