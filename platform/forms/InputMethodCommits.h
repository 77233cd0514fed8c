#pragma once
// A word the clerk composes through an input method goes into one box, once. When the focus
// moves while a word is still being composed, Qt commits the word into the box being left; an
// input method (ibus, with its Zhuyin engine) then commits the same word a second time, into
// the box the focus went to. That second copy would replace the text a click selected there.

class QObject;

namespace platform {

// Drops the input method's second copy: a commit that reaches the box the clerk has just
// entered, before anything else was typed or composed there, repeating the word that closed
// the composition of the box just left. A word the clerk then composes in the new box, the
// same word included, is typed as usual. Installed once with the other rules of the boxes
// (guardTextBoxes).
void keepInputMethodCommitsOnce();

} // namespace platform
