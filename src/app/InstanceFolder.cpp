// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "app/InstanceFolder.h"

#include "ui/Failures.h"

#include <QByteArray>
#include <QSysInfo>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// The descriptor of the folder at path if it is one of this user only, else -1
// with the reason in why. The last name is not followed, so a link is refused,
// and a FIFO or device there is never opened.
int openPrivateFolder(const QByteArray &path, const char *&why)
{
    const int descriptor = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        why = errno == ELOOP || errno == ENOTDIR ? "not a folder" : std::strerror(errno);
        return -1;
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || status.st_uid != ::geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(descriptor);
        why = "not a folder of this user only";
        return -1;
    }
    return descriptor;
}

// The user's own folder for what may be lost: $XDG_CACHE_HOME, else ~/.cache;
// empty when there is no home to hold it.
QByteArray cacheFolder()
{
    if (QByteArray cache = qgetenv("XDG_CACHE_HOME"); cache.startsWith('/'))
        return cache;
    QByteArray home = qgetenv("HOME");
    if (!home.startsWith('/')) {
        const passwd *user = ::getpwuid(::geteuid());
        home = user && user->pw_dir ? QByteArray(user->pw_dir) : QByteArray();
    }
    return home.startsWith('/') ? home + "/.cache" : QByteArray();
}

// A home on NFS is shared by machines whose sockets cannot reach each other,
// so a folder there keeps each machine's names apart.
QString machinePrefix()
{
    QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        machine = QSysInfo::machineHostName().toUtf8().toHex().left(32);
    return QString::fromLatin1(machine) + '-';
}

} // namespace

std::optional<InstanceFolder> InstanceFolder::open()
{
    const char *why = nullptr;
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeFolder.startsWith('/')) {
        const int descriptor = openPrivateFolder(runtimeFolder, why);
        if (descriptor >= 0)
            return InstanceFolder(descriptor, QString());
    }
    // Never the shared temporary folder, where another user may take a name
    // first: a folder of the user's own in their home, as the desktop's
    // trusted agents keep their sockets there.
    const QByteArray cache = cacheFolder();
    const QByteArray folder = cache.isEmpty() ? QByteArray("~/.cache/pares") : cache + "/pares";
    if (cache.isEmpty()) {
        why = "no home folder";
    } else if ((::mkdir(cache.constData(), S_IRWXU) != 0 && errno != EEXIST)
               || (::mkdir(folder.constData(), S_IRWXU) != 0 && errno != EEXIST)) {
        why = std::strerror(errno);
    } else {
        const int descriptor = openPrivateFolder(folder, why);
        if (descriptor >= 0)
            return InstanceFolder(descriptor, machinePrefix());
    }
    qCWarning(unexpectedFailures, "%s: %s; a later start of this list will open a second window", folder.constData(), why);
    return std::nullopt;
}

InstanceFolder::InstanceFolder(int descriptor, QString namePrefix)
    : descriptor_(descriptor)
    , namePrefix_(std::move(namePrefix))
{
}

InstanceFolder::InstanceFolder(InstanceFolder &&other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
    , namePrefix_(std::move(other.namePrefix_))
{
}

InstanceFolder::~InstanceFolder()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

QString InstanceFolder::pathOf(const QString &name) const
{
    return QString("/proc/self/fd/%1/%2%3").arg(descriptor_).arg(namePrefix_, name);
}
