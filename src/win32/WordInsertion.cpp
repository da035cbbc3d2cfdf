#include "win32/WordInsertion.h"

#include "window/WordRule.h"

#include <algorithm>

std::optional<std::u16string_view> wordInsertion(std::u16string_view inserted, std::size_t charactersKept)
{
    constexpr auto most = static_cast<std::size_t>(kMostCharactersOfAWord);
    const std::size_t room = most - std::min(charactersKept, most);
    const std::u16string_view taken = inserted.substr(0, room);
    if (!fitsAWord(taken))
        return std::nullopt;
    return taken;
}
