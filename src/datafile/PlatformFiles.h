#pragma once

#include "FieldReader.h"
#include "ProgramFolder.h"

#include <memory>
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

    virtual void write(std::string_view bytes) = 0;
    // Brings the bytes to the disk, gives the new file what the old one had
    // beyond its bytes, and puts it in the old one's place. Until that last
    // step a failure leaves the data file untouched.
    virtual void commit() = 0;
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
    // Fails unless the place holds nothing yet, or a regular file that this
    // user could write in place. Hands the place over to the new file, so it
    // is called once.
    virtual std::unique_ptr<NewDataFile> createNewFile() = 0;
};

// The data file in the program's folder, which is known. Fails for a path from
// there whose folders cannot be reached, or that leads through a link not to
// be followed.
std::unique_ptr<DataFilePlace> findDataFile(const ProgramFolder &folder);
