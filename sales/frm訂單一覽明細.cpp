/*
 * Builds the order overview's criteria form with fixed twips geometry. The form holds date and
 * order-number ranges, product and customer text, and four radio groups for pricing, completion,
 * delivery and sort order. Printing validates the two dates, then copies every box and choice into
 * mod一般's shared report globals. It hands PrintRoutine a job whose check query comes from
 * sales::orderListSql and whose layout is rpt訂單一覽明細; the query is built only after the globals are
 * set. The customer picker fills the customer box from the shared PickResult row.
 */
#include "sales/frm訂單一覽明細.h"

#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Db.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "sales/rpt訂單一覽明細.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QValidator>

using platform::rectTwips;

namespace {
// group is the key for the m_options map and the suffix of the button names, caption is the row
// label, options are the button texts, and initial is the index checked at the start.
struct Option {
    const char16_t* group;
    const char16_t* caption;
    QStringList options;
    int initial;
};
// Each row is 480 twips below the one before it, starting 700 twips from the top. Example: row 3
// gives 2140, and row 10 gives 5500.
int rowY(int row) { return 700 + 480 * row; }
} // namespace

frm訂單一覽明細::frm訂單一覽明細(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Leaves, parent)
{
    setObjectName(QStringLiteral("frm訂單一覽明細"));
    setWindowTitle(QStringLiteral("訂單一覽明細"));
    build();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
}

QLineEdit* frm訂單一覽明細::box(const QString& name) const { return findChild<QLineEdit*>(name); }

void frm訂單一覽明細::build()
{
    // The window is 8200 by 6100 twips, since rowY(10) + 600 = 6100. The status bar sits at 5740,
    // below the button row.
    resize(platform::px(8200), platform::px(rowY(10) + 600));
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    QAction* exit = bar->addAction(QStringLiteral("離開"));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setGeometry(rectTwips(0, rowY(10) + 240, 8200, 360));

    // Labels sit 30 twips lower than the 360-twip boxes, so their text lines up. The default width
    // is 1100.
    auto label = [this](const QString& text, int x, int row, int width = 1100) {
        (new QLabel(text, this))->setGeometry(rectTwips(x, rowY(row) + 30, width, 300));
    };
    QWidget* previous = nullptr;
    // Filter 1 gives the date key filter and focus-out padding, filter 2 upper-cases keys, and
    // filter 0 leaves typing alone. previous chains the tab order in creation order.
    auto edit = [&](const QString& name, int x, int row, int width, int length, int filter) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(rectTwips(x, rowY(row), width, 360));
        e->setMaxLength(length);
        platform::selectAllOnFocus(e);
        if (filter == 1)
            platform::applyCharFilter(e, [](int key) { return mod一般::KeyFilter(key, 1); });
        else if (filter == 2)
            platform::applyCharFilter(e, mod一般::UpperCaseKey);
        if (filter == 1)
            e->installEventFilter(this);
        if (previous)
            setTabOrder(previous, e);
        previous = e;
    };
    label(QStringLiteral("訂單日期:"), 300, 0);
    edit(QStringLiteral("txt日期_起"), 1400, 0, 1200, 7, 1);
    label(QStringLiteral("～"), 2700, 0, 300);
    edit(QStringLiteral("txt日期_末"), 3000, 0, 1200, 7, 1);
    label(QStringLiteral("訂單單號:"), 300, 1);
    edit(QStringLiteral("txt單號_起"), 1400, 1, 1200, 9, 2);
    label(QStringLiteral("～"), 2700, 1, 300);
    edit(QStringLiteral("txt單號_末"), 3000, 1, 1200, 9, 2);
    label(QStringLiteral("品　　名:"), 300, 2);
    edit(QStringLiteral("txt品名"), 1400, 2, 4000, 50, 0);
    label(QStringLiteral("客戶名稱:"), 300, 3);
    edit(QStringLiteral("txt客戶代號"), 1400, 3, 2400, 20, 2);
    auto* pick = new QPushButton(QStringLiteral("客戶視窗"), this);
    pick->setObjectName(QStringLiteral("scmd客戶代號"));
    pick->setGeometry(rectTwips(3900, rowY(3), 1100, 360));
    connect(pick, &QPushButton::clicked, this, [this] { PickCustomer(); });

    // The first three groups start at 全部 (index 2), and sorting starts at 訂單單號 (index 0).
    const Option options[] = {
        { u"批價", u"批　　價:", { QStringLiteral("已批價"), QStringLiteral("未批價"), QStringLiteral("全部") }, 2 },
        { u"完成", u"完　　工:", { QStringLiteral("已完工"), QStringLiteral("未完工"), QStringLiteral("全部") }, 2 },
        { u"送清", u"送　　清:", { QStringLiteral("已送清"), QStringLiteral("未送清"), QStringLiteral("全部") }, 2 },
        { u"排序", u"排　　序:", { QStringLiteral("訂單單號"), QStringLiteral("訂單日期"), QStringLiteral("客戶") },
            0 },
    };
    int row = 4;
    for (const Option& o : options) {
        label(QString::fromUtf16(o.caption), 300, row);
        auto* group = new QButtonGroup(this);
        const QString name = QStringLiteral("sopt") + QString::fromUtf16(o.group);
        for (int i = 0; i < o.options.size(); ++i) {
            auto* b = new QRadioButton(o.options[i], this);
            // Example: the first pricing button is named sopt批價0.
            b->setObjectName(name + QString::number(i));
            b->setGeometry(rectTwips(1400 + 1500 * i, rowY(row), 1400, 360));
            b->setChecked(i == o.initial);
            group->addButton(b, i);
        }
        m_options[QString::fromUtf16(o.group)] = group;
        ++row;
    }
    const std::pair<const char16_t*, const char16_t*> buttons[]
        = { { u"ssc列印", u"列印" }, { u"ssc預覽列印", u"預覽列印" }, { u"ssc回前畫面_列印", u"離　　開" } };
    int x = 1400;
    // The three buttons share row 9 at x = 1400, 3000 and 4600.
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(QString::fromUtf16(caption), this);
        b->setObjectName(QString::fromUtf16(name));
        b->setGeometry(rectTwips(x, rowY(9), 1400, 450));
        x += 1600;
    }
    connect(
        findChild<QPushButton*>(QStringLiteral("ssc列印")), &QPushButton::clicked, this, [this] { PrintOrderList(0); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), &QPushButton::clicked, this,
        [this] { PrintOrderList(-1); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")), &QPushButton::clicked, this, &QWidget::close);
}

void frm訂單一覽明細::choose(const QString& group, int index)
{
    // An index with no button is ignored.
    if (QAbstractButton* b = m_options.at(group)->button(index))
        b->setChecked(true);
}

// Returns -1 when no button in the group is checked.
int frm訂單一覽明細::chosen(const QString& group) const { return m_options.at(group)->checkedId(); }

void frm訂單一覽明細::onFirstActivation()
{
    // The first five characters of today's date are kept and followed by 01, giving the start of
    // the month; it pairs with RocMonthEnd in the end box.
    box(QStringLiteral("txt日期_起"))->setText(mod一般::RocToday().left(5) + QStringLiteral("01"));
    box(QStringLiteral("txt日期_末"))->setText(mod一般::RocMonthEnd());
    box(QStringLiteral("txt單號_起"))->clear();
    // The proposal is lower case though typing is upper-cased: set past the key filter.
    QLineEdit* last = box(QStringLiteral("txt單號_末"));
    const QValidator* filter = last->validator();
    last->setValidator(nullptr);
    last->setText(QStringLiteral("zzzzzzzzz"));
    last->setValidator(filter);
    box(QStringLiteral("txt日期_起"))->setFocus();
    box(QStringLiteral("txt日期_起"))->selectAll();
}

// Enter moves focus to the next field and is consumed. All other keys pass on.
bool frm訂單一覽明細::previewKey(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    return false;
}

bool frm訂單一覽明細::eventFilter(QObject* watched, QEvent* event)
{
    // Only the filter-1 date boxes install this filter, so any line edit that loses focus here is
    // a date box.
    if (event->type() == QEvent::FocusOut)
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            mod一般::PadRocDateBox(e, 0);
    return platform::FormWindow::eventFilter(watched, event);
}

void frm訂單一覽明細::PickCustomer()
{
    // The box receives element 1 of the chosen row. An empty element 0 means no choice, and the
    // box is left as it was.
    mod一般::PickResult.fill(QString());
    lookups::PickSearchText = box(QStringLiteral("txt客戶代號"))->text().trimmed();
    platform::openModalWindow(QStringLiteral("frm客戶輔助視窗"));
    if (mod一般::PickResult[0].trimmed().isEmpty())
        return;
    box(QStringLiteral("txt客戶代號"))->setText(mod一般::PickResult[1].trimmed());
    box(QStringLiteral("txt客戶代號"))->setFocus();
}

core::PrintOutcome frm訂單一覽明細::PrintOrderList(qint16 preview)
{
    QLineEdit* from = box(QStringLiteral("txt日期_起"));
    QLineEdit* to = box(QStringLiteral("txt日期_末"));
    // Both dates are padded before validation, so the check sees what will be sent.
    for (QLineEdit* b : { from, to })
        mod一般::PadRocDateBox(b, 0);
    for (QLineEdit* b : { from, to })
        if (mod一般::CheckRocDate(b->text().trimmed()) == 9) {
            platform::showExclamation(QStringLiteral("「訂單日期」輸入錯誤!"), QStringLiteral("錯誤"));
            b->setFocus();
            return core::PrintOutcome::Failed;
        }
    using namespace mod一般;
    auto text = [this](const char* name) { return box(QString::fromUtf8(name))->text().trimmed(); };
    ReportDateFrom = text("txt日期_起");
    // Empty upper bounds are widened: the date becomes "9999999", and the number becomes nine 'z'
    // characters, matching the box length of 9.
    ReportDateTo = text("txt日期_末").isEmpty() ? QStringLiteral("9999999") : text("txt日期_末");
    ReportFilter1 = text("txt單號_起");
    ReportFilter2 = text("txt單號_末").isEmpty() ? QStringLiteral("zzzzzzzzz") : text("txt單號_末");
    ReportFrom = text("txt品名");
    ReportTo = text("txt客戶代號");
    auto choice = [this](const char16_t* group) {
        const int i = chosen(QString::fromUtf16(group));
        // Example: 已批價 (index 0) gives 1, 未批價 (1) gives 2, and 全部 (2) gives 0.
        return qint16(i == 0 ? 1 : i == 1 ? 2 : 0);
    };
    ReportChoice1 = choice(u"批價");
    ReportChoice2 = choice(u"完成");
    ReportChoice3 = choice(u"送清");
    // Sort indices 0 to 2 become 1 to 3.
    ReportChoice4 = qint16(chosen(QStringLiteral("排序")) + 1);
    core::PrintJob job;
    // orderListSql fills checkParams through its argument, and its result becomes the check query.
    job.checkSql = sales::orderListSql(job.checkParams);
    // The date is taken once here and captured, so the layout built later prints the date of the
    // click.
    const QString printDate = RocTodayText();
    job.layout = [printDate] { return std::make_unique<rpt訂單一覽明細>(platform::database(), printDate); };
    job.title = QStringLiteral("訂單一覽明細");
    return core::PrintRoutine(platform::database(), {}, job, preview);
}
