#pragma once

#include "OpenFile.h"
#include "Record.h"
#include "SafeLinks.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

// One save of the data file, written to a new file through its descriptor. Until
// commit puts it in the data file's place it has no name (O_TMPFILE), or where
// the file system has no unnamed files, a name only this user can open; so no
// other user can swap it for a link. A save that is not committed is
// discarded when it goes, and the data file keeps what it held.
class DataFileSave
{
public:
    // Throws StepFailed unless the data file is missing, or is a regular file
    // this user could write in place, in a folder that allows the rename.
    explicit DataFileSave(FilePlace dataFile);
    ~DataFileSave();
    DataFileSave(const DataFileSave &) = delete;
    DataFileSave &operator=(const DataFileSave &) = delete;

    void writeRecord(const Record &record);
    // Writes rest after the records, gives the new file what the old one had
    // beyond its bytes, and puts it in the data file's place. Throws
    // StepFailed when any of it fails; until the rename, the data file is
    // then untouched.
    void commit(std::string_view rest);

private:
    void checkReplaceable();
    void createTemporary();
    void removeLeftover();
    void writePending();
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
    std::string pending_;
    bool failed_ = false;
};
