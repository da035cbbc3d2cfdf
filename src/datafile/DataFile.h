#pragma once

#include "Record.h"

#include <filesystem>
#include <memory>

// File number 1: the one data file, open for reading or for writing, or closed.
// Every failure is a StepFailed. A save goes to a new file beside the data file
// and replaces it only when everything was written, so a failed save leaves the
// previous file whole. Only a regular file is read or replaced, and only one
// this user could write in place.
class DataFile
{
public:
    explicit DataFile(std::filesystem::path executableDirectory);
    ~DataFile();
    DataFile(const DataFile &) = delete;
    DataFile &operator=(const DataFile &) = delete;

    void OpenDataFileForReading();
    bool AtEndOfDataFile();
    // Each field of the record gets its text as soon as it has been read.
    void ReadRecord(Record &record);
    // How many fields of the last record read got their text: after a failed
    // ReadRecord, the fields from this one on are untouched.
    int FieldsReadOfRecord() const;

    void OpenDataFileForWriting();
    void WriteRecord(const Record &record);

    // Drops a save under way, so that the data file keeps what it held.
    void AbandonSave();
    // Never fails. Returns false when a save did not replace the data file.
    bool CloseDataFile();

private:
    class Reading;
    class Writing;

    std::filesystem::path dataFilePath() const;

    std::filesystem::path executableDirectory_;
    std::unique_ptr<Reading> reading_;
    std::unique_ptr<Writing> writing_;
};
