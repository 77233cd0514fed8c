/*
 * Stands in for the message boxes with a MessageService that appends each message as one line to a
 * file and answers at once; logMessagesWhenAsked installs it only when the environment variable
 * names a path.
 */
#include "platform/forms/MessageLog.h"

#include "platform/forms/Messages.h"

#include <QFile>
#include <QString>

namespace platform {

namespace {

    class MessageLog final : public MessageService {
    public:
        explicit MessageLog(QString path)
            : m_path(std::move(path))
        {
        }

        MsgAnswer show(const Message& m) override
        {
            QFile file(m_path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
                QString text = m.text;
                // Each line break becomes a backslash and an n, so one message stays on one line
                // of the log.
                text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
                file.write((m.title + QLatin1Char('\t') + text + QLatin1Char('\n')).toUtf8());
            }
            // The answer comes even when the file fails to open, and it is the last choice that
            // choicesOf gives the same buttons.
            switch (m.buttons) {
            case MsgButtons::Ok:
                return MsgAnswer::Ok;
            case MsgButtons::YesNo:
                return MsgAnswer::No;
            case MsgButtons::OkCancel:
            case MsgButtons::YesNoCancel:
            case MsgButtons::RetryCancel:
                return MsgAnswer::Cancel;
            }
            return MsgAnswer::Cancel;
        }

    private:
        QString m_path;
    };

} // namespace

void logMessagesWhenAsked()
{
    const QString path = qEnvironmentVariable("VANTREL_MESSAGE_LOG");
    if (path.isEmpty())
        return;
    // The object is static because setMessageService keeps only its pointer.
    static MessageLog log(path);
    setMessageService(&log);
}

} // namespace platform
