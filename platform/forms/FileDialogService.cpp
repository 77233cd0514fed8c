#include "platform/forms/FileDialogService.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {

namespace {

    class QtFileDialogService final : public FileDialogService {
    public:
        std::optional<QString> saveFile(const SaveFileRequest& r) override
        {
            const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), r.caption,
                r.suggestedName, r.filter, nullptr,
                r.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
            if (path.isEmpty())
                return std::nullopt;
            return path;
        }
        std::optional<QString> openFile(const OpenFileRequest& r) override
        {
            const QString path
                = QFileDialog::getOpenFileName(QApplication::activeWindow(), r.caption, r.directory, r.filter);
            if (path.isEmpty())
                return std::nullopt;
            return path;
        }
    };

    FileDialogService* service = nullptr;

} // namespace

FileDialogService* setFileDialogService(FileDialogService* next)
{
    FileDialogService* previous = service;
    service = next;
    return previous;
}

std::optional<QString> chooseSaveFile(const SaveFileRequest& request)
{
    static QtFileDialogService qtDialogs;
    return (service ? service : &qtDialogs)->saveFile(request);
}

std::optional<QString> chooseOpenFile(const OpenFileRequest& request)
{
    static QtFileDialogService qtDialogs;
    return (service ? service : &qtDialogs)->openFile(request);
}

} // namespace platform
