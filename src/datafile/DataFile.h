#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// File number 1: the one data file, open for reading or for writing, or closed.
// Every failure is a StepFailed. A save goes to a new file beside the data file
// and replaces it only when everything was written, so a failed save leaves the
// previous file whole.
class DataFile
{
public:
    explicit DataFile(std::filesystem::path executableDirectory);
    ~DataFile();
    DataFile(const DataFile &) = delete;
    DataFile &operator=(const DataFile &) = delete;

    void OpenDataFileForReading();
    bool AtEndOfDataFile();
    // Each cell gets its text as soon as its field has been read.
    void ReadRecord(std::u16string &word1, std::u16string &word2, std::u16string &type);

    void OpenDataFileForWriting();
    void WriteRecord(std::u16string_view word1, std::u16string_view word2, std::u16string_view type);

    // Never fails. Returns false when a save did not replace the data file.
    bool CloseDataFile();

private:
    class Reading;
    class Writing;

    std::filesystem::path executableDirectory_;
    std::unique_ptr<Reading> reading_;
    std::unique_ptr<Writing> writing_;
};
