// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/ListBoxControl.h"

#include "win32/Failures.h"
#include "win32/WideText.h"
#include "window/ShownText.h"

#include <algorithm>
#include <string>

namespace {

// Letters typed with shorter pauses than this make one beginning to look for,
// as in Qt's lists.
constexpr DWORD kTypingPause = 1000;

// Case-insensitive, as both toolkits' lists look for a row: "ñ" finds "Ñandú".
bool beginsWith(std::u16string_view text, const std::wstring &beginning)
{
    if (text.size() < beginning.size())
        return false;
    const std::wstring start = toWide(text.substr(0, beginning.size()));
    return ::CompareStringOrdinal(start.data(), static_cast<int>(start.size()), beginning.data(),
                                  static_cast<int>(beginning.size()), TRUE)
        == CSTR_EQUAL;
}

} // namespace

ListBoxControl::ListBoxControl(ListBox &items, HWND listBox, COLORREF textColour, COLORREF backgroundColour,
                               std::wstring name, ListAccessible::RowText rowText)
    : items_(items)
    , listBox_(listBox)
    , textColour_(textColour)
    , backgroundColour_(backgroundColour)
    , accessible_(std::make_unique<AccessibleControl>(
          listBox, new ListAccessible(
                       listBox, items, [name = std::move(name)] { return name; }, std::move(rowText))))
{
    items_.setView(this);
    showCount(items_.count());
    selectedIndexShown(items_.selectedIndex());
}

ListBoxControl::~ListBoxControl()
{
    items_.setView(nullptr);
}

void ListBoxControl::draw(const DRAWITEMSTRUCT &item) const
{
    // A list with no row draws only the focus, which ODA_FOCUS toggles.
    const int row = static_cast<int>(item.itemID);
    if (item.itemAction == ODA_FOCUS || row < 0) {
        ::DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    const bool selected = item.itemState & ODS_SELECTED;
    ::SetTextColor(item.hDC, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour_);
    ::SetBkColor(item.hDC, selected ? ::GetSysColor(COLOR_HIGHLIGHT) : backgroundColour_);
    // The core's list may be shorter for a moment while rows go.
    const std::wstring text = toWide(shownText(items_, row));
    const int margin = ::GetSystemMetrics(SM_CXEDGE);
    ::ExtTextOutW(item.hDC, item.rcItem.left + margin, item.rcItem.top, ETO_OPAQUE | ETO_CLIPPED, &item.rcItem,
                  text.data(), static_cast<UINT>(text.size()), nullptr);
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

void ListBoxControl::followUserSelection()
{
    const auto row = static_cast<int>(::SendMessageW(listBox_, LB_GETCURSEL, 0, 0));
    items_.selectByUser(row);
    // A row the core's list would not select (there is none) shows its index.
    if (items_.selectedIndex() != row)
        selectedIndexShown(items_.selectedIndex());
}

// The next row whose text begins with what was typed in one go, from the
// selected row on while more letters come; the same letter again goes on to
// the next row it begins. The selection moves as by the user's own choice, so
// that the other lists follow.
LRESULT ListBoxControl::selectByTyping(wchar_t typed)
{
    // Keys such as Backspace move nothing.
    if (typed < L' ')
        return -1;
    const auto now = static_cast<DWORD>(::GetMessageTime());
    const bool goesOn = !typed_.empty() && now - typedAt_ < kTypingPause && typed_ != std::wstring(1, typed);
    typedAt_ = now;
    typed_ = goesOn ? typed_ + typed : std::wstring(1, typed);
    const int rows = items_.count();
    const int first = goesOn ? std::max(items_.selectedIndex(), 0) : items_.selectedIndex() + 1;
    for (int i = 0; i < rows; ++i) {
        const int row = (first + i) % rows;
        if (beginsWith(items_.textAt(row), typed_)) {
            items_.selectByUser(row);
            break;
        }
    }
    // The list box itself would move nothing, holding no texts.
    return -2;
}

void ListBoxControl::itemsAppended(int, int)
{
    showCount(items_.count());
    // Rows appended leave the selection where it was, whatever the list box did.
    if (::SendMessageW(listBox_, LB_GETCURSEL, 0, 0) != items_.selectedIndex())
        selectedIndexShown(items_.selectedIndex());
}

void ListBoxControl::itemsRemoving(int, int count)
{
    // Every later row moves up, and the list box knows only the count.
    showCount(items_.count() - count);
    ::InvalidateRect(listBox_, nullptr, TRUE);
}

void ListBoxControl::selectedIndexShown(int index)
{
    ::SendMessageW(listBox_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ListBoxControl::showCount(int count)
{
    const LRESULT result = ::SendMessageW(listBox_, LB_SETCOUNT, static_cast<WPARAM>(count), 0);
    if (result == LB_ERR || result == LB_ERRSPACE)
        reportUnexpectedFailure("a list box cannot show " + std::to_string(count) + " rows");
}
