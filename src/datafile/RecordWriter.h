#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Appends one record as the data file holds it: three quoted fields, CR LF.
// Throws StepFailed, leaving bytes as they were, when a text holds a character
// that Windows-1252 cannot hold.
void appendRecord(std::string &bytes, std::u16string_view word1, std::u16string_view word2,
                  std::u16string_view type);

// Writes records to an open file, which it does not own.
class RecordWriter
{
public:
    explicit RecordWriter(std::FILE *file);

    // Throws StepFailed when a text cannot be encoded or the write fails.
    void writeRecord(std::u16string_view word1, std::u16string_view word2, std::u16string_view type);

private:
    std::FILE *file_;
    std::string recordBytes_;
};
