#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct IAccPropServices;

// The names that screen readers give controls, set as annotations of their
// windows (IAccPropServices), which stand above what the control would say.
class AccessibleNames
{
public:
    AccessibleNames();
    ~AccessibleNames();
    AccessibleNames(const AccessibleNames &) = delete;
    AccessibleNames &operator=(const AccessibleNames &) = delete;

    void name(HWND control, const std::wstring &name);

private:
    IAccPropServices *services_ = nullptr;
    std::vector<HWND> named_;
};
