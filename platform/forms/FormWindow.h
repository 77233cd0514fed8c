#pragma once
// The base of the program's plain windows: a first-activation step (run once, where the
// old forms did their loading), and the key preview.

#include <QWidget>

class QCloseEvent;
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
    bool m_firstActivation = true;
    bool m_closingByCode = false;
    QString m_closeBoxQuestion;
};

} // namespace platform
