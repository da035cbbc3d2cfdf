// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Record.h"

#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

// Where the reader's bytes come from, a chunk at a time, so that the parsing
// is the same over a file and over bytes in memory. Each platform reads its
// files through one (PlatformFiles.h).
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // The next bytes; empty once everything has been read. Throws StepFailed
    // when reading fails.
    virtual std::span<const unsigned char> nextChunk() = 0;
};

class MemoryByteSource final : public ByteSource
{
public:
    // A chunk size below the length lets tests cut the bytes anywhere.
    explicit MemoryByteSource(std::string_view bytes,
                              std::size_t chunkSize = std::numeric_limits<std::size_t>::max());
    std::span<const unsigned char> nextChunk() override;

private:
    std::string_view remaining_;
    std::size_t chunkSize_;
};

// Reads the data file one field at a time, however the fields are spread over
// lines. No field ever holds a double quote or a line break.
class FieldReader
{
public:
    explicit FieldReader(ByteSource &source);

    // True exactly when no byte is left. Never throws: after a read failure it
    // is false, so that the next read reports the failure.
    bool atEnd();
    // Replaces the text of field only once the whole field has been read.
    // Throws StepFailed when nothing is left or reading fails.
    void readField(std::u16string &field);
    // Each field of the record gets its text as soon as it has been read.
    // Blank lines before the record are skipped. The end of the file cuts a
    // record short, and the result says after how many fields; only a failure
    // to read throws StepFailed.
    RecordRead readRecord(Record &record);
    // Appends every byte not read yet, as it stands in the file. Throws
    // StepFailed when reading fails.
    void appendRest(std::string &bytes);

private:
    static constexpr int kEndOfBytes = -1;

    bool hasByte() { return next_ != end_ || refill(); }
    bool refill();
    void skipBlanks();
    void skipLineEndsAndBlanks();
    int appendUntil(std::string &bytes, const std::array<bool, 256> &isStop);
    int skipUntil(const std::array<bool, 256> &isStop);
    void consumeFieldEnd(int stop);
    // The usual quoted field, its closing quote and its end all in the
    // current chunk, decoded straight from the chunk in place of a copy.
    // False, having read nothing, for any other.
    bool readQuotedFieldInChunk(std::u16string &field);

    ByteSource &source_;
    const unsigned char *next_ = nullptr;
    const unsigned char *end_ = nullptr;
    std::string fieldBytes_;
};
