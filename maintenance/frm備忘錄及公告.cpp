/*
 * Memo and notice maintenance window built on RecordWindowBase, with a QueryPanel for searching
 * and a PrintPanel for two printouts. The record panel holds code, date, addressee and
 * memoLineCount summary lines. fillFields reads values 0–2 and then the lines from 3; storeRecord
 * gathers the boxes into a Memo for saveMemo. An added memo has no code until it is saved.
 * Printing first sets the report criteria from the print panel. The check statement and both
 * layouts then use memoPrintQuery.
 */
#include "maintenance/frm備忘錄及公告.h"

#include "core/mod一般.h"
#include "maintenance/rpt備忘錄資料表.h"
#include "maintenance/rpt公告.h"
#include "maintenance/備忘錄.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"

#include <QEvent>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>

using platform::rectTwips;

namespace {

core::RecordWindowPolicy memoWindowPolicy()
{
    core::RecordWindowPolicy r;
    r.caption = QStringLiteral("備忘錄及公告");
    r.keyColumn = QStringLiteral("代號");
    r.firstFieldAfterLoad = QStringLiteral("日期");
    r.unlockQuestion = QStringLiteral("確定修改代號?");
    r.cannotShowMessage = QStringLiteral("依代號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有代號錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得代號流水號錯誤");
    r.addFocusColumn = QStringLiteral("日期");
    // No code is proposed on add; prepareAdd clears the code box and locks it.
    r.proposesCode = false;
    return r;
}

core::QueryPanelSpec memoQuerySpec()
{
    core::QueryPanelSpec q;
    q.table = QStringLiteral("備忘錄");
    q.selectList = QStringLiteral("代號, 日期, 對象, 摘要1, 代號 as H代號");
    q.orderBy = QStringLiteral("代號 desc");
    // Five widths for the five selected columns; the 0 hides H代號, the second copy of the code.
    q.widthsTwips = { 1400, 1200, 3100, 4200, 0 };
    q.upperCaseQueryText = false;
    // The list's hidden empty row is opened like any other: its empty code is not found.
    q.emptyListOpensEmptyKey = true;
    q.freesBoxesOnEntry = true;
    // The three criteria are indexed 0 to 2 in the same order as the columns array in statement
    // below.
    q.criteria = {
        { .option = QStringLiteral("代　　號"), .label = QStringLiteral("代　　號:"), .column = QStringLiteral("代號"),
            .maxLength = 9, .dateRange = true, .focusStays = true },
        { .option = QStringLiteral("對　　象"), .label = QStringLiteral("對　　象:"), .column = QStringLiteral("對象"),
            .maxLength = 50, .dateRange = true },
        // The first line only.
        { .option = QStringLiteral("摘　　要"), .label = QStringLiteral("摘　　要:"), .column = QStringLiteral("摘要1"),
            .maxLength = 50, .dateRange = true },
    };
    // The range starts on the first day of the month 60 days back: for a seven-digit 1130215,
    // left(5) keeps 11302 and "01" gives 1130201. It ends at RocMonthEnd.
    q.dateDefaults = [] { return std::pair { mod一般::RocTodayMinus60().left(5) + QStringLiteral("01"), mod一般::RocMonthEnd() }; };
    q.statement = [](int criterion, const QString& text, const QString& from, const QString& to) {
        // An out-of-range criterion is clamped: -1 searches 代號 and 5 searches 摘要1.
        static const QString columns[] = { QStringLiteral("代號"), QStringLiteral("對象"), QStringLiteral("摘要1") };
        core::SqlConditions where;
        where.contains(columns[std::clamp(criterion, 0, 2)], text);
        where.add(QStringLiteral("日期 between ? And ?"), { from.trimmed(), to.trimmed() });
        return core::QueryStatement { QStringLiteral("select 代號, 日期, 對象, 摘要1, 代號 as H代號 from 備忘錄%1"
                                                     "order by 代號 desc")
                                          .arg(where.where()),
            where.params() };
    };
    return q;
}

core::PrintPanelSpec memoPrintSpec()
{
    using core::Criterion;
    using core::UpperBound;
    core::PrintPanelSpec p;
    p.initialScope = core::PrintScope::Single;
    p.scopeLocksBoxes = true;
    p.lowerBoxTakesShownKey = true;
    p.boxes = {
        { QString(), { Criterion::ReportFrom, 10, UpperBound::None, 9, false, true }, true },
        { QString(), { Criterion::ReportTo, 10, UpperBound::Key, 9, false, true } },
    };
    // Report 1 is 公告 and 0 is 備忘錄資料表; PrintMemos checks report() == 1.
    p.reports = { QStringLiteral("備忘錄資料表"), QStringLiteral("公告") };
    return p;
}

} // namespace

frm備忘錄及公告::frm備忘錄及公告(QWidget* parent)
    : core::RecordWindowBase(memoWindowPolicy(), maintenance::memoPolicy(), parent)
{
    setObjectName(QStringLiteral("frm備忘錄及公告"));
    buildRecordPanel();
    m_query = std::make_unique<core::QueryPanel>(*this, queryPanel(), memoQuerySpec());
    m_print = new core::PrintPanel(memoPrintSpec(), printPanel());
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) { PrintMemos(preview); });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });

    // Load
    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
}

void frm備忘錄及公告::buildRecordPanel()
{
    QWidget* panel = recordPanel();
    panel->setMinimumSize(platform::px(11900), platform::px(6700));
    const auto addBox = [panel](const QString& name, int top, int width, int maxLength) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(name);
        edit->setMaxLength(maxLength);
        // Boxes start at 1600 twips. Labels start at 240 and sit 30 twips lower to line up with
        // the box text. The lines stand 420 twips apart from 1740.
        edit->setGeometry(rectTwips(1600, top, width, 360));
        return edit;
    };
    const auto addLabel = [panel](const QString& caption, int top) {
        auto* label = new QLabel(caption, panel);
        label->setGeometry(rectTwips(240, top + 30, 1300, 300));
    };
    addLabel(QStringLiteral("代　　號:"), 300);
    QLineEdit* code = addBox(QStringLiteral("txt代號"), 300, 1500, 9);
    addLabel(QStringLiteral("日　　期:"), 780);
    QLineEdit* date = addBox(QStringLiteral("txt日期"), 780, 1200, 7);
    platform::applyCharFilter(date, [](int key) { return mod一般::KeyFilter(key, 1); });
    date->installEventFilter(this);
    addLabel(QStringLiteral("對　　象:"), 1260);
    QLineEdit* to = addBox(QStringLiteral("txt對象"), 1260, 9000, 100);
    // Code, date and addressee select their text on focus; the lines have no handlers of their own.
    installKeyBoxHandlers();
    addLabel(QStringLiteral("摘　　要:"), 1740);
    QWidget* previous = to;
    setTabOrder(code, date);
    setTabOrder(date, to);
    // Tab order continues from the addressee through each line in turn.
    for (int i = 0; i < maintenance::memoLineCount; ++i) {
        QLineEdit* line = addBox(QStringLiteral("txt摘要%1").arg(i), 1740 + 420 * i, 10000, 255);
        setTabOrder(previous, line);
        previous = line;
    }
}

QLineEdit* frm備忘錄及公告::lineBox(int index) const
{
    // Found by the object name given in buildRecordPanel; an index outside 0 to memoLineCount - 1
    // finds nothing.
    return recordPanel()->findChild<QLineEdit*>(QStringLiteral("txt摘要%1").arg(index));
}

bool frm備忘錄及公告::eventFilter(QObject* watched, QEvent* event)
{
    // The date is padded on leaving its box, and the event still goes on to the base class filter.
    if (event->type() == QEvent::FocusOut && watched == box(QStringLiteral("日期")))
        mod一般::PadRocDateBox(box(QStringLiteral("日期")), 0);
    return core::RecordWindowBase::eventFilter(watched, event);
}

void frm備忘錄及公告::prepareAdd()
{
    // The code is made at save, from today's date.
    keyBox()->clear();
    // Locked so no code can be typed; checkBeforeSave does not require one for a new memo.
    setKeyLocked(true);
    box(QStringLiteral("日期"))->setText(mod一般::RocToday());
}

QWidget* frm備忘錄及公告::focusAfterAdd() { return box(QStringLiteral("日期")); }

bool frm備忘錄及公告::fillFields(const QVariantList& values)
{
    // The lines show as they were typed, blanks included.
    box(QStringLiteral("代號"))->setText(platform::textOf(values.value(0)));
    box(QStringLiteral("日期"))->setText(platform::textOf(values.value(1)));
    box(QStringLiteral("對象"))->setText(platform::textOf(values.value(2)));
    for (int i = 0; i < maintenance::memoLineCount; ++i)
        lineBox(i)->setText(platform::textOf(values.value(3 + i)));
    return true;
}

bool frm備忘錄及公告::checkBeforeSave(SaveKind kind)
{
    // Only an update needs a code; a new memo gets its code at save.
    if (kind == SaveKind::Update && keyBox()->text().trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("「代號」欄位不可為空白!"), QStringLiteral("錯誤"));
        return false;
    }
    return true;
}

QString frm備忘錄及公告::storeRecord(SaveKind kind)
{
    // The texts are stored untrimmed, the same way fillFields shows them.
    maintenance::Memo memo { keyBox()->text(), box(QStringLiteral("日期"))->text(), box(QStringLiteral("對象"))->text(), {} };
    for (int i = 0; i < maintenance::memoLineCount; ++i)
        memo.摘要 << lineBox(i)->text();
    // An update passes CurrentCode, the code that was loaded, to saveMemo; an add passes nullopt.
    // The string saveMemo returns is handed straight back to the base class.
    return maintenance::saveMemo(platform::database(), memo,
        kind == SaveKind::Update ? std::optional<QString>(CurrentCode) : std::nullopt);
}

void frm備忘錄及公告::EnterSearchMode()
{
    core::RecordWindowBase::EnterSearchMode();
    m_query->enter();
}

void frm備忘錄及公告::EnterPrintMode()
{
    core::RecordWindowBase::EnterPrintMode();
    // The shown code is passed on so the print panel can fill its lower box from it.
    m_print->enterPrintMode(CurrentCode);
}

core::PrintOutcome frm備忘錄及公告::PrintMemos(qint16 preview)
{
    // Must run before memoPrintQuery, which builds its statement from these criteria.
    core::setReportCriteria(m_print->criteria(), m_print->criteriaTexts(), m_print->scope(), m_print->shownKey());
    const maintenance::MemoQuery check = maintenance::memoPrintQuery();
    const bool notice = m_print->report() == 1;
    core::PrintJob job;
    job.checkSql = check.sql;
    job.checkParams = check.params;
    // The date is taken once and captured by value, so every page and a later print after preview
    // show the same date.
    const QString printDate = mod一般::RocTodayText();
    job.layout = [notice, printDate]() -> std::unique_ptr<platform::report::Report> {
        if (notice)
            return std::make_unique<rpt公告>(platform::database(), printDate);
        return std::make_unique<rpt備忘錄資料表>(platform::database(), printDate);
    };
    job.title = notice ? QStringLiteral("公告") : QStringLiteral("備忘錄資料表");
    return core::PrintRoutine(platform::database(), {}, job, preview);
}
