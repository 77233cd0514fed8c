/*
 * accountSpec fills a CodeTableSpec for CodeTableWindow, and the class adds the account-class
 * lookup and the debit/credit list on top. The class code sits in a box while its description sits
 * in lbl科目分類, and valuesFromFields stores that label text in the 科目分類 column. Typing in the box
 * clears the label. Only Enter in the box (ClassFromBox) or the 分類視窗 button (ClassFromPicker)
 * refill the box and the label, through takeClass. Before saving, checkBeforeSave clears a class
 * code that has no description and refuses a number change on a fixed account; DeleteRecord
 * refuses to delete one.
 */
#include "accounting/frm會計科目資料.h"

#include "accounting/ChartPickers.h"
#include "accounting/rpt會計科目資料表.h"
#include "accounting/會計科目資料.h"
#include "accounting/科目分類資料.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Names both the record field and the query column, so the box lookup, the required list and the
// criteria all refer to the same key.
const QString classColumn = QStringLiteral("分類代號");

masters::CodeTableSpec accountSpec()
{
    using masters::CodeField;
    masters::CodeTableSpec s;
    s.unitName = QStringLiteral("frm會計科目資料");
    core::RecordWindowPolicy& r = s.record;
    r.caption = QStringLiteral("會計科目資料");
    r.keyColumn = QStringLiteral("會計科目");
    r.firstFieldAfterLoad = QStringLiteral("科目名稱");
    r.unlockQuestion = QStringLiteral("確定修改會計科目?");
    r.cannotShowMessage = QStringLiteral("依會計科目顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有會計科目錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得會計科目流水號錯誤");
    r.duplicateMessage = QStringLiteral("會計科目重複!");
    r.closeQuestion = QStringLiteral("確定離開會計科目資料嗎？");
    r.requiredColumns = { QStringLiteral("會計科目"), QStringLiteral("科目名稱"), classColumn };
    r.requiredMessage = QStringLiteral("所有欄位皆不可為空白!");
    s.data = accounting::accountPolicy();
    s.fields = {
        { QStringLiteral("會計科目"), QStringLiteral("會計科目:"), 180, 0, 1500, 10, CodeField::Kind::Text,
            CodeField::Keys::UpperCase },
        { QStringLiteral("科目名稱"), QStringLiteral("科目名稱:"), 180, 1, 6000, 50 },
        { classColumn, QStringLiteral("科目分類:"), 180, 2, 1200, 10, CodeField::Kind::Text, CodeField::Keys::Digits,
            QStringLiteral("lbl科目分類"), 2700, QStringLiteral("scmd分類視窗"), QStringLiteral("分類視窗") },
        { QStringLiteral("借貸"), QStringLiteral("借  ／  貸:"), 180, 3, 1500, 0, CodeField::Kind::List },
    };
    core::QueryPanelSpec& q = s.query;
    q.table = QStringLiteral("會計科目資料");
    // The class column joins code and name; a missing part leaves the cell empty.
    q.selectList
        = QStringLiteral("會計科目, 科目名稱, 分類代號 || '  ' || 科目分類 as 科目分類, 借貸, 會計科目 as H會計科目");
    q.orderBy = QStringLiteral("會計科目");
    q.widthsTwips = { 1500, 4000, 2900, 1500, 0 };
    q.criteria = {
        { QStringLiteral("會計科目"), QStringLiteral("會計科目:"), QStringLiteral("會計科目"), 10 },
        { QStringLiteral("科目名稱"), QStringLiteral("科目名稱:"), QStringLiteral("科目名稱"), 20 },
        { QStringLiteral("科目分類"), QStringLiteral("科目分類:"), classColumn, 20, {}, false, false, false,
            { QStringLiteral("科目分類") } },
        { QStringLiteral("借／貸"), QStringLiteral("科目借貸:"), QStringLiteral("借貸"), 10,
            { accounting::Debit, accounting::Credit }, false, true, true },
    };
    q.choiceBoxName = QStringLiteral("cbo科目借貸查詢");
    q.focusGridOnEntry = true;
    core::PrintPanelSpec& p = s.print;
    using core::Criterion;
    using core::UpperBound;
    p.scopeOptions = false;
    // The print boxes reuse the generic criterion slots: 會計科目 goes into ReportDateFrom, 科目名稱 into
    // ReportDateTo and 科目分類 into ReportFilter1, and the side list below fills ReportFilter2.
    p.boxes = {
        { QStringLiteral("會計科目:"), { Criterion::ReportDateFrom, 20, UpperBound::None, 0, false, true } },
        { QStringLiteral("科目名稱:"), { Criterion::ReportDateTo, 15, UpperBound::None, 0, false, true } },
        { QStringLiteral("科目分類:"), { Criterion::ReportFilter1, 15, UpperBound::None, 0, false, true } },
    };
    p.list = { QStringLiteral("cbo科目借貸列印"), QStringLiteral("借 ／ 貸 :"),
        { accounting::Debit, accounting::Credit }, Criterion::ReportFilter2 };
    s.roster = accounting::accountRosterSpec();
    s.layout = [](platform::Db& db, const QString& printDate, int) {
        return std::make_unique<rpt會計科目資料表>(db, printDate);
    };
    return s;
}

} // namespace

frm會計科目資料::frm會計科目資料(QWidget* parent)
    : masters::CodeTableWindow(accountSpec(), parent)
    , m_classLabel(findChild<QLabel*>(QStringLiteral("lbl科目分類")))
    , m_sideList(findChild<QComboBox*>(QStringLiteral("cbo借貸")))
{
    QLineEdit* classBox = box(classColumn);
    // The filter routes Enter in this box to ClassFromBox.
    classBox->installEventFilter(this);
    // A class code typed by hand is confirmed only by the lookup or the picker.
    connect(classBox, &QLineEdit::textChanged, this, [this] { classLabel()->clear(); });
    connect(findChild<QPushButton*>(QStringLiteral("scmd分類視窗")), &QPushButton::clicked, this,
        [this] { ClassFromPicker(); });
}

void frm會計科目資料::fillSides()
{
    QComboBox* list = sideList();
    // The blocker keeps the clear and refill from emitting the list's change signals. Index -1
    // leaves nothing chosen until a caller picks an entry.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems({ accounting::Debit, accounting::Credit });
    list->setCurrentIndex(-1);
}

void frm會計科目資料::prepareAdd()
{
    // A code unlocked on the account shown before does not follow into the new one.
    CodeUnlocked = false;
    classLabel()->clear();
    masters::CodeTableWindow::prepareAdd();
    // The list is refilled after the base prepare, and index 0 (the Debit entry) is chosen, so a
    // new account starts on the debit side.
    fillSides();
    sideList()->setCurrentIndex(0);
}

bool frm會計科目資料::fillFields(const QVariantList& values)
{
    fillSides();
    // The copy lets a stored side be blanked without changing values. The label below still reads
    // the original list, and a side with surrounding spaces still matches after trimming.
    QVariantList shown = values;
    const int side = accounting::accountTable().indexOf(QStringLiteral("借貸"));
    // A stored side that is neither entry shows the list with nothing chosen.
    if (sideList()->findText(platform::textOf(shown.value(side)).trimmed()) < 0)
        shown[side] = QString();
    if (!masters::CodeTableWindow::fillFields(shown))
        return false;
    // Filling the class box fires textChanged, which clears the label, so the label may only be
    // set after the base fill.
    classLabel()->setText(
        platform::textOf(values.value(accounting::accountTable().indexOf(QStringLiteral("科目分類")))).trimmed());
    return true;
}

QVariantList frm會計科目資料::valuesFromFields()
{
    QVariantList values = masters::CodeTableWindow::valuesFromFields();
    // The stored description is the label text, so a class the lookup never confirmed saves an
    // empty description.
    values[accounting::accountTable().indexOf(QStringLiteral("科目分類"))] = classLabel()->text().trimmed();
    return values;
}

bool frm會計科目資料::checkBeforeSave(SaveKind kind)
{
    // Clearing a class code that has no confirmed description makes the base required-column check
    // see 分類代號 empty and refuse the save.
    if (classLabel()->text().trimmed().isEmpty())
        box(classColumn)->clear();
    // CurrentCode is the stored number, so a renumbering of a fixed account is refused before any
    // other check; other edits to a fixed account still go on to the base check.
    if (CodeUnlocked && accounting::isFixedAccount(CurrentCode)) {
        platform::showCritical(QStringLiteral("固定科目不可修改!"), QStringLiteral("錯誤"));
        return false;
    }
    return masters::CodeTableWindow::checkBeforeSave(kind);
}

void frm會計科目資料::DeleteRecord(const QString& code)
{
    // Checked before delegating, so the base deletion, and any confirmation it asks for, never
    // runs for a fixed account.
    if (accounting::isFixedAccount(code)) {
        platform::showCritical(QStringLiteral("固定科目不可刪除!"), QStringLiteral("錯誤"));
        return;
    }
    masters::CodeTableWindow::DeleteRecord(code);
}

void frm會計科目資料::EnterPrintMode()
{
    masters::CodeTableWindow::EnterPrintMode();
    // After the base has set up the panel, the focus goes to its first box, the 會計科目 criterion.
    printPanelControl().box(0)->setFocus();
}

void frm會計科目資料::takeClass()
{
    // Both the lookup and the picker leave the chosen class in PickResult, slot 0 holding the code
    // and slot 1 the description.
    box(classColumn)->setText(mod一般::PickResult[0].trimmed());
    classLabel()->setText(mod一般::PickResult[1].trimmed());
}

void frm會計科目資料::ClassFromBox()
{
    const QString typed = box(classColumn)->text().trimmed();
    bool found = false;
    {
        platform::BusyCursor busy;
        try {
            // On a DbError, found stays false, so after the message the picker still opens on the
            // typed text. If that pick is cancelled, the box keeps its text and the label stays
            // empty.
            found = accounting::LookupAccountClass(platform::database(), typed);
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("依分類代號取得科目分類錯誤"));
        }
    }
    if (!found && !lookups::pick(accounting::classPicker().unitName, typed))
        return;
    takeClass();
}

void frm會計科目資料::ClassFromPicker()
{
    // An empty filter shows every class; a cancelled pick leaves the box and the label as they
    // were.
    if (lookups::pick(accounting::classPicker().unitName, QString()))
        takeClass();
}

bool frm會計科目資料::eventFilter(QObject* watched, QEvent* event)
{
    // Enter runs the lookup, but the event is not consumed: it still goes through the base filter.
    if (watched == box(classColumn) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            ClassFromBox();
    }
    return masters::CodeTableWindow::eventFilter(watched, event);
}
