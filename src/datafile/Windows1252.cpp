#include "Windows1252.h"

#include "Windows1252Table.h"

namespace windows1252 {

char16_t decode(unsigned char byte)
{
    return kCharacterOfByte[byte];
}

std::u16string decode(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[i] = kCharacterOfByte[static_cast<unsigned char>(bytes[i])];
    return text;
}

std::optional<unsigned char> encode(char16_t character)
{
    if (character < 0x100 && kCharacterOfByte[character] == character)
        return static_cast<unsigned char>(character);
    for (std::size_t byte = 0x80; byte < 0xA0; ++byte) {
        if (kCharacterOfByte[byte] == character)
            return static_cast<unsigned char>(byte);
    }
    return std::nullopt;
}

bool canEncode(char16_t character)
{
    return encode(character).has_value();
}

} // namespace windows1252
