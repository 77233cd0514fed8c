/*
 * Builds a print-criteria window from a CriteriaWindowSpec and runs its print. The constructor
 * moves the spec in and calls build, which turns each spec box into a QLineEdit with its key
 * filter and padding, an optional range option, name label and picker button, then adds the option
 * groups and check boxes. m_boxes and m_labels stay index-parallel to m_spec.boxes, and
 * lookUpCode, resolveCodeBoxes, onFirstActivation and the checks all rely on that. Printing runs
 * printOrPreview, then checkDates, resolveCodeBoxes, beforePrint and job, then PrintRoutine, and
 * stops with nullopt at the first step that fails.
 */
#include "core/CriteriaWindow.h"

#include "core/mod一般.h"
#include "platform/db/Database.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace core {

namespace {
    // Auto-default is turned off so that a button taking the focus does not become the one Enter
    // presses while the user types in the criteria boxes.
    QPushButton* button(const QString& text, const QString& name)
    {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    }

    // A typed month and day written with four digits: "315" becomes "0315".
    void padMonthDay(QLineEdit* box)
    {
        // Only text that parses as an integer is rewritten. Empty or non-numeric text stays as it
        // is, and a value over four digits keeps all its digits because the width is a minimum.
        bool number = false;
        const int value = box->text().trimmed().toInt(&number);
        if (number)
            box->setText(QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')));
    }

    // Checked against a leap year, so 29 February is a birthday like any other.
    bool isMonthDay(const QString& text)
    {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return true;
        // The text must have exactly four characters, month then day. "1301" fails because month
        // 13 is invalid. Non-digits parse as 0, which is never a valid month or day.
        return t.size() == 4 && QDate(2000, t.left(2).toInt(), t.mid(2).toInt()).isValid();
    }

    // Options are coloured when clicked: the chosen blue, the others grey.
    void colourOptions(QButtonGroup* group, int chosen)
    {
        for (QAbstractButton* b : group->buttons()) {
            QPalette p = b->palette();
            p.setColor(QPalette::WindowText, group->id(b) == chosen ? QColor(0, 0, 0xFF) : QColor(0x80, 0x80, 0x80));
            // The button text follows the same colour as the window text, so the option's label is
            // coloured whichever role the style paints it with.
            p.setColor(QPalette::ButtonText, p.color(QPalette::WindowText));
            b->setPalette(p);
        }
    }
} // namespace

CriteriaWindow::CriteriaWindow(CriteriaWindowSpec spec, QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Leaves, parent)
    , m_spec(std::move(spec))
{
    // The spec is already moved into m_spec here, because build reads it.
    setObjectName(m_spec.unitName);
    setWindowTitle(m_spec.caption);
    build();
    // Load
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
}

void CriteriaWindow::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    QAction* exit = toolbar->addAction(QStringLiteral("   離開   "));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    outer->addWidget(toolbar);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QVBoxLayout(frame);
    auto* heading = new QLabel(QStringLiteral("條件設定"));
    heading->setObjectName(QStringLiteral("Label21"));
    form->addWidget(heading);
    // The option of a range stands in its first box's caption.
    if (m_spec.rangeChoice) {
        m_rangeGroup = new QButtonGroup(this);
        m_rangeGroup->setObjectName(m_spec.rangeChoice->name);
        // The range group also goes into m_groups, so chosen() and choose() reach it by the
        // rangeChoice name like any other option group.
        m_groups.push_back(m_rangeGroup);
    }
    // Gives a radio button only to a box named as some range's fromBox, and only for the first
    // such range. The button's id is the range's index, so checkedId() indexes ranges directly.
    // Range 1 of "sopt條件設定" is named "sopt條件設定_1".
    auto rangeOption = [this](const QString& boxName, const QString& caption) -> QRadioButton* {
        if (!m_spec.rangeChoice)
            return nullptr;
        const auto& ranges = m_spec.rangeChoice->ranges;
        for (size_t i = 0; i < ranges.size(); ++i) {
            if (ranges[i].fromBox != boxName)
                continue;
            auto* option = new QRadioButton(caption);
            option->setObjectName(QStringLiteral("%1_%2").arg(m_spec.rangeChoice->name).arg(i));
            m_rangeGroup->addButton(option, int(i));
            return option;
        }
        return nullptr;
    };
    QHBoxLayout* row = nullptr;
    for (const CriteriaBox& b : m_spec.boxes) {
        const bool upperOfPair = b.kind == CriteriaKind::DateTo || b.kind == CriteriaKind::MonthDayTo
            || b.kind == CriteriaKind::MonthTo || b.pairsWithPrevious;
        // An upper box (DateTo, MonthDayTo, MonthTo or pairsWithPrevious) joins the current row.
        // Any other box, or an upper box that comes first, starts a new row.
        if (!upperOfPair || !row) {
            row = new QHBoxLayout;
            form->addLayout(row);
        }
        auto* box = new QLineEdit;
        if (QRadioButton* option = rangeOption(b.name, b.caption)) {
            row->addWidget(option);
            // The option takes the place of the caption label, and clicking it puts the focus in
            // its box with the text selected.
            connect(option, &QRadioButton::clicked, box, [box] {
                box->setFocus();
                box->selectAll();
            });
        } else {
            // An upper box shows "～" instead of its caption, so a pair reads caption, lower box,
            // ～, upper box.
            auto* caption = new QLabel(upperOfPair ? QStringLiteral("～") : b.caption);
            if (!b.captionName.isEmpty())
                caption->setObjectName(b.captionName);
            row->addWidget(caption);
        }
        box->setObjectName(b.name);
        box->setMaxLength(b.maxLength);
        platform::selectAllOnFocus(box);
        // The date-like kinds share one key filter and pad when editing finishes to their own
        // width: 7 for dates, 5 for billing months, 3 for years. Text boxes get no filter.
        if (b.kind == CriteriaKind::DateFrom || b.kind == CriteriaKind::DateTo) {
            platform::applyCharFilter(box, [](int key) { return mod一般::KeyFilter(key, 1); });
            connect(box, &QLineEdit::editingFinished, box, [box] { mod一般::PadRocDateBox(box, 7); });
        } else if (b.kind == CriteriaKind::MonthDayFrom || b.kind == CriteriaKind::MonthDayTo) {
            platform::applyCharFilter(box, [](int key) { return mod一般::KeyFilter(key, 1); });
            connect(box, &QLineEdit::editingFinished, box, [box] { padMonthDay(box); });
        } else if (b.kind == CriteriaKind::MonthFrom || b.kind == CriteriaKind::MonthTo) {
            platform::applyCharFilter(box, [](int key) { return mod一般::KeyFilter(key, 1); });
            connect(box, &QLineEdit::editingFinished, box, [box] { mod一般::PadRocDateBox(box, 5); });
        } else if (b.kind == CriteriaKind::Year) {
            platform::applyCharFilter(box, [](int key) { return mod一般::KeyFilter(key, 1); });
            connect(box, &QLineEdit::editingFinished, box, [box] { mod一般::PadRocDateBox(box, 3); });
        } else if (b.kind == CriteriaKind::Upper) {
            platform::applyCharFilter(box, &mod一般::UpperCaseKey);
        } else if (b.kind == CriteriaKind::Period) {
            platform::applyCharFilter(box, [](int key) { return mod一般::KeyFilter(key, 1); });
            // Period pads to the box's own maxLength, captured by value when the box is built.
            connect(box, &QLineEdit::editingFinished, box,
                [box, digits = b.maxLength] { mod一般::PadRocDateBox(box, digits); });
        }
        if (!b.clears.isEmpty())
            connect(box, &QLineEdit::textChanged, this, [this, cleared = b.clears] {
                if (QLineEdit* other = this->box(cleared))
                    other->clear();
            });
        row->addWidget(box);
        // Every box pushes one entry into m_labels, nullptr when it has no label, so the two
        // vectors keep the same indexes.
        m_boxes.push_back(box);
        QLabel* nameLabel = nullptr;
        if (!b.nameLabel.isEmpty()) {
            nameLabel = new QLabel;
            nameLabel->setObjectName(b.nameLabel);
            nameLabel->setMinimumWidth(120);
            row->addWidget(nameLabel);
            // Any edit empties the label, so a name shows only for text that setCode wrote. This
            // is why setCode writes the box before the label.
            connect(box, &QLineEdit::textChanged, nameLabel, &QLabel::clear);
            // The box's own index is captured, so Enter looks up that box's spec entry.
            const size_t index = m_boxes.size() - 1;
            connect(box, &QLineEdit::returnPressed, this, [this, index] { lookUpCode(index); });
        }
        m_labels.push_back(nameLabel);
        if (nameLabel && !b.pickerButton.isEmpty()) {
            auto* picker = button(b.pickerCaption, b.pickerButton);
            connect(picker, &QPushButton::clicked, this, [this, box, pick = b.pickNamed] {
                if (!pick)
                    return;
                // The picker here opens on an empty string rather than the typed text. A choice
                // with a blank code counts as no choice and leaves box and label unchanged.
                if (const auto chosen = pick(QString()); chosen && !chosen->code.trimmed().isEmpty()) {
                    setCode(box->objectName(), *chosen);
                    box->setFocus();
                }
            });
            row->addWidget(picker);
        } else if (!b.pickerButton.isEmpty()) {
            auto* picker = button(b.pickerCaption, b.pickerButton);
            connect(picker, &QPushButton::clicked, this, [this, box, pick = b.pick, pickInto = b.pickInto] {
                // pickInto takes precedence over pick. When neither is set, the button does
                // nothing.
                if (pickInto) {
                    pickInto(*this);
                    return;
                }
                if (!pick)
                    return;
                // The picker gets the trimmed text, and the chosen text is trimmed again before it
                // goes into the box.
                if (const auto chosen = pick(box->text().trimmed())) {
                    box->setText(chosen->trimmed());
                    box->setFocus();
                }
            });
            row->addWidget(picker);
        }
        row->addStretch();
    }
    for (const CriteriaOptionGroup& g : m_spec.optionGroups) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(g.caption));
        auto* group = new QButtonGroup(this);
        group->setObjectName(g.name);
        for (int i = 0; i < g.options.size(); ++i) {
            auto* option = new QRadioButton(g.options[i]);
            option->setObjectName(QStringLiteral("%1_%2").arg(g.name).arg(i));
            group->addButton(option, i);
            line->addWidget(option);
        }
        // The ids are option indexes. A chosen of -1, or one past the options, has no button, so
        // the group opens with nothing checked or coloured.
        if (group->button(g.chosen)) {
            group->button(g.chosen)->setChecked(true);
            colourOptions(group, g.chosen);
        }
        connect(group, &QButtonGroup::idClicked, group, [group](int i) { colourOptions(group, i); });
        line->addStretch();
        form->addLayout(line);
        m_groups.push_back(group);
    }
    for (const CriteriaCheck& c : m_spec.checks) {
        auto* check = new QCheckBox(c.caption);
        check->setObjectName(c.name);
        check->setChecked(c.checked);
        form->addWidget(check);
        m_checks.push_back(check);
    }
    for (size_t i = 0; i < m_spec.checks.size(); ++i) {
        const QStringList& shown = m_spec.checks[i].shows;
        if (shown.isEmpty())
            continue;
        // m_checks[i] belongs to m_spec.checks[i], since both vectors were filled in the same
        // order.
        QCheckBox* owner = m_checks[i];
        auto showOrHide = [this, owner, shown] {
            for (QCheckBox* other : m_checks)
                if (shown.contains(other->objectName()))
                    other->setVisible(owner->isChecked());
        };
        connect(owner, &QCheckBox::toggled, this, showOrHide);
        // This runs once right away, so the shown boxes' starting visibility matches the owner's
        // starting state.
        showOrHide();
    }
    // The range group starts with its chosen range checked and coloured. The recolouring on each
    // click is connected only in this branch.
    if (m_rangeGroup && m_rangeGroup->button(m_spec.rangeChoice->chosen)) {
        m_rangeGroup->button(m_spec.rangeChoice->chosen)->setChecked(true);
        colourOptions(m_rangeGroup, m_spec.rangeChoice->chosen);
        connect(m_rangeGroup, &QButtonGroup::idClicked, m_rangeGroup, [g = m_rangeGroup](int i) { colourOptions(g, i); });
    }
    outer->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    auto* print = button(QStringLiteral("列印"), QStringLiteral("ssc列印"));
    auto* preview = button(QStringLiteral("預覽列印"), QStringLiteral("ssc預覽列印"));
    auto* back = button(QStringLiteral("離　　開"), QStringLiteral("ssc回前畫面_列印"));
    // 列印 passes 0 and 預覽列印 passes -1 on to PrintRoutine. The outcome is not used here.
    connect(print, &QPushButton::clicked, this, [this] { printOrPreview(0); });
    connect(preview, &QPushButton::clicked, this, [this] { printOrPreview(-1); });
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(print);
    buttons->addWidget(preview);
    buttons->addWidget(back);
    outer->addLayout(buttons);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    outer->addWidget(status);
}

QLineEdit* CriteriaWindow::box(const QString& name) const
{
    // The search is linear, so with duplicate names the first box wins. An unknown name gives
    // nullptr.
    for (QLineEdit* b : m_boxes)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

QString CriteriaWindow::text(const QString& name) const
{
    const QLineEdit* b = box(name);
    // An unknown name gives an empty string, the same as an empty box.
    return b ? b->text().trimmed() : QString();
}

int CriteriaWindow::chosen(const QString& optionGroup) const
{
    for (const QButtonGroup* g : m_groups)
        if (g->objectName() == optionGroup)
            return g->checkedId();
    return -1;
}

void CriteriaWindow::choose(const QString& optionGroup, int index)
{
    for (QButtonGroup* g : m_groups)
        if (g->objectName() == optionGroup && g->button(index))
            g->button(index)->click();
}

bool CriteriaWindow::isChecked(const QString& check) const
{
    for (const QCheckBox* c : m_checks)
        if (c->objectName() == check)
            return c->isChecked();
    // An unknown check name counts as unticked.
    return false;
}

QString CriteriaWindow::label(const QString& name) const
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->objectName() == name && m_labels[i])
            return m_labels[i]->text();
    return QString();
}

void CriteriaWindow::setCode(const QString& name, const CodeAndName& value)
{
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i]->objectName() != name)
            continue;
        // Every box with that name is written. Setting the box's text empties its label through
        // textChanged, and the label is set right after.
        m_boxes[i]->setText(value.code.trimmed());
        if (m_labels[i])
            m_labels[i]->setText(value.name.trimmed());
    }
}

// Enter in a code box: the typed code or name, else the picker on the typed text.
void CriteriaWindow::lookUpCode(size_t index)
{
    // The lookup runs first. pickNamed opens only when the lookup finds nothing, and a pick with a
    // blank code counts as a cancel. m_labels[index] is never null here, because only boxes with a
    // name label connect Enter to this method.
    const CriteriaBox& b = m_spec.boxes[index];
    QLineEdit* box = m_boxes[index];
    const QString typed = box->text().trimmed();
    std::optional<CodeAndName> found = b.lookup ? b.lookup(typed) : std::nullopt;
    if (!found && b.pickNamed) {
        found = b.pickNamed(typed);
        if (found && found->code.trimmed().isEmpty())
            found.reset();
        // The label can still show a name only when the box was not edited since setCode filled
        // it, so a cancelled pick then leaves that earlier choice alone.
        if (!found && b.cancelKeepsNamedBox && !m_labels[index]->text().isEmpty())
            return;
    }
    // A failed lookup with no picker also gets here and empties both the box and its label.
    setCode(box->objectName(), found.value_or(CodeAndName {}));
}

void CriteriaWindow::resolveCodeBoxes()
{
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const CriteriaBox& b = m_spec.boxes[i];
        if (!b.resolvedAtPrint || !b.lookup)
            continue;
        // Each such box goes through lookup again, and a failure empties the box and its label.
        // This runs before beforePrint and job, so both read codes rather than typed names.
        setCode(b.name, b.lookup(m_boxes[i]->text().trimmed()).value_or(CodeAndName {}));
    }
}

void CriteriaWindow::onFirstActivation()
{
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        // With today as yyyMMdd, DateFrom becomes yyyMM01 and MonthDayFrom becomes MM01. DateTo
        // takes the month end, MonthDayTo takes its last four digits, and both month kinds take
        // yyyMM.
        if (m_spec.boxes[i].kind == CriteriaKind::DateFrom)
            m_boxes[i]->setText(mod一般::RocToday().left(5) + QStringLiteral("01"));
        else if (m_spec.boxes[i].kind == CriteriaKind::DateTo)
            m_boxes[i]->setText(mod一般::RocMonthEnd());
        else if (m_spec.boxes[i].kind == CriteriaKind::MonthDayFrom)
            m_boxes[i]->setText(mod一般::RocToday().mid(3, 2) + QStringLiteral("01"));
        else if (m_spec.boxes[i].kind == CriteriaKind::MonthDayTo)
            m_boxes[i]->setText(mod一般::RocMonthEnd().right(4));
        else if (m_spec.boxes[i].kind == CriteriaKind::MonthFrom || m_spec.boxes[i].kind == CriteriaKind::MonthTo)
            m_boxes[i]->setText(mod一般::RocToday().left(5));
        // A spec's initial text replaces the kind's default. firstActivation then runs after all
        // defaults are set.
        if (m_spec.boxes[i].initial)
            m_boxes[i]->setText(m_spec.boxes[i].initial());
    }
    if (m_spec.firstActivation)
        m_spec.firstActivation(*this);
    if (!m_boxes.empty()) {
        m_boxes.front()->setFocus();
        m_boxes.front()->selectAll();
    }
}

namespace {
    // Pads every box, then checks them in order; the first invalid one takes the focus.
    bool checkDateBoxes(const std::vector<QLineEdit*>& dates, const QString& message)
    {
        // Every box is padded first, so all of them show the padded form even when an earlier one
        // then fails. A result of 9 from CheckRocDate counts as invalid.
        for (QLineEdit* d : dates)
            mod一般::PadRocDateBox(d, 7);
        for (QLineEdit* d : dates) {
            if (mod一般::CheckRocDate(d->text()) == 9) {
                platform::showMessage({ message, QStringLiteral("錯誤"), platform::MsgIcon::Exclamation });
                d->setFocus();
                return false;
            }
        }
        return true;
    }
} // namespace

bool CriteriaWindow::checkMonths()
{
    // Billing months: padded to five digits, then each tested as its first day, in order.
    std::vector<QLineEdit*> months;
    // isHidden skips boxes a window has hidden, so neither padding nor checking touches them.
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if ((m_spec.boxes[i].kind == CriteriaKind::MonthFrom || m_spec.boxes[i].kind == CriteriaKind::MonthTo)
            && !m_boxes[i]->isHidden())
            months.push_back(m_boxes[i]);
    for (QLineEdit* m : months)
        mod一般::PadRocDateBox(m, 5);
    for (QLineEdit* m : months) {
        const QString month = m->text().trimmed();
        if (month.isEmpty() && m_spec.emptyMonthPasses)
            continue;
        // A month is tested as its first day: "yyyMM" becomes "yyyMM01". An empty month fails
        // unless emptyMonthPasses allows it.
        if (month.isEmpty() || mod一般::CheckRocDate(month + QStringLiteral("01")) == 9) {
            platform::showMessage({ m_spec.monthError, QStringLiteral("錯誤"), platform::MsgIcon::Exclamation });
            m->setFocus();
            return false;
        }
    }
    return true;
}

bool CriteriaWindow::checkDates()
{
    // && short-circuits, so when the first group fails, the second is neither padded nor checked.
    if (m_spec.datesBeforeMonths)
        return checkDayDates() && checkMonths();
    return checkMonths() && checkDayDates();
}

bool CriteriaWindow::checkDayDates()
{
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_spec.boxes[i].kind != CriteriaKind::Year)
            continue;
        QLineEdit* year = m_boxes[i];
        mod一般::PadRocDateBox(year, 3);
        // The year is tested as 1 January: "yyy" becomes "yyy0101". On failure its text is
        // selected for retyping.
        if (mod一般::CheckRocDate(year->text().trimmed() + QStringLiteral("0101")) == 9) {
            platform::showMessage({ m_spec.yearError, QStringLiteral("錯誤"), platform::MsgIcon::Exclamation });
            year->setFocus();
            year->selectAll();
            return false;
        }
    }
    // With a range choice, the method returns after the chosen range, so month-day boxes and the
    // other date boxes go unchecked. A checkedId outside ranges, including -1, passes.
    if (m_spec.rangeChoice) {
        // Only the chosen range counts: a wrong date in the other one does not stop the print.
        const auto& ranges = m_spec.rangeChoice->ranges;
        const int chosen = m_rangeGroup->checkedId();
        if (chosen < 0 || size_t(chosen) >= ranges.size())
            return true;
        const auto& range = ranges[size_t(chosen)];
        std::vector<QLineEdit*> dates;
        for (const QString& name : { range.fromBox, range.toBox })
            if (QLineEdit* b = box(name))
                dates.push_back(b);
        return checkDateBoxes(dates, range.dateError);
    }
    // Month-days are padded before checking, so "315" is tested as "0315". They use the window's
    // dateError message.
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_spec.boxes[i].kind == CriteriaKind::MonthDayFrom || m_spec.boxes[i].kind == CriteriaKind::MonthDayTo)
            padMonthDay(m_boxes[i]);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const CriteriaKind kind = m_spec.boxes[i].kind;
        if ((kind == CriteriaKind::MonthDayFrom || kind == CriteriaKind::MonthDayTo) && !isMonthDay(m_boxes[i]->text())) {
            platform::showMessage({ m_spec.dateError, QStringLiteral("錯誤"), platform::MsgIcon::Exclamation });
            m_boxes[i]->setFocus();
            return false;
        }
    }
    std::vector<QLineEdit*> dates;
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_spec.boxes[i].kind == CriteriaKind::DateFrom || m_spec.boxes[i].kind == CriteriaKind::DateTo)
            dates.push_back(m_boxes[i]);
    return checkDateBoxes(dates, m_spec.dateError);
}

std::optional<PrintOutcome> CriteriaWindow::printOrPreview(qint16 preview)
{
    // Any failed check has already shown its message and placed the focus, so this just returns
    // nullopt.
    if (!checkDates())
        return std::nullopt;
    resolveCodeBoxes();
    if (m_spec.beforePrint && !m_spec.beforePrint(*this))
        return std::nullopt;
    const PrintJob job = m_spec.job(*this);
    // Always the application database with a default PrintPolicy; preview is passed through
    // unchanged.
    return PrintRoutine(platform::database(), PrintPolicy {}, job, preview);
}

} // namespace core
