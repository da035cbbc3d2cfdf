/*
 * Creates the annotation service once, names controls through it and takes the names back at the
 * end. COM must be initialised on the thread beforehand; if the service cannot be created, the
 * pointer stays null and naming does nothing.
 */
#include "win32/AccessibleNames.h"

#include <initguid.h>

#include <oleacc.h>

AccessibleNames::AccessibleNames()
{
    // A system without the service names the controls by their own texts only.
    ::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, reinterpret_cast<void **>(&services_));
}

AccessibleNames::~AccessibleNames()
{
    if (!services_)
        return;
    MSAAPROPID name = PROPID_ACC_NAME;
    // Only controls whose naming succeeded are listed, and the service is released after the last
    // is cleared.
    for (const HWND control : named_)
        services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
    services_->Release();
}

void AccessibleNames::name(HWND control, const std::wstring &name)
{
    if (!services_)
        return;
    std::wstring text = name;
    if (SUCCEEDED(services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, text.data())))
        named_.push_back(control);
}
