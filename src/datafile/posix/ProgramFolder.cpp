// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "datafile/ProgramFolder.h"

#include "ProgramFolderHold.h"
#include "SafeLinks.h"
#include "datafile/StepFailed.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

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
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return holding(executable);
}

// Between the look at the executable's name and the opening of its folder,
// another user who may write the folder above could have swapped it.
ProgramFolder ProgramFolder::holding(const fs::path &executable)
{
    ProgramFolder folder = at(executable.parent_path());
    struct stat running = {};
    struct stat atTheName = {};
    if (!folder.known() || ::stat("/proc/self/exe", &running) != 0
        || ::fstatat(folder.hold_->folder.get(), executable.filename().c_str(), &atTheName, AT_SYMLINK_NOFOLLOW) != 0
        || running.st_dev != atTheName.st_dev || running.st_ino != atTheName.st_ino)
        return {};
    return folder;
}

// Reached as every path to the data file is, following only links no other
// user planted.
ProgramFolder ProgramFolder::at(const fs::path &folder)
{
    if (!folder.is_absolute())
        return {};
    // A path ending in a separator names the folder before it.
    const fs::path normal = folder.lexically_normal();
    try {
        const FilePlace place = followLinksSafely(AT_FDCWD, normal.has_filename() ? normal : normal.parent_path());
        FileDescriptor opened(
            ::openat(place.folder.get(), place.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!opened)
            return {};
        return {std::make_unique<Hold>(Hold{std::move(opened)}), folder};
    } catch (const StepFailed &) {
        return {};
    }
}

std::string ProgramFolder::identity() const
{
    struct stat status = {};
    if (!hold_ || ::fstat(hold_->folder.get(), &status) != 0)
        return {};
    return std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino);
}
