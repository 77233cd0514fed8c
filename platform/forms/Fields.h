#pragma once
// The properties the old forms gave every entry field (Tag, Locked, TabStop, BackColor),
// over Qt's widgets: text boxes are QLineEdit (and the multi-line edits), combo boxes QComboBox.

#include <QColor>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace platform {

bool isTextBox(const QWidget* w);
bool isComboBox(const QWidget* w);
// isTextBox(w) || isComboBox(w), with the class chain walked once: asked of every widget of a
// record window on each step.
bool isEntryField(const QWidget* w);

QString tagOf(const QWidget* w);
void setTag(QWidget* w, const QString& tag);

// A locked field shows its text but refuses edits (a locked combo box does not drop down).
void setLocked(QWidget* w, bool locked);
bool isLocked(const QWidget* w);

void setTabStop(QWidget* w, bool stop);
bool tabStop(const QWidget* w);

void setBackColor(QWidget* w, const QColor& colour);
// The default background of an editable field.
void resetBackColor(QWidget* w);
QColor backColor(const QWidget* w);

// Text of a text box or combo box; setText fires the box's change signal like an edit.
QString fieldText(const QWidget* w);
void setFieldText(QWidget* w, const QString& text);

// Passes every typed or pasted character through `filter` (a key code in, the code to use
// out, 0 refuses it), so the filter holds for pasted text too. A key (or a keyboard paste)
// whose characters are all refused is swallowed: the text and its selection stay as they were.
// Only what an edit puts in is filtered: the text the box already held, and text the program
// writes with setText, stay as they are. The box also keeps to whole characters as
// guardTextBox does.
void applyCharFilter(QLineEdit* box, std::function<int(int)> filter);
// Keeps the box to whole characters whatever is typed, pasted or set: a NUL is dropped, and
// so is half a surrogate pair left by a cut at maxLength. A box with a validator keeps its own.
void guardTextBox(QLineEdit* box);
// Guards every line edit of the application as it is first polished (before it is shown); makes
// each show a text the program writes from its first character, the box the clerk is in
// included, and again when the clerk leaves a box without having typed in it; and lets a list
// box or spin box turn with the wheel only while the clerk is in it; and keeps the focus events
// of a switch to another program or a message box from the windows' handlers
// (keepFocusMovesToTheBoxes); and puts a word composed through an input method into one box
// only (keepInputMethodCommitsOnce). Called once at start-up, after the QApplication exists.
void guardTextBoxes();

// Selects the whole text whenever the field gets the focus.
void selectAllOnFocus(QWidget* field);

} // namespace platform
