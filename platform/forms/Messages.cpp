/*
 * Builds and shows the program's message boxes. choicesOf turns each button set into captions,
 * answers and roles, and iconOf turns each icon into a Qt icon. buildMessageBox assembles a
 * QMessageBox with a closure that maps the clicked button back to a MsgAnswer. showMessage sends
 * every message to the service given to setMessageService, or to the Qt-backed service when none
 * is set. titleBarWidth keeps short boxes wide enough for their title.
 */
#include "platform/forms/Messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace platform {

namespace {

    // One button of a box: the answer it returns, its caption, and the role QMessageBox places it
    // by.
    struct Choice {
        MsgAnswer answer;
        const char16_t* caption;
        QMessageBox::ButtonRole role;
    };

    std::vector<Choice> choicesOf(MsgButtons buttons)
    {
        switch (buttons) {
        case MsgButtons::Ok:
            return { { MsgAnswer::Ok, u"確定", QMessageBox::AcceptRole } };
        case MsgButtons::OkCancel:
            return { { MsgAnswer::Ok, u"確定", QMessageBox::AcceptRole },
                { MsgAnswer::Cancel, u"取消", QMessageBox::RejectRole } };
        case MsgButtons::YesNo:
            return { { MsgAnswer::Yes, u"是(&Y)", QMessageBox::YesRole },
                { MsgAnswer::No, u"否(&N)", QMessageBox::NoRole } };
        case MsgButtons::YesNoCancel:
            return { { MsgAnswer::Yes, u"是(&Y)", QMessageBox::YesRole },
                { MsgAnswer::No, u"否(&N)", QMessageBox::NoRole },
                { MsgAnswer::Cancel, u"取消", QMessageBox::RejectRole } };
        case MsgButtons::RetryCancel:
            return { { MsgAnswer::Retry, u"重試(&R)", QMessageBox::AcceptRole },
                { MsgAnswer::Cancel, u"取消", QMessageBox::RejectRole } };
        }
        return { { MsgAnswer::Ok, u"確定", QMessageBox::AcceptRole } };
    }

    QMessageBox::Icon iconOf(MsgIcon icon)
    {
        switch (icon) {
        case MsgIcon::None:
            break;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        }
        return QMessageBox::NoIcon;
    }

    class QtMessageService final : public MessageService {
    public:
        MsgAnswer show(const Message& m) override
        {
            MessageBoxView view = buildMessageBox(m, QApplication::activeWindow());
            view.box->exec();
            return view.answer();
        }
    };

    // Used whenever current is null; current is only pointed at, never deleted here.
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

int titleBarWidth(const QString& title, const QFont& font)
{
    // Title bars draw a bold face somewhat larger than the program's, and keep room for the
    // window icon on the left and the close button (often more) on the right.
    QFont bar = font;
    bar.setBold(true);
    // A font set in pixels has no point size (pointSizeF is -1), so its pixel size is scaled by
    // 5/4 in integers: 12 px becomes 15.
    if (bar.pointSizeF() > 0)
        bar.setPointSizeF(bar.pointSizeF() * 1.25);
    else
        bar.setPixelSize(bar.pixelSize() * 5 / 4);
    const QFontMetrics metrics(bar);
    // Five line heights leave room for the icon and the buttons: a 100 px title with 20 px lines
    // needs 200.
    return metrics.horizontalAdvance(title) + 5 * metrics.height();
}

MessageBoxView buildMessageBox(const Message& m, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setText(m.text);
    box->setWindowTitle(m.title.isEmpty() ? programTitle() : m.title);
    box->setIcon(iconOf(m.icon));
    const std::vector<Choice> choices = choicesOf(m.buttons);
    std::vector<QAbstractButton*> buttons;
    for (const auto& c : choices)
        buttons.push_back(box->addButton(QString::fromUtf16(c.caption), c.role));
    // The first choice is the default for Enter, and the last is the escape button, so Esc answers
    // Cancel, No or a lone 確定.
    box->setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    box->setEscapeButton(buttons.back());
    // A short text makes a narrow box, and the title bar then cuts its own title ("資… 存"):
    // a row as wide as the title keeps the box at least that wide.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box->windowTitle(), box->font()), 0, QSizePolicy::Minimum,
                          QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    QMessageBox* shown = box.get();
    // The closure holds a raw pointer, so it must be called while the returned box still lives; a
    // box closed without a matching click yields the last choice.
    auto answer = [shown, choices, buttons] {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (shown->clickedButton() == buttons[i])
                return choices[i].answer;
        return choices.back().answer;
    };
    return { std::move(box), answer };
}

} // namespace platform
