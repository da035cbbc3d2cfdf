// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "OpenFile.h"
#include "SafeLinks.h"
#include "datafile/PlatformFiles.h"

#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

// The new file, written through its descriptor. Until commit puts it in the
// data file's place it has no name (O_TMPFILE), or where the file system has
// no unnamed files, a name only this user can open; so no other user can swap
// it for a link. Every check and every copy of what the old file has acts on
// the one descriptor of the old file opened here, and the new file takes the
// name only over that file. Where the new file cannot take the old one's owner
// and group (a list shared through its group or an ACL), the old file is
// written in place instead, its old bytes kept until the new ones are on the
// disk.
class PosixNewDataFile final : public NewDataFile
{
public:
    // Throws StepFailed unless the data file is missing, or is a regular file
    // this user could write in place, in a folder that allows the rename.
    explicit PosixNewDataFile(FilePlace dataFile);
    ~PosixNewDataFile() override;
    PosixNewDataFile(const PosixNewDataFile &) = delete;
    PosixNewDataFile &operator=(const PosixNewDataFile &) = delete;

    void commit(std::string_view bytes) override;

private:
    void checkReplaceable();
    void removeLeftovers();
    void createTemporary();
    void nameFreshly(const std::function<bool(const std::string &)> &create);
    bool takesOldFilesOwner();
    void takeOldFilesModeAndAttributes();
    bool putInPlace();
    void undoExchange(const char *why);
    void requireAtTheName() const;
    void writeInPlace(std::string_view bytes);
    void requireWritableInPlace() const;

    FileDescriptor folder_;
    std::string name_;
    // Opened when there is an old file: what is checked and copied, and the
    // only file the new one may replace.
    FileDescriptor oldFile_;
    std::optional<struct stat> old_;
    mode_t newFileMode_ = 0600;
    FileDescriptor file_;
    struct stat written_ = {};
    // What every temporary name of this data file starts with, so that a save
    // finds what its killed predecessors left; the name taken is this one, or
    // where another user holds it, this one with a suffix of its own.
    std::string temporaryStem_;
    std::string temporaryName_;
    bool named_ = false;
};
