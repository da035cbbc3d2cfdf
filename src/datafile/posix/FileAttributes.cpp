// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "FileAttributes.h"

#include "datafile/StepFailed.h"

#include <cerrno>
#include <linux/fs.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/xattr.h>

namespace {

// Views a literal, so data() ends in a NUL and can go straight to fremovexattr.
constexpr std::string_view kAccessAcl = "system.posix_acl_access";

// An attribute outside these names is passed over without failing the copy.
bool isKept(std::string_view name)
{
    return name == kAccessAcl || name.starts_with("user.") || name.starts_with("security.");
}

// The names of the file's extended attributes, each ended by a NUL.
std::string attributeNames(int file)
{
    // The first call only asks for the size; a list that outgrows the buffer before the second
    // call starts the loop again.
    for (;;) {
        const ssize_t size = ::flistxattr(file, nullptr, 0);
        if (size < 0) {
            // A file system without extended attributes counts as a file that has none.
            if (errno == ENOTSUP)
                return {};
            throw StepFailed("cannot list the data file's extended attributes");
        }
        std::string names(static_cast<std::size_t>(size), '\0');
        const ssize_t length = ::flistxattr(file, names.data(), names.size());
        if (length >= 0) {
            // The list may have shrunk since it was measured; leftover NULs would be read as empty
            // names.
            names.resize(static_cast<std::size_t>(length));
            return names;
        }
        // The list grew between the two calls.
        if (errno != ERANGE)
            throw StepFailed("cannot list the data file's extended attributes");
    }
}

// Sized and read in two calls, as the list is. An attribute removed since it was listed makes this
// throw.
std::string attributeValue(int file, const char *name)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(file, name, nullptr, 0);
        if (size < 0)
            throw StepFailed("cannot read an extended attribute of the data file");
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t length = ::fgetxattr(file, name, value.data(), value.size());
        if (length >= 0) {
            value.resize(static_cast<std::size_t>(length));
            return value;
        }
        if (errno != ERANGE)
            throw StepFailed("cannot read an extended attribute of the data file");
    }
}

} // namespace

void copyExtendedAttributes(int oldFile, int newFile)
{
    const std::string names = attributeNames(oldFile);
    bool hasAccessAcl = false;
    for (std::size_t start = 0; start < names.size();) {
        // Stops at the NUL that ends this name. For "user.a" and "user.b", start goes 0, 7, 14,
        // and 14 is the size, which ends the loop.
        const std::string name(names.c_str() + start);
        start += name.size() + 1;
        if (!isKept(name))
            continue;
        hasAccessAcl = hasAccessAcl || name == kAccessAcl;
        const std::string value = attributeValue(oldFile, name.c_str());
        // Flags of 0 create the attribute or replace it, so an ACL the new file got from its
        // folder is overwritten here.
        if (::fsetxattr(newFile, name.c_str(), value.data(), value.size(), 0) != 0)
            throw StepFailed("cannot give the new data file the old one's " + name);
    }
    // ENODATA means there was no ACL to take away, and ENOTSUP that the file system keeps none;
    // both already give the wanted result.
    if (!hasAccessAcl && ::fremovexattr(newFile, kAccessAcl.data()) != 0 && errno != ENODATA && errno != ENOTSUP)
        throw StepFailed("cannot take from the new data file an ACL the old one has not");
}

bool refusesRenames(int descriptor)
{
    int flags = 0;
    // A file system without these flags has neither.
    if (::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0)
        return false;
    // Either flag alone is enough.
    return (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}
