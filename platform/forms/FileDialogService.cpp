/*
 * Sends every file chooser through a replaceable service. When no service is set, a Qt dialog is
 * built from the request, run modally over the active window, and its first selected path is
 * returned. The dialog's file list goes through a proxy that rewrites the modified-date column in
 * the program's locale. setFileDialogService swaps the single file-scope pointer and hands back
 * the one it replaced.
 */
#include "platform/forms/FileDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace platform {

namespace {

    // Qt's own dialog writes the modified date in the machine's locale ("15 Dec 2026 03:36"
    // where it is not set to Taiwan); the program's locale writes it as the clerks read dates.
    class LocalDates final : public QIdentityProxyModel {
    public:
        using QIdentityProxyModel::QIdentityProxyModel;

        QVariant data(const QModelIndex& index, int role) const override
        {
            const int dateColumn = 3;
            if (role == Qt::DisplayRole && index.column() == dateColumn)
                if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                    // lastModified needs the source model's index, not the proxy's. A file with no
                    // valid date falls back to the source model's own text.
                    const QDateTime modified = files->lastModified(mapToSource(index));
                    if (modified.isValid())
                        return QLocale().toString(modified, QLocale::ShortFormat);
                }
            return QIdentityProxyModel::data(index, role);
        }
    };

    std::optional<QString> run(QFileDialog& dialog)
    {
        // The list of a native dialog is the system's own; Qt's takes the program's dates.
        dialog.setProxyModel(new LocalDates(&dialog));
        // Cancel or a closed dialog gives nullopt, as the service promises.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // value(0) gives an empty string when nothing was selected, so an empty list also ends as
        // nullopt.
        const QString path = dialog.selectedFiles().value(0);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    class QtFileDialogService final : public FileDialogService {
    public:
        std::optional<QString> saveFile(const SaveFileRequest& r) override
        {
            QFileDialog dialog(QApplication::activeWindow(), r.caption, r.suggestedName, r.filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            // The request states the positive rule and Qt's option states the negative one, hence
            // the inversion.
            dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
            return run(dialog);
        }
        std::optional<QString> openFile(const OpenFileRequest& r) override
        {
            QFileDialog dialog(QApplication::activeWindow(), r.caption, r.directory, r.filter);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            return run(dialog);
        }
    };

    // While null, both choose functions fall back to their own Qt dialog service.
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
    // It is built on the first call. Each choose function keeps its own instance, and neither
    // holds any state between calls.
    static QtFileDialogService qtDialogs;
    return (service ? service : &qtDialogs)->saveFile(request);
}

std::optional<QString> chooseOpenFile(const OpenFileRequest& request)
{
    static QtFileDialogService qtDialogs;
    return (service ? service : &qtDialogs)->openFile(request);
}

} // namespace platform
