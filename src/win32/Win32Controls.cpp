// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/Win32Controls.h"

#include "win32/WideText.h"

#include <string>
#include <utility>

namespace {

// Carries text between the operations' UTF-16 strings and the windows, and gives a button back the
// focus it lost while disabled.
std::u16string textOf(HWND window)
{
    // One more for the terminating null, which GetWindowTextW writes but leaves out of the count
    // it returns.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return toU16(text);
}

void setTextOf(HWND window, std::u16string_view text)
{
    ::SetWindowTextW(window, toWide(text).c_str());
}

} // namespace

std::u16string Win32TextBox::text() const
{
    return textOf(edit_);
}

void Win32TextBox::setText(std::u16string_view text)
{
    setTextOf(edit_, text);
}

std::u16string Win32Label::caption() const
{
    return textOf(label_);
}

void Win32Label::setCaption(std::u16string_view caption)
{
    setTextOf(label_, caption);
}

void Win32Button::setEnabled(bool enabled)
{
    // Asked before EnableWindow, while the button can still have the focus.
    if (!enabled)
        hadFocus_ = ::GetFocus() == button_;
    ::EnableWindow(button_, enabled);
    // The exchange clears the mark, so one disabling gives the focus back at most once.
    if (!enabled || !std::exchange(hadFocus_, false))
        return;
    // A focus that has meanwhile gone to another control stays there.
    if (const HWND focused = ::GetFocus(); !focused || focused == ::GetParent(button_))
        ::SetFocus(button_);
}
