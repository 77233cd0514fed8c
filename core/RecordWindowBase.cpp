/*
 * Builds a master-record window from two policies: a toolbar whose actions all go through
 * clickButton and runCommand, three stacked panels chosen by SetMode, and a seven-label status
 * bar. Keys reach the same commands through previewKey, which first checks that the matching
 * button is enabled. The record commands share CurrentMode, CurrentCode and CodeUnlocked: the
 * modes set them, GreatestCode and MoveRecord move CurrentCode, and LoadRecord fills the fields
 * and relocks the key. Each database call builds a new MasterStore through store(), and its
 * DbError is caught here and shown after the BusyCursor is restored.
 */
#include "core/RecordWindowBase.h"

#include "core/RefusedSave.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Toolbars.h"
#include "platform/forms/TraditionalChinese.h"
#include "platform/forms/Twips.h"
#include "platform/text/Fonts.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace core {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {
    // Notes the mode and focus 回前畫面 returns to, before a key or button enters `entering`
    // (empty: a mode of the record panel, or none). The panel on screen entered again (F4
    // twice) keeps its way back to the record.
    void noteReturn(RecordWindowBase& w, const QString& entering)
    {
        // Entering the mode already on screen returns early, so ReturnMode keeps pointing at the
        // record mode: in edit, F4 notes 修改, and a second F4 while in 列印 changes nothing. An empty
        // `entering` always notes the current mode.
        if (!entering.isEmpty() && entering == w.CurrentMode)
            return;
        w.ReturnMode = w.CurrentMode;
        // ReturnControl is a QPointer, so a focus widget destroyed meanwhile reads as null and
        // ReturnToPreviousScreen skips its setFocus.
        w.ReturnControl = QApplication::focusWidget();
    }

    // One Toolbar1 button: the caption, the key that becomes the action's objectName and
    // runCommand's argument, the tooltip used when tooltipKeyHints is set, and a standard style
    // icon.
    struct ButtonDef {
        const char16_t* caption;
        const char* key;
        const char16_t* tooltip;
        QStyle::StandardPixmap icon;
    };
    // The array order is the toolbar order; separators follow print, del, last and save, and the
    // policy's extra buttons are placed after the key they name.
    const ButtonDef buttons[] = {
        { u"新增", "add", u"新增(F1)", QStyle::SP_FileIcon },
        { u"修改", "edit", u"修改", QStyle::SP_FileDialogDetailedView },
        { u"查詢", "search", u"查詢(F2)", QStyle::SP_FileDialogContentsView },
        { u"列印", "print", u"列印(F4)", QStyle::SP_DriveNetIcon },
        { u"還原", "reload", u"還原", QStyle::SP_BrowserReload },
        { u"刪除", "del", u"刪除(F3)", QStyle::SP_TrashIcon },
        { u"第一筆", "first", u"第一筆(Ctrl-Home)", QStyle::SP_MediaSkipBackward },
        { u"上一筆", "previous", u"上一筆(Page Up)", QStyle::SP_MediaSeekBackward },
        { u"下一筆", "next", u"下一筆(Page Down)", QStyle::SP_MediaSeekForward },
        { u"最末筆", "last", u"最末筆(Ctrl-End)", QStyle::SP_MediaSkipForward },
        { u"儲存", "save", u"儲存(F8)", QStyle::SP_DialogSaveButton },
        { u"離開", "exit", u"離開(ESC)", QStyle::SP_DialogCloseButton },
    };
    // The buttons that need a record on screen; setRecordButtonsEnabled switches these seven
    // together, and previewKey checks them before it runs their keys.
    const QStringList recordButtons = { QStringLiteral("reload"), QStringLiteral("del"), QStringLiteral("save"),
        QStringLiteral("first"), QStringLiteral("previous"), QStringLiteral("next"), QStringLiteral("last") };
} // namespace

// The toolbar is built first because button() searches it, and every mode and key path calls
// button(). Esc is left to FormWindow with EscapeKey::Leaves, and the close box asks
// closeQuestion.
RecordWindowBase::RecordWindowBase(RecordWindowPolicy policy, MasterPolicy data, QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Leaves, parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_policy(std::move(policy))
    , m_data(std::move(data))
{
    setWindowTitle(m_policy.caption);
    setCloseBoxQuestion(m_policy.closeQuestion);
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolbar();
    layout->addWidget(m_toolbar);

    // SetMode switches panels by widget, not by index, so the order of addWidget only sets the
    // stack order.
    m_panels = new QStackedWidget(this);
    m_recordPanel = new QWidget;
    m_recordPanel->setObjectName(QStringLiteral("pic基本資料"));
    m_queryPanel = new QWidget;
    m_queryPanel->setObjectName(QStringLiteral("pic查詢明細表"));
    m_printPanel = new QWidget;
    m_printPanel->setObjectName(QStringLiteral("pic列印"));
    m_panels->addWidget(m_recordPanel);
    m_panels->addWidget(m_queryPanel);
    m_panels->addWidget(m_printPanel);
    // Stretch factor 1 gives the panels all the height that the toolbar and status bar leave.
    layout->addWidget(m_panels, 1);

    buildStatusBar();
    layout->addWidget(m_status);
}

RecordWindowBase::~RecordWindowBase() = default;

void RecordWindowBase::buildToolbar()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setMovable(false);
    // The exclusive group holds only the four mode buttons, so SetMode checking one unchecks the
    // other three.
    auto* modes = new QActionGroup(this);
    modes->setExclusive(true);
    for (const ButtonDef& b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        QAction* a = m_toolbar->addAction(style()->standardIcon(b.icon), QString::fromUtf16(b.caption));
        a->setObjectName(key);
        // With tooltipKeyHints off the tooltip repeats the caption, e.g. 新增 instead of 新增(F1).
        a->setToolTip(QString::fromUtf16(m_policy.tooltipKeyHints ? b.tooltip : b.caption));
        if (key == u"add" || key == u"edit" || key == u"search" || key == u"print") {
            a->setCheckable(true);
            modes->addAction(a);
        }
        // The key is captured by value; every click goes through clickButton, which disables the
        // toolbar and notes the return mode before the command runs.
        connect(a, &QAction::triggered, this, [this, key] { clickButton(key); });
        if (key == u"print" || key == u"del" || key == u"last" || key == u"save")
            m_toolbar->addSeparator();
        // An extra button is added right after its named button, and after that button's separator
        // if it has one, e.g. after print it follows the separator. One whose `after` matches none
        // of the twelve keys is never added.
        for (const ExtraToolbarButton& extra : m_policy.extraButtons) {
            if (extra.after != key)
                continue;
            QAction* e = m_toolbar->addAction(style()->standardIcon(QStyle::SP_FileDialogInfoView), extra.caption);
            e->setObjectName(extra.key);
            e->setToolTip(extra.toolTip);
            connect(e, &QAction::triggered, this, [this, k = extra.key] { clickButton(k); });
        }
    }
    // The window is never narrower than its buttons: none may go behind the overflow button.
    m_toolbar->setMinimumWidth(m_toolbar->sizeHint().width());
}

void RecordWindowBase::buildStatusBar()
{
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    // Seven labels at indexes 0 to 6: index 4 stretches with a 200 minimum and the others keep 70.
    // SetMode rewrites 0 to 3, while 5 and 6 hold the date caption and today's date, and 4 to 6
    // stay sunken.
    for (int i = 1; i <= 7; ++i) {
        auto* panel = new QLabel;
        panel->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i));
        panel->setMinimumWidth(i == 5 ? 200 : 70);
        m_statusPanels << panel;
        m_status->addWidget(panel, i == 5 ? 1 : 0);
    }
    m_statusPanels[5]->setText(QStringLiteral("系統日期"));
    m_statusPanels[6]->setText(platform::statusDateText(platform::today()));
    for (int i = 4; i < 7; ++i)
        m_statusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

// The search is by objectName and recursive, so an extra button's key resolves here too; an
// unknown key gives nullptr.
QAction* RecordWindowBase::button(const QString& key) const { return m_toolbar->findChild<QAction*>(key); }

// The second toolbar is found by its name anywhere under the window, so only one Toolbar2 is
// expected.
QAction* RecordWindowBase::toolbar2Button(const QString& key) const
{
    const auto* bar = findChild<QToolBar*>(QStringLiteral("Toolbar2"));
    return bar ? bar->findChild<QAction*>(key) : nullptr;
}

// The toolbar is placed on the record panel at a rectangle given in twips, and each button's
// caption and objectName are both its key. A button with an action runs it with the whole window
// or only this toolbar taking no input. A button without an action is left for the window to
// connect.
QToolBar* RecordWindowBase::addSecondToolbar(const SecondToolbar& spec)
{
    auto* bar = new QToolBar(m_recordPanel);
    bar->setObjectName(QStringLiteral("Toolbar2"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setGeometry(platform::rectTwips(spec.geometryTwips.x(), spec.geometryTwips.y(), spec.geometryTwips.width(),
        spec.geometryTwips.height()));
    for (const SecondToolbarButton& b : spec.buttons) {
        if (b.separatorBefore)
            bar->addSeparator();
        QAction* a = bar->addAction(style()->standardIcon(b.icon), b.key);
        a->setObjectName(b.key);
        if (!b.toolTip.isEmpty())
            a->setToolTip(b.toolTip);
        if (!b.action)
            continue;
        QWidget* busy = spec.whileRunning == SecondToolbar::WhileRunning::WindowDisabled ? static_cast<QWidget*>(this)
                                                                                          : bar;
        connect(a, &QAction::triggered, this, [busy, action = b.action] {
            // While the action runs, the disabled widget takes no input, so a second click cannot
            // start the action again before it returns.
            busy->setEnabled(false);
            action();
            busy->setEnabled(true);
        });
    }
    platform::fitToButtons(bar);
    return bar;
}

namespace {
    // A widget found before under `name` while it lives and keeps that name; else nullptr.
    QWidget* remembered(const QHash<QString, QPointer<QWidget>>& seen, const QString& name)
    {
        // An entry counts as stale when its widget is gone (the QPointer is null) or has been
        // renamed; the caller then searches again.
        const auto it = seen.constFind(name);
        if (it == seen.cend() || !it.value() || it.value()->objectName() != name)
            return nullptr;
        return it.value().data();
    }
} // namespace

// The box is searched in the whole window, unlike field(), which searches only the record panel.
// Only hits are cached, so a box created later is still found on a later call.
QLineEdit* RecordWindowBase::box(const QString& column) const
{
    const QString name = QStringLiteral("txt") + column;
    if (QWidget* w = remembered(m_boxes, name))
        return static_cast<QLineEdit*>(w);
    QLineEdit* found = findChild<QLineEdit*>(name);
    if (found)
        m_boxes.insert(name, found);
    return found;
}

QLineEdit* RecordWindowBase::keyBox() const { return box(m_policy.keyColumn); }

QWidget* RecordWindowBase::field(const QString& column) const
{
    // The cached widget is kept only if its name is still a three-letter prefix plus the column:
    // for column Name, txtName has 7 characters, which is 4 + 3. Any other name triggers a fresh
    // search.
    if (const auto it = m_fields.constFind(column); it != m_fields.cend() && it.value()) {
        const QString& name = it.value()->objectName();
        if (name.size() == column.size() + 3 && name.endsWith(column))
            return it.value().data();
    }
    // The prefixes are tried in the order txt, cbo, chk, so a column with both a text box and a
    // list resolves to the text box.
    for (const char* prefix : { "txt", "cbo", "chk" })
        if (auto* w = m_recordPanel->findChild<QWidget*>(QString::fromLatin1(prefix) + column)) {
            m_fields.insert(column, w);
            return w;
        }
    return nullptr;
}

QString RecordWindowBase::fieldValue(const QString& column) const
{
    QWidget* w = field(column);
    // qobject_cast of a null widget is null, so a column with no field falls through to the last
    // line and gives an empty string.
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return w ? platform::fieldText(w) : QString();
}

void RecordWindowBase::setKeyLocked(bool locked)
{
    // The key box comes first; names in lockedWithKey are searched in the whole window, and any
    // name not found is skipped.
    QList<QWidget*> fields { keyBox() };
    for (const QString& name : m_policy.lockedWithKey)
        if (auto* w = findChild<QWidget*>(name))
            fields << w;
    for (QWidget* w : fields) {
        if (locked)
            mod一般::SetFieldReadOnly(w);
        else
            mod一般::SetFieldEditable(w);
    }
}

void RecordWindowBase::setProposedCode(const QString& code)
{
    // The maximum length is the larger of the typed width and the proposal's length, e.g. width 5
    // with proposal 000123 gives 6. AddMode and LoadRecord set the width back to m_keyWidth.
    keyBox()->setMaxLength(std::max(m_keyWidth, int(code.size())));
    keyBox()->setText(code);
}

// A new store for every call, over the platform database and this window's MasterPolicy; no store
// outlives one operation.
MasterStore RecordWindowBase::store() { return MasterStore(platform::database(), m_data); }

void RecordWindowBase::setRecordButtonsEnabled(bool enabled)
{
    // Extra buttons marked followsRecordButtons switch together with the seven record buttons.
    for (const QString& key : recordButtons)
        button(key)->setEnabled(enabled);
    for (const ExtraToolbarButton& extra : m_policy.extraButtons)
        if (extra.followsRecordButtons)
            button(extra.key)->setEnabled(enabled);
}

// Call this once the window's fields exist. It records the key box's designed maximum length as
// m_keyWidth, which stays 0 before this, so AddMode and LoadRecord skip their width reset. It also
// filters typed key characters with UpperCaseKey, installs the filter that eventFilter watches,
// and makes every record-panel line edit select all on focus.
void RecordWindowBase::installKeyBoxHandlers()
{
    QLineEdit* key = keyBox();
    m_keyWidth = key->maxLength();
    platform::applyCharFilter(key, mod一般::UpperCaseKey);
    key->installEventFilter(this);
    for (QLineEdit* e : m_recordPanel->findChildren<QLineEdit*>())
        platform::selectAllOnFocus(e);
}

// ---------------------------------------------------------------- activation, keys, closing

void RecordWindowBase::onFirstActivation() { openAtFirstActivation(); }

// Returns true when the key is consumed. `when` gives an empty function while the key's button is
// disabled, e.g. F8 in search mode does nothing because save is off there. F1, F2 and F4 run
// without such a check.
bool RecordWindowBase::previewKey(QKeyEvent* e)
{
    const bool ctrlAlone = e->modifiers() == Qt::ControlModifier;
    std::function<void()> action;
    auto when = [this](const char* key, std::function<void()> f) -> std::function<void()> {
        return button(QString::fromLatin1(key))->isEnabled() ? std::move(f) : std::function<void()>();
    };
    switch (e->key()) {
    case Qt::Key_F1:
        action = [this] { AddMode(); };
        break;
    case Qt::Key_F2:
        action = [this] { EnterSearchMode(); };
        break;
    case Qt::Key_F3:
        action = when("del", [this] { DeleteRecord(CurrentCode); });
        break;
    case Qt::Key_F4:
        // With f4Prints off, F4 is still consumed, so it reaches no widget.
        if (!m_policy.f4Prints)
            return true;
        action = [this] { EnterPrintMode(); };
        break;
    case Qt::Key_F8:
        action = when("save", [this] { SaveRecord(); });
        break;
    case Qt::Key_Home:
        // Only Ctrl with no other modifier moves; a plain Home leaves `action` empty and falls
        // through to the check below.
        if (ctrlAlone)
            action = when("first", [this] { FirstRecord(); });
        break;
    case Qt::Key_End:
        if (ctrlAlone)
            action = when("last", [this] { LastRecord(); });
        break;
    case Qt::Key_PageUp:
        action = when("previous", [this] { PreviousRecord(); });
        break;
    case Qt::Key_PageDown:
        action = when("next", [this] { NextRecord(); });
        break;
    default:
        return false;
    }
    // A key with nothing to run: F1 to F12 are swallowed, while Home, End, Page Up and Page Down
    // return false, so a plain Home still moves the cursor in a box.
    if (!action)
        return e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12;
    // A key notes the mode it leaves as a toolbar click does, so 回前畫面 comes back to it
    // whichever way the search or print panel was opened.
    noteReturn(*this, e->key() == Qt::Key_F2 ? ModeSearch : e->key() == Qt::Key_F4 ? ModePrint : QString());
    action();
    return true;
}

QString RecordWindowBase::escapeQuestion() const { return exitWording(); }

QString RecordWindowBase::exitWording() const
{
    // An empty exitQuestion falls back to closeQuestion, which may itself be empty.
    return m_policy.exitQuestion.isEmpty() ? m_policy.closeQuestion : m_policy.exitQuestion;
}

bool RecordWindowBase::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse press on the key box in edit mode, with the code still locked, offers to unlock it.
    // singleShot(0) asks only after the press has been delivered, and the event still goes on to
    // the base filter.
    if (watched == keyBox() && event->type() == QEvent::MouseButtonPress && CurrentMode == ModeEdit && !CodeUnlocked)
        QTimer::singleShot(0, this, [this] { unlockCode(); });
    return platform::FormWindow::eventFilter(watched, event);
}

void RecordWindowBase::unlockCode()
{
    // Checked again because the mode or the unlock may have changed between the press and the
    // deferred call.
    if (CurrentMode != ModeEdit || CodeUnlocked)
        return;
    if (!platform::askYesNo(m_policy.unlockQuestion, QStringLiteral("詢問")))
        return;
    // CodeUnlocked makes storeRecord hand the change of code to the update and makes afterSave
    // return to the first record. LoadRecord and a failed step clear it again.
    CodeUnlocked = true;
    setKeyLocked(false);
    keyBox()->setFocus();
}

// ---------------------------------------------------------------- toolbar

void RecordWindowBase::clickButton(const QString& key)
{
    // The toolbar takes no clicks while the command runs. It stays disabled when the command is
    // closing the window by code.
    m_toolbar->setEnabled(false);
    // search and print note their own mode, so clicking them twice keeps the way back; every other
    // key notes with an empty string.
    noteReturn(*this, key == u"search" ? ModeSearch : key == u"print" ? ModePrint : QString());
    runCommand(key);
    if (!closingByCode())
        m_toolbar->setEnabled(true);
}

void RecordWindowBase::runCommand(const QString& key)
{
    // The twelve keys map to their commands; del deletes CurrentCode, and any other key goes to
    // runExtraButton.
    if (key == u"add")
        AddMode();
    else if (key == u"edit")
        EditMode();
    else if (key == u"search")
        EnterSearchMode();
    else if (key == u"print")
        EnterPrintMode();
    else if (key == u"reload")
        Reload();
    else if (key == u"del")
        DeleteRecord(CurrentCode);
    else if (key == u"first")
        FirstRecord();
    else if (key == u"previous")
        PreviousRecord();
    else if (key == u"next")
        NextRecord();
    else if (key == u"last")
        LastRecord();
    else if (key == u"save")
        SaveRecord();
    else if (key == u"exit")
        leaveAsking(m_policy.exitButtonAsks ? exitWording() : QString());
    else {
        runExtraButton(key);
    }
}

// ---------------------------------------------------------------- modes

void RecordWindowBase::SetMode(const QString& mode)
{
    // Changes only the screen, never CurrentMode, so callers set CurrentMode themselves. A mode
    // outside the four returns with nothing changed.
    QString pressed;
    QWidget* panel = nullptr;
    if (mode == ModeAdd) {
        pressed = QStringLiteral("add");
        panel = m_recordPanel;
    } else if (mode == ModeEdit) {
        pressed = QStringLiteral("edit");
        panel = m_recordPanel;
    } else if (mode == ModePrint) {
        pressed = QStringLiteral("print");
        panel = m_printPanel;
    } else if (mode == ModeSearch) {
        pressed = QStringLiteral("search");
        panel = m_queryPanel;
    } else {
        return;
    }
    button(pressed)->setChecked(true);
    // Every mode change blanks labels 0 to 3. Search then captions label 0 and frames label 1 for
    // the count.
    for (int i = 0; i < 4; ++i) {
        m_statusPanels[i]->setText(QString());
        m_statusPanels[i]->setFrameStyle(QFrame::NoFrame);
    }
    if (mode == ModeSearch) {
        m_statusPanels[0]->setText(QStringLiteral("查詢筆數"));
        m_statusPanels[0]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        m_statusPanels[1]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    m_panels->setCurrentWidget(panel);
}

// The order matters. The fields are cleared and unlocked, the key width is reset (a proposal may
// have widened it), the key is unlocked and the check boxes cleared. Only then does prepareAdd
// propose a code, and save is enabled after setRecordButtonsEnabled(false) has disabled it.
void RecordWindowBase::AddMode()
{
    CurrentMode = ModeAdd;
    QueryNeedsReset = true;
    SetMode(ModeAdd);
    setRecordButtonsEnabled(false);
    mod一般::ClearFormFields(this);
    mod一般::UnlockFormFields(this);
    if (m_keyWidth > 0)
        keyBox()->setMaxLength(m_keyWidth);
    setKeyLocked(false);
    for (QCheckBox* check : m_recordPanel->findChildren<QCheckBox*>())
        check->setChecked(false);
    prepareAdd();
    // Save is enabled on its own because the call above disabled it together with the other record
    // buttons.
    button(QStringLiteral("save"))->setEnabled(true);
    // A null focus target, e.g. an addFocusColumn with no box, leaves the focus where it is.
    if (QWidget* focus = focusAfterAdd()) {
        focus->setFocus();
        mod一般::SelectAllText(focus);
    }
}

void RecordWindowBase::prepareAdd()
{
    // NextCode returns an empty string on a failure, so the key box is emptied and keeps the width
    // max(m_keyWidth, 0).
    if (m_policy.proposesCode)
        setProposedCode(NextCode());
}

QWidget* RecordWindowBase::focusAfterAdd()
{
    return m_policy.addFocusColumn.isEmpty() ? keyBox() : box(m_policy.addFocusColumn);
}

// Shows the record with the greatest code. Result 0 means CurrentCode was set, so that record is
// loaded. Result 1 (an empty table) locks the fields and says so. Result 9 (its error already
// shown) locks without a word. Both nonzero cases call noRecordToShow and leave the record buttons
// disabled.
void RecordWindowBase::EditMode()
{
    CurrentMode = ModeEdit;
    QueryNeedsReset = true;
    SetMode(ModeEdit);
    setRecordButtonsEnabled(false);
    mod一般::ClearFormFields(this);
    mod一般::UnlockFormFields(this);
    switch (GreatestCode()) {
    case 0:
        setRecordButtonsEnabled(true);
        // A failed load locks the fields and shows cannotShowMessage in place of the database
        // error.
        if (LoadRecord(CurrentCode) == 9) {
            mod一般::LockFormFields(this);
            platform::showCritical(m_policy.cannotShowMessage, QStringLiteral("錯誤"));
        }
        break;
    case 1:
        mod一般::LockFormFields(this);
        noRecordToShow();
        platform::showInformation(QStringLiteral("資料庫無任何資料, 請先新增資料!"), QStringLiteral("訊息"));
        break;
    default:
        mod一般::LockFormFields(this);
        noRecordToShow();
        break;
    }
}

// Unlike EditMode, this leaves QueryNeedsReset alone, enables the record buttons before loading
// and loads the given code without checking it first. A missing record is reported as after any
// display.
void RecordWindowBase::EditAtCode(const QString& code)
{
    CurrentMode = ModeEdit;
    CurrentCode = code;
    SetMode(ModeEdit);
    setRecordButtonsEnabled(true);
    mod一般::UnlockFormFields(this);
    if (LoadRecord(code) == 9) {
        mod一般::LockFormFields(this);
        platform::showCritical(m_policy.cannotShowMessage, QStringLiteral("錯誤"));
    }
}

// Search and print only switch the panel and disable the record buttons; the record fields and
// CurrentCode are kept for the return.
void RecordWindowBase::EnterSearchMode()
{
    CurrentMode = ModeSearch;
    SetMode(ModeSearch);
    setRecordButtonsEnabled(false);
}

void RecordWindowBase::EnterPrintMode()
{
    CurrentMode = ModePrint;
    SetMode(ModePrint);
    setRecordButtonsEnabled(false);
}

// Record modes get back their focus and buttons. Search and print swap with each other: in 列印 with
// ReturnMode 查詢, this shows 查詢 and sets ReturnMode to 列印, so repeating it toggles. An empty or
// unknown ReturnMode becomes CurrentMode but changes nothing on screen.
void RecordWindowBase::ReturnToPreviousScreen()
{
    CurrentMode = ReturnMode;
    if (CurrentMode == ModeAdd) {
        SetMode(ModeAdd);
        if (ReturnControl)
            ReturnControl->setFocus();
        // In add mode only save is enabled again, as AddMode leaves it.
        button(QStringLiteral("save"))->setEnabled(true);
    } else if (CurrentMode == ModeEdit) {
        SetMode(ModeEdit);
        if (ReturnControl)
            ReturnControl->setFocus();
        setRecordButtonsEnabled(true);
    } else if (CurrentMode == ModeSearch) {
        ReturnMode = ModePrint;
        ReturnControl = QApplication::focusWidget();
        SetMode(ModeSearch);
    } else if (CurrentMode == ModePrint) {
        ReturnMode = ModeSearch;
        ReturnControl = QApplication::focusWidget();
        SetMode(ModePrint);
    }
}

// ---------------------------------------------------------------- reading

int RecordWindowBase::GreatestCode()
{
    // Only result 0 changes CurrentCode; an empty table leaves it as it was. The busy cursor is
    // restored before the message box so the box shows the normal pointer.
    platform::BusyCursor busy;
    try {
        const auto code = store().greatestCode();
        if (!code)
            return 1;
        CurrentCode = *code;
        return 0;
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), m_policy.greatestCodeErrorTitle);
        return 9;
    }
}

// An empty result is indistinguishable between an empty table and a failure; only the failure
// shows a message.
QString RecordWindowBase::NextCode()
{
    platform::BusyCursor busy;
    try {
        return store().nextCode();
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), m_policy.nextCodeErrorTitle);
        return {};
    }
}

// The key is relocked and CodeUnlocked cleared before reading, so any earlier unlock is dropped
// even if the load fails. The first noteKeyAsShown snapshots the cleared boxes, and the second,
// after a successful fill, snapshots the record shown.
int RecordWindowBase::LoadRecord(const QString& code)
{
    platform::BusyCursor busy;
    mod一般::ClearFormFields(this);
    if (m_keyWidth > 0)
        keyBox()->setMaxLength(m_keyWidth);
    setKeyLocked(true);
    CodeUnlocked = false;
    noteKeyAsShown();
    std::optional<QVariantList> values;
    try {
        values = loadValues(code.trimmed());
    } catch (const platform::DbError&) {
        return 9;
    }
    // No row (nullopt) or a list value without an item gives 9, possibly after part of the fields
    // was filled.
    if (!values || !fillFields(*values))
        return 9;
    noteKeyAsShown();
    setEnabled(true);
    // A firstFieldAfterLoad name with no box leaves the focus where it is; afterLoad still runs.
    if (QLineEdit* first = box(m_policy.firstFieldAfterLoad)) {
        first->setFocus();
        first->selectAll();
    }
    afterLoad(code.trimmed());
    return 0;
}

std::optional<QVariantList> RecordWindowBase::loadValues(const QString& code) { return store().load(code); }

bool RecordWindowBase::fillFields(const QVariantList& values)
{
    // Values are matched to columns by position; a row shorter than the table gives default
    // QVariants for the missing columns, and a column without a field is skipped.
    const auto& columns = m_data.table->columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString text = platform::textOf(values.value(int(i))).trimmed();
        QWidget* w = field(columns[i].name);
        if (auto* check = qobject_cast<QCheckBox*>(w)) {
            // Ticked only when val(text) equals 1: 1 ticks, while 0 or an empty text clears.
            check->setChecked(platform::val(text) == 1);
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            const int item = list->findText(text);
            // Text that is not an item of the list fails the whole fill; an empty text sets index
            // -1, so no item is selected.
            if (item < 0 && !text.isEmpty())
                return false;
            list->setCurrentIndex(item);
        } else if (w) {
            platform::setFieldText(w, text);
        }
    }
    return true;
}

int RecordWindowBase::MoveRecord(Move direction)
{
    platform::BusyCursor busy;
    try {
        const MoveResult r = store().move(direction, CurrentCode);
        // Only a Moved result changes CurrentCode; the status is returned as an int for the
        // callers' 0, 1 and 9 tests.
        if (r.status == MoveResult::Moved)
            CurrentCode = r.code;
        return r.status;
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("移動資料錯誤"));
        return 9;
    }
}

void RecordWindowBase::moveAndShow(Move direction)
{
    const int result = MoveRecord(direction);
    // The fields are unlocked only for a record about to be shown, whose display locks again
    // what it keeps locked: a step that stays on the record on screen leaves every lock as its
    // display set it, or a box it keeps locked would take typing that the save then ignores.
    if (result == 0) {
        // First and Last always unlock; Previous and Next unlock only when stepsUnlockFields is
        // set.
        if (m_policy.stepsUnlockFields || direction == Move::First || direction == Move::Last)
            mod一般::UnlockFormFields(this);
        if (LoadRecord(CurrentCode) == 9) {
            mod一般::LockFormFields(this);
            platform::showCritical(m_policy.cannotShowMessage, QStringLiteral("錯誤"));
        }
    }
    // Only Previous and Next get this handling; a First or Last that finds nothing leaves the key
    // box as it is.
    if (result != 0 && (direction == Move::Previous || direction == Move::Next)) {
        // At an end, and after a failed step (told under "移動資料錯誤"), the record on screen
        // stays; the end message follows a failure only where the window says so.
        // A key typed after a confirmed change goes back to the record's own: the box is
        // read-only again and shows what is stored, and a save then renames nothing.
        restoreKeyAsShown();
        setKeyLocked(true);
        CodeUnlocked = false;
        // Result 1 (at an end) always shows the end message; a failed step, already shown under
        // 移動資料錯誤, shows it only with endMessageAfterFailedStep.
        if (result == 1 || m_policy.endMessageAfterFailedStep)
            platform::showInformation(direction == Move::Previous ? QStringLiteral("目前的資料錄位置在第一筆!")
                                                                  : QStringLiteral("目前的資料錄位置在最後一筆!"),
                QStringLiteral("訊息"));
    }
}

void RecordWindowBase::noteKeyAsShown()
{
    m_keyAsShown.clear();
    // Pairs of widget and text with the key box first; a QPointer turns a deleted widget into
    // null, which restoreKeyAsShown skips.
    m_keyAsShown.append({ keyBox(), platform::fieldText(keyBox()) });
    for (const QString& name : m_policy.lockedWithKey)
        if (auto* w = findChild<QWidget*>(name))
            m_keyAsShown.append({ w, platform::fieldText(w) });
}

void RecordWindowBase::restoreKeyAsShown()
{
    // Only widgets whose text differs from the snapshot are rewritten.
    for (const auto& [w, text] : m_keyAsShown)
        if (w && platform::fieldText(w) != text)
            platform::setFieldText(w, text);
}

void RecordWindowBase::FirstRecord() { moveAndShow(Move::First); }
void RecordWindowBase::PreviousRecord() { moveAndShow(Move::Previous); }
void RecordWindowBase::NextRecord() { moveAndShow(Move::Next); }
void RecordWindowBase::LastRecord() { moveAndShow(Move::Last); }

void RecordWindowBase::Reload()
{
    // && short-circuits: answering No neither reloads nor shows anything, and a successful reload
    // shows no message.
    if (platform::showMessage(
            { QStringLiteral("確定要還原此筆資料?"), QStringLiteral("還原詢問"), MsgIcon::Question, MsgButtons::YesNo })
        == MsgAnswer::Yes
        && LoadRecord(CurrentCode) == 9) {
        // The record went meanwhile (another PC deleted it): said as after any display.
        mod一般::LockFormFields(this);
        platform::showCritical(m_policy.cannotShowMessage, QStringLiteral("錯誤"));
    }
}

// ---------------------------------------------------------------- writing

QVariantList RecordWindowBase::valuesFromFields()
{
    // One value per table column in table order. Double, Currency and Long go through val(),
    // everything else stays trimmed text. A check box gives 1 or 0, and a column with no field
    // gives an empty string.
    QVariantList values;
    for (const auto& c : m_data.table->columns()) {
        const QString text = fieldValue(c.name).trimmed();
        switch (c.type) {
        case platform::ColumnType::Double:
        case platform::ColumnType::Currency:
        case platform::ColumnType::Long:
            values << platform::val(text);
            break;
        default:
            values << text;
        }
    }
    return values;
}

bool RecordWindowBase::checkBeforeSave(SaveKind)
{
    // Dates are padded before any check runs, so a save stopped by a required field still leaves
    // them padded.
    for (const QString& column : m_policy.dateColumns)
        mod一般::PadRocDateBox(box(column), 0);
    auto requiredFilled = [this] {
        for (const QString& column : m_policy.requiredColumns)
            if (fieldValue(column).trimmed().isEmpty()) {
                platform::showCritical(m_policy.requiredMessage, QStringLiteral("錯誤"));
                return false;
            }
        return true;
    };
    // With datesBeforeRequired off the required fields are checked first; with it on they are
    // checked last, after the dates pass.
    if (!m_policy.datesBeforeRequired && !requiredFilled())
        return false;
    for (const QString& column : m_policy.dateColumns) {
        QLineEdit* date = box(column);
        // A result of 9 stops at the first bad date in dateColumns order and puts the focus on it
        // with its text selected.
        if (mod一般::CheckRocDate(date->text()) == 9) {
            platform::showExclamation(m_policy.dateMessage.arg(column), QStringLiteral("錯誤"));
            date->setFocus();
            date->selectAll();
            return false;
        }
    }
    return !m_policy.datesBeforeRequired || requiredFilled();
}

// An update passes CurrentCode as the stored key and CodeUnlocked, so the row may take a new code;
// Add and Copy both add. The returned key is taken from the values written, not read back.
QString RecordWindowBase::storeRecord(SaveKind kind)
{
    const QVariantList values = valuesFromFields();
    if (kind == SaveKind::Update)
        store().update(CurrentCode, CodeUnlocked, values);
    else
        store().add(values);
    return values.value(m_data.table->indexOf(m_data.keyColumn)).toString();
}

// Add and Copy refresh CurrentCode and start a new add. An update that changed the code goes to
// the first record, and a plain update leaves the screen as it is.
void RecordWindowBase::afterSave(SaveKind kind, const QString&)
{
    if (kind != SaveKind::Update) {
        GreatestCode();
        AddMode();
        return;
    }
    if (CodeUnlocked) {
        GreatestCode();
        FirstRecord();
    }
}

// Any mode other than 修改 saves as an Add.
void RecordWindowBase::SaveRecord() { SaveAs(CurrentMode == ModeEdit ? SaveKind::Update : SaveKind::Add); }

void RecordWindowBase::SaveAs(SaveKind kind)
{
    if (!checkBeforeSave(kind))
        return;
    if (kind == SaveKind::Update && m_policy.askBeforeUpdate
        && !platform::askYesNo(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問")))
        return;
    const QString errorTitle = kind == SaveKind::Add ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤");
    QString stored;
    {
        platform::BusyCursor busy;
        try {
            stored = storeRecord(kind);
        } catch (const platform::DuplicateKeyError&) {
            busy.restore();
            platform::showCritical(m_policy.duplicateMessage, errorTitle);
            return;
        } catch (const RefusedSave& e) {
            busy.restore();
            platform::showCritical(e.message(), e.title());
            return;
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), errorTitle);
            return;
        }
    }
    afterStore();
    switch (kind) {
    case SaveKind::Add:
        platform::showInformation(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"));
        break;
    case SaveKind::Update:
        platform::showInformation(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"));
        break;
    case SaveKind::Copy:
        // A copy reports under the update's title, 資料更新.
        platform::showInformation(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"));
        break;
    }
    afterSave(kind, stored);
}

void RecordWindowBase::DeleteRecord(const QString& code)
{
    // A No leaves everything as it is; the code to delete comes from the caller, which is
    // CurrentCode from F3 or the del button.
    if (!platform::askYesNo(QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問")))
        return;
    {
        platform::BusyCursor busy;
        try {
            store().remove(code);
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("刪除錯誤"));
            return;
        }
    }
    platform::showInformation(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"));
    GreatestCode();
    // EditMode then shows the record with the greatest code, or locks the fields if the table is
    // now empty.
    EditMode();
}

} // namespace core
