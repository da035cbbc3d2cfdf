#pragma once

#include "PlatformFiles.h"
#include "Record.h"

#include <memory>
#include <string>
#include <string_view>

// One save of the data file: its records, in the file's format, go to a new
// file beside it that commit puts in its place. A save that is not committed
// is discarded when it goes, and the data file keeps what it held.
class DataFileSave
{
public:
    explicit DataFileSave(std::unique_ptr<NewDataFile> file);

    void writeRecord(const Record &record);
    // Writes rest after the records and puts the new file in the data file's
    // place. Throws StepFailed when any of it fails, or an earlier write did.
    void commit(std::string_view rest);

private:
    void writePending();

    std::unique_ptr<NewDataFile> file_;
    std::string pending_;
    bool failed_ = false;
};
