// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "WriteInPlace.h"

#include "KeptCopy.h"
#include "datafile/StepFailed.h"

#include <algorithm>

namespace {

// Overwrites an open file under the protection of a copy of its old bytes: the copy is made, the
// file is grown if it must be, written from offset 0, cut to its new size and flushed, and only
// then is the copy discarded. The helpers report failure as false, which writeInPlace turns into
// StepFailed.
bool setEnd(HANDLE file, LONGLONG size)
{
    FILE_END_OF_FILE_INFO end = {};
    end.EndOfFile.QuadPart = size;
    return ::SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end);
}

bool writeFullyAt(HANDLE file, std::string_view bytes)
{
    // Each write carries its own offset, so it does not depend on where the file pointer stands.
    for (ULONGLONG offset = 0; !bytes.empty();) {
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), size, &written, &at) || written == 0)
            return false;
        bytes.remove_prefix(written);
        offset += written;
    }
    return true;
}

} // namespace

void writeInPlace(HANDLE list, const std::wstring &copyName, std::string_view bytes)
{
    FILE_STANDARD_INFO old = {};
    if (!::GetFileInformationByHandleEx(list, FileStandardInfo, &old, sizeof old))
        throw StepFailed("cannot look at the data file");
    KeptCopy copy(copyName, list);
    const auto size = static_cast<LONGLONG>(bytes.size());
    // Growing from 100 bytes to 150 comes before any old byte is overwritten, so on failure the
    // copy can go. Shrinking to 60 skips this; the setEnd after the write cuts the tail.
    if (size > old.EndOfFile.QuadPart && !setEnd(list, size)) {
        setEnd(list, old.EndOfFile.QuadPart);
        copy.discard();
        throw StepFailed("cannot make room on the disk for the data file");
    }
    if (!writeFullyAt(list, bytes) || !setEnd(list, size) || !::FlushFileBuffers(list))
        throw StepFailed("the data file may be damaged; its old bytes are in " + copy.path());
    copy.discard();
}
