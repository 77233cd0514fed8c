#pragma once
// The base of the program's plain windows: a first-activation step (run once, where the
// old forms did their loading), and the key preview.

#include <QWidget>

class QKeyEvent;

namespace platform {

class KeyRouter;

class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Runs the activation step now (the window system calls it when the window becomes active).
    void activate();
    bool firstActivationPending() const { return m_firstActivation; }

protected:
    // Once, at the first activation.
    virtual void onFirstActivation() { }
    // Sees every key press in the window before the focused field; true consumes it.
    virtual bool previewKey(QKeyEvent*) { return false; }
    // Fields where Enter does not move on to the next field.
    virtual bool enterStaysIn(QWidget*) { return false; }

    void changeEvent(QEvent* event) override;

private:
    bool m_firstActivation = true;
};

} // namespace platform
