/*
 * The pay-record entry window. It lays out four frames of boxes in twips, then wires rules:
 * choosing an employee loads rates, custom items and overtime, lateness and leave counts; a count
 * box reprices its amount through `pricings`; any addition or deduction box recalculates the
 * totals. ShowingRecord silences these rules while a stored record is filled, so its figures
 * stand. A save gathers one value per column of 發薪資料 through controlOf and hands them to
 * PayRecordStore. The record panel must be built before connectRules, because every rule finds its
 * boxes by object name.
 */
#include "payroll/frm薪資發放系統.h"

#include "core/FieldPlacement.h"
#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "payroll/發薪資料.h"
#include "personnel/PersonnelPickers.h"
#include "personnel/人事資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/KeyRouting.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QValidator>
#include <deque>

using core::FieldKind;
using platform::Money;

namespace {
// The picker both the Enter lookup and the button open.
const QString pickerUnit = QStringLiteral("frm人事輔助視窗");

// 薪資單號 is not proposed (proposesCode false): the window builds it from the pay date and employee
// code. The preview button's key is handled by runExtraButton.
core::RecordWindowPolicy recordPolicy()
{
    core::RecordWindowPolicy r;
    r.caption = QStringLiteral("薪資發放系統");
    r.keyColumn = QStringLiteral("薪資單號");
    r.firstFieldAfterLoad = QStringLiteral("發薪日期");
    r.cannotShowMessage = QStringLiteral("依薪資單號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有薪資單號錯誤");
    r.nextCodeErrorTitle = QStringLiteral("取得薪資單號錯誤");
    r.closeQuestion = QStringLiteral("確定離開薪資發放系統嗎？");
    r.exitButtonAsks = true;
    r.addFocusColumn = QStringLiteral("發薪日期");
    r.duplicateMessage = QStringLiteral("發薪日期、員工重複!");
    r.proposesCode = false;
    r.endMessageAfterFailedStep = false;
    r.extraButtons = { { .key = QStringLiteral("preview"), .caption = QStringLiteral("預覽"),
        .toolTip = QStringLiteral("預覽"), .after = QStringLiteral("print"), .followsRecordButtons = true } };
    return r;
}

core::MasterPolicy dataPolicy()
{
    core::MasterPolicy p;
    p.table = &payroll::payRecordTable();
    p.keyColumn = QStringLiteral("薪資單號");
    return p;
}

// Count box, its unit label, its amount box and which rate prices it.
struct Pricing {
    // Count box, whose change reprices the amount.
    const char16_t* count;
    const char16_t* unit;
    const char16_t* amount;
    // Member pointer into EmployeePayParameters, read with .* in countChanged.
    Money payroll::EmployeePayParameters::*rate;
};
// The index of an entry is the argument countChanged receives; the amount boxes are also addition
// or deduction boxes, so writing them feeds the totals.
const Pricing pricings[] = {
    { u"txt加班費1時", u"lbl加班1", u"txt加班費1元", &payroll::EmployeePayParameters::加班費1 },
    { u"txt加班費2時", u"lbl加班2", u"txt加班費2元", &payroll::EmployeePayParameters::加班費2 },
    { u"txt事假1", u"lbl事假單位", u"txt事假2", &payroll::EmployeePayParameters::事假 },
    { u"txt病假1", u"lbl病假單位", u"txt病假2", &payroll::EmployeePayParameters::病假 },
    { u"txt遲到1", u"lbl遲到單位", u"txt遲到2", &payroll::EmployeePayParameters::遲到 },
    { u"txt曠職1", u"lbl曠職單位", u"txt曠職2", &payroll::EmployeePayParameters::曠職 },
};

// Fed in this order to payroll::RecalcPayTotals; txt本薪 is an addition but is skipped when
// colouring.
QStringList additionBoxes()
{
    return { "txt本薪", "txt全勤獎金", "txt職務加給", "txt加班費1元", "txt加班費2元", "txt加項1", "txt加項2", "txt加項3",
        "txt加項4", "txt加項5", "txt其他加項" };
}

QStringList deductionBoxes()
{
    return { "txt所得稅", "txt勞保費", "txt健保費", "txt事假2", "txt病假2", "txt遲到2", "txt曠職2", "txt減項1", "txt減項2",
        "txt減項3", "txt減項4", "txt減項5", "txt借支", "txt其他減項" };
}

// Where each column of 發薪資料 is shown: a box, the basis list, a unit label, or (the item
// names) nowhere.
QString controlOf(const QString& column)
{
    static const QMap<QString, QString> special = {
        { "日月薪", "cbo日月薪" },
        { "加班費1單", "lbl加班1" },
        { "加班費2單", "lbl加班2" },
        { "事假單位", "lbl事假單位" },
        { "病假單位", "lbl病假單位" },
        { "遲到單位", "lbl遲到單位" },
        { "曠職單位", "lbl曠職單位" },
    };
    if (special.contains(column))
        return special.value(column);
    for (const char* w : { "加項", "減項" }) {
        const QString word = QString::fromUtf8(w);
        if (column.size() == 3 && column.startsWith(word))
            return QString(); // the name of the moment, never shown
        if (column.size() == 4 && column.startsWith(word) && column.endsWith(QStringLiteral("元")))
            return QStringLiteral("txt") + column.left(3);
    }
    return QStringLiteral("txt") + column;
}

// Caption width in twips; a box sits labelW to the right of its column's x.
constexpr int labelW = 1300;
constexpr int X1 = 150, X2 = 3650, X3 = 7150;
const core::FieldGrid grid { 120, 420, labelW };

// Collects FieldPlace entries, which hold raw char16_t pointers; keep() stores each text in a
// deque, whose push_back leaves existing elements in place, so earlier pointers stay valid. A
// Places must outlive the placeFields call that reads it, as it does inside buildRecordPanel.
class Places {
public:
    std::vector<core::FieldPlace> list;
    void box(const QString& name, const QString& caption, int x, int row, int width = 1000, int maxLength = 10)
    {
        list.push_back({ FieldKind::Text, keep(name), keep(caption), x, row, width, maxLength, 0 });
    }
    // A caption of its own name before a box without one.
    void named(const QString& labelName, const QString& caption, const QString& boxName, int x, int row,
        int width = 1000, int maxLength = 10)
    {
        // The caption is 30 twips narrower than labelW, leaving a gap before the box.
        list.push_back({ FieldKind::Label, keep(labelName), keep(caption), x, row, labelW - 30, 0, 0 });
        list.push_back({ FieldKind::Text, keep(boxName), nullptr, x + labelW, row, width, maxLength, 0 });
    }
    void text(const QString& name, const QString& caption, int x, int row, int width)
    {
        list.push_back({ FieldKind::Label, keep(name), keep(caption), x, row, width, 0, 0 });
    }
    // Count box, unit label, amount box and "元".
    void priced(const QString& caption, const QString& count, const QString& unit, const QString& amount, int x, int row)
    {
        box(count, caption, x, row, 650);
        text(unit, QString(), x + labelW + 670, row, 260);
        list.push_back({ FieldKind::Text, keep(amount), nullptr, x + labelW + 950, row, 800, 10, 0 });
        text(amount + QStringLiteral("元"), QStringLiteral("元"), x + labelW + 1770, row, 250);
    }

private:
    const char16_t* keep(const QString& s)
    {
        m_texts.push_back(s.toStdU16String());
        return m_texts.back().c_str();
    }
    std::deque<std::u16string> m_texts;
};
} // namespace

// Boxes must exist before connectRules looks them up by name; payBox returns null otherwise.
frm薪資發放系統::frm薪資發放系統(QWidget* parent)
    : core::RecordWindowBase(recordPolicy(), dataPolicy(), parent)
{
    setObjectName(QStringLiteral("frm薪資發放系統"));
    buildRecordPanel();
    buildQueryPanel();
    buildPrintPanel();
    connectRules();
}

frm薪資發放系統::~frm薪資發放系統() = default;

void frm薪資發放系統::buildRecordPanel()
{
    auto* layout = new QVBoxLayout(recordPanel());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // Each frame is at least X3 + 3400 twips wide and as tall as grid.rowY(rows) for its row
    // count.
    auto frame = [&](const QString& name, Places& p, int rows) {
        auto* f = new QFrame(recordPanel());
        f->setObjectName(name);
        f->setFrameShape(QFrame::StyledPanel);
        f->setMinimumSize(platform::px(X3 + 3400), platform::px(grid.rowY(rows)));
        core::placeFields(f, p.list, grid);
        layout->addWidget(f);
        return f;
    };

    Places head;
    head.box("txt發薪日期", "發薪日期:", X1, 0, 1000, 7);
    head.box("txt員工代號", "員工姓名:", X2, 0, 900, 10);
    // The picker button sits 20 twips after the 900-wide code box.
    head.list.push_back({ FieldKind::Button, u"scmd員工代號", u"人事視窗", X2 + labelW + 920, 0, 330, 0, 0 });
    // The name fills from after the button to 50 twips before X3: 7150 − 3650 − 1300 − 1320 = 880
    // twips.
    head.text("lbl員工姓名", QString(), X2 + labelW + 1270, 0, X3 - X2 - labelW - 1320);
    head.list.push_back({ FieldKind::List, u"cbo日月薪", u"日  月  薪:", X3, 0, 1000, 0, 0 });
    // The days-present and hours-worked pairs share the same place; basisChanged shows one and
    // hides the other.
    head.named("lbl實到天數", "實到天數:", "txt實到天數", X1, 1);
    head.named("lbl工作時數", "工作時數:", "txt工作時數", X1, 1);
    head.named("lbl應到天數", "應到天數:", "txt應到天數", X2, 1);
    head.named("lbl本薪", "本　　薪:", "txt本薪", X3, 1);
    // Its maxLength of 17 fits a 7-character pay date plus a 10-character employee code.
    head.named("lbl薪資單號", "薪資單號:", "txt薪資單號", X1, 2, 1800, 17);
    frame("Frame3", head, 2);

    Places add;
    add.box("txt全勤獎金", "全勤獎金:", X1, 0);
    add.box("txt職務加給", "職務加給:", X2, 0);
    add.box("txt其他加項", "其他加項:", X3, 0);
    add.priced("加 班 費1:", "txt加班費1時", "lbl加班1", "txt加班費1元", X1, 1);
    add.priced("加 班 費2:", "txt加班費2時", "lbl加班2", "txt加班費2元", X2, 1);
    // Places 加項1 at X3 on row 1, 加項2–4 across row 2, and 加項5 at X1 on row 3.
    const int addX[] = { X3, X1, X2, X3, X1 }, addRow[] = { 1, 2, 2, 2, 3 };
    for (int k = 1; k <= 5; ++k)
        add.named(QStringLiteral("lbl加項%1").arg(k), QString(), QStringLiteral("txt加項%1").arg(k), addX[k - 1], addRow[k - 1]);
    frame("Frame2", add, 4);

    Places sub;
    sub.box("txt勞保費", "勞  保  費:", X1, 0);
    sub.box("txt健保費", "健  保  費:", X2, 0);
    sub.box("txt所得稅", "所  得  稅:", X3, 0);
    sub.priced("事　　假:", "txt事假1", "lbl事假單位", "txt事假2", X1, 1);
    sub.priced("病　　假:", "txt病假1", "lbl病假單位", "txt病假2", X2, 1);
    sub.box("txt特休", "特　　休:", X3, 1, 800);
    sub.text("lbl特休天", "天", X3 + labelW + 820, 1, 250);
    sub.priced("遲到扣款:", "txt遲到1", "lbl遲到單位", "txt遲到2", X1, 2);
    sub.priced("曠　　職:", "txt曠職1", "lbl曠職單位", "txt曠職2", X2, 2);
    sub.named("lbl減項1", QString(), "txt減項1", X3, 2);
    sub.box("txt借支", "借　　支:", X1, 3);
    sub.box("txt其他減項", "其他減項:", X2, 3);
    sub.named("lbl減項2", QString(), "txt減項2", X3, 3);
    for (int k = 3; k <= 5; ++k)
        sub.named(QStringLiteral("lbl減項%1").arg(k), QString(), QStringLiteral("txt減項%1").arg(k), k == 3 ? X1 : k == 4 ? X2 : X3, 4);
    frame("Frame5", sub, 5);

    Places total;
    total.box("txt加項合計", "加項合計:", X1, 0);
    total.box("txt減項合計", "減項合計:", X2, 0);
    total.box("txt實發金額", "實發金額:", X3, 0);
    // The remark spans 7150 + 2100 − 150 − 1300 = 7800 twips and takes up to 100 characters.
    total.box("txt備註", "備　　註:", X1, 1, X3 + 2100 - X1 - labelW, 100);
    frame("Frame4", total, 2);
    layout->addStretch();

    // Found by the name given to the List entry above, so the name must match.
    m_basis = findChild<QComboBox*>(QStringLiteral("cbo日月薪"));
    m_basis->setEditable(false);
    m_basis->addItems({ QStringLiteral("月薪"), QStringLiteral("日薪"), QStringLiteral("時薪") });
    platform::setTag(m_basis, QStringLiteral("-1"));

    // The pay number and days due are kept, not typed.
    for (const char* hidden : { "薪資單號", "應到天數" }) {
        payBox(QStringLiteral("txt") + QString::fromUtf8(hidden))->hide();
        label(QStringLiteral("lbl") + QString::fromUtf8(hidden))->hide();
    }
    label("lbl工作時數")->hide();
    payBox("txt工作時數")->hide();
    // The custom item pairs stay hidden until LoadCustomItemCaptions shows the named ones.
    for (int k = 1; k <= 5; ++k) {
        label(QStringLiteral("lbl加項%1").arg(k))->hide();
        payBox(QStringLiteral("txt加項%1").arg(k))->hide();
        label(QStringLiteral("lbl減項%1").arg(k))->hide();
        payBox(QStringLiteral("txt減項%1").arg(k))->hide();
    }

    // Colours of the frames' kinds of figure; captions blue.
    for (QLabel* l : recordPanel()->findChildren<QLabel*>())
        if (l->objectName() != QStringLiteral("lbl員工姓名"))
            l->setStyleSheet(QStringLiteral("color: #0000FF;"));
    label("lbl員工姓名")->setStyleSheet(QStringLiteral("background: white;"));
    for (const QString& b : additionBoxes())
        if (b != QStringLiteral("txt本薪"))
            platform::setBackColor(payBox(b), QColor(0xFE, 0xFF, 0xE8));
    for (const QString& b : deductionBoxes())
        platform::setBackColor(payBox(b), QColor(0xFF, 0xE8, 0xEF));
    for (const char* b : { "txt加項合計", "txt減項合計", "txt實發金額" })
        platform::setBackColor(payBox(QString::fromUtf8(b)), QColor(0xB6, 0xDB, 0xFC));

    // Numbers right-aligned, typed as digits and a point; the code upper-cased.
    for (QLineEdit* b : recordPanel()->findChildren<QLineEdit*>()) {
        const QString n = b->objectName();
        platform::selectAllOnFocus(b);
        if (n == QStringLiteral("txt員工代號") || n == QStringLiteral("txt薪資單號") || n == QStringLiteral("txt備註"))
            continue;
        if (n != QStringLiteral("txt發薪日期"))
            b->setAlignment(Qt::AlignRight);
        platform::applyCharFilter(b, [](int key) { return mod一般::KeyFilter(key, 3); });
    }
    platform::applyCharFilter(payBox("txt員工代號"), mod一般::UpperCaseKey);
    // Both filters send Enter and focus-out to eventFilter below.
    payBox("txt員工代號")->installEventFilter(this);
    payBox("txt發薪日期")->installEventFilter(this);
    if (auto* pick = findChild<QPushButton*>(QStringLiteral("scmd員工代號")))
        connect(pick, &QPushButton::clicked, this, [this] { PickEmployee(); });
}

void frm薪資發放系統::connectRules()
{
    // Editing the code clears the name, so checkBeforeSave refuses the record until an employee is
    // chosen again.
    connect(payBox("txt員工代號"), &QLineEdit::textChanged, this, [this] { label("lbl員工姓名")->clear(); });
    // Outside a shown record, the pay number follows the date as date + code.
    connect(payBox("txt發薪日期"), &QLineEdit::textChanged, this, [this] {
        if (!ShowingRecord)
            setBox("txt薪資單號", payBox("txt發薪日期")->text() + payBox("txt員工代號")->text());
    });
    connect(m_basis, &QComboBox::currentTextChanged, this, [this] { basisChanged(); });
    connect(payBox("txt實到天數"), &QLineEdit::textChanged, this, [this] { daysPresentChanged(); });
    connect(payBox("txt工作時數"), &QLineEdit::textChanged, this, [this] { hoursWorkedChanged(); });
    // Each count box passes its index into `pricings` to countChanged.
    for (int i = 0; i < int(std::size(pricings)); ++i)
        connect(payBox(QString::fromUtf16(pricings[i].count)), &QLineEdit::textChanged, this, [this, i] { countChanged(i); });
    // While a record is being filled these writes arrive too, and ShowingRecord keeps the stored
    // totals.
    for (const QString& b : additionBoxes() + deductionBoxes())
        connect(payBox(b), &QLineEdit::textChanged, this, [this] {
            if (!ShowingRecord)
                RecalcPayTotals();
        });
}

namespace {
// The key rule keeps a minus sign from being typed; a figure the window writes itself, such
// as a negative net pay, keeps its sign.
void writeBox(QLineEdit* box, const QString& value)
{
    // setText still emits textChanged, so the box rules run on these writes.
    const QValidator* keys = box->validator();
    box->setValidator(nullptr);
    box->setText(value);
    box->setValidator(keys);
}
} // namespace

// Returns null for an unknown name; most callers dereference the result directly.
QLineEdit* frm薪資發放系統::payBox(const QString& name) const { return findChild<QLineEdit*>(name); }

QLabel* frm薪資發放系統::label(const QString& name) const { return findChild<QLabel*>(name); }

QString frm薪資發放系統::text(const QString& box) const { return payBox(box)->text().trimmed(); }

void frm薪資發放系統::setBox(const QString& box, const QString& value) { writeBox(payBox(box), value); }

// ---------------------------------------------------------------- rules of the boxes

void frm薪資發放系統::basisChanged()
{
    const QString basis = m_basis->currentText().trimmed();
    const bool hourly = basis == QStringLiteral("時薪");
    label("lbl本薪")->setText(hourly ? QStringLiteral("時薪本薪")
            : basis == QStringLiteral("日薪") ? QStringLiteral("日薪本薪")
                                              : QStringLiteral("月薪本薪"));
    label("lbl工作時數")->setVisible(hourly);
    payBox("txt工作時數")->setVisible(hourly);
    label("lbl實到天數")->setVisible(!hourly);
    payBox("txt實到天數")->setVisible(!hourly);
    // The hidden box is cleared even while a record is shown, and the clear itself fires that
    // box's change rule.
    payBox(hourly ? QStringLiteral("txt實到天數") : QStringLiteral("txt工作時數"))->clear();
    if (ShowingRecord)
        return;
    setBox("txt本薪", payroll::basePay(basis, text("txt實到天數"), text("txt工作時數"), EmployeePayParameters));
    RecalcPayTotals();
}

// The bonus write fires that box's change signal, and 全勤獎金 is an addition box, so the totals
// update without a direct call here.
void frm薪資發放系統::daysPresentChanged()
{
    if (ShowingRecord)
        return;
    if (m_basis->currentText().trimmed() == QStringLiteral("日薪"))
        setBox("txt本薪", payroll::basePay(QStringLiteral("日薪"), text("txt實到天數"), QString(), EmployeePayParameters));
    // Every change of the days present puts the full-attendance bonus back.
    setBox("txt全勤獎金", EmployeePayParameters.全勤獎金.toString());
}

void frm薪資發放系統::hoursWorkedChanged()
{
    if (ShowingRecord)
        return;
    if (m_basis->currentText().trimmed() == QStringLiteral("時薪"))
        setBox("txt本薪", payroll::basePay(QStringLiteral("時薪"), QString(), text("txt工作時數"), EmployeePayParameters));
    RecalcPayTotals();
}

void frm薪資發放系統::countChanged(int i)
{
    if (ShowingRecord)
        return;
    const Pricing& p = pricings[i];
    // The count text is passed untrimmed; for example, index 2 prices txt事假1 at the 事假 rate into
    // txt事假2.
    setBox(QString::fromUtf16(p.amount),
        payroll::priced(payBox(QString::fromUtf16(p.count))->text(), EmployeePayParameters.*(p.rate)));
    RecalcPayTotals();
}

void frm薪資發放系統::RecalcPayTotals()
{
    QStringList add, sub;
    for (const QString& b : additionBoxes())
        add << payBox(b)->text();
    for (const QString& b : deductionBoxes())
        sub << payBox(b)->text();
    // The three total boxes are in neither list, so writing them below does not start another
    // recalculation.
    const payroll::PayTotals t = payroll::RecalcPayTotals(add, sub);
    AdditionTotal = t.additions;
    DeductionTotal = t.deductions;
    setBox("txt加項合計", t.additions.toString());
    setBox("txt減項合計", t.deductions.toString());
    setBox("txt實發金額", t.net.toString());
}

// ---------------------------------------------------------------- employee and pay date

void frm薪資發放系統::LookupEmployee()
{
    // If the direct lookup fails with DbError, row stays empty and the picker opens as if no
    // employee matched.
    std::optional<QStringList> row;
    try {
        // Inside the try, so the cursor is gone before the catch shows its message.
        platform::BusyCursor busy;
        row = payroll::LookupEmployeePayParameters(platform::database(), payBox("txt員工代號")->text());
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("依員工代號取得人事資料錯誤"));
    }
    if (!row) {
        // Cancelling the picker leaves every box as it was.
        if (!lookups::pick(pickerUnit, text("txt員工代號")))
            return;
        row = QStringList();
        // The picker leaves a 33-value row in PickResult, the same shape ApplyChosenEmployee
        // reads.
        for (int i = 0; i < 33; ++i)
            *row << mod一般::PickResult[size_t(i)];
    }
    ApplyChosenEmployee(*row);
}

void frm薪資發放系統::PickEmployee()
{
    // The code is passed untrimmed, unlike in LookupEmployee.
    if (!lookups::pick(pickerUnit, payBox("txt員工代號")->text()))
        return;
    QStringList row;
    for (int i = 0; i < 33; ++i)
        row << mod一般::PickResult[size_t(i)];
    ApplyChosenEmployee(row);
}

void frm薪資發放系統::ApplyChosenEmployee(const QStringList& row)
{
    // Writing the code clears the name label through its change rule, so the name must be set
    // after it.
    setBox("txt員工代號", row.value(0).trimmed());
    label("lbl員工姓名")->setText(row.value(1).trimmed());
    // Set directly, because only a change of the date rebuilds the pay number.
    setBox("txt薪資單號", payBox("txt發薪日期")->text() + payBox("txt員工代號")->text());
    // A basis none of the three takes the monthly one.
    const int basis = m_basis->findText(row.value(2).trimmed());
    // A changed index runs basisChanged before the new rates are set on the next line, so base pay
    // is computed again after them.
    m_basis->setCurrentIndex(basis >= 0 ? basis : 0);
    EmployeePayParameters = payroll::payParametersOfPick(row);
    // Row layout: 0 code, 1 name, 2 basis, 9 and 11 overtime units, 12–16 addition items,
    // 21/23/25/27 leave and lateness units, 28–32 deduction items.
    label("lbl加班1")->setText(row.value(9).trimmed());
    label("lbl加班2")->setText(row.value(11).trimmed());
    for (int k = 1; k <= 5; ++k)
        setBox(QStringLiteral("txt加項%1").arg(k), Money::fromText(row.value(11 + k)).toString());
    label("lbl事假單位")->setText(row.value(21).trimmed());
    label("lbl病假單位")->setText(row.value(23).trimmed());
    label("lbl遲到單位")->setText(row.value(25).trimmed());
    label("lbl曠職單位")->setText(row.value(27).trimmed());
    for (int k = 1; k <= 5; ++k)
        setBox(QStringLiteral("txt減項%1").arg(k), Money::fromText(row.value(27 + k)).toString());
    setBox("txt全勤獎金", EmployeePayParameters.全勤獎金.toString());
    setBox("txt職務加給", EmployeePayParameters.職務加給.toString());
    setBox("txt勞保費", EmployeePayParameters.扣勞保費.toString());
    setBox("txt健保費", EmployeePayParameters.扣健保費.toString());
    setBox("txt所得稅", EmployeePayParameters.所得稅.toString());
    setBox("txt本薪",
        payroll::basePay(m_basis->currentText(), text("txt實到天數"), text("txt工作時數"), EmployeePayParameters));

    const QString code = text("txt員工代號"), payDate = text("txt發薪日期");
    platform::Db& db = platform::database();
    // The count boxes go to 0 first so that each figure reprices even when it is unchanged.
    for (const char* b : { "txt加班費1時", "txt加班費2時", "txt遲到1" })
        setBox(QString::fromUtf8(b), QStringLiteral("0"));
    try {
        platform::BusyCursor busy;
        // The sums use the unit labels just set from the row; if the lookup fails, the counts stay
        // 0 and their amounts are priced at 0.
        const payroll::OvertimeAndLate o = payroll::SumOvertimeAndLate(
            db, code, payDate, label("lbl加班1")->text(), label("lbl加班2")->text(), label("lbl遲到單位")->text());
        setBox("txt加班費1時", o.overtime1);
        setBox("txt加班費2時", o.overtime2);
        setBox("txt遲到1", o.late);
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("依員工代號取得加班遲到時間錯誤"));
    }
    for (const char* b : { "txt事假1", "txt病假1", "txt曠職1", "txt特休" })
        setBox(QString::fromUtf8(b), QStringLiteral("0"));
    try {
        platform::BusyCursor busy;
        // May change the units, so the labels are rewritten from the result before the counts are.
        const payroll::LeaveFigures f = payroll::SumLeave(db, code, payDate, label("lbl事假單位")->text(),
            label("lbl病假單位")->text(), label("lbl曠職單位")->text(), m_basis->currentText(), text("txt應到天數"),
            personnel::payConventions().dayHours);
        label("lbl事假單位")->setText(f.personalUnit);
        label("lbl病假單位")->setText(f.sickUnit);
        label("lbl曠職單位")->setText(f.absenceUnit);
        setBox("txt事假1", f.personal);
        setBox("txt病假1", f.sick);
        setBox("txt曠職1", f.absence);
        setBox("txt特休", f.annual);
        // Written only when SumLeave returns it; the write fires daysPresentChanged, which resets
        // the full-attendance bonus.
        if (f.daysPresent)
            setBox("txt實到天數", *f.daysPresent);
        if (f.note)
            setBox("txt備註", *f.note);
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("依員工代號取得請假天數錯誤"));
    }
    RecalcPayTotals();
    m_basis->setFocus();
}

bool frm薪資發放系統::PayDateEntered()
{
    QLineEdit* date = payBox("txt發薪日期");
    // Runs before the check, so the check sees the box's text after PadRocDateBox.
    mod一般::PadRocDateBox(date, 7);
    if (!payroll::payDateAccepted(date->text())) {
        platform::showMessage({ QStringLiteral("「發薪日期」輸入錯誤!"), QStringLiteral("錯誤"), platform::MsgIcon::Exclamation,
            platform::MsgButtons::Ok });
        // On rejection the whole date is selected again and false tells eventFilter to swallow the
        // Enter.
        platform::putBackInto(date, platform::TextSelection::Whole);
        return false;
    }
    DueDays = payroll::DueDaysOfPayDate(date->text());
    // Both day boxes take the due days; the days-present write fires its own rule.
    setBox("txt應到天數", QString::number(DueDays));
    setBox("txt實到天數", QString::number(DueDays));
    return true;
}

void frm薪資發放系統::LoadCustomItemCaptions()
{
    // All ten pairs are hidden first, so after a failed read none stays visible.
    for (int k = 1; k <= 5; ++k)
        for (const char* w : { "加項", "減項" }) {
            label(QStringLiteral("lbl%1%2").arg(QString::fromUtf8(w)).arg(k))->hide();
            payBox(QStringLiteral("txt%1%2").arg(QString::fromUtf8(w)).arg(k))->hide();
        }
    try {
        platform::BusyCursor busy;
        payroll::LoadCustomItemNames(platform::database());
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("取得加減項名稱錯誤"));
        return;
    }
    for (int k = 1; k <= 5; ++k)
        for (bool addition : { true, false }) {
            const QString word = addition ? QStringLiteral("加項") : QStringLiteral("減項");
            const QString name = addition ? payroll::AdditionName(k) : payroll::DeductionName(k);
            label(QStringLiteral("lbl%1%2").arg(word).arg(k))->setText(name + QStringLiteral(":"));
            // An empty name keeps its pair hidden.
            label(QStringLiteral("lbl%1%2").arg(word).arg(k))->setVisible(!name.isEmpty());
            payBox(QStringLiteral("txt%1%2").arg(word).arg(k))->setVisible(!name.isEmpty());
        }
}

bool frm薪資發放系統::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the code box is always consumed after the lookup.
            if (watched == payBox("txt員工代號")) {
                LookupEmployee();
                return true;
            }
            // Enter in the date box is consumed only when the date is rejected; an accepted date
            // passes Enter on to the base filter.
            if (watched == payBox("txt發薪日期") && !PayDateEntered())
                return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == payBox("txt發薪日期")) {
        mod一般::PadRocDateBox(payBox("txt發薪日期"), 7);
    }
    return core::RecordWindowBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- modes, showing and saving

void frm薪資發放系統::openAtFirstActivation()
{
    // The window is disabled while loading; the guard re-enables it on every return.
    setEnabled(false);
    // Whatever happens, the window stays usable and closable.
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    // When GreatestCode() returns 9, the fields are locked and nothing else loads.
    if (GreatestCode() == 9) {
        mod一般::LockFormFields(this);
        return;
    }
    LoadCustomItemCaptions();
    LoadEmployeeCombo(m_employees);
    AddMode();
}

void frm薪資發放系統::prepareAdd()
{
    ShowingRecord = false;
    DueDays = 0;
    EmployeePayParameters = {};
    AdditionTotal = DeductionTotal = Money();
    for (const Pricing& p : pricings)
        label(QString::fromUtf16(p.unit))->clear();
    // Proposes the next date from LastPayDate and today; the date write also rebuilds the pay
    // number, since ShowingRecord is false.
    const payroll::ProposedPayDate proposed = payroll::proposePayDate(LastPayDate, platform::today());
    setBox("txt發薪日期", proposed.payDate);
    DueDays = proposed.dueDays;
    setBox("txt應到天數", QString::number(DueDays));
    setBox("txt實到天數", QString::number(DueDays));
    // Selecting an index that is already current emits no signal, so basisChanged is called
    // directly to refresh captions and base pay either way.
    if (m_basis->currentIndex() != 0)
        m_basis->setCurrentIndex(0);
    else
        basisChanged();
}

bool frm薪資發放系統::fillFields(const QVariantList& values)
{
    ShowingRecord = true;
    // afterLoad sets it again once the record has been shown.
    LastPayDate.clear();
    DueDays = 0;
    EmployeePayParameters = {};
    AdditionTotal = DeductionTotal = Money();
    // Cleared on every way out, so a failed show leaves no record uncomputed.
    const auto done = qScopeGuard([this] { ShowingRecord = false; });
    for (const Pricing& p : pricings)
        label(QString::fromUtf16(p.unit))->clear();
    label("lbl員工姓名")->clear();
    const auto& cols = payroll::payRecordTable().columns();
    // Columns and values are paired by index, stopping at the shorter of the two; name columns are
    // skipped.
    for (size_t i = 0; i < cols.size() && int(i) < values.size(); ++i) {
        const QString control = controlOf(cols[i].name);
        if (control.isEmpty())
            continue;
        const QVariant& v = values[int(i)];
        // Null values become empty text; number columns are normalised through Money, and other
        // columns are trimmed.
        const QString value = v.isNull() ? QString()
            : payroll::isNumberColumn(int(i)) ? Money::fromVariant(v).toString()
                                              : v.toString().trimmed();
        if (control == QStringLiteral("cbo日月薪")) {
            const int at = m_basis->findText(value);
            // Uses the same pattern as prepareAdd: a different basis switches through the signal,
            // and the same basis calls basisChanged directly.
            if (at != m_basis->currentIndex())
                m_basis->setCurrentIndex(at >= 0 ? at : 0);
            else
                basisChanged();
        } else if (control.startsWith(QStringLiteral("lbl"))) {
            label(control)->setText(value);
        } else if (QLineEdit* b = payBox(control)) {
            writeBox(b, value);
        }
    }
    // The stored counts and amounts stand; the rates are today's, for the next change.
    try {
        // If the employee no longer exists, the name stays cleared and checkBeforeSave will refuse
        // the record.
        if (const auto row = payroll::personnelPayRow(platform::database(), text("txt員工代號"))) {
            label("lbl員工姓名")->setText(row->value(1));
            EmployeePayParameters = payroll::payParametersOfPick(*row);
        }
    } catch (const platform::DbError&) {
        // A database error fails the show; the guard still clears ShowingRecord.
        return false;
    }
    return true;
}

void frm薪資發放系統::afterLoad(const QString&)
{
    LastPayDate = text("txt發薪日期");
    // The due days come from the untrimmed box text, whereas LastPayDate is trimmed.
    DueDays = payroll::DueDaysOfPayDate(payBox("txt發薪日期")->text());
}

bool frm薪資發放系統::checkBeforeSave(SaveKind)
{
    QLineEdit* date = payBox("txt發薪日期");
    mod一般::PadRocDateBox(date, 7);
    // The name label is filled only by an employee lookup, so a typed code alone is not enough to
    // save.
    if (text("txt發薪日期").isEmpty() || label("lbl員工姓名")->text().trimmed().isEmpty() || text("txt員工代號").isEmpty()) {
        platform::showCritical(QStringLiteral("「發薪日期」、「員工」欄位不可為空白!"), QStringLiteral("錯誤"));
        return false;
    }
    // Any non-zero result from CheckRocDate rejects the date.
    if (mod一般::CheckRocDate(date->text()) != 0) {
        platform::showMessage({ QStringLiteral("「發薪日期」日期輸入錯誤!"), QStringLiteral("錯誤"),
            platform::MsgIcon::Exclamation, platform::MsgButtons::Ok });
        date->setFocus();
        return false;
    }
    return true;
}

QStringList frm薪資發放系統::valuesFromBoxes() const
{
    // One value per column, in table order; box texts go in untrimmed.
    QStringList v;
    for (const platform::Column& c : payroll::payRecordTable().columns()) {
        const QString control = controlOf(c.name);
        if (control.isEmpty()) {
            // The last character is the item number: "加項3" gives 3, and the current name of that
            // item is stored.
            const int k = c.name.right(1).toInt();
            v << (c.name.startsWith(QStringLiteral("加項")) ? payroll::AdditionName(k) : payroll::DeductionName(k));
        } else if (control == QStringLiteral("cbo日月薪")) {
            v << m_basis->currentText();
        } else if (control.startsWith(QStringLiteral("lbl"))) {
            v << label(control)->text();
        } else {
            v << payBox(control)->text();
        }
    }
    return v;
}

QString frm薪資發放系統::storeRecord(SaveKind kind)
{
    payroll::PayRecordStore store(platform::database());
    // An update passes CurrentCode as the record's old key; an add passes none. The returned key
    // is what afterSave receives.
    const QString stored = store.save(valuesFromBoxes(),
        kind == SaveKind::Update ? std::optional<QString>(CurrentCode) : std::nullopt);
    // The next new record proposes its pay date from this one.
    LastPayDate = text("txt發薪日期");
    return stored;
}

void frm薪資發放系統::afterSave(SaveKind kind, const QString& code)
{
    // After an add, the greatest code is refreshed and the window clears for the next record.
    if (kind == SaveKind::Add) {
        GreatestCode();
        AddMode();
        return;
    }
    // The window stands on the saved record, under its new number when that changed.
    CurrentCode = code;
}

void frm薪資發放系統::runExtraButton(const QString& key)
{
    if (key != QStringLiteral("preview"))
        return;
    // The shown record's payslip, always on the dot-matrix paper.
    m_print->setDotMatrix(true);
    PrintPayslips(-1, text("txt薪資單號"));
}
