#include "app/InstanceName.h"

#include <QCryptographicHash>
#include <QDir>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <system_error>

namespace {

constexpr qsizetype hashLength = 32;

QByteArray folderHash(const std::filesystem::path &executableDirectory)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(executableDirectory, error);
    if (error)
        folder = std::filesystem::absolute(executableDirectory, error).lexically_normal();
    const std::string &bytes = folder.native();
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha256)
        .toHex()
        .left(hashLength);
}

// Nobody else can create a socket in it, so what listens there is this user's.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat status = {};
    return path.startsWith('/') && ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool fitsSocketAddress(const QString &path)
{
    return QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

} // namespace

QString instanceServerName(const std::filesystem::path &executableDirectory)
{
    const QString hash = QString::fromLatin1(folderHash(executableDirectory));
    const QByteArray runtimeDirectory = qgetenv("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtimeDirectory)) {
        const QString name = QFile::decodeName(runtimeDirectory) + "/pares-" + hash;
        if (fitsSocketAddress(name))
            return name;
    }
    return QDir::cleanPath(QDir::tempPath()) + QString("/pares-%1-%2").arg(::geteuid()).arg(hash);
}
