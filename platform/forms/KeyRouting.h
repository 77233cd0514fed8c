#pragma once
// The old forms' key preview: keys reach the window's handler before the focused field, and
// Enter, after the field's own handler has seen it, moves on to the next field as Tab does,
// unless that handler refused the field's text and put the clerk back (putBackInto).

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace platform {

// What Esc does in a window. The old forms each bound it or left it unbound, so every window
// says which; none falls back on the toolkit's own Esc, which closes a dialog and drops what
// was typed.
enum class EscapeKey {
    // Nothing: the focused field may still use it (an open cell edit is abandoned), the
    // window never does.
    Unbound,
    // Leaves the window: at once, or after the window's leaving question.
    Leaves,
};

class KeyRouter : public QObject {
    Q_OBJECT
public:
    struct Options {
        // Sees every key press in the window first; true consumes the key.
        std::function<bool(QKeyEvent*)> preview {};
        bool enterMovesFocus = true;
        // Fields where Enter does not move on (the field's handler acts on it instead).
        std::function<bool(QWidget* field)> enterStays {};
        // Unbound: an Esc the focused field leaves alone stops there, before the window's
        // own handling of it. Leaves: the window handles it (a preview, or a dialog's close).
        EscapeKey escape = EscapeKey::Leaves;
    };

    // The router lives as a child of `window` and stops with it.
    static KeyRouter* install(QWidget* window, Options options);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyRouter(QWidget* window, Options options);
    QWidget* m_window;
    Options m_options;
    bool m_delivering = false;
};

// Sends a Tab key press to the focused field of `window` (the old SendKeys "{TAB}").
void sendTab(QWidget* window);

// How much of a field's text is selected when the clerk is put back into it.
enum class TextSelection {
    Kept, // the caret and selection stay as they are
    Whole,
};

// Puts the clerk back into `field` after a check refused what was typed there: the field takes
// the focus (its whole text selected when asked), and an Enter whose handler ran the check stays
// there instead of moving on to the next field, so the clerk corrects the text where it is.
void putBackInto(QWidget* field, TextSelection selection);

} // namespace platform
