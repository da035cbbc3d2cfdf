// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "FieldReader.h"
#include "ProgramFolder.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The part of the data file that is the platform's: finding it, reading it and
// replacing it, each with the guards in the platform's own terms. posix/ and
// windows/ implement it once each, and the build takes one of them. Every
// failure is a StepFailed.

// A new file beside the data file, which takes the data file's place only when
// committed. One that goes uncommitted is removed, and the data file keeps
// what it held.
class NewDataFile
{
public:
    virtual ~NewDataFile() = default;

    // Writes bytes, the whole new file, brings them to the disk, gives the new
    // file what the old one had beyond its bytes, and puts it in the old one's
    // place. Until that last step a failure leaves the data file untouched.
    // Where a new file cannot take what the old one has, the platform may write
    // the old file in place instead, its old bytes kept until the new ones are
    // on the disk.
    virtual void commit(std::string_view bytes) = 0;
};

// Where a path to the data file leads, reached without following a link that
// another user may have planted: to a file, or to nothing yet.
class DataFilePlace
{
public:
    virtual ~DataFilePlace() = default;

    virtual bool exists() const = 0;
    // Opens only a regular file, and never waits on what is not one.
    virtual std::unique_ptr<ByteSource> openForReading() = 0;
    // Where this user's copy of the file's old bytes is, kept by a save that
    // wrote the file in place and did not end, so that the file may hold part
    // of that save; none where there is no such copy.
    virtual std::optional<std::string> keptCopy() const = 0;
    // Fails unless the place holds nothing yet, or a regular file that this
    // user could write in place. Hands the place over to the new file, so it
    // is called once.
    virtual std::unique_ptr<NewDataFile> createNewFile() = 0;
};

// The data file in the program's folder, which is known. Fails for a path from
// there whose folders cannot be reached, or that leads through a link not to
// be followed.
std::unique_ptr<DataFilePlace> findDataFile(const ProgramFolder &folder);
