#pragma once
// The login: the password of the user "demo", three attempts.

#include <QDialog>

class QLabel;
class QLineEdit;
namespace platform {
class ImageLabel;
}

class frm登入畫面 : public QDialog {
public:
    explicit frm登入畫面(QWidget* parent = nullptr);

    // 0 when `name` exists with exactly `password`, 9 otherwise (also after an error, which
    // is shown). Loads OrderNumberDateMode whenever the check meets no error.
    int CheckUserPassword(const QString& name, const QString& password);

    void ok(); // 確定
    void cancel(); // 取消, Esc
    int attempts() const { return m_attempts; }

protected:
    bool event(QEvent* e) override;

private:
    void showHighlight(int which); // 0 none, 1 OK, 2 Cancel

    int m_attempts = 0;
    QLineEdit* m_password;
    QLineEdit* m_name;
    platform::ImageLabel* m_okHighlight;
    platform::ImageLabel* m_cancelHighlight;
};
