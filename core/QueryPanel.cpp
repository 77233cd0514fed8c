/*
 * Builds and drives a record window's query panel: a result grid, a criteria frame stacked over
 * it, and optional filter, sort and status options beside it, all placed in twips from a
 * QueryPanelSpec. Choosing 確定, a filter, a sort or a status box ends in RunMasterQuery, which
 * remembers the box texts and current row, builds the statement and binds it to the grid. enter()
 * either starts afresh with the spec's criterion or gives back the remembered texts, then queries.
 * Opening a row hands the text of the grid's last column to the window's EditAtCode.
 */
#include "core/QueryPanel.h"

#include "core/GridColouring.h"
#include "core/PrintCriteria.h"
#include "core/RecordWindowBase.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Overlaps.h"
#include "platform/forms/Twips.h"
#include "platform/grids/ResultGrid.h"
#include "platform/grids/Scrolling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <algorithm>

namespace core {

using platform::rectTwips;

namespace {
    // An option whose caption (padded with blanks, as some are) needs more room at the
    // installed face than its given width gets it, to the right.
    void growToCaption(QAbstractButton* option)
    {
        // The width becomes the larger of the given width and the size hint, so the option never
        // shrinks; its left edge stays put.
        option->resize(std::max(option->width(), option->sizeHint().width()), option->height());
    }
} // namespace

QueryPanel::QueryPanel(RecordWindowBase& window, QWidget* panel, QueryPanelSpec spec)
    : m_window(window)
    , m_spec(std::move(spec))
{
    // The smallest panel that holds the grid and the button column; it is raised further below
    // when the side options reach past it.
    panel->setMinimumSize(platform::px(11900), platform::px(6400));
    m_grid = new platform::ResultGrid(panel);
    if (m_spec.scrollsSideways)
        platform::declareScrollsSideways(m_grid);
    // The frame copies this geometry below, so the criteria cover the grid exactly.
    m_grid->setGeometry(rectTwips(120, 120, 10275, 6100));
    applyGridColours(*m_grid);

    // Every side button sits at x 10500 and is 1300 wide; the tops 120, 720 and 1320 space them
    // 600 apart.
    auto button = [panel](const QString& name, const QString& caption, int top) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(name);
        b->setGeometry(rectTwips(10500, top, 1300, 500));
        return b;
    };
    m_criteriaButton = button(QStringLiteral("scmd查詢條件"), QStringLiteral("查詢條件"), 120);
    m_openButton = button(QStringLiteral("scmd看此資料"), QStringLiteral("看此資料"), 720);
    m_backButton = button(QStringLiteral("scmd回前畫面_查詢"), QStringLiteral("回前畫面"), 1320);

    m_frame = new QFrame(panel);
    m_frame->setObjectName(m_spec.frameName);
    m_frame->setFrameStyle(QFrame::Box | QFrame::Raised);
    m_frame->setAutoFillBackground(true);
    m_frame->setGeometry(m_grid->geometry());
    // The criteria lie over the result list, raised when chosen and lowered when done.
    platform::declareOverlap(m_frame, m_grid);
    auto* caption = new QLabel(QStringLiteral("選擇查詢條件"), m_frame);
    caption->setGeometry(rectTwips(600, 300, 2400, 300));
    int y = 700;
    // Options stack 420 apart from 700, so option 2 sits at 1540; each click recolours the options
    // and chooses its own index, captured by value.
    for (size_t i = 0; i < m_spec.criteria.size(); ++i) {
        auto* option = new QRadioButton(m_spec.criteria[i].option, m_frame);
        option->setObjectName(QStringLiteral("sopt查詢條件%1").arg(i));
        option->setGeometry(rectTwips(900, y, 2400, 360));
        y += 420;
        QObject::connect(option, &QRadioButton::clicked, m_frame, [this, i] {
            colourOptions();
            ChooseCriterion(int(i));
        });
        m_options.push_back(option);
    }
    m_label = new QLabel(m_frame);
    m_label->setObjectName(QStringLiteral("lbl查詢名稱0"));
    m_label->setGeometry(rectTwips(3900, 1200, 1400, 360));
    m_queryBox = new QLineEdit(m_frame);
    m_queryBox->setObjectName(QStringLiteral("txt查詢內容0"));
    m_queryBox->setGeometry(rectTwips(5300, 1170, 3600, 400));
    platform::selectAllOnFocus(m_queryBox);
    // Box 0 is the query box, so the indexes of m_boxes and m_labels match the <i> in their object
    // names.
    m_boxes.push_back(m_queryBox);
    m_labels.push_back(m_label);
    // Each further pair sits 480 below the last: pair 1's label at 1680, pair 2's at 2160.
    for (int i = 1; i < m_spec.boxCount; ++i) {
        auto* label = new QLabel(m_frame);
        label->setObjectName(QStringLiteral("lbl查詢名稱%1").arg(i));
        label->setGeometry(rectTwips(3900, 1200 + 480 * i, 1400, 360));
        auto* box = new QLineEdit(m_frame);
        box->setObjectName(QStringLiteral("txt查詢內容%1").arg(i));
        box->setGeometry(rectTwips(5300, 1170 + 480 * i, 3600, 400));
        platform::selectAllOnFocus(box);
        m_boxes.push_back(box);
        m_labels.push_back(label);
    }
    // The date boxes exist only when some criterion takes a date range; everywhere else a null
    // m_dateBoxes[0] means the window has none.
    const bool dateRanges = std::any_of(
        m_spec.criteria.begin(), m_spec.criteria.end(), [](const QueryCriterionSpec& c) { return c.dateRange; });
    const char16_t* dateCaptions[] = { u"起始日期:", u"結束日期:" };
    for (int i = 0; dateRanges && i < 2; ++i) {
        m_dateLabels[i] = new QLabel(QString::fromUtf16(dateCaptions[i]), m_frame);
        m_dateLabels[i]->setObjectName(QStringLiteral("lbl查詢名稱%1").arg(i + 2));
        m_dateLabels[i]->setGeometry(rectTwips(3900, 1680 + 480 * i, 1400, 360));
        m_dateBoxes[i] = new QLineEdit(m_frame);
        m_dateBoxes[i]->setObjectName(QStringLiteral("txt查詢內容%1").arg(i + 2));
        m_dateBoxes[i]->setGeometry(rectTwips(5300, 1650 + 480 * i, 1200, 400));
        // Seven characters with key filter mode 1; PadRocDateBox pads a shorter entry to that
        // length.
        m_dateBoxes[i]->setMaxLength(7);
        platform::applyCharFilter(m_dateBoxes[i], [](int key) { return mod一般::KeyFilter(key, 1); });
        // A date typed with a two-digit year gets its leading zero on leaving, as in every date box.
        QObject::connect(m_dateBoxes[i], &QLineEdit::editingFinished, m_dateBoxes[i],
            [box = m_dateBoxes[i]] { mod一般::PadRocDateBox(box, 7); });
        platform::selectAllOnFocus(m_dateBoxes[i]);
        m_dateLabels[i]->hide();
        m_dateBoxes[i]->hide();
    }
    // At most one list is built, filled from the first criterion that has choices, and laid over
    // the query box; ChooseCriterion swaps the two.
    for (const QueryCriterionSpec& c : m_spec.criteria) {
        if (c.choices.isEmpty())
            continue;
        m_choiceBox = new QComboBox(m_frame);
        m_choiceBox->setObjectName(m_spec.choiceBoxName);
        m_choiceBox->setGeometry(m_queryBox->geometry());
        m_choiceBox->setEditable(c.editableChoice);
        m_choiceBox->addItems(c.choices);
        m_choiceBox->setCurrentIndex(-1);
        // Clearing the window's fields leaves the list and its choice alone.
        platform::setTag(m_choiceBox, QStringLiteral("-1"));
        m_choiceBox->hide();
        break;
    }
    if (m_spec.upperCaseQueryText)
        platform::applyCharFilter(m_queryBox, mod一般::UpperCaseKey);
    auto* ok = new QPushButton(QStringLiteral(" 確 定     "), m_frame);
    ok->setObjectName(QStringLiteral("scmd確定"));
    // The OK and cancel row: 2800 with date boxes, else below the last box pair, e.g. 1900 + 480 ×
    // 1 = 2380 for a single box.
    const int buttonsTop = m_dateBoxes[0] ? 2800 : 1900 + 480 * m_spec.boxCount;
    ok->setGeometry(rectTwips(4200, buttonsTop, 1500, 500));
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), m_frame);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    cancel->setGeometry(rectTwips(6000, buttonsTop, 1500, 500));
    // Only the check mark is set here; m_chosen stays 0 and the label stays empty until
    // ChooseCriterion runs.
    if (!m_options.empty())
        m_options[0]->setChecked(true);
    // Lowered so the grid shows until 查詢條件 raises the frame.
    m_frame->lower();

    // Filter options stand 400 apart from 2100; the one at the spec's initial index starts
    // checked.
    for (int i = 0; i < m_spec.filter.captions.size(); ++i) {
        auto* option = new QRadioButton(m_spec.filter.captions[i], panel);
        option->setObjectName(m_spec.filter.name + QString::number(i));
        option->setGeometry(rectTwips(10600, 2100 + 400 * i, 1200, 360));
        option->setChecked(i == m_spec.filter.initial);
        QObject::connect(option, &QRadioButton::clicked, m_frame, [this, i] { chooseFilter(i); });
        m_filterOptions.push_back(option);
    }
    // The indexes match the options just checked, so the first query uses them.
    m_filter = m_spec.filter.initial;
    m_sort = m_spec.sort.initial;
    int y2 = 2100;
    for (int i = 0; i < m_spec.sort.captions.size(); ++i) {
        auto* option = new QRadioButton(m_spec.sort.captions[i], panel);
        option->setObjectName(m_spec.sort.name + QString::number(i));
        option->setGeometry(rectTwips(10500, y2, 1400, 330));
        growToCaption(option);
        y2 += 330;
        option->setChecked(i == m_spec.sort.initial);
        QObject::connect(option, &QRadioButton::clicked, m_frame, [this, i] { chooseSort(i); });
        m_sortOptions.push_back(option);
    }
    // A 120 gap separates the sort options from the status boxes.
    y2 += 120;
    for (const QueryCheckSpec& c : m_spec.checks) {
        auto* check = new QCheckBox(c.caption, panel);
        check->setObjectName(c.name);
        check->setGeometry(rectTwips(10500, y2, 1400, 330));
        growToCaption(check);
        y2 += 330;
        if (!c.colour.isEmpty())
            check->setStyleSheet(QStringLiteral("color: ") + c.colour);
        // A click goes through setChecked, which also unticks an excluded box and queries again.
        QObject::connect(check, &QCheckBox::clicked, m_frame,
            [this, check](bool ticked) { setChecked(check->objectName(), ticked); });
        m_checks.push_back(check);
    }
    // The panel widens to the rightmost direct button plus 100 twips and grows in height to y2 +
    // 200; three sort options and no checks give 2100 + 990 + 120 = 3210, so 6400 stays.
    if (!m_spec.sort.captions.isEmpty() || !m_spec.checks.empty()) {
        // The panel holds its widest option whole, with the margin the buttons above keep.
        int right = platform::px(11900);
        for (QWidget* option : panel->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            right = std::max(right, option->geometry().right() + 1 + platform::px(100));
        panel->setMinimumSize(right, platform::px(std::max(6400, y2 + 200)));
    }

    QObject::connect(m_criteriaButton, &QPushButton::clicked, m_frame, [this] { showCriteria(true); });
    // 確定 closes the frame, queries with the new criterion and moves the focus to the result list.
    QObject::connect(ok, &QPushButton::clicked, m_frame, [this] {
        showCriteria(false);
        RunMasterQuery();
        m_grid->setFocus();
    });
    QObject::connect(cancel, &QPushButton::clicked, m_frame, [this] { showCriteria(false); });
    QObject::connect(m_openButton, &QPushButton::clicked, m_frame, [this] { openCurrentRow(); });
    QObject::connect(m_backButton, &QPushButton::clicked, m_frame, [this] { m_window.ReturnToPreviousScreen(); });
    // Enter and a right click on the grid open the current row as 看此資料 does.
    QObject::connect(m_grid, &platform::ResultGrid::enterPressed, m_frame, [this] { openCurrentRow(); });
    QObject::connect(m_grid, &platform::ResultGrid::rightClicked, m_frame, [this] { openCurrentRow(); });
    // Colours the option checked above red before the window shows.
    colourOptions();
}

void QueryPanel::showCriteria(bool shown)
{
    // While the frame is up, the criteria and back buttons cannot be pressed.
    m_criteriaButton->setEnabled(!shown);
    m_backButton->setEnabled(!shown);
    // 看此資料 comes back on with the others, or as the last query left it where the window
    // keeps that. 確定 and entering the panel query next and set it by what they find; over
    // an empty list it opens nothing either way.
    m_openButton->setEnabled(!shown && (m_queryFoundRows || !m_spec.cancelKeepsOpenState));
    if (shown)
        m_frame->raise();
    else
        m_frame->lower();
}

void QueryPanel::colourOptions()
{
    // Coloured through the palette: a style sheet on the option would draw it in the
    // application's default face instead of the window's.
    for (QRadioButton* option : m_options) {
        QPalette p = option->palette();
        // The checked criterion shows red and the others grey; ButtonText copies the colour so
        // either role draws the same.
        p.setColor(QPalette::WindowText, option->isChecked() ? QColor(0xFF, 0, 0) : QColor(0x80, 0x80, 0x80));
        p.setColor(QPalette::ButtonText, p.color(QPalette::WindowText));
        option->setPalette(p);
    }
}

namespace {
    // A caption wider than its label at the installed face grows to the left, so it ends where
    // its box begins and shows whole; it never shrinks below its given width.
    void fitToText(QLabel* label)
    {
        if (!label)
            return;
        // The text's advance plus two pixels; the new left edge is right + 1 − needed, so a label
        // at x 100, 80 wide, needing 100 moves to x 80 and still ends at 179.
        const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2;
        const QRect r = label->geometry();
        if (needed > r.width())
            label->setGeometry(r.right() + 1 - needed, r.top(), needed, r.height());
    }

    // Date labels are null where no date boxes exist; fitToText passes over them.
    void fitLabels(const std::vector<QLabel*>& labels, QLabel* const (&dateLabels)[2])
    {
        for (QLabel* label : labels)
            fitToText(label);
        for (QLabel* label : dateLabels)
            fitToText(label);
    }
} // namespace

void QueryPanel::ChooseCriterion(int index)
{
    // An index outside the criteria is ignored, leaving the earlier choice in place.
    if (index < 0 || index >= int(m_spec.criteria.size()))
        return;
    m_chosen = index;
    // Checked and recoloured here too, so a call from code matches a click.
    m_options[size_t(index)]->setChecked(true);
    colourOptions();
    const QueryCriterionSpec& c = m_spec.criteria[size_t(index)];
    m_label->setText(c.label);
    // Date boxes show only for a criterion that takes a date range.
    for (int i = 0; m_dateBoxes[0] && i < 2; ++i) {
        m_dateLabels[i]->setVisible(c.dateRange);
        m_dateBoxes[i]->setVisible(c.dateRange);
    }
    // The default dates overwrite whatever was typed, on every choice, including the re-choice
    // that enter() makes for a criterion that resets on entry.
    if (m_spec.dateDefaults && m_dateBoxes[0]) {
        const auto [first, last] = m_spec.dateDefaults();
        m_dateBoxes[0]->setText(first);
        m_dateBoxes[1]->setText(last);
    }
    // A listed criterion shows the list instead of the box and returns early: no clearing, no
    // length limit, no layoutCriterion and no focus change.
    if (m_choiceBox) {
        // The list keeps its choice whatever criterion is chosen.
        m_choiceBox->setVisible(!c.choices.isEmpty());
        m_queryBox->setVisible(c.choices.isEmpty());
        if (!c.choices.isEmpty()) {
            fitLabels(m_labels, m_dateLabels);
            return;
        }
    }
    // A typed criterion starts empty with its own limit; layoutCriterion runs after these and
    // before the labels are fitted, so captions it sets are fitted too.
    m_queryBox->clear();
    m_queryBox->setMaxLength(c.maxLength);
    if (m_spec.layoutCriterion)
        m_spec.layoutCriterion(*this, index);
    fitLabels(m_labels, m_dateLabels);
    if (m_spec.focusBoxOnChoice && !c.focusStays)
        m_queryBox->setFocus();
}

void QueryPanel::chooseFilter(int index)
{
    // An index outside the options is ignored; a valid one queries at once.
    if (index < 0 || index >= int(m_filterOptions.size()))
        return;
    m_filterOptions[size_t(index)]->setChecked(true);
    m_filter = index;
    RunMasterQuery();
}

QString QueryPanel::criterionText() const
{
    // The list's text counts only while the chosen criterion has choices; otherwise the query
    // box's, both trimmed.
    if (m_choiceBox && !m_spec.criteria[size_t(m_chosen)].choices.isEmpty())
        return m_choiceBox->currentText().trimmed();
    return m_queryBox->text().trimmed();
}

void QueryPanel::setQueryText(const QString& text) { m_queryBox->setText(text); }

// at() throws on an index outside the boxes.
QLineEdit* QueryPanel::box(int index) const { return m_boxes.at(size_t(index)); }
QLabel* QueryPanel::boxLabel(int index) const { return m_labels.at(size_t(index)); }

void QueryPanel::chooseSort(int index)
{
    if (index < 0 || index >= int(m_sortOptions.size()))
        return;
    m_sortOptions[size_t(index)]->setChecked(true);
    m_sort = index;
    RunMasterQuery();
}

void QueryPanel::setChecked(const QString& name, bool ticked)
{
    // The box is found by object name; a ticked box unticks the one it excludes, and setChecked on
    // a box emits no click, so no further query starts from it.
    for (size_t i = 0; i < m_checks.size(); ++i) {
        if (m_checks[i]->objectName() != name)
            continue;
        m_checks[i]->setChecked(ticked);
        if (ticked && !m_spec.checks[i].excludes.isEmpty())
            for (QCheckBox* other : m_checks)
                if (other->objectName() == m_spec.checks[i].excludes)
                    other->setChecked(false);
    }
    // The query runs even when no box bears the name.
    RunMasterQuery();
}

QString QueryPanel::statement(QVariantList& params) const
{
    // A spec's own builder wins; it reads the remembered dates, which RunMasterQuery refreshes
    // just before calling this.
    if (m_spec.statement) {
        const QueryStatement own
            = m_spec.statement(m_chosen, criterionText(), m_rememberedDates[0], m_rememberedDates[1]);
        params = own.params;
        return own.sql;
    }
    SqlConditions where;
    // Several-box windows turn every box's trimmed text into conditions; otherwise the chosen
    // criterion's column begins with, or contains, the text, or any of its columns contains it.
    if (m_spec.conditions) {
        QStringList texts;
        for (QLineEdit* b : m_boxes)
            texts << b->text().trimmed();
        m_spec.conditions(where, texts, m_chosen);
    } else if (m_spec.criteria[size_t(m_chosen)].beginsWith) {
        where.beginsWith(m_spec.criteria[size_t(m_chosen)].column, criterionText());
    } else if (!m_spec.criteria[size_t(m_chosen)].alsoColumns.isEmpty()) {
        const QueryCriterionSpec& c = m_spec.criteria[size_t(m_chosen)];
        where.anyContains(QStringList { c.column } + c.alsoColumns, criterionText());
    } else {
        where.contains(m_spec.criteria[size_t(m_chosen)].column, criterionText());
    }
    // A filter whose condition is empty adds nothing.
    if (m_filter < m_spec.filter.conditions.size() && !m_spec.filter.conditions[m_filter].isEmpty())
        where.add(m_spec.filter.conditions[m_filter]);
    // Each ticked status box adds its condition alongside the criterion.
    for (size_t i = 0; i < m_checks.size(); ++i)
        if (m_checks[i]->isChecked())
            where.add(m_spec.checks[i].condition);
    // With sort options the chosen option's list is used, an empty string when m_sort is outside
    // them; without them the spec's single order.
    const QString orderBy = m_spec.sort.orderBys.isEmpty() ? m_spec.orderBy : m_spec.sort.orderBys.value(m_sort);
    params = where.params();
    return QStringLiteral("select %1 from %2%3order by %4")
        .arg(m_spec.selectList, m_spec.table, where.where(), orderBy);
}

void QueryPanel::rememberBoxes()
{
    // Every box's trimmed text is kept; a missing date box is remembered as empty.
    m_rememberedTexts.clear();
    for (QLineEdit* b : m_boxes)
        m_rememberedTexts << b->text().trimmed();
    for (int i = 0; i < 2; ++i)
        m_rememberedDates[i] = m_dateBoxes[i] ? m_dateBoxes[i]->text().trimmed() : QString();
}

void QueryPanel::enter()
{
    // Every entry starts with the frame behind the grid and the buttons on again.
    showCriteria(false);
    // Locking the record fields locks the query's list too, and unlocking passes it over
    // (its tag keeps it from being cleared): the panel frees its own inputs on every entry.
    if (m_choiceBox)
        platform::setLocked(m_choiceBox, false);
    // Every line edit under the panel widget, not only the frame's, is unlocked.
    if (m_spec.freesBoxesOnEntry)
        for (QLineEdit* box : m_frame->parentWidget()->findChildren<QLineEdit*>())
            mod一般::UnlockField(box);
    // Each editable-choice criterion refills the one list in turn, so the last such criterion's
    // choices remain, with no item chosen and no text.
    for (const QueryCriterionSpec& c : m_spec.criteria)
        if (m_choiceBox && c.editableChoice) {
            m_choiceBox->clear();
            m_choiceBox->addItems(c.choices);
            m_choiceBox->setCurrentIndex(-1);
            m_choiceBox->clearEditText();
        }
    // The window's request is consumed on every entry, whether or not the spec honours it.
    const bool fresh = !m_entered || (m_spec.freshAfterRecordModes && m_window.QueryNeedsReset);
    m_entered = true;
    m_window.QueryNeedsReset = false;
    if (fresh) {
        // A fresh entry remembers the texts it starts with, so a later entry that gives texts back
        // gets these until a query runs.
        ChooseCriterion(m_spec.freshCriterion);
        m_rememberedText = m_queryBox->text().trimmed();
        rememberBoxes();
    } else {
        // Box 0 comes back from m_rememberedText, the others by index from m_rememberedTexts.
        m_queryBox->setText(m_rememberedText);
        for (size_t i = 1; i < m_boxes.size(); ++i)
            m_boxes[i]->setText(m_rememberedTexts.value(int(i)));
        for (int i = 0; i < 2; ++i)
            if (m_dateBoxes[i])
                m_dateBoxes[i]->setText(m_rememberedDates[i]);
        // This re-choice empties the restored text and puts the default dates back.
        if (size_t(m_chosen) < m_spec.criteria.size() && m_spec.criteria[size_t(m_chosen)].resetsOnEntry)
            ChooseCriterion(m_chosen);
    }
    RunMasterQuery();
    if (m_spec.focusGridOnEntry)
        m_grid->setFocus();
}

void QueryPanel::RunMasterQuery()
{
    // Remembered before building, so the next entry gives back exactly what this run searched for.
    m_rememberedText = m_queryBox->text().trimmed();
    rememberBoxes();
    platform::BusyCursor busy;
    QVariantList params;
    const QString sql = statement(params);
    // Rows count from 1; a grid with no current row gives 1.
    m_rememberedRow = std::max(1, m_grid->currentRow());
    try {
        m_grid->bind(platform::database(), sql, params);
    } catch (const platform::DbError& e) {
        // The busy cursor is restored before the message; the grid, the row count and 看此資料 keep
        // their state from the last run.
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("開始查詢錯誤"));
        return;
    }
    // The count goes to the status bar label of that name, and is skipped when the window has
    // none.
    auto* count = m_window.statusBar()->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel2"));
    if (count)
        count->setText(QString::number(m_grid->rowCount()));
    // The row comes back clamped to the new list: remembered row 12 over 5 rows lands on 5.
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentRow(std::min(m_rememberedRow, m_grid->rowCount()));
    // This flag also decides 看此資料 when the frame closes under cancelKeepsOpenState.
    m_queryFoundRows = m_grid->rowCount() > 0;
    m_openButton->setEnabled(m_queryFoundRows);
    // Widths and alignments are set again after each bind.
    for (size_t i = 0; i < m_spec.widthsTwips.size(); ++i)
        m_grid->setColumnWidthTwips(int(i), m_spec.widthsTwips[i]);
    for (int column : m_spec.rightAlignedColumns)
        m_grid->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    for (int column : m_spec.centredColumns)
        m_grid->setColumnAlignment(column, Qt::AlignCenter);
}

void QueryPanel::openCurrentRow()
{
    // Over an empty list only a window that asks for it gets the empty key.
    if (m_grid->rowCount() == 0) {
        if (m_spec.emptyListOpensEmptyKey)
            m_window.EditAtCode(QString());
        return;
    }
    const int row = m_grid->currentRow();
    // No current row opens nothing.
    if (row < 1)
        return;
    // The key is read from the last column, so the select list must end with it.
    m_window.EditAtCode(m_grid->text(row, m_grid->columnCount() - 1));
}

} // namespace core
