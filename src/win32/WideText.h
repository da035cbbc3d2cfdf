#pragma once

#include <string>
#include <string_view>

// Windows' wide characters are UTF-16 code units, as the core's texts are.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring_view wideView(std::u16string_view text)
{
    return {reinterpret_cast<const wchar_t *>(text.data()), text.size()};
}

inline std::u16string_view u16View(std::wstring_view text)
{
    return {reinterpret_cast<const char16_t *>(text.data()), text.size()};
}

// The table's texts are UTF-8.
std::wstring fromUtf8(std::string_view text);
