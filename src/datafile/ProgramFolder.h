// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <memory>
#include <string>

// The folder that holds the program and its data file, opened once at start.
// Every later read, link walk and save starts from it, so a folder renamed
// away or put at its name afterwards is never entered. An unknown folder holds
// no data file and takes no save; the current folder never stands in for it.
// Each platform's ProgramFolder.cpp has it.
class ProgramFolder
{
public:
    // The platform's hold on the open folder: on POSIX its descriptor. On
    // Windows the folder is named by its path, as Windows renames no folder
    // above a running executable.
    struct Hold;

    // An unknown folder.
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(ProgramFolder &&other) noexcept;
    ProgramFolder &operator=(ProgramFolder &&other) noexcept;

    // The running executable's folder, named as the platform gives it (bytes
    // on Linux, UTF-16 on Windows), so that no text conversion can fail.
    static ProgramFolder ofRunningExecutable();
    // The folder of the executable at that absolute path, known only when the
    // file of that name in the folder opened is the running executable itself:
    // a folder put at its name since is not the program's.
    static ProgramFolder holding(const std::filesystem::path &executable);
    // The folder at that absolute path as it stands now, for what stands in
    // for the program's folder (tests, benchmarks). Unknown for a relative path.
    static ProgramFolder at(const std::filesystem::path &folder);

    bool known() const { return hold_ != nullptr; }
    // Where the folder was when it was opened, for what takes only a path;
    // empty when unknown.
    const std::filesystem::path &path() const { return path_; }
    // Bytes that tell this folder from every other on the machine, whatever
    // its name now; empty when unknown.
    std::string identity() const;
    // Null when unknown.
    const Hold *hold() const { return hold_.get(); }

private:
    ProgramFolder(std::unique_ptr<Hold> hold, std::filesystem::path path);

    std::unique_ptr<Hold> hold_;
    std::filesystem::path path_;
};
