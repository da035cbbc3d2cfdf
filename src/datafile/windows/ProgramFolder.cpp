// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "datafile/ProgramFolder.h"

#include "FileHandle.h"

namespace fs = std::filesystem;

// Finds the folder of the running executable and identifies it by its volume and file number.
// Control runs from ofRunningExecutable through holding, which checks that the path leads to the
// running program's own file, to at, which opens the folder and reads its identity. A check that
// fails on the way gives an empty ProgramFolder, not an exception.
struct ProgramFolder::Hold
{
    std::string identity;
};

namespace {

// The longest path Windows has.
constexpr std::size_t kLongestPath = 32768;
constexpr DWORD kShareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Empty when it cannot be found.
fs::path runningExecutable()
{
    // The name is cut short, and the result says so, until the buffer holds it.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        // The length leaves out the ending null, so a path that fits is shorter than the buffer,
        // while one cut short returns the buffer's full size.
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        // The sizes tried are 260, 520, 1040 and so on; 33280 is the first to reach kLongestPath
        // and so the last.
        if (name.size() >= kLongestPath)
            return {};
        name.resize(name.size() * 2);
    }
}

std::optional<FileIdentity> identityAt(const fs::path &path)
{
    const FileHandle file = openRegularFile(path, FILE_READ_ATTRIBUTES);
    if (!file)
        return std::nullopt;
    return identityOf(file.get());
}

} // namespace

// Defaulted here, where Hold is complete, as a unique_ptr must see the whole type to delete it.
ProgramFolder::ProgramFolder() = default;
ProgramFolder::~ProgramFolder() = default;
ProgramFolder::ProgramFolder(ProgramFolder &&other) noexcept = default;
ProgramFolder &ProgramFolder::operator=(ProgramFolder &&other) noexcept = default;

ProgramFolder::ProgramFolder(std::unique_ptr<Hold> hold, fs::path path)
    : hold_(std::move(hold))
    , path_(std::move(path))
{
}

ProgramFolder ProgramFolder::ofRunningExecutable()
{
    return holding(runningExecutable());
}

ProgramFolder ProgramFolder::holding(const fs::path &executable)
{
    if (!executable.is_absolute())
        return {};
    const std::optional<FileIdentity> atTheName = identityAt(executable);
    // Compares files, not path texts, so another spelling of the same path passes. Without the
    // first test, two failed lookups would compare equal and pass.
    if (!atTheName || atTheName != identityAt(runningExecutable()))
        return {};
    return at(executable.parent_path());
}

ProgramFolder ProgramFolder::at(const fs::path &folder)
{
    if (!folder.is_absolute())
        return {};
    // A folder opens only with FILE_FLAG_BACKUP_SEMANTICS.
    const FileHandle opened(::CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES, kShareEverything, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    FILE_BASIC_INFO basic = {};
    // The flag lets regular files open as well, so the attribute decides whether this is a folder.
    if (!opened || !::GetFileInformationByHandleEx(opened.get(), FileBasicInfo, &basic, sizeof basic)
        || (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return {};
    const std::optional<FileIdentity> identity = identityOf(opened.get());
    if (!identity)
        return {};
    // Raw bytes, not text, which may hold nulls: the volume at its fixed size, then the number.
    // The folder's handle closes on return.
    std::string bytes(reinterpret_cast<const char *>(&identity->volume), sizeof identity->volume);
    bytes.append(identity->number.begin(), identity->number.end());
    return {std::make_unique<Hold>(Hold{std::move(bytes)}), folder};
}

// Empty when no folder was found.
std::string ProgramFolder::identity() const
{
    return hold_ ? hold_->identity : std::string();
}
