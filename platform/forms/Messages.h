#pragma once
// Every message box of the program goes through showMessage, so tests can answer them.

#include <QString>

#include <functional>
#include <memory>

class QFont;
class QMessageBox;
class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

struct Message {
    QString text;
    QString title; // empty = the program's title
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgAnswer show(const Message&) = 0;
};

MessageService* setMessageService(MessageService*); // returns the previous one; nullptr = Qt's boxes
MsgAnswer showMessage(const Message&);

// The title a message box shows when it has none of its own.
QString programTitle();

// The width in pixels a box needs so the window system's title bar, drawn in a face of its
// own beside its icon and close button, shows `title` whole.
int titleBarWidth(const QString& title, const QFont& font);

// The box showMessage shows, built but not yet shown; `answer` tells, once it has closed,
// what the clerk answered.
struct MessageBoxView {
    std::unique_ptr<QMessageBox> box;
    std::function<MsgAnswer()> answer;
};
MessageBoxView buildMessageBox(const Message& m, QWidget* parent);

// Shorthands for the common boxes.
inline void showInformation(const QString& text, const QString& title)
{
    showMessage({ text, title, MsgIcon::Information, MsgButtons::Ok });
}
inline void showCritical(const QString& text, const QString& title)
{
    showMessage({ text, title, MsgIcon::Critical, MsgButtons::Ok });
}
inline void showExclamation(const QString& text, const QString& title)
{
    showMessage({ text, title, MsgIcon::Exclamation, MsgButtons::Ok });
}
inline bool askYesNo(const QString& text, const QString& title)
{
    return showMessage({ text, title, MsgIcon::Question, MsgButtons::YesNo }) == MsgAnswer::Yes;
}

} // namespace platform
