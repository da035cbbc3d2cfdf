/*
 * Hashes a folder's resolved path into a name of fixed length, however long the path is.
 */
#include "app/InstanceName.h"

#include <QCryptographicHash>

#include <system_error>

namespace {

// Hex digits kept of the 64 in a SHA-256, so a name has 6 + 32 = 38 characters.
constexpr qsizetype kHashLength = 32;

QByteArray folderHash(const std::filesystem::path &executableDirectory)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(executableDirectory, error);
    // Links stay unresolved here; only the path's text is tidied.
    if (error)
        folder = std::filesystem::absolute(executableDirectory, error).lexically_normal();
    const std::string &bytes = folder.native();
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha256)
        .toHex()
        .left(kHashLength);
}

} // namespace

QString instanceName(const std::filesystem::path &executableDirectory)
{
    return "pares-" + QString::fromLatin1(folderHash(executableDirectory));
}
