// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "PlatformFiles.h"
#include "Record.h"

#include <memory>
#include <string>
#include <string_view>

// One save of the data file: its records, in the file's format, make the
// whole new text in memory, which commit gives the platform at once, its size
// known before a byte of the file is written. A save that is not committed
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
    std::unique_ptr<NewDataFile> file_;
    std::string text_;
    bool failed_ = false;
};
