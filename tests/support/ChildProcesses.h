#pragma once
// The child processes of the test process as the system lists them, so a test can signal the
// .mdb reading child the way a crash or a hang would stop it, and check that none is left over.

#include "conversion/MdbPipe.h"

#include <QDir>
#include <QFile>
#include <set>
#include <sys/types.h>
#include <unistd.h>

namespace testing_support {

// Every child of this process, running, stopped or dead and not yet waited for.
inline std::set<pid_t> childProcesses()
{
    std::set<pid_t> children;
    const QByteArray self = QByteArray::number(getpid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so fields count from its ')'.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1] == self)
            children.insert(pid);
    }
    return children;
}

// The children reading an .mdb file (zombies have no command line and are not among them).
inline std::set<pid_t> readingChildren()
{
    std::set<pid_t> reading;
    for (const pid_t pid : childProcesses()) {
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (command.open(QIODevice::ReadOnly) && command.readAll().contains(conversion::mdbpipe::readingMode))
            reading.insert(pid);
    }
    return reading;
}

// Bytes a process has written so far (to its pipe, for the reading child); -1 when unknown.
inline qint64 bytesWritten(pid_t pid)
{
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

} // namespace testing_support
