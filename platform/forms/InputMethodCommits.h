#pragma once
// A word the clerk composes through an input method goes into one box, once.
//
// When the focus moves while a word is still being composed, Qt commits the word into the box
// being left; ibus (with its Zhuyin engine) then commits the same word a second time, into the
// box the focus went to. That second copy would replace the text a click selected there.
//
// A toolbar or window button takes no focus and a function key passes through the engine, so
// nothing commits a word still being composed before a command reads the boxes. The engines
// differ in what commits it: with ibus, QInputMethod::commit() sends the word at once and the
// engine sends it again a moment later; with fcitx5, commit() sends nothing and reset() sends
// the word at once. So the program commits the word it is showing itself, then resets the
// engine, and drops the copy the reset brings, whenever it comes. A key tapped quickly reaches
// ibus twice (its press and its release) before or after the reset; for each it shows the word
// once more as still composed, which is the engine's echo, not the clerk composing again, and
// which Qt commits when the focus moves on (to a question asked before a save).

#include <functional>

class QObject;

namespace platform {

// Drops the input method's second copy: a commit that reaches the box the clerk has just
// entered, before anything else was typed or composed there, repeating the word that closed
// the composition of the box just left. A word the clerk then composes in the new box, the
// same word included, is typed as usual. Puts a word still being composed into its box before
// a click anywhere else (a toolbar or window button, a menu, another cell of a grid) or a key
// the engine passed on (F8, F9, Esc) reaches the program. Installed once with the other rules
// of the boxes (guardTextBoxes).
void keepInputMethodCommitsOnce();

// The box or cell a word is being composed in, or nullptr.
QObject* composingIn();

// Puts the word being composed into the box or cell showing it, once, through that box's own
// rules, and leaves the engine holding nothing for the next word. Does nothing when no word is
// being composed, or when one is composed elsewhere than in `box` (when given).
void finishComposition(const QObject* box = nullptr);

// A key that only changes the next (Shift, Ctrl, Alt, Caps Lock, Num Lock): never a command,
// and the engine's own while a word is being composed (Shift switches its mode).
bool isModifierAlone(int key);

// What tells the engine to drop what it holds; tests replay there what each engine sends back.
// Returns the previous one; an empty one restores QInputMethod::reset().
using EngineReset = std::function<void()>;
EngineReset setEngineReset(EngineReset reset);

} // namespace platform
