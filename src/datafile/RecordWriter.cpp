/*
 * Builds a record's quoted Windows-1252 fields in memory, then hands them to the C stream in one
 * fwrite. Encoding comes first, so a text that cannot be encoded fails before any of its record
 * reaches the file.
 */
#include "RecordWriter.h"

#include "StepFailed.h"
#include "Windows1252.h"

namespace {

void appendQuoted(std::string &bytes, std::u16string_view text)
{
    bytes.push_back('"');
    for (char16_t character : text) {
        const std::optional<unsigned char> byte = windows1252::encode(character);
        if (!byte)
            throw StepFailed("a text holds a character that the data file cannot hold");
        bytes.push_back(static_cast<char>(*byte));
    }
    bytes.push_back('"');
}

} // namespace

void appendRecord(std::string &bytes, std::u16string_view word1, std::u16string_view word2,
                  std::u16string_view type)
{
    const std::size_t oldSize = bytes.size();
    try {
        appendQuoted(bytes, word1);
        bytes.push_back(',');
        appendQuoted(bytes, word2);
        bytes.push_back(',');
        appendQuoted(bytes, type);
        bytes.append("\r\n");
    } catch (const StepFailed &) {
        bytes.resize(oldSize);
        throw;
    }
}

RecordWriter::RecordWriter(std::FILE *file) : file_(file) {}

void RecordWriter::writeRecord(std::u16string_view word1, std::u16string_view word2,
                               std::u16string_view type)
{
    // Without this the previous record would be written again.
    recordBytes_.clear();
    appendRecord(recordBytes_, word1, word2, type);
    // A full count means only that the stream took the bytes; a disk error may still show at a
    // later flush or close.
    if (std::fwrite(recordBytes_.data(), 1, recordBytes_.size(), file_) != recordBytes_.size())
        throw StepFailed("cannot write the data file");
}
