#pragma once
// The old forms' key preview: keys reach the window's handler before the focused field, and
// Enter, after the field's own handler has seen it, moves on to the next field as Tab does.

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace platform {

class KeyRouter : public QObject {
    Q_OBJECT
public:
    struct Options {
        // Sees every key press in the window first; true consumes the key.
        std::function<bool(QKeyEvent*)> preview;
        bool enterMovesFocus = true;
        // Fields where Enter does not move on (the field's handler acts on it instead).
        std::function<bool(QWidget* field)> enterStays;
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

} // namespace platform
