#pragma once

#include <optional>
#include <string>
#include <string_view>

// The data file's code page, one byte per character. Every byte decodes to a
// character that encodes back to the same byte: the five bytes the code page
// leaves unassigned stand for the C1 controls of the same value.
namespace windows1252 {

char16_t decode(unsigned char byte);
std::u16string decode(std::string_view bytes);

std::optional<unsigned char> encode(char16_t character);
bool canEncode(char16_t character);

} // namespace windows1252
