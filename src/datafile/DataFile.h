// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ProgramFolder.h"
#include "Record.h"

#include <memory>
#include <string>

class DataFilePlace;
class DataFileSave;

// File number 1: the one data file, open for reading or for writing, or closed.
// Every failure is a StepFailed. A save goes to a new file beside the data file
// and replaces it only when committed, so a failed save leaves the previous
// file whole. Only a regular file is read or replaced, never through a link
// another user planted, and it is replaced only when this user could write it
// in place and the program holds all of it. What a read kept unread (the
// records past the list's capacity) every save writes back.
class DataFile
{
public:
    // What the program holds of the data file: all of it, as the last read
    // that reached the end or the last save left it; nothing, because the last
    // read found no file; or only part of it, before the first read and after
    // a read that did not reach the end.
    enum class Held {
        PartOfTheFile,
        NoFile,
        WholeFile
    };

    explicit DataFile(ProgramFolder folder);
    ~DataFile();
    DataFile(const DataFile &) = delete;
    DataFile &operator=(const DataFile &) = delete;

    void OpenDataFileForReading();
    // Once it answers true, the read has reached the end of the file.
    bool AtEndOfDataFile();
    // Each field of the record gets its text as soon as it has been read. The
    // result says whether the end of the file cut the record short; a failure
    // to read throws.
    RecordRead ReadRecord(Record &record);
    // Reads what is left of the file as it stands, for every save to write back
    // after its records; this too reaches the end of the file. Until a later
    // read reaches its end, saves keep writing back these bytes.
    void KeepRestOfDataFile();
    Held HeldOfDataFile() const { return held_; }
    // For a read whose records the program could not take in: counts the file
    // as held only in part, so that no save replaces it before the next read.
    void ForgetLastRead();

    // Fails for an existing file that the program holds only in part.
    void OpenDataFileForWriting();
    void WriteRecord(const Record &record);
    // Ends the save: the bytes kept by KeepRestOfDataFile follow the records,
    // and the new file takes the data file's place. Throws StepFailed when the
    // file could not be replaced whole.
    void CommitSave();

    // Never fails. A save not committed is discarded.
    void CloseDataFile();

private:
    class Reading;

    std::unique_ptr<DataFilePlace> findPlace() const;
    std::unique_ptr<Reading> openForReading();

    ProgramFolder folder_;
    std::unique_ptr<Reading> reading_;
    std::unique_ptr<DataFileSave> save_;
    Held held_ = Held::PartOfTheFile;
    // What the last read that reached the end kept past the records read.
    std::string rest_;
};
