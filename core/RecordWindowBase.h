#pragma once
// The record window every master shares: Toolbar1 with its twelve keys, the modes
// 新增 / 修改 / 查詢 / 列印 over three stacked panels, navigation in code order, the
// confirmed change of a record's code, 回前畫面, and the keys the clerks know (F1 add,
// F2 search, F3 delete, F4 print, F8 save, Ctrl+Home/End, PgUp/PgDn, Esc, Enter as Tab).
// A window adds its fields, its rules and its differences as data (RecordWindowPolicy).

#include "core/MasterStore.h"
#include "platform/forms/FormWindow.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QStyle>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QStatusBar;
class QToolBar;

namespace core {

inline const QString ModeAdd = QStringLiteral("新增");
inline const QString ModeEdit = QStringLiteral("修改");
inline const QString ModeSearch = QStringLiteral("查詢");
inline const QString ModePrint = QStringLiteral("列印");

// A Toolbar1 button a window adds to the twelve (the invoice window's 設定).
struct ExtraToolbarButton {
    QString key; // the action's objectName, handed to RecordWindowBase::runExtraButton
    QString caption;
    QString toolTip;
    QString after; // the key of the button it follows ("print")
    bool followsRecordButtons = false; // enabled and disabled with reload ... last
};

// A button of a document window's second toolbar ("Toolbar2"), on its record panel: the key is
// the caption and the action's objectName.
struct SecondToolbarButton {
    QString key;
    QStyle::StandardPixmap icon = QStyle::SP_FileIcon;
    QString toolTip {};
    // Runs with the toolbar or the window taking no input (SecondToolbar::whileRunning); without
    // one the window connects the action itself.
    std::function<void()> action {};
    bool separatorBefore = false;
};

struct SecondToolbar {
    enum class WhileRunning { ToolbarDisabled, WindowDisabled };
    QRect geometryTwips; // on the record panel
    std::vector<SecondToolbarButton> buttons;
    WhileRunning whileRunning = WhileRunning::ToolbarDisabled;
};

struct RecordWindowPolicy {
    QString caption;
    QString keyColumn; // the key box is "txt" + keyColumn
    QString firstFieldAfterLoad; // box that takes the focus when a record is shown
    QString unlockQuestion {}; // "確定修改客戶代號?"
    QString cannotShowMessage; // "依客戶代號顯示資料發生錯誤!"
    QString greatestCodeErrorTitle; // "取得所有客戶代號錯誤"
    QString nextCodeErrorTitle; // "取得客戶代號流水號錯誤"
    // Asked before Esc or the close box closes the window; empty closes at once.
    QString closeQuestion;
    // The wording Esc (and 離開, where it asks) use instead, where it differs from the close
    // box's; empty: they ask closeQuestion.
    QString exitQuestion;
    // 離開 asks too; otherwise it closes at once, as a close by the window's own code.
    bool exitButtonAsks = false;
    // The box that takes the focus when add mode starts; empty: the key box.
    QString addFocusColumn;
    // Shown when the key exists already.
    QString duplicateMessage = QStringLiteral("代號重複!");

    // The save's checks and words.
    QStringList requiredColumns;
    QString requiredMessage {}; // "「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!"
    // ROC date fields, padded to seven digits and checked with CheckRocDate in this order;
    // the first invalid one says dateMessage with %1 the column.
    QStringList dateColumns;
    QString dateMessage = QStringLiteral("「%1」日期輸入錯誤!");
    // The dates are checked before the required fields (an invalid date is named first).
    bool datesBeforeRequired = false;
    // Fields read-only and editable together with the key box (the phrase's category list).
    QStringList lockedWithKey;
    // F4 enters print mode; otherwise it does nothing and print mode is the toolbar's alone.
    bool f4Prints = true;
    // An update asks "確定更新此筆資料?" first.
    bool askBeforeUpdate = true;
    // Previous and next unlock the fields before they move, as first and last do.
    bool stepsUnlockFields = true;
    // A previous or next that failed (its error shown under "移動資料錯誤") is followed by the end
    // message, as at the first or last record; otherwise the failure's own message stands alone.
    bool endMessageAfterFailedStep = true;
    // Toolbar1 buttons of the window's own, placed after the named buttons.
    std::vector<ExtraToolbarButton> extraButtons {};
    // The toolbar's tooltips name the function key of their button ("新增(F1)"); otherwise
    // they repeat the captions alone.
    bool tooltipKeyHints = true;
    // Add mode proposes the next code in the key box; otherwise it starts empty.
    bool proposesCode = true;
};

class RecordWindowBase : public platform::FormWindow {
    Q_OBJECT
public:
    RecordWindowBase(RecordWindowPolicy policy, MasterPolicy data, QWidget* parent = nullptr);
    ~RecordWindowBase() override;

    // ---- Window state (one set per window) ----
    QString CurrentMode;
    QString CurrentCode;
    bool CodeUnlocked = false;
    bool QueryNeedsReset = true;
    QString ReturnMode;
    QPointer<QWidget> ReturnControl;

    // ---- Modes ----
    void SetMode(const QString& mode);
    void AddMode();
    void EditMode();
    void EditAtCode(const QString& code);
    void ReturnToPreviousScreen();
    virtual void EnterSearchMode();
    virtual void EnterPrintMode();

    // ---- Reading ----
    int GreatestCode(); // 0 found, 1 empty table, 9 failed (shown)
    QString NextCode(); // empty on an empty table or a failure (shown)
    int LoadRecord(const QString& code); // 0 shown, 9 missing or failed (not shown)
    int MoveRecord(Move direction); // 0 moved, 1 at the end, 9 failed (shown)
    void FirstRecord();
    void PreviousRecord();
    void NextRecord();
    void LastRecord();
    void Reload(); // after "確定要還原此筆資料?"

    // ---- Writing ----
    enum class SaveKind { Add, Update, Copy };
    virtual void SaveRecord(); // Add or Update by the mode
    // Checks, the question of an update, the store in one transaction, the message, and the
    // record shown afterwards; a failure rolls back before its message.
    void SaveAs(SaveKind kind);
    virtual void DeleteRecord(const QString& code);

    // Runs a toolbar button as a click does: toolbar disabled, the return mode noted.
    void clickButton(const QString& key);
    QAction* button(const QString& key) const;
    QAction* toolbar2Button(const QString& key) const; // nullptr without a second toolbar
    QLineEdit* box(const QString& column) const; // "txt" + column
    QLineEdit* keyBox() const;
    // The record field of a column: text box txt<column>, list cbo<column> or check box chk<column>.
    QWidget* field(const QString& column) const;
    // Its value as stored: the text, the chosen item, "1" or "0" for a check box.
    QString fieldValue(const QString& column) const;
    QStatusBar* statusBar() const { return m_status; }
    QWidget* recordPanel() const { return m_recordPanel; }
    QWidget* queryPanel() const { return m_queryPanel; }
    QWidget* printPanel() const { return m_printPanel; }
    const RecordWindowPolicy& policy() const { return m_policy; }
    const MasterPolicy& masterPolicy() const { return m_data; } // the table the window walks

protected:
    MasterStore store();

    // Window hooks.
    // Default: every field of a column gets its trimmed text; a list selects that item and a
    // check box is ticked for a value of 1. False when a list has no such item (not shown).
    virtual bool fillFields(const QVariantList& values);
    virtual void prepareAdd(); // default: the key box gets NextCode
    virtual QWidget* focusAfterAdd(); // default: the key box, its text selected
    virtual void afterStore() { } // a save stored the record, before its message
    // After a record is shown and the focus set.
    virtual void afterLoad(const QString& code) { Q_UNUSED(code); }
    // The record's values in the table's column order; nullopt when it cannot be shown.
    // Throws DbError. Default: the store's row.
    virtual std::optional<QVariantList> loadValues(const QString& code);
    // Edit mode found nothing to show (an empty table or a failure); the fields are locked.
    virtual void noRecordToShow() { }
    virtual QVariantList valuesFromFields(); // default: trimmed boxes, numbers through val()
    // The save's checks; false stops it (the message is shown). Default: the policy's
    // required columns and date.
    virtual bool checkBeforeSave(SaveKind kind);
    // Writes the record in one transaction and returns the key stored. Throws DbError.
    virtual QString storeRecord(SaveKind kind);
    // What the window shows after a successful save.
    virtual void afterSave(SaveKind kind, const QString& code);
    // After the common first-activation step decides what to show; default EditMode.
    virtual void openAtFirstActivation() { EditMode(); }
    // A click on one of the policy's extra buttons.
    virtual void runExtraButton(const QString& key) { Q_UNUSED(key); }

    void onFirstActivation() override;
    bool previewKey(QKeyEvent* e) override;
    QString escapeQuestion() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Layout helpers for the windows.
    QToolBar* toolbar() const { return m_toolbar; }
    QToolBar* addSecondToolbar(const SecondToolbar& spec);
    void installKeyBoxHandlers();
    void setRecordButtonsEnabled(bool enabled);
    // Read-only (or editable) key box, and the fields that go with it.
    void setKeyLocked(bool locked);
    // A proposal may be one character wider than typing allows, as the old box held it.
    void setProposedCode(const QString& code);

private:
    void buildToolbar();
    void buildStatusBar();
    void runCommand(const QString& key);
    QString exitWording() const; // what Esc (and 離開, where it asks) ask
    void unlockCode();
    void moveAndShow(Move direction);
    // The key box and the fields locked with it as the last display left them.
    void noteKeyAsShown();
    void restoreKeyAsShown();

    RecordWindowPolicy m_policy;
    MasterPolicy m_data;
    QToolBar* m_toolbar = nullptr;
    QStackedWidget* m_panels = nullptr;
    QWidget* m_recordPanel = nullptr;
    QWidget* m_queryPanel = nullptr;
    QWidget* m_printPanel = nullptr;
    QStatusBar* m_status = nullptr;
    QList<QLabel*> m_statusPanels;
    int m_keyWidth = 0;
    QList<QPair<QPointer<QWidget>, QString>> m_keyAsShown;
    // The boxes and fields found by name so far: every step asks for them again.
    mutable QHash<QString, QPointer<QWidget>> m_boxes, m_fields;
};

} // namespace core
