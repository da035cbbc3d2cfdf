// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/WordBox.h"

#include "win32/WideText.h"
#include "win32/WordInsertion.h"
#include "window/WordRule.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <cwchar>
#include <string>

namespace {

// The characters that stay when the selection is replaced.
std::size_t charactersKept(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // With five characters and the selection from 2 to 4, three stay.
    const auto length = static_cast<std::size_t>(::GetWindowTextLengthW(edit));
    // The min keeps the unsigned subtraction from wrapping below zero.
    return length - std::min<std::size_t>(end - start, length);
}

std::wstring clipboardText(HWND owner)
{
    std::wstring text;
    // Text in other formats, or a clipboard that another window holds open, reads as empty.
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT) || !::OpenClipboard(owner))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *characters = static_cast<const wchar_t *>(::GlobalLock(data))) {
            // The search for the null stops at the end of the memory block, so text without one is
            // not read past it.
            text.assign(characters, ::wcsnlen(characters, ::GlobalSize(data) / sizeof(wchar_t)));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

LRESULT CALLBACK wordBoxProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_CHAR: {
        // Control characters are the edit's keys: backspace, copy, paste, undo.
        const auto character = static_cast<char16_t>(wParam);
        // A typed character is judged as an insertion of length one; returning 0 here keeps it
        // from the edit control, whose text and selection stay as they were.
        if (character >= u' ' && character != u'\x7F' && !wordInsertion({&character, 1}, charactersKept(edit)))
            return 0;
        break;
    }
    case WM_PASTE: {
        // The view taken lies in the pasted text, which is kept meanwhile.
        const std::u16string pasted = toU16(clipboardText(edit));
        // EM_REPLACESEL puts in only the part taken, and its TRUE lets the user undo it.
        if (const auto taken = wordInsertion(pasted, charactersKept(edit)))
            ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(toWide(*taken).c_str()));
        // The message ends here even when nothing was taken; passed on, it would make the edit
        // control paste the whole clipboard itself.
        return 0;
    }
    // The subclass must be gone before the window is; the message still goes on down the chain.
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(edit, wordBoxProcedure, 0);
        break;
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

void makeWordBox(HWND edit)
{
    ::SendMessageW(edit, EM_LIMITTEXT, kMostCharactersOfAWord, 0);
    ::ImmAssociateContextEx(edit, nullptr, 0);
    ::SetWindowSubclass(edit, wordBoxProcedure, 0, 0);
}
