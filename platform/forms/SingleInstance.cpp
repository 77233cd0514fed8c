#include "platform/forms/SingleInstance.h"

#include <QDir>
#include <QLockFile>

namespace platform {

QString SingleInstance::defaultLockPath() { return QDir(QDir::tempPath()).filePath(QStringLiteral("Vantrel.lock")); }

SingleInstance::SingleInstance(const QString& lockPath)
    : m_lock(std::make_unique<QLockFile>(lockPath))
{
    m_lock->setStaleLockTime(0); // only a dead owner makes the lock stale
    m_held = m_lock->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

} // namespace platform
