#pragma once
// The base of the program's plain windows: a first-activation step (run once, where the
// old forms did their loading), the key preview, and what Esc does, which each window states.

#include "platform/forms/KeyRouting.h"

#include <QWidget>

class QCloseEvent;
class QKeyEvent;

namespace platform {

class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(EscapeKey escape, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Runs the activation step now (the window system calls it when the window becomes active).
    void activate();
    bool firstActivationPending() const { return m_firstActivation; }
    EscapeKey escapeKey() const { return m_escape; }

protected:
    // Once, at the first activation.
    virtual void onFirstActivation() { }
    // Sees every key press in the window before the focused field; true consumes it.
    virtual bool previewKey(QKeyEvent*) { return false; }
    // Fields where Enter does not move on to the next field.
    virtual bool enterStaysIn(QWidget*) { return false; }
    // What an Esc that leaves asks first (question icon, Yes and No, the program's own title);
    // empty: it closes at once. Esc acts only while the window takes input.
    virtual QString escapeQuestion() const { return {}; }

    // The question the close box asks before the window closes (question icon, Yes and No,
    // the program's own title); empty: it closes at once.
    void setCloseBoxQuestion(const QString& question) { m_closeBoxQuestion = question; }
    // Asks `question` (nothing when empty) and, on Yes, closes the window by code.
    void leaveAsking(const QString& question);
    // Closes the window as its own code does: the close box's question is not asked.
    void closeByCode();
    bool closingByCode() const { return m_closingByCode; }
    // Yes to `question`, or no question at all.
    static bool confirmLeaving(const QString& question);

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool escape(QKeyEvent* e);

    EscapeKey m_escape;
    bool m_firstActivation = true;
    bool m_closingByCode = false;
    QString m_closeBoxQuestion;
};

} // namespace platform
