// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <sys/xattr.h>

// ACLs and extended attributes as a save must keep them, written and read
// without the code under test.

inline constexpr const char *kAccessAcl = "system.posix_acl_access";
inline constexpr const char *kDefaultAcl = "system.posix_acl_default";

// An ACL as the kernel keeps it in its extended attribute: a version, then
// entries of tag, permissions and id, sorted by tag and id.
struct AclEntry
{
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
};

inline constexpr std::uint16_t kUserObject = 0x01, kUser = 0x02, kGroupObject = 0x04, kMask = 0x10, kOther = 0x20;
inline constexpr std::uint32_t kNoId = 0xFFFFFFFF;
inline constexpr std::uint16_t kRead = 4, kWrite = 2, kExecute = 1;

inline std::string aclBytes(std::initializer_list<AclEntry> entries)
{
    const auto append = [](std::string &bytes, auto value) {
        for (std::size_t i = 0; i < sizeof value; ++i)
            bytes.push_back(char((value >> (8 * i)) & 0xFF));
    };
    std::string bytes;
    append(bytes, std::uint32_t{2});
    for (const AclEntry &entry : entries) {
        append(bytes, entry.tag);
        append(bytes, entry.permissions);
        append(bytes, entry.id);
    }
    return bytes;
}

using Attributes = std::map<std::string, std::string>;

// The file's extended attributes that a save keeps, by name.
inline Attributes keptAttributes(const std::filesystem::path &path)
{
    Attributes attributes;
    std::string names(65536, '\0');
    const ssize_t length = ::llistxattr(path.c_str(), names.data(), names.size());
    for (std::size_t start = 0; length > 0 && start < std::size_t(length);) {
        const std::string name(names.c_str() + start);
        start += name.size() + 1;
        if (name != kAccessAcl && !name.starts_with("user.") && !name.starts_with("security."))
            continue;
        std::string value(65536, '\0');
        const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(size < 0 ? 0 : std::size_t(size));
        attributes[name] = value;
    }
    return attributes;
}
