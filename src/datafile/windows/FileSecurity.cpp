// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "FileSecurity.h"

#include "datafile/StepFailed.h"

#include <aclapi.h>
#include <memory>

// Carries an access list between two open files by handle: it reads the list, finds out whether
// that list is protected from inheritance, and sets both on the target.
bool copyDacl(HANDLE from, HANDLE to)
{
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR found = nullptr;
    const DWORD read =
        ::GetSecurityInfo(from, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr, &found);
    if (read == ERROR_ACCESS_DENIED)
        return false;
    if (read != ERROR_SUCCESS)
        throw StepFailed("cannot read the data file's security");
    // dacl points into this block, so the block must live until SetSecurityInfo has used it.
    const std::unique_ptr<void, decltype(&::LocalFree)> descriptor(found, &::LocalFree);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!::GetSecurityDescriptorControl(descriptor.get(), &control, &revision))
        throw StepFailed("cannot read the data file's security");
    // Protection is a flag beside the list, not an entry in it. A protected list stays closed to
    // entries from the folder above only when that is asked for here.
    const SECURITY_INFORMATION kept = DACL_SECURITY_INFORMATION
        | ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    const DWORD written = ::SetSecurityInfo(to, SE_FILE_OBJECT, kept, nullptr, nullptr, dacl, nullptr);
    if (written == ERROR_ACCESS_DENIED || written == ERROR_PRIVILEGE_NOT_HELD)
        return false;
    if (written != ERROR_SUCCESS)
        throw StepFailed("cannot give the new data file the old one's security");
    return true;
}
