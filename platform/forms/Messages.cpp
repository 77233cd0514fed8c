#include "platform/forms/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

    class QtMessageService final : public MessageService {
    public:
        MsgAnswer show(const Message& m) override
        {
            QMessageBox box(QApplication::activeWindow());
            box.setText(m.text);
            box.setWindowTitle(m.title.isEmpty() ? programTitle() : m.title);
            switch (m.icon) {
            case MsgIcon::None:
                break;
            case MsgIcon::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case MsgIcon::Question:
                box.setIcon(QMessageBox::Question);
                break;
            case MsgIcon::Exclamation:
                box.setIcon(QMessageBox::Warning);
                break;
            case MsgIcon::Critical:
                box.setIcon(QMessageBox::Critical);
                break;
            }
            struct Choice {
                MsgAnswer answer;
                const char16_t* caption;
                QMessageBox::ButtonRole role;
            };
            std::vector<Choice> choices;
            switch (m.buttons) {
            case MsgButtons::Ok:
                choices = { { MsgAnswer::Ok, u"確定", QMessageBox::AcceptRole } };
                break;
            case MsgButtons::OkCancel:
                choices = { { MsgAnswer::Ok, u"確定", QMessageBox::AcceptRole },
                    { MsgAnswer::Cancel, u"取消", QMessageBox::RejectRole } };
                break;
            case MsgButtons::YesNo:
                choices = { { MsgAnswer::Yes, u"是(&Y)", QMessageBox::YesRole },
                    { MsgAnswer::No, u"否(&N)", QMessageBox::NoRole } };
                break;
            case MsgButtons::YesNoCancel:
                choices = { { MsgAnswer::Yes, u"是(&Y)", QMessageBox::YesRole },
                    { MsgAnswer::No, u"否(&N)", QMessageBox::NoRole },
                    { MsgAnswer::Cancel, u"取消", QMessageBox::RejectRole } };
                break;
            case MsgButtons::RetryCancel:
                choices = { { MsgAnswer::Retry, u"重試(&R)", QMessageBox::AcceptRole },
                    { MsgAnswer::Cancel, u"取消", QMessageBox::RejectRole } };
                break;
            }
            std::vector<QAbstractButton*> buttons;
            for (const auto& c : choices)
                buttons.push_back(box.addButton(QString::fromUtf16(c.caption), c.role));
            box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
            box.setEscapeButton(buttons.back());
            box.exec();
            for (size_t i = 0; i < buttons.size(); ++i)
                if (box.clickedButton() == buttons[i])
                    return choices[i].answer;
            return choices.back().answer;
        }
    };

    QtMessageService qtService;
    MessageService* current = nullptr;

} // namespace

MessageService* setMessageService(MessageService* service)
{
    MessageService* previous = current;
    current = service;
    return previous;
}

MsgAnswer showMessage(const Message& m) { return (current ? current : &qtService)->show(m); }

QString programTitle() { return QStringLiteral("Vantrel"); }

} // namespace platform
