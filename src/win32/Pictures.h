// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <windows.h>

// A bitmap the program owns, deleted with its owner.
class Picture
{
public:
    Picture() = default;
    explicit Picture(HBITMAP bitmap);
    ~Picture();
    Picture(Picture &&other) noexcept;
    Picture &operator=(Picture &&other) noexcept;
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    HBITMAP handle() const { return bitmap_; }
    SIZE size() const;
    explicit operator bool() const { return bitmap_ != nullptr; }

private:
    HBITMAP bitmap_ = nullptr;
};

// The GIF embedded in the executable under `resource`, decoded by Windows
// (OleLoadPicture); an empty picture, reported, where it cannot be.
Picture embeddedGif(int resource);

// Draws the picture stretched, smoothed, to fill `area`.
void drawStretched(HDC target, const Picture &picture, const RECT &area);

// The picture at another size, smoothed; at its own size, a copy.
Picture resizedPicture(const Picture &picture, SIZE size);
