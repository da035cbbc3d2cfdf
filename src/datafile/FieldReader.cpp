#include "FieldReader.h"

#include "StepFailed.h"
#include "Windows1252Table.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace {

constexpr std::array<bool, 256> makeStopSet(std::initializer_list<unsigned char> stops)
{
    std::array<bool, 256> isStop{};
    for (unsigned char stop : stops)
        isStop[stop] = true;
    return isStop;
}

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

} // namespace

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
        return false;
    }
}

void FieldReader::skipBlanks()
{
    while (hasByte() && isBlank(*next_))
        ++next_;
}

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
        next_ = std::find_if(next_, end_, [&isStop](unsigned char byte) { return isStop[byte]; });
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

void FieldReader::readField(std::u16string &field)
{
    if (!hasByte())
        throw StepFailed("the data file has no further field");
    fieldBytes_.clear();
    skipBlanks();
    if (hasByte() && *next_ == '"') {
        ++next_;
        int stop = appendUntil(fieldBytes_, kQuotedFieldStops);
        if (stop == '"') {
            ++next_;
            stop = skipUntil(kUnquotedFieldStops);
        }
        consumeFieldEnd(stop);
    } else {
        const int stop = appendUntil(fieldBytes_, kUnquotedFieldStops);
        fieldBytes_.erase(fieldBytes_.find_last_not_of(" \t") + 1);
        consumeFieldEnd(stop);
    }
    field.resize(fieldBytes_.size());
    std::transform(fieldBytes_.begin(), fieldBytes_.end(), field.begin(),
                   [](char byte) { return kFieldCharacterOfByte[static_cast<unsigned char>(byte)]; });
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
        if (!hasByte())
            return read;
        readField(*field);
        ++read.fieldsRead;
    }
    return read;
}

void FieldReader::appendRest(std::string &bytes)
{
    while (hasByte()) {
        bytes.append(reinterpret_cast<const char *>(next_), static_cast<std::size_t>(end_ - next_));
        next_ = end_;
    }
}
