#pragma once

#include "OpenFile.h"
#include "SafeLinks.h"
#include "datafile/PlatformFiles.h"

#include <optional>
#include <string>
#include <sys/stat.h>

// The new file, written through its descriptor. Until commit puts it in the
// data file's place it has no name (O_TMPFILE), or where the file system has
// no unnamed files, a name only this user can open; so no other user can swap
// it for a link.
class PosixNewDataFile final : public NewDataFile
{
public:
    // Throws StepFailed unless the data file is missing, or is a regular file
    // this user could write in place, in a folder that allows the rename.
    explicit PosixNewDataFile(FilePlace dataFile);
    ~PosixNewDataFile() override;
    PosixNewDataFile(const PosixNewDataFile &) = delete;
    PosixNewDataFile &operator=(const PosixNewDataFile &) = delete;

    void write(std::string_view bytes) override;
    void commit() override;

private:
    void checkReplaceable();
    void createTemporary();
    void removeLeftover();
    void takeOldFilesOwnerAndAttributes();
    void putInPlace();
    void nameUnnamedFile();
    void requireAtTheName() const;

    FileDescriptor folder_;
    std::string name_;
    // Opened when there is an old file, so that what it has beyond its bytes
    // can be read from it.
    FileDescriptor oldFile_;
    std::optional<struct stat> old_;
    mode_t newFileMode_ = 0600;
    FileDescriptor file_;
    // The one name this save gives the new file before the rename, so that a
    // kill between the two leaves at most that name, which the next save
    // takes back.
    std::string temporaryName_;
    bool named_ = false;
};
