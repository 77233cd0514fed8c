/*
 * Builds a code-table window from a CodeTableSpec; codeRecordPolicy and codePrintPanel derive
 * parts of such a spec from a code word and box sizes. The constructor hands the record and data
 * policies to RecordWindowBase. It then lays out the record panel, the query panel, the print
 * panel and its optional narrowing radio buttons. The print panel's print and back signals lead to
 * PrintRoutine and ReturnToPreviousScreen. Date boxes are listed for eventFilter, which pads them
 * when focus leaves. PrintRoutine sets the report criteria, builds the row check the way
 * CodeRoster builds its statement, and passes the spec's layout to core::PrintRoutine.
 */
#include "masters/CodeTableWindow.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace masters {

using platform::rectTwips;

namespace {
    // Each box starts this far right of its field's left, leaving the gap for the label.
    constexpr int labelWidth = 1170;
    // Rows are 480 twips apart from 300: row 2 is at 1260.
    int rowTop(int row) { return 300 + 480 * row; }
} // namespace

// Every text follows from `word`: with 銀行 the key column is 銀行代號 and the duplicate message is
// "銀行代號重複!".
core::RecordWindowPolicy codeRecordPolicy(const QString& caption, const QString& word, const QString& firstField)
{
    core::RecordWindowPolicy r;
    r.caption = caption;
    r.keyColumn = word + QStringLiteral("代號");
    r.firstFieldAfterLoad = firstField;
    r.unlockQuestion = QStringLiteral("確定修改%1代號?").arg(word);
    r.cannotShowMessage = QStringLiteral("依%1代號顯示資料發生錯誤!").arg(word);
    r.greatestCodeErrorTitle = QStringLiteral("取得所有%1代號錯誤").arg(word);
    r.nextCodeErrorTitle = QStringLiteral("取得%1代號流水號錯誤").arg(word);
    r.duplicateMessage = QStringLiteral("%1代號重複!").arg(word);
    return r;
}

// The lower box fills ReportFrom with no upper bound. The upper box fills ReportTo bounded by the
// key width. The panel opens on All, which locks both boxes.
core::PrintPanelSpec codePrintPanel(int boxLength, int keyWidth, bool upperCase, bool padTypedUpperKey)
{
    using core::Criterion;
    using core::UpperBound;
    core::PrintPanelSpec p;
    p.initialScope = core::PrintScope::All;
    p.scopeLocksBoxes = true;
    p.lowerBoxTakesShownKey = true;
    p.boxes = {
        { QString(), { Criterion::ReportFrom, boxLength, UpperBound::None, keyWidth, false, upperCase }, true },
        { QString(), { Criterion::ReportTo, boxLength, UpperBound::Key, keyWidth, padTypedUpperKey, upperCase } },
    };
    return p;
}

CodeTableWindow::CodeTableWindow(CodeTableSpec spec, QWidget* parent)
    : core::RecordWindowBase(spec.record, spec.data, parent)
    , m_spec(std::move(spec))
{
    setObjectName(m_spec.unitName);
    buildRecordPanel();
    m_query = std::make_unique<core::QueryPanel>(*this, queryPanel(), m_spec.query);
    // m_print must exist before buildPrintFilter, which adds its row to m_print's extra area.
    m_print = new core::PrintPanel(m_spec.print, printPanel());
    buildPrintFilter();
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) { PrintRoutine(preview); });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
    installKeyBoxHandlers();
    // The base class's keyBox() gets the same digits filter when the field of the key column asks
    // for Digits.
    for (const CodeField& f : m_spec.fields)
        if (f.column == m_spec.record.keyColumn && f.keys == CodeField::Keys::Digits)
            platform::applyCharFilter(keyBox(), [](int key) { return mod一般::KeyFilter(key, 1); });

    // Load
    adjustSize();
    // Sized before centring, so CenterForm uses the final size.
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
}

void CodeTableWindow::buildRecordPanel()
{
    QWidget* panel = recordPanel();
    if (m_spec.buildPanel) {
        m_spec.buildPanel(panel);
        return;
    }
    // Only this generated layout sets the minimum size; a spec's own buildPanel keeps its panel as
    // it builds it.
    panel->setMinimumSize(platform::px(11900), platform::px(6400));
    QWidget* previous = nullptr;
    for (const CodeField& f : m_spec.fields) {
        QWidget* w = nullptr;
        // E.g. left 300, row 1: box at x 1470, y 780, 360 high.
        const QRect place = rectTwips(f.left + labelWidth, rowTop(f.row), f.width, 360);
        if (f.kind == CodeField::Kind::Check) {
            auto* check = new QCheckBox(f.label, panel);
            // A check box has no separate label and stands at the field's left, not after the
            // label gap.
            check->setGeometry(rectTwips(f.left, rowTop(f.row), f.width, 360));
            w = check;
        } else {
            auto* label = new QLabel(f.label, panel);
            label->setObjectName(QStringLiteral("lbl") + f.column);
            // Widened leftwards for the installed face; the boxes keep their places.
            label->setGeometry(rectTwips(f.left - 90, rowTop(f.row) + 30, labelWidth + 90, 300));
            if (f.kind == CodeField::Kind::List) {
                auto* list = new QComboBox(panel);
                list->setEditable(false);
                list->setGeometry(place);
                w = list;
            } else {
                auto* edit = new QLineEdit(panel);
                edit->setMaxLength(f.maxLength);
                edit->setGeometry(place);
                w = edit;
            }
        }
        // The name prefix follows the kind: a Text field on 銀行代號 becomes txt銀行代號.
        const char* prefix = f.kind == CodeField::Kind::Check ? "chk" : f.kind == CodeField::Kind::List ? "cbo" : "txt";
        w->setObjectName(QString::fromLatin1(prefix) + f.column);
        // Key filters apply only to line edits, so `keys` is ignored for List and Check fields.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            switch (f.keys) {
            case CodeField::Keys::UpperCase:
                platform::applyCharFilter(edit, mod一般::UpperCaseKey);
                break;
            case CodeField::Keys::Date:
                platform::applyCharFilter(edit, [](int key) { return mod一般::KeyFilter(key, 1); });
                // The window watches each date box and lists it, so eventFilter knows which boxes
                // to pad.
                edit->installEventFilter(this);
                m_dateBoxes << edit;
                break;
            case CodeField::Keys::Price:
                platform::applyCharFilter(edit, [](int key) { return mod一般::KeyFilter(key, 3); });
                edit->setAlignment(Qt::AlignRight);
                break;
            case CodeField::Keys::Digits:
                platform::applyCharFilter(edit, [](int key) { return mod一般::KeyFilter(key, 1); });
                break;
            case CodeField::Keys::Plain:
                break;
            }
        }
        // `right` tracks the last edge so the beside label and the button follow, 60 twips apart.
        // With left 300 and width 1000, right is 2470, a 1500-wide label sits at 2530, and the
        // button at 4090.
        int right = f.left + labelWidth + f.width;
        if (!f.besideLabel.isEmpty()) {
            auto* beside = new QLabel(panel);
            beside->setObjectName(f.besideLabel);
            beside->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            beside->setGeometry(rectTwips(right + 60, rowTop(f.row), f.besideWidth, 360));
            right += 60 + f.besideWidth;
        }
        if (!f.button.isEmpty()) {
            auto* b = new QPushButton(f.buttonCaption, panel);
            b->setObjectName(f.button);
            b->setAutoDefault(false);
            // Without focus the button stays out of the tab chain set below.
            b->setFocusPolicy(Qt::NoFocus);
            // 30 twips higher and 420 tall, it overhangs the 360-high box by 30 above and below.
            b->setGeometry(rectTwips(right + 60, rowTop(f.row) - 30, 1300, 420));
        }
        // Tab order follows the order of `fields`.
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void CodeTableWindow::buildPrintFilter()
{
    const core::QueryFilterSpec& f = m_spec.printFilter;
    // Without captions no group exists, m_printFilter stays null and printFilter() returns 0.
    if (f.captions.isEmpty())
        return;
    auto* row = new QHBoxLayout;
    m_printFilter = new QButtonGroup(this);
    m_printFilter->setObjectName(f.name);
    for (int i = 0; i < f.captions.size(); ++i) {
        auto* option = new QRadioButton(f.captions[i]);
        option->setObjectName(f.name + QString::number(i));
        option->setChecked(i == f.initial);
        // The button id is the caption's index, so checkedId() indexes `conditions` directly.
        m_printFilter->addButton(option, i);
        row->addWidget(option);
    }
    row->addStretch(1);
    m_print->extraArea()->addLayout(row);
}

// With no button checked, checkedId() gives -1, and conditions.value(-1) then returns an empty
// condition.
int CodeTableWindow::printFilter() const { return m_printFilter ? m_printFilter->checkedId() : 0; }

void CodeTableWindow::choosePrintFilter(int index)
{
    // An index with no button is ignored.
    if (m_printFilter && m_printFilter->button(index))
        m_printFilter->button(index)->setChecked(true);
}

bool CodeTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The cast holds because only line edits are added to m_dateBoxes. The event still goes to the
    // base below.
    if (event->type() == QEvent::FocusOut && m_dateBoxes.contains(watched))
        mod一般::PadRocDateBox(static_cast<QLineEdit*>(watched), 0);
    return core::RecordWindowBase::eventFilter(watched, event);
}

void CodeTableWindow::EnterSearchMode()
{
    core::RecordWindowBase::EnterSearchMode();
    m_query->enter();
}

void CodeTableWindow::EnterPrintMode()
{
    core::RecordWindowBase::EnterPrintMode();
    // The panel gets the code now shown.
    m_print->enterPrintMode(CurrentCode);
}

core::PrintOutcome CodeTableWindow::PrintRoutine(qint16 preview)
{
    // Returns before touching the report criteria.
    if (!m_spec.layout)
        return core::PrintOutcome::Cancelled;
    // Set before the statement is built, since rosterQuery's key scope reads ReportFrom and
    // ReportTo.
    core::setReportCriteria(m_print->criteria(), m_print->criteriaTexts(), m_print->scope(), m_print->shownKey());
    const int filter = printFilter();
    const QString condition = m_spec.printFilter.conditions.value(filter);
    // Mirrors CodeRoster::ActiveReport_Initialize, with the chosen option's condition, so the
    // check tests the rows the roster is meant to print.
    const RosterQuery check = m_spec.roster.statement ? m_spec.roster.statement() : rosterQuery(m_spec.roster, condition);
    core::PrintJob job;
    job.checkSql = check.sql;
    job.checkParams = check.params;
    // Taken once and captured by value with the option, so the layout is built with that date and
    // option. The lambda also captures `this`, so the window must outlive the job.
    const QString printDate = mod一般::RocTodayText();
    job.layout = [this, printDate, filter] { return m_spec.layout(platform::database(), printDate, filter); };
    job.title = m_spec.roster.title;
    return core::PrintRoutine(platform::database(), {}, job, preview);
}

} // namespace masters
