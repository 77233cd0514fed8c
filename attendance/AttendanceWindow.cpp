/*
 * Builds the record window of one attendance kind on core::RecordWindowBase. placesOf lays out the
 * fields, and the query and print panels are configured from specs with kind-specific columns and
 * categories. prepareAdd, loadValues, fillFields, afterLoad, checkBeforeSave and storeRecord
 * supply the kind-specific steps of adding, showing and saving. Every database change goes through
 * a fresh AttendanceStore, so transactions and balance upkeep live there. The window pads dates
 * and times, derives overtime figures and resolves the employee name. Date and time boxes are
 * collected in m_dateBoxes and m_timeBoxes so eventFilter can tidy them when they lose focus.
 */
#include "attendance/AttendanceWindow.h"

#include "attendance/AttendancePrint.h"
#include "attendance/AttendanceRules.h"
#include "attendance/AttendanceStatements.h"
#include "core/FieldPlacement.h"
#include "core/PrintPanel.h"
#include "core/RefusedSave.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "personnel/PersonnelPickers.h"
#include "personnel/人事資料.h"
#include "platform/db/Db.h"
#include "platform/db/RequiredRow.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/KeyRouting.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QValidator>
#include <deque>

namespace attendance {

using core::FieldKind;
using platform::Money;

namespace {
    const QString employeeColumn = QStringLiteral("員工代號");
    const QString payDateColumn = QStringLiteral("發薪日期");
    // This is the unit name handed to lookups::pick for every employee picker this window opens.
    const QString pickerUnit = QStringLiteral("frm人事輔助視窗");

    // Every message is built around the kind's number column name. proposesCode is false because
    // an empty number is made by AttendanceStore::save, not shown in advance.
    core::RecordWindowPolicy recordPolicy(const AttendanceKind& k)
    {
        const QString number = k.numberColumn();
        core::RecordWindowPolicy r;
        r.caption = k.caption;
        r.keyColumn = number;
        r.firstFieldAfterLoad = employeeColumn;
        r.unlockQuestion = QStringLiteral("確定修改%1?").arg(number);
        r.cannotShowMessage = QStringLiteral("依%1顯示資料發生錯誤!").arg(number);
        r.greatestCodeErrorTitle = QStringLiteral("取得所有%1錯誤").arg(number);
        r.nextCodeErrorTitle = QStringLiteral("取得%1流水號錯誤").arg(number);
        r.closeQuestion = QStringLiteral("確定離開%1嗎？").arg(k.caption);
        r.addFocusColumn = employeeColumn;
        r.duplicateMessage = QStringLiteral("%1重複!").arg(number);
        r.proposesCode = false;
        return r;
    }

    // Positions are in twips. boxLeft is where a box after a caption begins, and the unit labels
    // and second boxes are placed relative to it.
    constexpr int A = 600; // left edge of the captions
    constexpr int labelWidth = 1260;
    constexpr int boxLeft = A + labelWidth;
    const core::FieldGrid grid { 300, 480, labelWidth };

    std::vector<core::FieldPlace> placesOf(const AttendanceKind& k)
    {
        std::vector<core::FieldPlace> p;
        // ownLabel and maxLength default to 0. Every kind first places the four shared rows:
        // number, employee, record date and pay date.
        auto add = [&p](FieldKind kind, const QString& name, const QString& caption, int x, int row, int width,
                       int maxLength = 0, int ownLabel = 0) {
            // placeFields keeps the pointers only while it runs: the texts live in `names`.
            static std::deque<std::u16string> names;
            // A deque keeps earlier elements in place on push_back, so pointers already handed out
            // stay valid as more names are added.
            names.push_back(name.toStdU16String());
            const char16_t* n = names.back().c_str();
            names.push_back(caption.toStdU16String());
            // A box without a caption of its own stands where it is placed.
            const char16_t* c = caption.isEmpty() && kind == FieldKind::Text ? nullptr : names.back().c_str();
            p.push_back({ kind, n, c, x, row, width, maxLength, ownLabel });
        };
        p.reserve(20);
        // A maximum length of 10 fits a 7-digit ROC date plus the 3-digit serial.
        add(FieldKind::Text, "txt" + k.numberColumn(), k.numberColumn() + ":", A, 0, 1500, 10);
        add(FieldKind::Text, QStringLiteral("txt員工代號"), QStringLiteral("員工姓名:"), A, 1, 1300, 10);
        add(FieldKind::Text, "txt" + k.dateColumn(), k.dateColumn() + ":", A, 2, 1000, 7);
        add(FieldKind::Text, QStringLiteral("txt發薪日期"), QStringLiteral("發薪日期:"), A, 3, 1000, 7);
        // row++ advances only after the last field of a row, so an hour box, its minute box and
        // their unit labels share one row.
        int row = 4;
        switch (k.kind) {
        case Kind::Overtime:
            add(FieldKind::List, QStringLiteral("cbo類別"), QStringLiteral("類　　別:"), A, row++, 1300);
            add(FieldKind::Text, QStringLiteral("txt開始時"), QStringLiteral("開始時間:"), A, row, 450, 2);
            add(FieldKind::Label, QStringLiteral("lbl開始時"), QStringLiteral("時"), boxLeft + 480, row, 300);
            add(FieldKind::Text, QStringLiteral("txt開始分"), QString(), boxLeft + 780, row, 450, 2);
            add(FieldKind::Label, QStringLiteral("lbl開始分"), QStringLiteral("分"), boxLeft + 1260, row++, 300);
            add(FieldKind::Text, QStringLiteral("txt結束時"), QStringLiteral("結束時間:"), A, row, 450, 2);
            add(FieldKind::Label, QStringLiteral("lbl結束時"), QStringLiteral("時"), boxLeft + 480, row, 300);
            add(FieldKind::Text, QStringLiteral("txt結束分"), QString(), boxLeft + 780, row, 450, 2);
            add(FieldKind::Label, QStringLiteral("lbl結束分"), QStringLiteral("分"), boxLeft + 1260, row++, 300);
            add(FieldKind::Text, QStringLiteral("txt加班時間"), QStringLiteral("加班時間:"), A, row, 1300, 10);
            add(FieldKind::Label, QStringLiteral("lbl分"), QStringLiteral("分"), boxLeft + 1330, row++, 300);
            add(FieldKind::Text, QStringLiteral("txt加班工時"), QStringLiteral("加班工時:"), A, row++, 1300, 10);
            add(FieldKind::Text, QStringLiteral("txt備註"), QStringLiteral("備　　註:"), A, row++, 7000, 50);
            break;
        case Kind::Leave:
            add(FieldKind::List, QStringLiteral("cbo請假類別"), QStringLiteral("請假類別:"), A, row++, 1500);
            add(FieldKind::Text, QStringLiteral("txt請假工時1"), QStringLiteral("請假工時:"), A, row, 900, 10);
            add(FieldKind::Label, QStringLiteral("lbl天"), QStringLiteral("天"), boxLeft + 930, row, 300);
            add(FieldKind::Text, QStringLiteral("txt請假工時2"), QString(), boxLeft + 1260, row, 900, 10);
            add(FieldKind::Label, QStringLiteral("lbl時"), QStringLiteral("時"), boxLeft + 2190, row++, 300);
            add(FieldKind::Text, QStringLiteral("txt說明"), QStringLiteral("說　　明:"), A, row++, 7000, 50);
            break;
        case Kind::LateArrival:
            add(FieldKind::Text, QStringLiteral("txt遲到時間"), QStringLiteral("遲到時間:"), A, row, 1300, 10);
            add(FieldKind::Label, QStringLiteral("lbl分"), QStringLiteral("分"), boxLeft + 1330, row++, 300);
            add(FieldKind::Text, QStringLiteral("txt備註"), QStringLiteral("備　　註:"), A, row++, 7000, 50);
            break;
        }
        // The picker button and the name label sit on row 1, beside the employee box, for every
        // kind.
        add(FieldKind::Button, QStringLiteral("scmd員工代號"), QStringLiteral("人事視窗"), boxLeft + 1350, 1, 450);
        add(FieldKind::Label, QStringLiteral("lbl員工姓名"), QString(), boxLeft + 1900, 1, 2600);
        return p;
    }

    int digitsOnly(int key) { return mod一般::KeyFilter(key, 1); }
    int digitsAndPoint(int key) { return mod一般::KeyFilter(key, 3); }

    // Only typed keys are filtered: a stored value shows whatever it holds.
    void setUnfiltered(QLineEdit* box, const QString& text)
    {
        const QValidator* filter = box->validator();
        box->setValidator(nullptr);
        // setText runs with no validator attached, and the same validator is then put back, so
        // typing stays filtered.
        box->setText(text);
        box->setValidator(filter);
    }

    // Two digits as the time boxes hold them ("7" → "07"); an empty box stays empty.
    QString twoDigits(const QString& text)
    {
        if (text.trimmed().isEmpty())
            return {};
        // The width is a minimum, so "7" gives "07" while "123" stays "123". The value goes
        // through val, so "7 " also gives "07".
        return QStringLiteral("%1").arg(qint64(platform::val(text)), 2, 10, QLatin1Char('0'));
    }
} // namespace

AttendanceWindow::AttendanceWindow(const AttendanceKind& kind, QWidget* parent)
    : core::RecordWindowBase(recordPolicy(kind), attendanceRecordPolicy(kind), parent)
    , m_kind(kind)
{
    // The kind's unit name becomes the object name that identifies this window instance.
    setObjectName(m_kind.unitName);
    buildRecordPanel();
    buildQueryPanel();
    buildPrintPanel();
    installKeyBoxHandlers();

    // Load
    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
    // The employee box's textChanged clears the name only when its text really changes, so the
    // label is emptied here as well.
    m_name->clear();
}

AttendanceWindow::~AttendanceWindow() = default;

AttendanceStore AttendanceWindow::attendanceStore()
{
    // A fresh store is made for each operation, reading personnel's day length at that moment, so
    // a changed setting applies to the next save or delete.
    return AttendanceStore(platform::database(), m_kind, personnel::payConventions().dayHours);
}

QString AttendanceWindow::text(const QString& column) const { return box(column)->text().trimmed(); }

void AttendanceWindow::buildRecordPanel()
{
    QWidget* panel = recordPanel();
    panel->setMinimumSize(platform::px(11900), platform::px(grid.rowY(11)));
    core::placeFields(panel, placesOf(m_kind), grid);
    m_name = panel->findChild<QLabel*>(QStringLiteral("lbl員工姓名"));

    if (m_kind.hasCategory()) {
        // The list's object name is "cbo" plus the category column, matching the names placesOf
        // gave it.
        m_category = panel->findChild<QComboBox*>(QStringLiteral("cbo") + m_kind.categoryColumn);
        // The list keeps its items when the window's fields are cleared.
        platform::setTag(m_category, QStringLiteral("-1"));
        // Only the leave list is editable, so a typed category such as "特休" can be saved. Overtime
        // categories must come from the list.
        m_category->setEditable(m_kind.kind == Kind::Leave);
    }
    QLineEdit* code = box(employeeColumn);
    platform::applyCharFilter(code, mod一般::UpperCaseKey);
    // The name proves a lookup: any change of the code takes it away.
    connect(code, &QLineEdit::textChanged, this, [this] { m_name->clear(); });
    connect(code, &QLineEdit::returnPressed, this, &AttendanceWindow::LookupPersonnel);
    connect(panel->findChild<QPushButton*>(QStringLiteral("scmd員工代號")), &QPushButton::clicked, this,
        &AttendanceWindow::PickEmployee);

    // Both the record date and the pay date take digits only and are padded when they lose focus.
    for (const QString& column : { m_kind.dateColumn(), payDateColumn }) {
        QLineEdit* date = box(column);
        platform::applyCharFilter(date, digitsOnly);
        date->installEventFilter(this);
        m_dateBoxes << date;
    }
    // Pressing Enter in the record date proposes that date's pay date.
    connect(box(m_kind.dateColumn()), &QLineEdit::returnPressed, this, &AttendanceWindow::ProposePayDate);

    switch (m_kind.kind) {
    case Kind::Overtime:
        // The order start hour, start minute, end hour, end minute matters: leaveTimeBox treats
        // odd indexes as minutes whose hour box is the one before.
        for (const char16_t* name : { u"開始時", u"開始分", u"結束時", u"結束分" }) {
            QLineEdit* time = box(QString::fromUtf16(name));
            time->setAlignment(Qt::AlignCenter);
            platform::applyCharFilter(time, digitsOnly);
            time->installEventFilter(this);
            // Every keystroke recomputes, but the results change only once all four boxes hold
            // text.
            connect(time, &QLineEdit::textChanged, this, &AttendanceWindow::ComputeOvertimeTime);
            m_timeBoxes << time;
        }
        // 加班時間 may be typed as digits. 加班工時 gets no filter because add and load make it read-only.
        platform::applyCharFilter(box(QStringLiteral("加班時間")), digitsOnly);
        box(QStringLiteral("加班時間"))->setAlignment(Qt::AlignRight);
        box(QStringLiteral("加班工時"))->setAlignment(Qt::AlignRight);
        break;
    case Kind::Leave:
        for (const char16_t* name : { u"請假工時1", u"請假工時2" }) {
            box(QString::fromUtf16(name))->setAlignment(Qt::AlignCenter);
            platform::applyCharFilter(box(QString::fromUtf16(name)), digitsAndPoint);
        }
        break;
    case Kind::LateArrival:
        platform::applyCharFilter(box(QStringLiteral("遲到時間")), digitsOnly);
        box(QStringLiteral("遲到時間"))->setAlignment(Qt::AlignRight);
        break;
    }
}

void AttendanceWindow::buildQueryPanel()
{
    const AttendanceKind& k = m_kind;
    core::QueryPanelSpec search;
    search.table = k.tableName();
    search.upperCaseQueryText = false;
    search.focusBoxOnChoice = true;
    // The employee column shows code and name joined by two spaces.
    const QString joined = QStringLiteral("員工代號 || '  ' || 員工姓名 as 員工, ");
    switch (k.kind) {
    case Kind::Overtime:
        search.selectList = QStringLiteral("加班單號, ") + joined
            + QStringLiteral("加班日期, 發薪日期, 類別, 開始時 || '：' || 開始分 as 開始, "
                             "結束時 || '：' || 結束分 as 結束, 加班時間, 加班單號 as H加班單號");
        // The last zero width hides the repeated number column. Index 7 is 加班時間.
        search.widthsTwips = { 1400, 2000, 1200, 1200, 1000, 1000, 1000, 1100, 0 };
        search.rightAlignedColumns = { 7 };
        break;
    case Kind::Leave:
        search.selectList = QStringLiteral("請假單號, ") + joined
            + QStringLiteral("請假日期, 發薪日期, 請假類別, 請假工時1 || '　天　' || 請假工時2 || '　時' as 請假工時, "
                             "說明, 請假單號 as H請假單號");
        // For leave, 說明 and the repeated number are both hidden. Index 5 is the joined 請假工時 text.
        search.widthsTwips = { 1400, 2500, 1200, 1200, 1495, 2105, 0, 0 };
        search.rightAlignedColumns = { 5 };
        break;
    case Kind::LateArrival:
        search.selectList = QStringLiteral("遲到單號, ") + joined
            + QStringLiteral("遲到日期, 發薪日期, 遲到時間, 備註, 遲到單號 as H遲到單號");
        // Index 4, 遲到時間, is the right-aligned figure.
        search.widthsTwips = { 1400, 2400, 1100, 1100, 1100, 2800, 0 };
        search.rightAlignedColumns = { 4 };
        break;
    }
    const QString number = k.numberColumn();
    search.criteria = {
        { .option = number, .label = number + ":", .column = number, .maxLength = 10, .dateRange = true },
        { .option = employeeColumn,
            .label = QStringLiteral("員工代號:"),
            .column = employeeColumn,
            .maxLength = 10,
            .dateRange = true },
        { .option = QStringLiteral("員工姓名"),
            .label = QStringLiteral("員工姓名:"),
            .column = QStringLiteral("員工姓名"),
            .maxLength = 20,
            .dateRange = true },
        { .option = payDateColumn, .label = QStringLiteral("發薪日期:"), .column = payDateColumn, .maxLength = 7 },
    };
    // Criterion 3 is the pay-date search, laid out with the default pay date already filled in.
    search.layoutCriterion = [](core::QueryPanel& panel, int criterion) {
        if (criterion == 3)
            panel.setQueryText(defaultPayDate());
    };
    const bool leave = k.kind == Kind::Leave;
    // Leave searches start on the 1st of this month, the other kinds on the 1st of the month 60
    // days back. Both end at this month's end, so today 1100415 gives 1100401 or 1100201.
    search.dateDefaults = [leave] {
        const QString first = leave ? mod一般::RocToday().left(5) + QStringLiteral("01")
                                    : mod一般::RocTodayMinus60().left(5) + QStringLiteral("01");
        return std::pair { first, mod一般::RocMonthEnd() };
    };
    // The select list is captured by copy because search is moved into the panel below. The
    // overtime category is read at each run, and the other kinds pass it empty.
    search.statement = [this, select = search.selectList](
                           int criterion, const QString& text, const QString& from, const QString& to) {
        const QString category = m_queryCategory ? m_queryCategory->currentText().trimmed() : QString();
        const AttendanceQuery q = attendanceSearch(m_kind, select, criterion, text, from, to, category);
        return core::QueryStatement { q.sql, q.params };
    };
    m_query = std::make_unique<core::QueryPanel>(*this, queryPanel(), std::move(search));
    // The query panel's two date boxes get the same focus-out padding as the record dates.
    for (int i : { 0, 1 }) {
        m_query->dateBox(i)->installEventFilter(this);
        m_dateBoxes << m_query->dateBox(i);
    }
    // Only overtime gets a category list in the query panel. Choosing an entry runs the query
    // again at once.
    if (k.kind == Kind::Overtime) {
        m_queryCategory = new QComboBox(queryPanel());
        m_queryCategory->setObjectName(QStringLiteral("cbo類別查詢"));
        m_queryCategory->setGeometry(platform::rectTwips(10500, 2100, 1300, 360));
        platform::setTag(m_queryCategory, QStringLiteral("-1"));
        connect(m_queryCategory, &QComboBox::activated, this, [this] { m_query->RunMasterQuery(); });
    }
}

void AttendanceWindow::buildPrintPanel()
{
    const AttendanceKind& k = m_kind;
    core::PrintPanelSpec spec;
    spec.initialScope = core::PrintScope::Single;
    spec.boxes = {
        { .caption = k.dateColumn() + ":",
            .range = { .target = core::Criterion::ReportDateFrom, .maxLength = 7 },
            .pairedWithNext = true },
        { .caption = QString(), .range = { .target = core::Criterion::ReportDateTo, .maxLength = 7 } },
        { .caption = QStringLiteral("員工姓名:"),
            .range = { .target = core::Criterion::ReportFrom, .maxLength = 20, .upperCase = true } },
    };
    // Only the third box, the employee name, has a picker button.
    spec.boxPickers = { QString(), QString(), QStringLiteral("scmd員工") };
    spec.reports = reportNames(k);
    spec.printerChoice = k.kind == Kind::Leave;
    m_print = new core::PrintPanel(std::move(spec), printPanel());
    // Only the two date boxes take digits only and get padding. The name box is left to the
    // panel's upper-case setting.
    for (int i : { 0, 1 }) {
        platform::applyCharFilter(m_print->box(i), digitsOnly);
        m_print->box(i)->installEventFilter(this);
        m_dateBoxes << m_print->box(i);
    }
    if (k.hasCategory()) {
        auto* row = new QHBoxLayout;
        auto* caption = new QLabel(k.kind == Kind::Leave ? QStringLiteral("請假類別:") : QStringLiteral("類　　別:"));
        caption->setObjectName(QStringLiteral("lbl") + k.categoryColumn + QStringLiteral("列印"));
        row->addWidget(caption);
        m_printCategory = new QComboBox;
        m_printCategory->setObjectName(QStringLiteral("cbo") + k.categoryColumn + QStringLiteral("列印"));
        // As in the record panel, only leave accepts a typed category.
        m_printCategory->setEditable(k.kind == Kind::Leave);
        m_printCategory->setMinimumWidth(140);
        // The choice stays from one print to the next.
        platform::setTag(m_printCategory, QStringLiteral("-1"));
        row->addWidget(m_printCategory);
        row->addStretch(1);
        m_print->extraArea()->addLayout(row);
    }
    if (k.kind == Kind::Leave) {
        // The printer choice matters only to the leave sheet.
        connect(m_print, &core::PrintPanel::reportChosen, this, [this](int index) {
            // Printer options are shown only while the first report is chosen.
            for (QWidget* w : m_print->findChildren<QWidget*>())
                if (w->objectName().startsWith(QStringLiteral("sopt印表機")) || w->objectName() == u"lbl印表機")
                    w->setVisible(index == 0);
        });
    }
    connect(m_print, &core::PrintPanel::print, this, &AttendanceWindow::Print);
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
    connect(m_print->findChild<QPushButton*>(QStringLiteral("scmd員工")), &QPushButton::clicked, this,
        &AttendanceWindow::PickPrintEmployee);
}

bool AttendanceWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Tidying happens on FocusOut. Every event, that one included, still goes on to the base class
    // filter.
    if (event->type() == QEvent::FocusOut) {
        for (QLineEdit* date : std::as_const(m_dateBoxes))
            if (watched == date)
                leaveDateBox(date);
        for (QLineEdit* time : std::as_const(m_timeBoxes))
            if (watched == time)
                leaveTimeBox(time);
    }
    return core::RecordWindowBase::eventFilter(watched, event);
}

void AttendanceWindow::leaveDateBox(QLineEdit* date) { mod一般::PadRocDateBox(date, 7); }

void AttendanceWindow::leaveTimeBox(QLineEdit* time)
{
    const int index = int(m_timeBoxes.indexOf(time));
    // A minute box whose hour box holds text gets "00" when left empty.
    if (index % 2 == 1 && time->text().trimmed().isEmpty() && !m_timeBoxes[index - 1]->text().trimmed().isEmpty())
        time->setText(QStringLiteral("00"));
    else
        time->setText(twoDigits(time->text()));
}

// ---------------------------------------------------------------- opening and showing

void AttendanceWindow::openAtFirstActivation()
{
    // The window stays disabled while the category lists are refilled.
    setEnabled(false);
    switch (m_kind.kind) {
    case Kind::Overtime:
        m_category->clear();
        m_category->addItems(overtimeCategories());
        for (QComboBox* list : { m_printCategory, m_queryCategory }) {
            list->clear();
            // The print and query lists add a "全部" entry after the overtime categories, then
            // preselect the third entry.
            list->addItems(overtimeCategories() << QStringLiteral("全部"));
            list->setCurrentIndex(2);
        }
        break;
    case Kind::Leave:
        m_category->clear();
        m_category->addItems(leaveCategories());
        m_printCategory->clear();
        m_printCategory->addItems(leaveCategories());
        // The leave print list starts with nothing chosen and an empty edit text.
        m_printCategory->setCurrentIndex(-1);
        m_printCategory->clearEditText();
        break;
    case Kind::LateArrival:
        break;
    }
    // Enabled again before add mode puts the focus into the code box.
    setEnabled(true);
    AddMode();
}

void AttendanceWindow::prepareAdd()
{
    mod一般::SetFieldHighlight(keyBox());
    if (m_kind.kind == Kind::Overtime)
        mod一般::SetFieldReadOnly(box(QStringLiteral("加班工時")));
    // A new record starts dated today, with the pay date of today plus 30 days.
    box(m_kind.dateColumn())->setText(mod一般::RocToday());
    box(payDateColumn)->setText(defaultPayDate());
    // The lists keep their items through the window's clearing and unlocking; their lock and
    // text are the window's own.
    if (m_category)
        platform::setLocked(m_category, false);
    // Overtime starts on the first category. Leave starts blank, so a category must be chosen or
    // typed.
    if (m_kind.kind == Kind::Overtime)
        m_category->setCurrentIndex(0);
    if (m_kind.kind == Kind::Leave) {
        m_category->setCurrentIndex(-1);
        m_category->clearEditText();
    }
}

std::optional<QVariantList> AttendanceWindow::loadValues(const QString& code)
{
    // The stored texts become variants in column order, and a missing number gives nullopt.
    const auto stored = attendanceStore().load(code);
    if (!stored)
        return std::nullopt;
    return QVariantList(stored->begin(), stored->end());
}

bool AttendanceWindow::fillFields(const QVariantList& values)
{
    const auto& columns = m_kind.table->columns();
    auto at = [&](const QString& column) {
        return platform::textOf(values.value(m_kind.table->indexOf(column))).trimmed();
    };
    auto number = [&](const QString& column) { return Money::fromText(at(column)).toString(); };
    // The first pass skips the name label, the category list and the four figure columns, whose
    // boxes the second pass fills.
    for (const platform::Column& c : columns) {
        if (c.name == u"員工姓名" || c.name == m_kind.categoryColumn)
            continue;
        QLineEdit* b = box(c.name);
        if (!b)
            continue;
        const bool figure = c.name == u"加班工時" || c.name == u"加班時間" || c.name == u"遲到時間"
            || c.name.startsWith(QStringLiteral("請假工時"));
        // The time boxes recompute the two results as they fill; the stored ones come after.
        if (!figure)
            setUnfiltered(b, at(c.name));
    }
    // Stored figures go through Money, so "1.50" shows as "1.5". They also overwrite whatever the
    // time boxes recomputed during the first pass.
    for (const platform::Column& c : columns)
        if (c.name == u"加班工時" || c.name == u"加班時間" || c.name == u"遲到時間"
            || c.name.startsWith(QStringLiteral("請假工時")))
            setUnfiltered(box(c.name), number(c.name));
    m_name->setText(at(QStringLiteral("員工姓名")));
    if (m_category) {
        const QString category = at(m_kind.categoryColumn);
        // Leave shows the stored text even when it is not a list item. Overtime looks it up, and
        // an unknown category gives index -1, a blank list.
        if (m_kind.kind == Kind::Leave)
            m_category->setEditText(category);
        else
            m_category->setCurrentIndex(m_category->findText(category));
    }
    return true;
}

void AttendanceWindow::afterLoad(const QString&)
{
    if (m_category)
        platform::setLocked(m_category, false);
    // After a load, as in add mode, 加班工時 is read-only and the category list unlocked.
    if (m_kind.kind == Kind::Overtime)
        mod一般::SetFieldReadOnly(box(QStringLiteral("加班工時")));
}

// ---------------------------------------------------------------- employee and dates

void AttendanceWindow::takeEmployee(const QString& code, const QString& name)
{
    // The box first: its change empties the label, which is filled after it.
    box(employeeColumn)->setText(code.trimmed());
    m_name->setText(name.trimmed());
}

void AttendanceWindow::LookupPersonnel()
{
    const QString typed = text(employeeColumn);
    bool found = false;
    {
        // The busy cursor lasts only for the direct lookup. It is gone before a picker opens.
        platform::BusyCursor busy;
        try {
            found = lookups::lookUp(platform::database(), personnel::personnelPicker(), typed);
        } catch (const platform::DbError& e) {
            // After a failed read, PickResult is emptied, so the code and name below are cleared.
            mod一般::PickResult.fill(QString());
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("依員工代號取得人事資料錯誤"));
        }
    }
    // A code not found opens the picker with the typed text as its start.
    if (!found)
        lookups::pick(pickerUnit, typed);
    // Found, chosen or not: a picker closed without a choice empties the code and the name.
    takeEmployee(mod一般::PickResult[0], mod一般::PickResult[1]);
}

void AttendanceWindow::PickEmployee()
{
    // A picker closed without a choice leaves the code and name as they were.
    if (!lookups::pick(pickerUnit, QString()))
        return;
    takeEmployee(mod一般::PickResult[0], mod一般::PickResult[1]);
    // The leave window leaves the focus on the button.
    if (m_kind.kind != Kind::Leave)
        box(m_kind.dateColumn())->setFocus();
}

void AttendanceWindow::ProposePayDate()
{
    QLineEdit* date = box(m_kind.dateColumn());
    // CheckRocDate returning 9 is treated as a wrong date. The message names the date column, and
    // the whole text is selected for retyping.
    mod一般::PadRocDateBox(date, 0);
    if (mod一般::CheckRocDate(date->text()) == 9) {
        platform::showExclamation(
            QStringLiteral("「%1」日期輸入錯誤!").arg(m_kind.dateColumn()), QStringLiteral("錯誤"));
        platform::putBackInto(date, platform::TextSelection::Whole);
        return;
    }
    // An empty date has no month to follow: the pay date stays.
    const QString payDate = payDateAfter(date->text().trimmed());
    if (!payDate.isEmpty())
        box(payDateColumn)->setText(payDate);
}

void AttendanceWindow::ComputeOvertimeTime()
{
    if (m_kind.kind != Kind::Overtime)
        return;
    const auto length = overtimeLength(text(QStringLiteral("開始時")), text(QStringLiteral("開始分")),
        text(QStringLiteral("結束時")), text(QStringLiteral("結束分")));
    // While any of the four boxes is empty, the shown figures stay.
    if (!length)
        return;
    // The boxes are filled unfiltered because the minutes may be negative, such as "-1260", which
    // the digits-only filter would not let through.
    setUnfiltered(box(QStringLiteral("加班時間")), length->minutes);
    setUnfiltered(box(QStringLiteral("加班工時")), length->hours);
}

// ---------------------------------------------------------------- saving and deleting

bool AttendanceWindow::checkBeforeSave(SaveKind kind)
{
    const QString number = m_kind.numberColumn();
    const QString date = m_kind.dateColumn();
    // Dates are padded and times tidied before any check, so the checks and the saved values see
    // the normalized texts.
    for (const QString& column : { date, payDateColumn })
        mod一般::PadRocDateBox(box(column), 0);
    for (QLineEdit* time : std::as_const(m_timeBoxes))
        leaveTimeBox(time);
    // A code without a looked-up name is cleared, so it fails the empty-field check below.
    if (m_name->text().trimmed().isEmpty())
        box(employeeColumn)->clear();
    // An update needs the number of the record shown.
    if (kind == SaveKind::Update && keyBox()->text().trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("「%1」欄位不可為空白!").arg(number), QStringLiteral("錯誤"));
        return false;
    }
    if (text(employeeColumn).isEmpty() || text(date).isEmpty() || text(payDateColumn).isEmpty()) {
        platform::showCritical(
            QStringLiteral("「員工」、「%1」、「發薪日期」欄位不可為空白!").arg(date), QStringLiteral("錯誤"));
        return false;
    }
    if (m_kind.kind == Kind::Leave) {
        // Leave needs days or hours, at least one of them nonzero.
        if (Money::fromText(text(QStringLiteral("請假工時1"))).isZero()
            && Money::fromText(text(QStringLiteral("請假工時2"))).isZero()) {
            platform::showCritical(QStringLiteral("請填入「請假工時」!"), QStringLiteral("錯誤"));
            box(QStringLiteral("請假工時1"))->setFocus();
            return false;
        }
    } else if (Money::fromText(text(m_kind.amountColumn)).isZero()) {
        platform::showCritical(QStringLiteral("請填入「%1」!").arg(m_kind.amountColumn), QStringLiteral("錯誤"));
        box(m_kind.amountColumn)->setFocus();
        return false;
    }
    for (const QString& column : { date, payDateColumn }) {
        QLineEdit* b = box(column);
        if (mod一般::CheckRocDate(b->text()) == 9) {
            platform::showExclamation(QStringLiteral("「%1」日期輸入錯誤!").arg(column), QStringLiteral("錯誤"));
            b->setFocus();
            b->selectAll();
            return false;
        }
    }
    // The figures are recomputed from the padded times, so the saved minutes and hours match the
    // boxes.
    ComputeOvertimeTime();
    // Only a new annual leave asks about a missing balance year. An edit saves without the
    // question.
    if (kind == SaveKind::Add && m_kind.kind == Kind::Leave && isAnnualLeave(m_category->currentText()))
        return askMissingYear();
    return true;
}

bool AttendanceWindow::askMissingYear()
{
    const QString employee = text(employeeColumn);
    // The balance year is the first three characters of the ROC date.
    const QString year = text(m_kind.dateColumn()).left(3);
    try {
        AttendanceStore store = attendanceStore();
        // A duplicate is refused before the question, as the save would refuse it.
        QStringList values = valuesFromBoxes();
        // No exceptNumber is passed, because the question is asked only when adding.
        if (store.duplicate(values)) {
            platform::showCritical(QStringLiteral("資料重複!! 不可儲存!"), QStringLiteral("錯誤"));
            return false;
        }
        if (store.hasBalanceYear(employee, year))
            return true;
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("儲存錯誤"));
        return false;
    }
    // QString::number(year.toInt()) drops leading zeros, so "098" reads 98 in the question.
    return platform::askYesNo(QStringLiteral("「%1」在「%2」年度尚未建立特休天數,是否儲存?")
                                  .arg(m_name->text().trimmed(), QString::number(year.toInt())),
        QStringLiteral("詢問"));
}

QStringList AttendanceWindow::valuesFromBoxes() const
{
    QStringList values;
    // The values follow the table's column order. The name comes from the label, the category from
    // the list's text, and the figures are normalized through Money.
    for (const platform::Column& c : m_kind.table->columns()) {
        if (c.name == u"員工姓名")
            values << m_name->text().trimmed();
        else if (c.name == m_kind.categoryColumn)
            values << m_category->currentText().trimmed();
        else if (c.name == u"加班工時" || c.name == u"加班時間" || c.name == u"遲到時間"
            || c.name.startsWith(QStringLiteral("請假工時")))
            values << Money::fromText(text(c.name)).toString();
        else
            values << text(c.name);
    }
    return values;
}

QString AttendanceWindow::storeRecord(SaveKind kind)
{
    QStringList values = valuesFromBoxes();
    // A number made by this save stays in the box when the save fails after it.
    const auto keepNumber = qScopeGuard([this, &values] {
        const QString made = values.value(0);
        if (keyBox()->text().trimmed().isEmpty() && !made.isEmpty())
            keyBox()->setText(made);
    });
    try {
        // An update passes CurrentCode, the number of the record shown, as the number to rewrite.
        return attendanceStore().save(values, kind == SaveKind::Update ? CurrentCode : QString());
    } catch (const NumberingError& e) {
        throw core::RefusedSave(e.message(), QStringLiteral("取得%1流水號錯誤").arg(m_kind.numberColumn()));
    } catch (const DuplicateRecordError& e) {
        throw core::RefusedSave(e.message(), QStringLiteral("錯誤"));
    }
}

void AttendanceWindow::DeleteRecord(const QString& number)
{
    if (!platform::askYesNo(QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問")))
        return;
    {
        platform::BusyCursor busy;
        try {
            // remove's result is not checked, so a record another PC already deleted still reports
            // success.
            attendanceStore().remove(number);
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("刪除錯誤"));
            return;
        }
    }
    platform::showInformation(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"));
    GreatestCode();
    EditMode();
}

// ---------------------------------------------------------------- search and print

void AttendanceWindow::EnterSearchMode()
{
    core::RecordWindowBase::EnterSearchMode();
    m_query->enter();
}

void AttendanceWindow::EnterPrintMode()
{
    core::RecordWindowBase::EnterPrintMode();
    m_print->enterPrintMode(CurrentCode);
    // Printing defaults to the 1st through the end of this month, for every employee.
    m_print->box(0)->setText(mod一般::RocToday().left(5) + QStringLiteral("01"));
    m_print->box(1)->setText(mod一般::RocMonthEnd());
    m_print->box(2)->clear();
}

void AttendanceWindow::PickPrintEmployee()
{
    QLineEdit* employee = m_print->box(2);
    if (!lookups::pick(pickerUnit, employee->text().trimmed()))
        return;
    // The print box receives the picked name, not the code, because it filters by 員工姓名.
    employee->setText(mod一般::PickResult[1].trimmed());
    employee->setFocus();
}

void AttendanceWindow::Print(qint16 preview)
{
    PrintChoice choice;
    choice.dateFrom = m_print->box(0)->text().trimmed();
    choice.dateTo = m_print->box(1)->text().trimmed();
    choice.employee = m_print->box(2)->text().trimmed();
    // Late arrivals have no print category and pass an empty one.
    choice.category = m_printCategory ? m_printCategory->currentText().trimmed() : QString();
    choice.report = m_print->report();
    choice.dotMatrix = m_print->dotMatrix();
    printAttendance(platform::database(), m_kind, choice, preview);
}

} // namespace attendance
