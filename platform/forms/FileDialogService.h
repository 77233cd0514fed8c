#pragma once
// Every file chooser of the program goes through this service, so tests can answer it.

#include <QString>
#include <optional>

namespace platform {

struct SaveFileRequest {
    QString caption;
    QString suggestedName; // a file name or path proposed to the user
    QString filter; // "Excel 活頁簿 (*.xlsx)"
    // The dialog asks before an existing file is replaced; off where the caller asks its own
    // question or replaces without one.
    bool confirmOverwrite = true;
};

struct OpenFileRequest {
    QString caption;
    QString directory; // where the dialog starts
    QString filter; // "Microsoft Access 資料庫(*.mdb)"; entries separated by ";;", the first one selected
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The path chosen, or nullopt when the user cancelled.
    virtual std::optional<QString> saveFile(const SaveFileRequest&) = 0;
    // An existing file chosen, or nullopt when the user cancelled (or a stand-in answers nothing).
    virtual std::optional<QString> openFile(const OpenFileRequest&) { return std::nullopt; }
};

FileDialogService* setFileDialogService(FileDialogService*); // returns the previous one; nullptr = Qt's dialog
std::optional<QString> chooseSaveFile(const SaveFileRequest&);
std::optional<QString> chooseOpenFile(const OpenFileRequest&);

} // namespace platform
