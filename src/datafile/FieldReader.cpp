// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "FieldReader.h"

#include "StepFailed.h"
#include "Windows1252Table.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace {

// Splits a stream of byte chunks into comma- or line-separated fields and groups them in threes as
// records. The reader walks the current chunk from next_ to end_, which refill replaces, so no
// pointer into a chunk may be kept across it. A quoted field that ends inside the chunk is decoded
// straight from it; other fields are gathered in fieldBytes_ first. appendRest hands over the
// bytes after the last field read, undecoded.
constexpr std::array<bool, 256> makeStopSet(std::initializer_list<unsigned char> stops)
{
    std::array<bool, 256> isStop{};
    for (unsigned char stop : stops)
        isStop[stop] = true;
    return isStop;
}

// A comma is text inside quotes, but a line end stops both kinds of field, so a missing closing
// quote cannot swallow the following lines.
constexpr std::array<bool, 256> kUnquotedFieldStops = makeStopSet({',', '\r', '\n'});
constexpr std::array<bool, 256> kQuotedFieldStops = makeStopSet({'"', '\r', '\n'});

// A double quote can only reach a field's text in an unquoted field of a
// hand-made file; reading it as an apostrophe keeps every word writable.
constexpr std::array<char16_t, 256> kFieldCharacterOfByte = [] {
    std::array<char16_t, 256> table = windows1252::kCharacterOfByte;
    table['"'] = u'\'';
    return table;
}();

bool isBlank(unsigned char byte)
{
    return byte == ' ' || byte == '\t';
}

// Each byte gives one UTF-16 unit. The cast keeps the index within 0 to 255 where char is signed.
template<typename Bytes>
void decodeField(const Bytes *first, const Bytes *last, std::u16string &field)
{
    field.resize(static_cast<std::size_t>(last - first));
    std::transform(first, last, field.begin(),
                   [](Bytes byte) { return kFieldCharacterOfByte[static_cast<unsigned char>(byte)]; });
}

const unsigned char *findStop(const unsigned char *first, const unsigned char *last, const std::array<bool, 256> &isStop)
{
    return std::find_if(first, last, [&isStop](unsigned char byte) { return isStop[byte]; });
}

} // namespace

// A chunk size of 0 is raised to 1, since refill takes an empty chunk for the end. The viewed
// bytes must outlive the source.
MemoryByteSource::MemoryByteSource(std::string_view bytes, std::size_t chunkSize)
    : remaining_(bytes)
    , chunkSize_(std::max<std::size_t>(chunkSize, 1))
{
}

std::span<const unsigned char> MemoryByteSource::nextChunk()
{
    const std::size_t length = std::min(chunkSize_, remaining_.size());
    const auto *first = reinterpret_cast<const unsigned char *>(remaining_.data());
    remaining_.remove_prefix(length);
    return {first, length};
}

FieldReader::FieldReader(ByteSource &source)
    : source_(source)
{}

bool FieldReader::refill()
{
    const std::span<const unsigned char> chunk = source_.nextChunk();
    next_ = chunk.data();
    end_ = chunk.data() + chunk.size();
    return !chunk.empty();
}

bool FieldReader::atEnd()
{
    try {
        return !hasByte();
    } catch (const StepFailed &) {
        // A failed read is not the end: answering true would let DataFile count the file as wholly
        // held and a save replace it.
        return false;
    }
}

void FieldReader::skipBlanks()
{
    while (hasByte() && isBlank(*next_))
        ++next_;
}

// Gathers text piece by piece across chunks and leaves next_ on the stop byte, for the caller to
// consume.
int FieldReader::appendUntil(std::string &bytes, const std::array<bool, 256> &isStop)
{
    while (hasByte()) {
        const unsigned char *first = next_;
        while (next_ != end_ && !isStop[*next_])
            ++next_;
        bytes.append(reinterpret_cast<const char *>(first), static_cast<std::size_t>(next_ - first));
        if (next_ != end_)
            return *next_;
    }
    return kEndOfBytes;
}

int FieldReader::skipUntil(const std::array<bool, 256> &isStop)
{
    while (hasByte()) {
        next_ = findStop(next_, end_, isStop);
        if (next_ != end_)
            return *next_;
    }
    return kEndOfBytes;
}

void FieldReader::consumeFieldEnd(int stop)
{
    if (stop == kEndOfBytes)
        return;
    ++next_;
    if (stop == '\r' && hasByte() && *next_ == '\n')
        ++next_;
}

bool FieldReader::readQuotedFieldInChunk(std::u16string &field)
{
    const unsigned char *textEnd = findStop(next_, end_, kQuotedFieldStops);
    const unsigned char *stop = textEnd;
    // Whatever follows the closing quote is dropped up to the comma or line end: "a"x, gives a.
    if (stop != end_ && *stop == '"')
        stop = findStop(stop + 1, end_, kUnquotedFieldStops);
    // The LF after a CR that ends the chunk would be in the next one.
    if (stop == end_ || (*stop == '\r' && stop + 1 == end_))
        return false;
    decodeField(next_, textEnd, field);
    next_ = stop + 1;
    // A CR here is not the chunk's last byte, so next_ can be read.
    if (*stop == '\r' && *next_ == '\n')
        ++next_;
    return true;
}

void FieldReader::readField(std::u16string &field)
{
    if (!hasByte())
        throw StepFailed("the data file has no further field");
    fieldBytes_.clear();
    skipBlanks();
    if (hasByte() && *next_ == '"') {
        ++next_;
        if (readQuotedFieldInChunk(field))
            return;
        int stop = appendUntil(fieldBytes_, kQuotedFieldStops);
        if (stop == '"') {
            ++next_;
            stop = skipUntil(kUnquotedFieldStops);
        }
        consumeFieldEnd(stop);
    } else {
        const int stop = appendUntil(fieldBytes_, kUnquotedFieldStops);
        // Trailing blanks go; for a field of blanks alone, npos + 1 wraps to 0 and everything is
        // erased.
        fieldBytes_.erase(fieldBytes_.find_last_not_of(" \t") + 1);
        consumeFieldEnd(stop);
    }
    decodeField(fieldBytes_.data(), fieldBytes_.data() + fieldBytes_.size(), field);
}

void FieldReader::skipLineEndsAndBlanks()
{
    while (hasByte() && (isBlank(*next_) || *next_ == '\r' || *next_ == '\n'))
        ++next_;
}

RecordRead FieldReader::readRecord(Record &record)
{
    // No saved record starts with a line end, so one here is a blank line (or
    // the CR of an LF CR line end), never an empty word 1.
    skipLineEndsAndBlanks();
    RecordRead read;
    for (std::u16string *field : {&record.word1, &record.word2, &record.type}) {
        // A file ending in uno,dos counts two fields and leaves the type as it was.
        if (!hasByte())
            return read;
        readField(*field);
        ++read.fieldsRead;
    }
    return read;
}

// Copies raw bytes, so a save can write them back unchanged.
void FieldReader::appendRest(std::string &bytes)
{
    while (hasByte()) {
        bytes.append(reinterpret_cast<const char *>(next_), static_cast<std::size_t>(end_ - next_));
        next_ = end_;
    }
}
