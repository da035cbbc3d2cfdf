// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/AccessibleObject.h"

#include <commctrl.h>

// Puts the program's own name and description in front of Windows' standard accessible object for
// a control, and passes the other questions about the control on to that object. AccessibleControl
// subclasses the control's window and answers WM_GETOBJECT with its ControlAccessible, which is
// reference counted because a screen reader may keep it. Whichever goes first, the window or the
// AccessibleControl, disconnects the object; from then on the forwarding methods answer
// CO_E_OBJNOTCONNECTED. The memory goes only with the last reference.
ControlAccessible::ControlAccessible(HWND control, Text name, Text description)
    : control_(control)
    , name_(std::move(name))
    , description_(std::move(description))
{
    // Without it the control tells only what the program tells.
    ::CreateStdAccessibleObject(control_, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&standard_));
}

ControlAccessible::~ControlAccessible()
{
    disconnect();
}

// May run more than once: on WM_NCDESTROY, from AccessibleControl's destructor and from this
// object's own. The null check and the resets make the later calls do nothing.
void ControlAccessible::disconnect()
{
    if (standard_)
        standard_->Release();
    standard_ = nullptr;
    control_ = nullptr;
    // Dropping the functions also drops what they captured, so a reader that still holds the
    // object cannot call into a window object that is gone.
    name_ = nullptr;
    description_ = nullptr;
}

bool ControlAccessible::isSelf(const VARIANT &child)
{
    // A child id other than CHILDID_SELF means a part inside the control, such as one row of a
    // list.
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT ControlAccessible::told(const std::wstring &text, BSTR *result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    // The result is already null here, so an empty text gives S_FALSE with no string for the
    // caller to free.
    if (text.empty())
        return S_FALSE;
    *result = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
}

HRESULT ControlAccessible::QueryInterface(REFIID interfaceId, void **object)
{
    if (!object)
        return E_POINTER;
    if (interfaceId == __uuidof(IUnknown) || interfaceId == __uuidof(IDispatch) || interfaceId == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible *>(this);
        // The caller gets a reference of its own, and must release it.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ControlAccessible::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&references_));
}

ULONG ControlAccessible::Release()
{
    // The count is kept in a local, as the member may not be read once the object has deleted
    // itself.
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

// Screen readers call IAccessible's methods directly, never by name.
HRESULT ControlAccessible::GetTypeInfoCount(UINT *count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT ControlAccessible::GetTypeInfo(UINT, LCID, ITypeInfo **)
{
    return E_NOTIMPL;
}

HRESULT ControlAccessible::GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *)
{
    return E_NOTIMPL;
}

HRESULT ControlAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *)
{
    return E_NOTIMPL;
}

HRESULT ControlAccessible::get_accParent(IDispatch **parent)
{
    return standard_ ? standard_->get_accParent(parent) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accChildCount(long *count)
{
    return standard_ ? standard_->get_accChildCount(count) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accChild(VARIANT child, IDispatch **object)
{
    return standard_ ? standard_->get_accChild(child, object) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accName(VARIANT child, BSTR *name)
{
    if (!standard_)
        return CO_E_OBJNOTCONNECTED;
    // The program's name stands for the control as a whole; its parts keep the names Windows gives
    // them. An empty text from the function is told as no name, without falling back to Windows'
    // own.
    if (name_ && isSelf(child))
        return told(name_(), name);
    return standard_->get_accName(child, name);
}

HRESULT ControlAccessible::get_accValue(VARIANT child, BSTR *value)
{
    return standard_ ? standard_->get_accValue(child, value) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accDescription(VARIANT child, BSTR *description)
{
    if (!standard_)
        return CO_E_OBJNOTCONNECTED;
    // Same choice as for the name.
    if (description_ && isSelf(child))
        return told(description_(), description);
    return standard_->get_accDescription(child, description);
}

HRESULT ControlAccessible::get_accRole(VARIANT child, VARIANT *role)
{
    return standard_ ? standard_->get_accRole(child, role) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accState(VARIANT child, VARIANT *state)
{
    return standard_ ? standard_->get_accState(child, state) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accHelp(VARIANT child, BSTR *help)
{
    return standard_ ? standard_->get_accHelp(child, help) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accHelpTopic(BSTR *file, VARIANT child, long *topic)
{
    return standard_ ? standard_->get_accHelpTopic(file, child, topic) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accKeyboardShortcut(VARIANT child, BSTR *shortcut)
{
    return standard_ ? standard_->get_accKeyboardShortcut(child, shortcut) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accFocus(VARIANT *child)
{
    return standard_ ? standard_->get_accFocus(child) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accSelection(VARIANT *children)
{
    return standard_ ? standard_->get_accSelection(children) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accDefaultAction(VARIANT child, BSTR *action)
{
    return standard_ ? standard_->get_accDefaultAction(child, action) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::accSelect(long flags, VARIANT child)
{
    return standard_ ? standard_->accSelect(flags, child) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::accLocation(long *left, long *top, long *width, long *height, VARIANT child)
{
    return standard_ ? standard_->accLocation(left, top, width, height, child) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    return standard_ ? standard_->accNavigate(direction, start, end) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::accHitTest(long left, long top, VARIANT *child)
{
    return standard_ ? standard_->accHitTest(left, top, child) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::accDoDefaultAction(VARIANT child)
{
    return standard_ ? standard_->accDoDefaultAction(child) : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::put_accName(VARIANT, BSTR)
{
    // Clients cannot rename the control.
    return E_NOTIMPL;
}

HRESULT ControlAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

AccessibleControl::AccessibleControl(HWND control, ControlAccessible *object)
    : control_(control)
    , object_(object)
{
    ::SetWindowSubclass(control_, subclassProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

// A window already destroyed is not touched.
AccessibleControl::~AccessibleControl()
{
    // After WM_NCDESTROY the handle is no longer valid, and Windows may give it to another window.
    if (controlAlive_)
        ::RemoveWindowSubclass(control_, subclassProcedure, 0);
    // Disconnecting comes before the release, since the object may outlive it: with one reader the
    // count goes from 2 to 1, and the reader's own release then deletes it.
    object_->disconnect();
    object_->Release();
}

// Runs ahead of the control's own procedure; self is the AccessibleControl given to
// SetWindowSubclass.
LRESULT CALLBACK AccessibleControl::subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                      UINT_PTR, DWORD_PTR self)
{
    auto *accessible = reinterpret_cast<AccessibleControl *>(self);
    switch (message) {
    case WM_GETOBJECT:
        // The object id comes as a 32-bit number, whatever the width of lParam.
        if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT))
            return ::LresultFromObject(__uuidof(IAccessible), wParam, accessible->object_);
        // Requests for other objects, such as the window's frame or the caret, go on to the
        // control.
        break;
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(window, subclassProcedure, 0);
        // Tells the destructor that the subclass is already removed.
        accessible->controlAlive_ = false;
        accessible->object_->disconnect();
        break;
    }
    // WM_NCDESTROY is passed on too, so that the control's own procedure can still clean up.
    return ::DefSubclassProc(window, message, wParam, lParam);
}
