#include "win32/ListBoxControl.h"

#include "win32/Failures.h"
#include "win32/WideText.h"
#include "window/ControlTable.h"

#include <string>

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
    const std::wstring text = row < items_.count() ? toWide(items_.textAt(row).substr(0, kMostCharactersShown)) : std::wstring();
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
