// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/FrontEnd.h"

#include <windows.h>

// The controls the operations touch, as Win32's windows are them.

class Win32TextBox final : public TextBox
{
public:
    explicit Win32TextBox(HWND edit)
        : edit_(edit)
    {
    }
    std::u16string text() const override;
    void setText(std::u16string_view text) override;

private:
    HWND edit_;
};

class Win32Label final : public Label
{
public:
    explicit Win32Label(HWND label)
        : label_(label)
    {
    }
    std::u16string caption() const override;
    void setCaption(std::u16string_view caption) override;

private:
    HWND label_;
};

class Win32Button final : public Button
{
public:
    explicit Win32Button(HWND button)
        : button_(button)
    {
    }
    // Windows takes the focus from a window it disables; a button that had it
    // gets it back when it is enabled again, as "Iniciar datos" is at the end
    // of its reload, so that the keyboard goes on from where it was.
    void setEnabled(bool enabled) override;

private:
    HWND button_;
    bool hadFocus_ = false;
};
