// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/ListAccessible.h"

namespace {

// A row's child id is its index plus one, as Windows' list boxes number them.
void setChild(VARIANT *result, int row)
{
    result->vt = VT_I4;
    result->lVal = row < 0 ? CHILDID_SELF : row + 1;
}

} // namespace

ListAccessible::ListAccessible(HWND listBox, ListBox &items, Text name, RowText rowText)
    : ControlAccessible(listBox, std::move(name), nullptr)
    , items_(items)
    , rowText_(std::move(rowText))
{
}

std::optional<int> ListAccessible::rowOf(const VARIANT &child) const
{
    if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > items_.count())
        return std::nullopt;
    return child.lVal - 1;
}

bool ListAccessible::inView(int row) const
{
    RECT client = {};
    RECT item = {};
    ::GetClientRect(control_, &client);
    return ::SendMessageW(control_, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) != LB_ERR
        && item.bottom > client.top && item.top < client.bottom;
}

HRESULT ListAccessible::get_accChildCount(long *count)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!count)
        return E_POINTER;
    *count = items_.count();
    return S_OK;
}

// The rows are plain children, with no object of their own.
HRESULT ListAccessible::get_accChild(VARIANT child, IDispatch **object)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!object)
        return E_POINTER;
    *object = nullptr;
    const std::optional<int> row = rowOf(child);
    return row && *row >= 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT ListAccessible::get_accName(VARIANT child, BSTR *name)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    const std::optional<int> row = rowOf(child);
    if (!row)
        return E_INVALIDARG;
    return *row < 0 ? ControlAccessible::get_accName(child, name) : told(rowText_(*row), name);
}

// Windows' own object would read the rows' texts, which the list box lacks.
HRESULT ListAccessible::get_accValue(VARIANT child, BSTR *value)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    return rowOf(child) ? told({}, value) : E_INVALIDARG;
}

HRESULT ListAccessible::get_accDescription(VARIANT child, BSTR *description)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    const std::optional<int> row = rowOf(child);
    if (!row)
        return E_INVALIDARG;
    return *row < 0 ? ControlAccessible::get_accDescription(child, description) : told({}, description);
}

HRESULT ListAccessible::get_accRole(VARIANT child, VARIANT *role)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!role)
        return E_POINTER;
    const std::optional<int> row = rowOf(child);
    if (!row)
        return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = *row < 0 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT ListAccessible::get_accState(VARIANT child, VARIANT *state)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!state)
        return E_POINTER;
    const std::optional<int> row = rowOf(child);
    if (!row)
        return E_INVALIDARG;
    if (*row < 0)
        return ControlAccessible::get_accState(child, state);
    long flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (*row == items_.selectedIndex()) {
        flags |= STATE_SYSTEM_SELECTED;
        if (::GetFocus() == control_)
            flags |= STATE_SYSTEM_FOCUSED;
    }
    if (!inView(*row))
        flags |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    state->vt = VT_I4;
    state->lVal = flags;
    return S_OK;
}

HRESULT ListAccessible::get_accHelp(VARIANT child, BSTR *help)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    return rowOf(child) ? told({}, help) : E_INVALIDARG;
}

HRESULT ListAccessible::get_accKeyboardShortcut(VARIANT child, BSTR *shortcut)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    const std::optional<int> row = rowOf(child);
    if (!row)
        return E_INVALIDARG;
    return *row < 0 ? ControlAccessible::get_accKeyboardShortcut(child, shortcut) : told({}, shortcut);
}

HRESULT ListAccessible::get_accFocus(VARIANT *child)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!child)
        return E_POINTER;
    if (::GetFocus() != control_) {
        child->vt = VT_EMPTY;
        return S_FALSE;
    }
    setChild(child, items_.selectedIndex());
    return S_OK;
}

HRESULT ListAccessible::get_accSelection(VARIANT *children)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!children)
        return E_POINTER;
    if (items_.selectedIndex() < 0) {
        children->vt = VT_EMPTY;
        return S_FALSE;
    }
    setChild(children, items_.selectedIndex());
    return S_OK;
}

HRESULT ListAccessible::get_accDefaultAction(VARIANT child, BSTR *action)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    return rowOf(child) ? told({}, action) : E_INVALIDARG;
}

// A row selected so is selected as by the user, and the other lists follow.
HRESULT ListAccessible::accSelect(long flags, VARIANT child)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    const std::optional<int> row = rowOf(child);
    if (!row)
        return E_INVALIDARG;
    if (flags & (SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION | SELFLAG_EXTENDSELECTION))
        return E_INVALIDARG;
    if (flags & SELFLAG_TAKEFOCUS)
        ::SetFocus(control_);
    if ((flags & SELFLAG_TAKESELECTION) && *row >= 0)
        items_.selectByUser(*row);
    return S_OK;
}

HRESULT ListAccessible::accLocation(long *left, long *top, long *width, long *height, VARIANT child)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    const std::optional<int> row = rowOf(child);
    if (!row)
        return E_INVALIDARG;
    if (*row < 0)
        return ControlAccessible::accLocation(left, top, width, height, child);
    if (!left || !top || !width || !height)
        return E_POINTER;
    RECT item = {};
    if (::SendMessageW(control_, LB_GETITEMRECT, static_cast<WPARAM>(*row), reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return E_FAIL;
    ::MapWindowPoints(control_, HWND_DESKTOP, reinterpret_cast<POINT *>(&item), 2);
    *left = item.left;
    *top = item.top;
    *width = item.right - item.left;
    *height = item.bottom - item.top;
    return S_OK;
}

HRESULT ListAccessible::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!end)
        return E_POINTER;
    const std::optional<int> row = rowOf(start);
    if (!row)
        return E_INVALIDARG;
    const int rows = items_.count();
    int next = -1;
    if (*row < 0) {
        if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD)
            return ControlAccessible::accNavigate(direction, start, end);
        next = direction == NAVDIR_FIRSTCHILD ? 0 : rows - 1;
    } else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) {
        next = *row + 1;
    } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) {
        next = *row - 1;
    }
    if (next < 0 || next >= rows) {
        end->vt = VT_EMPTY;
        return S_FALSE;
    }
    setChild(end, next);
    return S_OK;
}

HRESULT ListAccessible::accHitTest(long left, long top, VARIANT *child)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!child)
        return E_POINTER;
    POINT point = {left, top};
    RECT client = {};
    ::ScreenToClient(control_, &point);
    ::GetClientRect(control_, &client);
    if (!::PtInRect(&client, point))
        return ControlAccessible::accHitTest(left, top, child);
    const LRESULT found = ::SendMessageW(control_, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // The high word says the point is below the last row.
    const bool onRow = HIWORD(found) == 0 && static_cast<int>(LOWORD(found)) < items_.count();
    setChild(child, onRow ? static_cast<int>(LOWORD(found)) : -1);
    return S_OK;
}

HRESULT ListAccessible::accDoDefaultAction(VARIANT child)
{
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    return rowOf(child) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
}
