/*
 * Builds a print panel's widgets from a PrintPanelSpec and reports the user's choices through
 * getters and signals. The constructor stacks, top to bottom, the scope options with the
 * single-key label, the range boxes, an optional editable list, the report options, the printer
 * options, an extra area and the button row, then appends itself to the page's layout. buildBoxes
 * fills m_boxes, m_rows and m_nameLabels in step, one entry per spec box, so index i names the
 * same box in each vector. enterPrintMode resets boxes and list on each entry into print mode.
 * criteria() and criteriaTexts() then line up element for element for setReportCriteria. Each
 * option group uses the option's index as the button id, so PrintScope values are ids directly.
 */
#include "core/PrintPanel.h"

#include "core/mod一般.h"
#include "platform/forms/Fields.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>

namespace core {

namespace {
    // The chosen option is drawn blue and the others grey. The single-key label is red on the
    // button colour when 列印單筆 is chosen, and grey on light grey otherwise.
    const QColor chosenColour(0x00, 0x00, 0xFF);
    const QColor greyColour(0x80, 0x80, 0x80);
    const QColor singleColour(0xFF, 0x00, 0x00);
    const QColor lightGrey(0xC0, 0xC0, 0xC0);

    // Both roles are set so the same call colours labels (WindowText) and radio buttons
    // (ButtonText).
    void setForeground(QWidget* w, const QColor& colour)
    {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, colour);
        p.setColor(QPalette::ButtonText, colour);
        w->setPalette(p);
    }

    // Compares against the button id, which buildOptions sets to the option's index.
    void colourOptions(QButtonGroup* group, int chosen)
    {
        for (QAbstractButton* b : group->buttons())
            setForeground(b, group->id(b) == chosen ? chosenColour : greyColour);
    }

    QLabel* caption(const QString& text, const QString& name)
    {
        auto* label = new QLabel(text);
        label->setObjectName(name);
        return label;
    }

    // Only typed keys are upper-cased: the bound the panel writes itself stays as written.
    void setUnfiltered(QLineEdit* box, const QString& text)
    {
        // The validator is put back after setText, so keys typed later are filtered again.
        const QValidator* filter = box->validator();
        box->setValidator(nullptr);
        box->setText(text);
        box->setValidator(filter);
    }

    // Without autoDefault, the button never becomes the default that Enter presses when the panel
    // sits in a dialog.
    QPushButton* button(const QString& text, const QString& name)
    {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    }
} // namespace

PrintPanel::PrintPanel(PrintPanelSpec spec, QWidget* page)
    : QWidget(page)
    , m_spec(std::move(spec))
{
    setObjectName(QStringLiteral("PrintPanel"));
    // An existing layout on the page is reused, so the panel goes below whatever the page already
    // holds.
    auto* outer = page->layout() ? page->layout() : new QVBoxLayout(page);
    outer->addWidget(this);

    auto* layout = new QVBoxLayout(this);
    if (m_spec.scopeOptions)
        buildScope(layout);
    buildBoxes(layout);
    if (!m_spec.list.name.isEmpty()) {
        auto* row = new QHBoxLayout;
        // The label's name drops the first three characters of the list's name, for example
        // "cbo科目借貸列印" becomes "lbl科目借貸列印".
        row->addWidget(caption(m_spec.list.caption, QStringLiteral("lbl") + m_spec.list.name.mid(3)));
        m_list = new QComboBox;
        m_list->setObjectName(m_spec.list.name);
        m_list->setEditable(true);
        m_list->setMinimumWidth(140);
        row->addWidget(m_list);
        row->addStretch(1);
        layout->addLayout(row);
    }
    if (!m_spec.reports.isEmpty()) {
        m_reports = buildOptions(
            layout, QStringLiteral("sopt選擇報表"), QStringLiteral("選擇報表"), m_spec.reports, m_spec.initialReport);
        colourOptions(m_reports, m_spec.initialReport);
        // A click recolours the group and re-emits the index. chooseReport repeats this for
        // changes made in code, because setChecked does not emit idClicked.
        connect(m_reports, &QButtonGroup::idClicked, this, [this](int index) {
            colourOptions(m_reports, index);
            emit reportChosen(index);
        });
    }
    if (m_spec.printerChoice)
        m_printer = buildOptions(layout, QStringLiteral("sopt印表機"), QStringLiteral("印表機:"),
            { QStringLiteral("點陣"), QStringLiteral("噴墨、雷射") }, 0);
    // Created before the button row, so a window's own options appear above the buttons.
    m_extra = new QVBoxLayout;
    layout->addLayout(m_extra);

    auto* buttons = new QHBoxLayout;
    QPushButton* printButton = button(QStringLiteral("列印"), QStringLiteral("ssc列印"));
    QPushButton* previewButton = button(QStringLiteral("預覽列印"), QStringLiteral("ssc預覽列印"));
    QPushButton* backButton = button(QStringLiteral("回前畫面"), QStringLiteral("ssc回前畫面_列印"));
    buttons->addWidget(printButton);
    buttons->addWidget(previewButton);
    if (!m_spec.exportCaption.isEmpty()) {
        QPushButton* exportButton = button(m_spec.exportCaption, QStringLiteral("ssc") + m_spec.exportCaption);
        buttons->addWidget(exportButton);
        connect(exportButton, &QPushButton::clicked, this, &PrintPanel::exportRequested);
    }
    buttons->addWidget(backButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // Print emits 0 and preview emits -1. PrintRoutine treats any value other than 0 as a preview.
    connect(printButton, &QPushButton::clicked, this, [this] { emit print(0); });
    connect(previewButton, &QPushButton::clicked, this, [this] { emit print(-1); });
    connect(backButton, &QPushButton::clicked, this, &PrintPanel::back);
}

// Drops four characters of the group name for the label ("sopt條件設定" becomes "lbl條件設定"). It names
// each option group + index ("sopt條件設定0") and gives it id i. A `chosen` outside the options leaves
// none checked. `trailing` is placed after the last option.
QButtonGroup* PrintPanel::buildOptions(QVBoxLayout* layout, const QString& group, const QString& captionText,
    const QStringList& options, int chosen, QWidget* trailing)
{
    auto* row = new QHBoxLayout;
    row->addWidget(caption(captionText, QStringLiteral("lbl") + group.mid(4)));
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(group);
    for (int i = 0; i < options.size(); ++i) {
        auto* option = new QRadioButton(options[i]);
        option->setObjectName(group + QString::number(i));
        option->setChecked(i == chosen);
        buttons->addButton(option, i);
        row->addWidget(option);
    }
    if (trailing)
        row->addWidget(trailing);
    row->addStretch(1);
    layout->addLayout(row);
    return buttons;
}

void PrintPanel::buildScope(QVBoxLayout* layout)
{
    // The option texts are listed in the PrintScope order Single, All, Range, so the scope value
    // doubles as the id to check.
    const int chosen = int(m_spec.initialScope);
    m_single = caption(QString(), QStringLiteral("lbl列印單筆"));
    m_single->setAutoFillBackground(true);
    m_single->setMinimumWidth(120);
    m_scope = buildOptions(layout, QStringLiteral("sopt條件設定"), QStringLiteral("條件設定"),
        { QStringLiteral("列印單筆"), QStringLiteral("列印全部"), QStringLiteral("列印範圍") }, chosen, m_single);
    if (!m_spec.offersAll)
        m_scope->button(int(PrintScope::All))->hide();
    colourOptions(m_scope, chosen);
    colourScopeLabel(chosen);
    connect(m_scope, &QButtonGroup::idClicked, this, &PrintPanel::onScope);
}

void PrintPanel::buildBoxes(QVBoxLayout* layout)
{
    // `row` stays open across a pair. The caption is added only for the first box of a line, and
    // its name carries that box's index.
    QHBoxLayout* row = nullptr;
    for (size_t i = 0; i < m_spec.boxes.size(); ++i) {
        const PrintPanelBox& spec = m_spec.boxes[i];
        if (!row) {
            row = new QHBoxLayout;
            row->addWidget(caption(spec.caption, QStringLiteral("lbl列印範圍%1").arg(i)));
        }
        auto* box = new QLineEdit;
        box->setObjectName(spec.name.isEmpty() ? QStringLiteral("txt列印範圍%1").arg(i) : spec.name);
        box->setMaxLength(spec.range.maxLength);
        // Width is ten pixels per character plus 20, with at most 40 characters counted. For
        // example, maxLength 10 gives 120 and maxLength 60 gives 420.
        box->setMinimumWidth(qMin(spec.range.maxLength, 40) * 10 + 20);
        if (spec.range.upperCase)
            platform::applyCharFilter(box, mod一般::UpperCaseKey);
        if (spec.rocDate) {
            platform::applyCharFilter(box, [](int key) { return mod一般::KeyFilter(key, 1); });
            // PadRocDateBox receives maxLength as the digit count, captured by value when the box
            // is built.
            connect(box, &QLineEdit::editingFinished, box,
                [box, digits = spec.range.maxLength] { mod一般::PadRocDateBox(box, digits); });
        }
        platform::selectAllOnFocus(box);
        row->addWidget(box);
        m_boxes.push_back(box);
        // Both boxes of a pair push the same row, so setBoxRowVisible on either index shows or
        // hides the whole line.
        m_rows.push_back(row);
        // QStringList::value returns an empty string past the end, so boxPickers may be shorter
        // than boxes. No click handler is connected here, and NoFocus keeps Tab moving from box to
        // box.
        if (!m_spec.boxPickers.value(int(i)).isEmpty()) {
            auto* picker = new QPushButton;
            picker->setObjectName(m_spec.boxPickers.value(int(i)));
            if (spec.pickerCaption.isEmpty())
                picker->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
            else
                picker->setText(spec.pickerCaption);
            picker->setFocusPolicy(Qt::NoFocus);
            row->addWidget(picker);
        }
        QLabel* name = nullptr;
        if (!spec.nameLabel.isEmpty()) {
            name = caption(QString(), spec.nameLabel);
            name->setMinimumWidth(120);
            row->addWidget(name);
            // Any text change clears the label, including setText calls made by enterPrintMode.
            connect(box, &QLineEdit::textChanged, name, &QLabel::clear);
        }
        // A nullptr is pushed when there is no label, keeping nameLabel(i) aligned with box(i).
        m_nameLabels.push_back(name);
        // A pairedWithNext flag on the last box is ignored, and its line is closed normally.
        if (spec.pairedWithNext && i + 1 < m_spec.boxes.size()) {
            row->addWidget(new QLabel(QStringLiteral("～")));
            continue;
        }
        row->addStretch(1);
        layout->addLayout(row);
        row = nullptr;
    }
}

void PrintPanel::onScope(int index)
{
    colourOptions(m_scope, index);
    colourScopeLabel(index);
    // Without scopeLocksBoxes, the scope only recolours and never changes the lock state of the
    // boxes.
    if (m_spec.scopeLocksBoxes) {
        for (QLineEdit* b : m_boxes) {
            if (index == int(PrintScope::Range))
                mod一般::UnlockField(b);
            else
                mod一般::LockField(b);
        }
    }
    // Focus goes to box 0 only for Range, where the boxes are meant to be typed into.
    if (index == int(PrintScope::Range) && !m_boxes.empty())
        m_boxes.front()->setFocus();
    emit scopeChosen(index);
}

void PrintPanel::colourScopeLabel(int index)
{
    QPalette p = m_single->palette();
    if (index == int(PrintScope::Single)) {
        p.setColor(QPalette::WindowText, singleColour);
        // The Window colour shows only because buildScope turned on autoFillBackground for this
        // label.
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    } else {
        p.setColor(QPalette::WindowText, greyColour);
        p.setColor(QPalette::Window, lightGrey);
    }
    m_single->setPalette(p);
}

void PrintPanel::enterPrintMode(const QString& shownKey)
{
    // Runs on every entry into print mode. Boxes are unlocked unless entryLocksBoxes is set,
    // whatever the scope was left at.
    for (QLineEdit* b : m_boxes) {
        if (m_spec.entryLocksBoxes)
            mod一般::LockField(b);
        else
            mod一般::UnlockField(b);
    }
    if (m_list) {
        m_list->clear();
        m_list->addItems(m_spec.list.items);
        // Index -1 and an empty edit text leave the list's text empty until the user picks or
        // types.
        m_list->setCurrentIndex(-1);
        m_list->clearEditText();
    }
    if (m_single)
        m_single->setText(shownKey);
    // This comes before the upper-key loop, so if box 0 is itself an upper key box, the "z" text
    // overwrites the shown key.
    if (m_spec.lowerBoxTakesShownKey && !m_boxes.empty())
        setUnfiltered(m_boxes.front(), shownKey);
    for (size_t i = 0; i < m_spec.boxes.size(); ++i) {
        const RangeBox& r = m_spec.boxes[i].range;
        // With boundWidth 10 the box shows "zzzzzzzzzz", which isOpenUpperKey later reads as
        // having no upper end.
        if (r.target == Criterion::ReportTo && r.upper == UpperBound::Key)
            setUnfiltered(m_boxes[i], QString(r.boundWidth, QLatin1Char('z')));
    }
}

QStringList PrintPanel::texts() const
{
    QStringList out;
    for (const QLineEdit* b : m_boxes)
        out << b->text();
    return out;
}

// A panel without scope options reports Range, so setReportCriteria keeps the box values.
PrintScope PrintPanel::scope() const { return m_scope ? PrintScope(m_scope->checkedId()) : PrintScope::Range; }

int PrintPanel::report() const { return m_reports ? m_reports->checkedId() : 0; }

// Without the printer choice this returns false.
bool PrintPanel::dotMatrix() const { return m_printer && m_printer->checkedId() == 0; }

QString PrintPanel::shownKey() const { return m_single ? m_single->text().trimmed() : QString(); }

std::vector<RangeBox> PrintPanel::criteria() const
{
    std::vector<RangeBox> out = rangeBoxes();
    if (m_list)
        out.push_back({ m_spec.list.target });
    return out;
}

QStringList PrintPanel::criteriaTexts() const
{
    QStringList out = texts();
    if (m_list)
        out << m_list->currentText();
    return out;
}

std::vector<RangeBox> PrintPanel::rangeBoxes() const
{
    std::vector<RangeBox> out;
    for (const PrintPanelBox& b : m_spec.boxes)
        out.push_back(b.range);
    return out;
}

void PrintPanel::chooseScope(PrintScope scope)
{
    if (!m_scope)
        return;
    // setChecked does not emit idClicked, so onScope is called directly to recolour, lock and emit
    // scopeChosen.
    m_scope->button(int(scope))->setChecked(true);
    onScope(int(scope));
}

void PrintPanel::chooseReport(int index)
{
    // An index without a button is ignored, leaving the current choice and colours as they are.
    if (!m_reports || !m_reports->button(index))
        return;
    m_reports->button(index)->setChecked(true);
    colourOptions(m_reports, index);
    emit reportChosen(index);
}

void PrintPanel::setDotMatrix(bool dotMatrix)
{
    if (m_printer)
        m_printer->button(dotMatrix ? 0 : 1)->setChecked(true);
}

void PrintPanel::setBoxRowVisible(int index, bool visible)
{
    // Only widgets are hidden. The line's stretch stays in the layout.
    if (index < 0 || size_t(index) >= m_rows.size())
        return;
    QHBoxLayout* row = m_rows[size_t(index)];
    for (int i = 0; i < row->count(); ++i)
        if (QWidget* w = row->itemAt(i)->widget())
            w->setVisible(visible);
}

QLabel* PrintPanel::nameLabel(int index) const
{
    return index >= 0 && size_t(index) < m_nameLabels.size() ? m_nameLabels[size_t(index)] : nullptr;
}

QLineEdit* PrintPanel::box(int index) const
{
    return index >= 0 && size_t(index) < m_boxes.size() ? m_boxes[size_t(index)] : nullptr;
}

} // namespace core
