/*
 * Builds and drives the personnel record window, a CodeTableWindow over 人事資料 configured by
 * personnelSpec: the panel of framed field groups plus the query, print and roster settings.
 * control() maps each table column to its widget, and fillFields, valuesFromFields and
 * checkBeforeSave all rely on that mapping. Two toolbars of detail buttons open the detail dialogs
 * with mod一般::ParentKey set to the current code, and a red line under each button marks a detail
 * with data. loadValues reads the markers with the record and afterLoad shows them. Custom pay
 * item captions are read at first activation, and a new record can be filled from the employee
 * picker.
 */
#include "personnel/frm人事管理系統.h"

#include "core/FieldPlacement.h"
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "personnel/rpt人事名冊資料表.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Toolbars.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

using core::FieldKind;
using core::FieldPlace;
using platform::px;
using platform::rectTwips;
using namespace personnel;

namespace {

const core::FieldGrid grid { 240, 450, 1170 };

// The seven lists: control, items, the default of a new record.
struct ListSpec {
    const char16_t* name;
    QStringList items;
    QString fallback;
};
// The list is built on first use. buildPanel fills the lists from it and prepareAdd applies each
// default.
const std::vector<ListSpec>& lists()
{
    static const std::vector<ListSpec> l = {
        { u"cbo日月薪", { "月薪", "日薪", "時薪" }, "月薪" },
        { u"cbo加班1", { "時", "分" }, "時" },
        { u"cbo加班2", { "時", "分" }, "時" },
        { u"cbo事假單位", { "時", "天" }, "天" },
        { u"cbo病假單位", { "時", "天" }, "天" },
        { u"cbo曠職單位", { "時", "天" }, "天" },
        { u"cbo遲到單位", { "分", "次" }, "分" },
    };
    return l;
}

// Boxes typed as digits and "."; every one but the dates is a figure shown right-aligned.
const QStringList& decimalBoxes()
{
    static const QStringList b = { "txt到職日期", "txt離職日期", "txt出生日期", "txt月薪", "txt日薪", "txt時薪",
        "txt特休天數", "txt已休天數", "txt全勤獎金", "txt職務加給", "txt加班費1", "txt加班費2", "txt加項1", "txt加項2",
        "txt扣勞保費", "txt扣健保費", "txt所得稅", "txt事假", "txt病假", "txt遲到", "txt曠職", "txt減項1", "txt減項2" };
    return b;
}
// The three date boxes also appear in decimalBoxes. wireFields leaves them left-aligned and pads
// them on focus-out.
const QStringList dateBoxes = { "txt到職日期", "txt離職日期", "txt出生日期" };

// Order matters: entries 0..2 go on Toolbar2 and 3..5 on Toolbar3. Each key names both the action
// and its marker line, lne plus the key.
const std::pair<DetailMarker, const char16_t*> detailButtons[] = {
    { Education, u"學歷" },
    { Experience, u"經歷" },
    { AnnualLeave, u"特休" },
    { Family, u"家庭" },
    { Insurance, u"勞健保" },
    { SalaryChange, u"調薪" },
};

// The rectangle is given in twips and converted through rectTwips.
QGroupBox* frame(QWidget* panel, const char* name, QRect twips)
{
    auto* f = new QGroupBox(panel);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return f;
}

// A per-unit amount: caption, box, "(元/", the unit list, ")".
void perUnit(std::vector<FieldPlace>& places, const char16_t* box, const char16_t* caption, const char16_t* list,
    const char16_t* open, const char16_t* close, int x, int row)
{
    // The list takes typing, so its line edit keeps a margin and the cursor beside the unit;
    // narrower, it scrolls 時 to 寺. The caption and box give up the room it needs
    // within the group's width.
    places.push_back({ FieldKind::Text, box, caption, x, row, 780, 10, 1020 });
    // The pieces sit at fixed offsets from x: 1800 to "(元/", 2250 to the list and 2910 to ")". A
    // per-unit entry therefore spans 3040 twips from x.
    places.push_back({ FieldKind::Label, open, u"(元/", x + 1800, row, 450 });
    places.push_back({ FieldKind::List, list, nullptr, x + 2250, row, 660 });
    places.push_back({ FieldKind::Label, close, u")", x + 2910, row, 130 });
}

// A custom pay item: its caption label (named by payroll) and its box.
void customItem(std::vector<FieldPlace>& places, const char16_t* label, const char16_t* box, int x, int row)
{
    places.push_back({ FieldKind::Label, label, u":", x, row, 1170 });
    places.push_back({ FieldKind::Text, box, nullptr, x + 1170, row, 800, 10 });
}

void buildPanel(QWidget* panel)
{
    panel->setMinimumSize(px(12960), px(7050));
    QWidget* last = nullptr;
    // The frames' boxes form one tab order, frame after frame.
    auto place = [&last](QWidget* parent, const std::vector<FieldPlace>& places) {
        QWidget* end = core::placeFields(parent, places, grid);
        if (last && !places.empty())
            QWidget::setTabOrder(last, parent->findChild<QWidget*>(QString::fromUtf16(places.front().name)));
        if (end)
            last = end;
    };

    QGroupBox* identity = frame(panel, "Frame1", { 60, 60, 12840, 1100 });
    place(identity,
        {
            { FieldKind::Text, u"txt員工代號", u"員工代號:", 120, 0, 1500, 10 },
            { FieldKind::Text, u"txt員工姓名", u"員工姓名:", 3750, 0, 1500, 10 },
            { FieldKind::Text, u"txt到職日期", u"到職日期:", 7000, 0, 1100, 7 },
            { FieldKind::Text, u"txt身份證號", u"身份證號:", 120, 1, 1700, 15 },
            { FieldKind::Text, u"txt聯絡電話", u"聯絡電話:", 3750, 1, 1900, 20 },
            { FieldKind::Text, u"txt離職日期", u"離職日期:", 7000, 1, 1100, 7 },
        });
    // The picker button takes no focus, so it stays out of the tab chain. wireFields starts it
    // disabled, and only prepareAdd enables it.
    auto* pick = new QPushButton(QStringLiteral("員工..."), identity);
    pick->setObjectName(QStringLiteral("scmd員工代號"));
    pick->setFocusPolicy(Qt::NoFocus);
    pick->setGeometry(rectTwips(2850, grid.rowY(0), 860, 360));

    QGroupBox* pay = frame(panel, "Frame2", { 60, 1200, 12840, 1550 });
    place(pay,
        {
            { FieldKind::Text, u"txt出生日期", u"出生日期:", 120, 0, 1100, 7 },
            { FieldKind::Text, u"txt轉帳帳號", u"轉帳帳號:", 3750, 0, 1700, 15 },
            { FieldKind::List, u"cbo日月薪", u"日  月  薪:", 7000, 0, 1000, 0, 1260 },
            { FieldKind::Text, u"txt月薪", u"月　　薪:", 120, 1, 1200, 10 },
            { FieldKind::Text, u"txt日薪", u"日　　薪:", 3750, 1, 1200, 10 },
            { FieldKind::Text, u"txt時薪", u"時　　薪:", 7000, 1, 1000, 10 },
            { FieldKind::Text, u"txt行動電話", u"行動電話:", 120, 2, 1700, 15 },
            // Carried through display and save, never shown: annual leave is kept per year.
            { FieldKind::Text, u"txt特休天數", nullptr, 3750, 2, 1200, 10 },
            { FieldKind::Text, u"txt已休天數", nullptr, 5000, 2, 1200, 10 },
        });
    // These stay placed and mapped by control(), so their values still pass through fillFields and
    // valuesFromFields.
    pay->findChild<QWidget*>(QStringLiteral("txt特休天數"))->hide();
    pay->findChild<QWidget*>(QStringLiteral("txt已休天數"))->hide();

    std::vector<FieldPlace> additions = {
        { FieldKind::Text, u"txt全勤獎金", u"全勤獎金:", 120, 0, 800, 10 },
        { FieldKind::Text, u"txt職務加給", u"職務加給:", 3180, 0, 800, 10 },
    };
    perUnit(additions, u"txt加班費1", u"加班費１:", u"cbo加班1", u"lbl元1", u"lbl括1", 120, 1);
    perUnit(additions, u"txt加班費2", u"加班費２:", u"cbo加班2", u"lbl元2", u"lbl括2", 3180, 1);
    customItem(additions, u"lbl加項1", u"txt加項1", 120, 2);
    customItem(additions, u"lbl加項2", u"txt加項2", 3180, 2);
    customItem(additions, u"lbl加項3", u"txt加項3", 120, 3);
    customItem(additions, u"lbl加項4", u"txt加項4", 3180, 3);
    customItem(additions, u"lbl加項5", u"txt加項5", 120, 4);
    QGroupBox* plus = frame(panel, "Frame3", { 60, 2850, 6300, 2950 });
    place(plus, additions);

    std::vector<FieldPlace> deductions = {
        { FieldKind::Text, u"txt扣勞保費", u"扣勞保費:", 120, 0, 800, 10 },
        { FieldKind::Text, u"txt扣健保費", u"扣健保費:", 3300, 0, 800, 10 },
        { FieldKind::Text, u"txt所得稅", u"所  得  稅:", 120, 1, 800, 10, 1260 },
    };
    perUnit(deductions, u"txt事假", u"事　　假:", u"cbo事假單位", u"lbl元3", u"lbl括3", 3300, 1);
    perUnit(deductions, u"txt病假", u"病　　假:", u"cbo病假單位", u"lbl元4", u"lbl括4", 120, 2);
    perUnit(deductions, u"txt遲到", u"遲到扣款:", u"cbo遲到單位", u"lbl元5", u"lbl括5", 3300, 2);
    perUnit(deductions, u"txt曠職", u"曠　　職:", u"cbo曠職單位", u"lbl元6", u"lbl括6", 120, 3);
    customItem(deductions, u"lbl減項1", u"txt減項1", 3300, 3);
    customItem(deductions, u"lbl減項2", u"txt減項2", 120, 4);
    customItem(deductions, u"lbl減項3", u"txt減項3", 3300, 4);
    customItem(deductions, u"lbl減項4", u"txt減項4", 120, 5);
    customItem(deductions, u"lbl減項5", u"txt減項5", 3300, 5);
    QGroupBox* minus = frame(panel, "Frame4", { 6420, 2850, 6480, 2950 });
    place(minus, deductions);

    QGroupBox* addresses = frame(panel, "Frame5", { 60, 5900, 12840, 1100 });
    place(addresses,
        {
            { FieldKind::Text, u"txt通訊地址", u"通訊地址:", 120, 0, 11000, 100 },
            { FieldKind::Text, u"txt戶籍地址", u"戶籍地址:", 120, 1, 11000, 100 },
        });

    // All ten custom item labels and boxes start hidden. LoadPayItemCaptions shows those that have
    // a name.
    for (int i = 1; i <= 5; ++i)
        for (const char* kind : { "加項", "減項" }) {
            panel->findChild<QWidget*>(QStringLiteral("lbl%1%2").arg(QString::fromUtf8(kind)).arg(i))->hide();
            panel->findChild<QWidget*>(QStringLiteral("txt%1%2").arg(QString::fromUtf8(kind)).arg(i))->hide();
        }
    for (const ListSpec& l : lists()) {
        auto* list = panel->findChild<QComboBox*>(QString::fromUtf16(l.name));
        list->addItems(l.items);
        platform::setTag(list, QStringLiteral("-1"));
    }
    // Only the pay-basis list is a fixed choice. The six unit lists stay editable, so fillFields
    // sets their edit text rather than an index.
    panel->findChild<QComboBox*>(QStringLiteral("cbo日月薪"))->setEditable(false);
    // Every line edit and list in the additions and deductions frames is tinted, including those
    // added by perUnit and customItem.
    const QColor additionsBack(0xFE, 0xFF, 0xE8), deductionsBack(0xFF, 0xE8, 0xEF);
    for (QLineEdit* e : plus->findChildren<QLineEdit*>())
        platform::setBackColor(e, additionsBack);
    for (QComboBox* c : plus->findChildren<QComboBox*>())
        platform::setBackColor(c, additionsBack);
    for (QLineEdit* e : minus->findChildren<QLineEdit*>())
        platform::setBackColor(e, deductionsBack);
    for (QComboBox* c : minus->findChildren<QComboBox*>())
        platform::setBackColor(c, deductionsBack);
}

// The option captions and their conditions line up by index: serving, left, all.
core::QueryFilterSpec servingOptions(const QString& name)
{
    using masters::Serving;
    return { name, { QStringLiteral("在職"), QStringLiteral("離職"), QStringLiteral("全部") },
        { masters::servingCondition(Serving::Serving), masters::servingCondition(Serving::Left),
            masters::servingCondition(Serving::All) },
        0 };
}

masters::CodeTableSpec personnelSpec()
{
    masters::CodeTableSpec s;
    s.unitName = QStringLiteral("frm人事管理系統");
    s.record
        = masters::codeRecordPolicy(QStringLiteral("人事管理系統"), QStringLiteral("員工"), QStringLiteral("員工姓名"));
    s.record.closeQuestion = QStringLiteral("確定離開人事管理系統嗎？");
    s.record.requiredColumns = { QStringLiteral("員工代號"), QStringLiteral("員工姓名") };
    s.record.requiredMessage = QStringLiteral("「員工代號」、「員工姓名」欄位不可為空白!");
    s.record.dateColumns = { QStringLiteral("到職日期"), QStringLiteral("離職日期"), QStringLiteral("出生日期") };
    s.record.dateMessage = QStringLiteral("「%1」輸入錯誤!");
    s.data = personnelPolicy();
    s.buildPanel = buildPanel;
    core::QueryPanelSpec& q = s.query;
    q.table = QStringLiteral("人事資料");
    q.selectList
        = QStringLiteral("員工代號, 員工姓名, 身份證號, 聯絡電話, 行動電話, 轉帳帳號, 出生日期, 員工代號 as H員工代號");
    q.orderBy = QStringLiteral("員工代號");
    q.widthsTwips = { 1500, 1600, 1600, 2000, 2000, 0, 1200, 0 };
    q.criteria = {
        { QStringLiteral("員工代號"), QStringLiteral("員工代號:"), QStringLiteral("員工代號"), 10 },
        { QStringLiteral("員工姓名"), QStringLiteral("員工姓名:"), QStringLiteral("員工姓名"), 10 },
        { QStringLiteral("身份證號"), QStringLiteral("身份證號:"), QStringLiteral("身份證號"), 15 },
        { QStringLiteral("聯絡電話"), QStringLiteral("聯絡電話:"), QStringLiteral("聯絡電話"), 19 },
        { QStringLiteral("行動電話"), QStringLiteral("行動電話:"), QStringLiteral("行動電話"), 19 },
        { QStringLiteral("通訊地址"), QStringLiteral("通訊地址:"), QStringLiteral("通訊地址"), 100 },
    };
    q.freshCriterion = 1;
    q.filter = servingOptions(QStringLiteral("opt在職"));
    s.print = masters::codePrintPanel(10, 10, true);
    // The range boxes open only when 列印範圍 is clicked, even when it is still chosen.
    s.print.entryLocksBoxes = true;
    s.printFilter = servingOptions(QStringLiteral("sopt在職"));
    s.roster = personnelRosterSpec();
    // The roster filter index is cast straight to masters::Serving and passed to the report with
    // the print date.
    s.layout = [](platform::Db& db, const QString& printDate, int filter) {
        return std::make_unique<rpt人事名冊資料表>(db, printDate, masters::Serving(filter));
    };
    return s;
}

} // namespace

// m_conventions is initialised before the body runs, so the monthly-pay handler connected in
// wireFields can use it. The window starts with markers hidden and detail buttons disabled.
frm人事管理系統::frm人事管理系統(QWidget* parent)
    : masters::CodeTableWindow(personnelSpec(), parent)
    , m_conventions(payConventions())
{
    wireFields();
    buildDetailToolbars();
    hideMarkers();
    DisableDetailButtons();
}

void frm人事管理系統::wireFields()
{
    // Each decimal box filters keys through KeyFilter with 3. Figures are right-aligned and dates
    // are not.
    for (const QString& name : decimalBoxes()) {
        auto* box = findChild<QLineEdit*>(name);
        platform::applyCharFilter(box, [](int key) { return mod一般::KeyFilter(key, 3); });
        if (!dateBoxes.contains(name))
            box->setAlignment(Qt::AlignRight);
    }
    // Custom items 3 to 5 get right alignment but no key filter. checkBeforeSave refuses their
    // text when it does not read as a whole number.
    for (const char* name : { "txt加項3", "txt加項4", "txt加項5", "txt減項3", "txt減項4", "txt減項5" })
        findChild<QLineEdit*>(QString::fromUtf8(name))->setAlignment(Qt::AlignRight);
    for (const char* name : { "txt身份證號", "txt轉帳帳號" })
        platform::applyCharFilter(findChild<QLineEdit*>(QString::fromUtf8(name)), mod一般::UpperCaseKey);
    for (const QString& name : dateBoxes) {
        QLineEdit* box = findChild<QLineEdit*>(name);
        box->installEventFilter(this);
        m_dateBoxes << box;
    }
    // Every change of the monthly pay, typed or shown, derives the other two; a shown record
    // then writes its stored figures over them.
    connect(findChild<QLineEdit*>(QStringLiteral("txt月薪")), &QLineEdit::textChanged, this, [this](const QString& m) {
        const DerivedPay p = derivePay(m, m_conventions);
        findChild<QLineEdit*>(QStringLiteral("txt日薪"))->setText(p.daily);
        findChild<QLineEdit*>(QStringLiteral("txt時薪"))->setText(p.hourly);
    });
    auto* pick = findChild<QPushButton*>(QStringLiteral("scmd員工代號"));
    // Only a new record may take its identity from the picker, so the button is enabled only in
    // prepareAdd.
    pick->setEnabled(false);
    connect(pick, &QPushButton::clicked, this, [this] { PickEmployee(); });
}

void frm人事管理系統::buildDetailToolbars()
{
    auto* pay = findChild<QGroupBox*>(QStringLiteral("Frame2"));
    const int buttonTwips = 900;
    // Builds one bar of three actions from detailButtons, starting at index first, plus one red
    // marker line per button.
    auto toolbar = [&](const char* name, int top, int first) {
        auto* bar = new QToolBar(pay);
        bar->setObjectName(QString::fromLatin1(name));
        bar->move(px(9300), px(top));
        QList<QAction*> actions;
        for (int i = first; i < first + 3; ++i) {
            const QString key = QString::fromUtf16(detailButtons[i].second);
            // The bar's first key is padded with two spaces on each side.
            QAction* a = bar->addAction(i == first ? QStringLiteral("  %1  ").arg(key) : key);
            a->setObjectName(key);
            a->setToolTip(key);
            QWidget* button = bar->widgetForAction(a);
            // Each button is at least 900 twips wide, or as wide as its text needs.
            button->setFixedWidth(std::max(px(buttonTwips), button->sizeHint().width()));
            connect(a, &QAction::triggered, this, [this, key] { OpenDetail(key); });
            actions << a;
        }
        // The bar takes the room its buttons, handle and spacing need, so none goes behind
        // the overflow button; each red marker is then placed under its own button.
        bar->resize(0, px(420));
        platform::fitToButtons(bar);
        // The layout is activated so the button geometries read next are current.
        bar->layout()->activate();
        for (QAction* a : actions) {
            // Button geometry is relative to the bar. Translating it by the bar's position gives
            // coordinates in Frame2, which holds the line.
            const QRect button = bar->widgetForAction(a)->geometry().translated(bar->pos());
            auto* line = new QFrame(pay);
            line->setObjectName(QStringLiteral("lne") + a->objectName());
            // The line is inset 150 twips on each side of its button. It sits no higher than 450
            // twips below the bar's top, or 2 pixels under the bar's bottom if that is lower. For
            // example, Toolbar3 at 830 puts it no higher than 1280 twips.
            line->setGeometry(button.left() + px(150), std::max(px(top + 450), bar->geometry().bottom() + 2),
                button.width() - px(300), 3);
            line->setFixedHeight(3);
            line->setStyleSheet(QStringLiteral("background-color: #FF0000;"));
        }
        return bar;
    };
    // Toolbar2 at 150 twips holds 學歷, 經歷 and 特休; Toolbar3 at 830 twips holds 家庭, 勞健保 and 調薪.
    m_toolbar2 = toolbar("Toolbar2", 150, 0);
    m_toolbar3 = toolbar("Toolbar3", 830, 3);
}

// Seven columns map to lists through the table. 其他加項N and 其他減項N drop their first two characters,
// so 其他加項3 becomes txt加項3. Every other column becomes txt plus its name. A name with no matching
// control yields null, and callers skip it.
QWidget* frm人事管理系統::control(const QString& column) const
{
    static const QMap<QString, QString> renamed = { { "加班費1_1", "cbo加班1" }, { "加班費2_1", "cbo加班2" },
        { "日月薪", "cbo日月薪" }, { "事假單位", "cbo事假單位" }, { "病假單位", "cbo病假單位" },
        { "遲到單位", "cbo遲到單位" }, { "曠職單位", "cbo曠職單位" } };
    QString name = renamed.value(column);
    if (name.isEmpty()) {
        if (column.startsWith(QStringLiteral("其他加項")) || column.startsWith(QStringLiteral("其他減項")))
            name = QStringLiteral("txt") + column.mid(2);
        else
            name = QStringLiteral("txt") + column;
    }
    return recordPanel()->findChild<QWidget*>(name);
}

bool frm人事管理系統::checkBeforeSave(SaveKind kind)
{
    // The base checks run first, and a refusal there stops the save before any figure is read.
    if (!masters::CodeTableWindow::checkBeforeSave(kind))
        return false;
    // A figure is stored as the number read from its box, and the custom items 3 to 5 take any
    // key: a text that reads as another number ("1,500" as 1) is refused, so that what the
    // window shows after the save is what was stored.
    for (const QString& column : personnel::numberColumns()) {
        // Columns whose control is not a line edit, the lists among them, are skipped, as are
        // figures readsWhole accepts.
        auto* figure = qobject_cast<QLineEdit*>(control(column));
        if (!figure || personnel::readsWhole(figure->text()))
            continue;
        QString caption = column;
        // For a custom item, the message uses its payroll caption without a trailing colon. An
        // empty caption falls back to the column name.
        if (column.startsWith(QStringLiteral("其他"))) {
            const auto* label = recordPanel()->findChild<QLabel*>(QStringLiteral("lbl") + column.mid(2));
            if (label && !label->text().trimmed().isEmpty())
                caption = label->text().trimmed().remove(QRegularExpression(QStringLiteral("[:：]$")));
        }
        platform::showExclamation(QStringLiteral("「%1」輸入錯誤!").arg(caption), QStringLiteral("錯誤"));
        figure->setFocus();
        figure->selectAll();
        return false;
    }
    return true;
}

bool frm人事管理系統::fillFields(const QVariantList& values)
{
    const QStringList columns = personnelTable().columnNames();
    // Only the first 44 columns of personnelTable are filled, in column order. A non-editable list
    // selects the matching item; findText's -1 for an unknown text leaves the list with no
    // selection.
    for (int i = 0; i < 44; ++i) {
        const QString text = platform::textOf(values.value(i)).trimmed();
        QWidget* w = control(columns[i]);
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            if (list->isEditable())
                list->setEditText(text);
            else
                list->setCurrentIndex(list->findText(text));
        } else if (w) {
            platform::setFieldText(w, text);
        }
    }
    return true;
}

QVariantList frm人事管理系統::valuesFromFields()
{
    // recordValues asks for each column's text, and an unmapped column gives an empty string.
    return recordValues([this](const QString& column) {
        QWidget* w = control(column);
        return w ? platform::fieldText(w) : QString();
    });
}

std::optional<QVariantList> frm人事管理系統::loadValues(const QString& code)
{
    // Markers are hidden and the picker disabled before the read, so a failed load shows none of
    // the previous record's state.
    hideMarkers();
    findChild<QPushButton*>(QStringLiteral("scmd員工代號"))->setEnabled(false);
    auto values = core::RecordWindowBase::loadValues(code);
    if (values) {
        // Read with the record: a failure here is a failure of the display.
        const auto shown = detailMarkers(platform::database(), code);
        for (const auto& [marker, key] : detailButtons)
            findChild<QWidget*>(QStringLiteral("lne") + QString::fromUtf16(key))->setProperty("pending", shown[marker]);
    }
    return values;
}

void frm人事管理系統::afterLoad(const QString&)
{
    for (const auto& [marker, key] : detailButtons) {
        QWidget* line = findChild<QWidget*>(QStringLiteral("lne") + QString::fromUtf16(key));
        line->setVisible(line->property("pending").toBool());
    }
    EnableDetailButtons();
}

void frm人事管理系統::prepareAdd()
{
    hideMarkers();
    DisableDetailButtons();
    // Each list is unlocked and set to its default for a new record, so cbo事假單位 becomes 天. The
    // picker is enabled before the base prepareAdd runs.
    for (const ListSpec& l : lists()) {
        auto* list = findChild<QComboBox*>(QString::fromUtf16(l.name));
        platform::setLocked(list, false);
        list->setCurrentIndex(list->findText(l.fallback));
    }
    findChild<QPushButton*>(QStringLiteral("scmd員工代號"))->setEnabled(true);
    core::RecordWindowBase::prepareAdd();
}

// Each detail dialog goes by the current code, so none can be opened without a shown record.
void frm人事管理系統::noRecordToShow() { DisableDetailButtons(); }

// Captions are loaded before EditMode, so unnamed items are already hidden on entry.
void frm人事管理系統::openAtFirstActivation()
{
    LoadPayItemCaptions();
    EditMode();
}

void frm人事管理系統::hideMarkers()
{
    for (const auto& [marker, key] : detailButtons)
        setMarker(marker, false);
}

// Every detailButtons entry with this marker is changed. A marker missing from the table changes
// nothing.
void frm人事管理系統::setMarker(DetailMarker marker, bool shown)
{
    for (const auto& [m, key] : detailButtons)
        if (m == marker)
            findChild<QWidget*>(QStringLiteral("lne") + QString::fromUtf16(key))->setVisible(shown);
}

// isHidden only reflects an explicit hide, so the answer holds even while the window itself is not
// shown, which isVisible would report as false.
bool frm人事管理系統::markerShown(DetailMarker marker) const
{
    for (const auto& [m, key] : detailButtons)
        if (m == marker)
            return !findChild<QWidget*>(QStringLiteral("lne") + QString::fromUtf16(key))->isHidden();
    return false;
}

void frm人事管理系統::EnableDetailButtons()
{
    for (QToolBar* bar : { m_toolbar2, m_toolbar3 })
        for (QAction* a : bar->actions())
            a->setEnabled(true);
}

void frm人事管理系統::DisableDetailButtons()
{
    for (QToolBar* bar : { m_toolbar2, m_toolbar3 })
        for (QAction* a : bar->actions())
            a->setEnabled(false);
}

void frm人事管理系統::LoadPayItemCaptions()
{
    platform::BusyCursor busy;
    // Additions are read before deductions. A failure stops the loop, so a deductions failure
    // leaves the additions already set, and an additions failure leaves every item as it was.
    for (bool additions : { true, false }) {
        const QString word = additions ? QStringLiteral("加項") : QStringLiteral("減項");
        QStringList names;
        try {
            names = payItemNames(platform::database(), additions);
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("取得加減項名稱錯誤"));
            return;
        }
        for (int i = 1; i <= 5; ++i) {
            auto* label = findChild<QLabel*>(QStringLiteral("lbl%1%2").arg(word).arg(i));
            auto* box = findChild<QLineEdit*>(QStringLiteral("txt%1%2").arg(word).arg(i));
            // names.value gives an empty name past the end of the list. With two addition names,
            // only 加項1 and 加項2 are shown.
            const QString name = names.value(i - 1);
            label->setText(name + QStringLiteral(":"));
            label->setVisible(!name.isEmpty());
            box->setVisible(!name.isEmpty());
        }
    }
}

void frm人事管理系統::PickEmployee()
{
    // A pick that returns false leaves the boxes untouched. Otherwise PickResult holds nine values
    // in the order of newPersonnelPicker's select, and the box list follows that order.
    if (!lookups::pick(QStringLiteral("frm員工輔助視窗_人事"), QString()))
        return;
    const char* boxes[] = { "txt員工代號", "txt員工姓名", "txt到職日期", "txt身份證號", "txt出生日期", "txt聯絡電話",
        "txt行動電話", "txt通訊地址", "txt戶籍地址" };
    for (size_t i = 0; i < std::size(boxes); ++i) {
        auto* box = findChild<QLineEdit*>(QString::fromUtf8(boxes[i]));
        const QString value = mod一般::PickResult[i].trimmed();
        // A picked value longer than its box is kept whole.
        if (value.size() > box->maxLength())
            box->setMaxLength(value.size());
        box->setText(value);
    }
    // Focus ends on the name, selected for editing.
    QLineEdit* name = box(QStringLiteral("員工姓名"));
    name->setFocus();
    name->selectAll();
}

void frm人事管理系統::OpenDetail(const QString& key)
{
    static const QMap<QString, QString> dialogs
        = { { "學歷", "frm人事學歷" }, { "經歷", "frm人事經歷" }, { "特休", "frm人事特休" }, { "家庭", "frm人事家庭" },
              { "勞健保", "frm人事勞健保" }, { "調薪", "frm人事調薪" } };
    // The bar holding the action is found by the action's object name. The whole bar stays
    // disabled while the modal dialog is open, so its buttons cannot be triggered again meanwhile.
    QToolBar* bar = m_toolbar2->findChild<QAction*>(key) ? m_toolbar2 : m_toolbar3;
    bar->setEnabled(false);
    // The detail dialogs read the record's code from ParentKey, so it is set before the dialog
    // opens.
    mod一般::ParentKey = CurrentCode;
    platform::openModalWindow(dialogs.value(key));
    bar->setEnabled(true);
}

bool frm人事管理系統::previewKey(QKeyEvent* e)
{
    // Enter in 通訊地址 copies that address into 戶籍地址 when it is empty and unlocked. The key then
    // still goes on to the base handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && focusWidget() == findChild<QLineEdit*>(QStringLiteral("txt通訊地址"))) {
        QLineEdit* registered = box(QStringLiteral("戶籍地址"));
        if (registered->text().trimmed().isEmpty() && !platform::isLocked(registered))
            registered->setText(box(QStringLiteral("通訊地址"))->text());
    }
    return masters::CodeTableWindow::previewKey(e);
}

bool frm人事管理系統::eventFilter(QObject* watched, QEvent* event)
{
    // Only the three date boxes registered in wireFields are padded, and every event continues to
    // the base filter.
    if (event->type() == QEvent::FocusOut && m_dateBoxes.contains(watched))
        mod一般::PadRocDateBox(static_cast<QLineEdit*>(watched), 0);
    return masters::CodeTableWindow::eventFilter(watched, event);
}
