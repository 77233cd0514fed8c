#pragma once
// The single-instance test: a lock file that the first running program holds. A lock
// left behind by a program that crashed is taken over.

#include <QString>
#include <memory>

class QLockFile;

namespace platform {

class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath = defaultLockPath());
    ~SingleInstance();
    // True when another running program holds the lock.
    bool anotherIsRunning() const { return !m_held; }
    static QString defaultLockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

} // namespace platform
