#include "app/InstanceFolder.h"

#include "ui/Failures.h"

#include <QByteArray>

#include <fcntl.h>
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

QByteArray temporaryFolder()
{
    const QByteArray folder = qgetenv("TMPDIR");
    return folder.startsWith('/') ? folder : QByteArray("/tmp");
}

} // namespace

std::optional<InstanceFolder> InstanceFolder::open()
{
    const char *why = nullptr;
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeFolder.startsWith('/')) {
        const int descriptor = openPrivateFolder(runtimeFolder, why);
        if (descriptor >= 0)
            return InstanceFolder(descriptor);
    }
    // A folder of this user's own in the shared temporary folder: its name can
    // be foreseen, so another user may have taken it first; it is then left alone.
    const QByteArray folder = temporaryFolder() + "/pares-" + QByteArray::number(::geteuid());
    if (::mkdir(folder.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        why = std::strerror(errno);
    } else {
        const int descriptor = openPrivateFolder(folder, why);
        if (descriptor >= 0)
            return InstanceFolder(descriptor);
    }
    qCWarning(unexpectedFailures, "%s: %s; a later start of this list will open a second window", folder.constData(), why);
    return std::nullopt;
}

InstanceFolder::InstanceFolder(int descriptor)
    : descriptor_(descriptor)
{
}

InstanceFolder::InstanceFolder(InstanceFolder &&other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
{
}

InstanceFolder::~InstanceFolder()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

QString InstanceFolder::pathOf(const QString &name) const
{
    return QString("/proc/self/fd/%1/%2").arg(descriptor_).arg(name);
}
