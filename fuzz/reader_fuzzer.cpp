// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

// Loads arbitrary bytes as the program loads its data file, once in one piece
// and once a byte at a time, and checks that what it gets can be saved again
// and reads back the same.
#include "datafile/FieldReader.h"
#include "datafile/RecordFormat.h"
#include "datafile/StepFailed.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMostRecords = 32768;

bool anyFieldFilled(const Record &record)
{
    return !record.word1.empty() || !record.word2.empty() || !record.type.empty();
}

// As the program loads: a record cut short by the end of the file counts when
// one of its fields holds a text.
std::vector<Record> load(std::string_view bytes, std::size_t chunkSize)
{
    MemoryByteSource source(bytes, chunkSize);
    FieldReader reader(source);
    std::vector<Record> records;
    while (records.size() < kMostRecords && !reader.atEnd()) {
        Record record;
        if (reader.readRecord(record).whole() || anyFieldFilled(record))
            records.push_back(record);
    }
    if (records.size() > kMostRecords)
        std::abort();
    return records;
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::vector<Record> records = load(bytes, std::numeric_limits<std::size_t>::max());
    require(load(bytes, 1) == records);

    std::string saved;
    for (const Record &record : records) {
        for (const std::u16string *field : {&record.word1, &record.word2, &record.type})
            require(field->find_first_of(u"\"\r\n") == std::u16string::npos);
        try {
            appendRecord(saved, record);
        } catch (const StepFailed &) {
            std::abort();
        }
    }

    MemoryByteSource source(saved);
    FieldReader reader(source);
    for (const Record &record : records) {
        Record again;
        require(reader.readRecord(again).whole());
        require(again == record);
    }
    require(reader.atEnd());
    return 0;
}
