// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/Pictures.h"

#include "win32/Failures.h"

#include <ocidl.h>
#include <olectl.h>
#include <wrl/client.h>

#include <cstring>
#include <string>
#include <utility>

using Microsoft::WRL::ComPtr;

Picture::Picture(HBITMAP bitmap)
    : bitmap_(bitmap)
{
}

Picture::~Picture()
{
    if (bitmap_)
        ::DeleteObject(bitmap_);
}

Picture::Picture(Picture &&other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr))
{
}

Picture &Picture::operator=(Picture &&other) noexcept
{
    // The old bitmap passes to the other picture, whose destructor deletes it; assigning a picture
    // to itself changes nothing.
    std::swap(bitmap_, other.bitmap_);
    return *this;
}

SIZE Picture::size() const
{
    BITMAP bitmap = {};
    if (!bitmap_ || !::GetObjectW(bitmap_, sizeof bitmap, &bitmap))
        return {0, 0};
    return {bitmap.bmWidth, bitmap.bmHeight};
}

namespace {

// The resource's bytes in a stream of their own, which OleLoadPicture reads.
ComPtr<IStream> resourceStream(int resource)
{
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(resource), RT_RCDATA);
    const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void *bytes = loaded ? ::LockResource(loaded) : nullptr;
    const DWORD size = found ? ::SizeofResource(module, found) : 0;
    if (!bytes || size == 0)
        return nullptr;
    // CreateStreamOnHGlobal needs a moveable block from GlobalAlloc, which a locked resource is
    // not.
    const HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    void *target = copy ? ::GlobalLock(copy) : nullptr;
    if (!target) {
        if (copy)
            ::GlobalFree(copy);
        return nullptr;
    }
    std::memcpy(target, bytes, size);
    ::GlobalUnlock(copy);
    ComPtr<IStream> stream;
    // TRUE gives the block to the stream, which frees it at its last release; only when the call
    // fails is it still freed here.
    if (FAILED(::CreateStreamOnHGlobal(copy, TRUE, &stream))) {
        ::GlobalFree(copy);
        return nullptr;
    }
    return stream;
}

} // namespace

Picture embeddedGif(int resource)
{
    ComPtr<IPicture> picture;
    OLE_HANDLE handle = 0;
    if (const ComPtr<IStream> stream = resourceStream(resource);
        stream && SUCCEEDED(::OleLoadPicture(stream.Get(), 0, FALSE, IID_IPicture, &picture)) && SUCCEEDED(picture->get_Handle(&handle))) {
        // The picture's bitmap goes with the picture; the program keeps a copy.
        if (const HANDLE copy = ::CopyImage(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
            return Picture(static_cast<HBITMAP>(copy));
    }
    reportUnexpectedFailure("the picture " + std::to_string(resource) + " embedded in the program cannot be decoded");
    return {};
}

// HALFTONE averages source pixels, and Windows requires the brush origin to be set again after
// choosing it.
void drawStretched(HDC target, const Picture &picture, const RECT &area)
{
    const HDC source = ::CreateCompatibleDC(target);
    const HGDIOBJ previous = ::SelectObject(source, picture.handle());
    const SIZE size = picture.size();
    ::SetStretchBltMode(target, HALFTONE);
    ::SetBrushOrgEx(target, 0, 0, nullptr);
    ::StretchBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, source, 0, 0, size.cx, size.cy, SRCCOPY);
    ::SelectObject(source, previous);
    ::DeleteDC(source);
}

Picture resizedPicture(const Picture &picture, SIZE size)
{
    const HDC screen = ::GetDC(nullptr);
    // Made for the screen's DC: a new memory DC holds a one-bit bitmap, and a bitmap compatible
    // with it would have no colours.
    Picture resized(::CreateCompatibleBitmap(screen, size.cx, size.cy));
    const HDC target = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    // The DC's first bitmap is kept to be put back, so that the resized one is free for other uses
    // once returned.
    const HGDIOBJ previous = ::SelectObject(target, resized.handle());
    drawStretched(target, picture, {0, 0, size.cx, size.cy});
    ::SelectObject(target, previous);
    ::DeleteDC(target);
    return resized;
}
