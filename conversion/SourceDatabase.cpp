#include "conversion/SourceDatabase.h"

#include "conversion/MdbSource.h"
#include "conversion/OwnSource.h"

#include <QFile>
#include <QFileInfo>

namespace conversion {

namespace {

    enum class FileKind { Own, Jet, Unknown };

    // SQLite files begin with their format string; Jet 3 and 4 files with a database
    // definition page whose name field reads "Standard Jet DB".
    FileKind kindOf(const QByteArray& head)
    {
        if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
            return FileKind::Own;
        if (head.size() >= 19 && head.at(0) == 0 && head.mid(4, 15) == QByteArrayLiteral("Standard Jet DB"))
            return FileKind::Jet;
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
    case FileKind::Unknown:
        break;
    }
    failure = { .kind = SourceFailure::Kind::Format, .detail = path };
    return nullptr;
}

} // namespace conversion
