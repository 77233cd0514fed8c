#include "conversion/SourceDatabase.h"

#include "conversion/MdbSource.h"
#include "conversion/OwnSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace conversion {

namespace {

    enum class FileKind { Own, Jet, Ace, Unknown };

    // SQLite files begin with their format string; Jet 3 and 4 files with a database
    // definition page whose name field reads "Standard Jet DB", and the .accdb files of later
    // Access versions, which nothing here reads, with "Standard ACE DB" in the same place.
    FileKind kindOf(const QByteArray& head)
    {
        if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
            return FileKind::Own;
        if (head.size() >= 19 && head.at(0) == 0 && head.mid(4, 15) == QByteArrayLiteral("Standard Jet DB"))
            return FileKind::Jet;
        if (head.size() >= 19 && head.at(0) == 0 && head.mid(4, 15) == QByteArrayLiteral("Standard ACE DB"))
            return FileKind::Ace;
        return FileKind::Unknown;
    }

} // namespace

std::unique_ptr<SourceDatabase> SourceDatabase::open(const QString& path, SourceFailure& failure)
{
    failure = {};
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.exists() || !info.isFile()) {
        failure = { .kind = SourceFailure::Kind::Path, .detail = path };
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failure = { .kind = SourceFailure::Kind::Path, .detail = file.errorString() };
        return nullptr;
    }
    const QByteArray head = file.read(32);
    file.close();
    switch (kindOf(head)) {
    case FileKind::Own:
        return openOwnSource(path, failure);
    case FileKind::Jet:
        return openMdbSource(path, failure);
    case FileKind::Ace:
        failure = { .kind = SourceFailure::Kind::Format,
            .detail = QStringLiteral("「%1」是 Access 2007 以後的 .accdb 檔, 不是 Access 97/2000 的 .mdb 檔")
                          .arg(QDir::toNativeSeparators(path)) };
        return nullptr;
    case FileKind::Unknown:
        break;
    }
    failure = { .kind = SourceFailure::Kind::Format,
        .detail
        = QStringLiteral("「%1」不是 Access .mdb 檔, 也不是本系統的資料庫").arg(QDir::toNativeSeparators(path)) };
    return nullptr;
}

} // namespace conversion
