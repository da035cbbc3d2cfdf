// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "RecordFormat.h"

#include "StepFailed.h"
#include "Windows1252.h"

#include <string_view>

namespace {

// Grows bytes as it encodes, so a throw part way leaves an opening quote and some characters
// behind; appendRecord cuts them off. An empty text becomes two quotes.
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

void appendRecord(std::string &bytes, const Record &record)
{
    const std::size_t oldSize = bytes.size();
    try {
        appendQuoted(bytes, record.word1);
        bytes.push_back(',');
        appendQuoted(bytes, record.word2);
        bytes.push_back(',');
        appendQuoted(bytes, record.type);
        bytes.append("\r\n");
    } catch (const StepFailed &) {
        // Shrinking drops whatever fields and commas were already added, so a failure in the third
        // field also removes the first two.
        bytes.resize(oldSize);
        throw;
    }
}
