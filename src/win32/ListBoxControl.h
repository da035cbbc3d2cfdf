// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/ListBox.h"
#include "win32/AccessibleObject.h"
#include "win32/ListAccessible.h"

#include <windows.h>

#include <memory>
#include <string>

// A list box as Win32's owner-data list box shows it: the list box holds no
// text of its own (LBS_NODATA), only the count of rows, and each row's text is
// read from the core's list when it is drawn, cut where a row could show no
// more. The selected index shows as the list box's selection, scrolled into
// view; what the user selects is told back to the core's list. A screen reader
// reads the rows through the list's own accessible object, named name, each
// row told as rowText tells it.
class ListBoxControl final : private ListBoxView
{
public:
    ListBoxControl(ListBox &items, HWND listBox, COLORREF textColour, COLORREF backgroundColour, std::wstring name,
                   ListAccessible::RowText rowText);
    ~ListBoxControl();
    ListBoxControl(const ListBoxControl &) = delete;
    ListBoxControl &operator=(const ListBoxControl &) = delete;

    // WM_DRAWITEM of the list box.
    void draw(const DRAWITEMSTRUCT &item) const;
    // LBN_SELCHANGE: the user selected a row with the mouse or the keyboard.
    void followUserSelection();
    // WM_CHARTOITEM: a character typed in the list box; what the list box is
    // to do with it.
    LRESULT selectByTyping(wchar_t typed);

private:
    void itemsAppended(int first, int count) override;
    void itemsRemoving(int first, int count) override;
    void selectedIndexShown(int index) override;

    void showCount(int count);

    ListBox &items_;
    HWND listBox_;
    COLORREF textColour_;
    COLORREF backgroundColour_;
    std::unique_ptr<AccessibleControl> accessible_;
    // What was typed so far in one go, and when last.
    std::wstring typed_;
    DWORD typedAt_ = 0;
};
