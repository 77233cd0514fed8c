#pragma once
// The main screen: eight picture-menu groups and the menu bar, from which every window opens.

#include <QMainWindow>

class QLabel;
class QWidget;
namespace platform {
class ImageLabel;
}

class frm主畫面 : public QMainWindow {
public:
    explicit frm主畫面(QWidget* parent = nullptr);

    // Opens a window by unit name: modeless (modal for the about box), one instance, with the
    // main screen disabled and the hourglass shown meanwhile. A name no window is registered
    // under opens nothing and is logged.
    void OpenForm(const QString& unitName, bool modal);
    void ShowGroup(QWidget* panel);
    void ShowHome();
    void HighlightImage(const QString& imageName);

    // Menu 離開: asks, and on Yes ends the program with every window.
    void menuExit();
    // The close box asks; any other closing does not. Returns whether the screen may close.
    bool queryUnload(bool byUser);
    // The activation step; the first one runs the start-up repairs.
    void activated();

    QWidget* panel(const QString& name) const;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildGroups(QWidget* background);
    void buildMenus();
    void buildStatusBar();

    bool m_firstActivation = true;
    QList<QWidget*> m_panels;
    QWidget* m_home = nullptr;
    QLabel* m_datePanel = nullptr;
};
