#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Writes resources/icons/pares-N.png, the hicolor icons that install/ puts in
# place, from the two images in resources/pares.ico (needs Debian's imagemagick).
# The icon is pixel art: -scale repeats pixels at whole factors (256 = 8 x 32)
# and averages whole pixels at 48, where a smoothing filter would blur it.
# Dates are left out of the PNGs, so running it again gives the same bytes.
set -eu
resources=$(dirname -- "$0")/../resources
mkdir -p "$resources/icons"

make_icon() { # source image in the .ico, size in pixels
    convert "$resources/pares.ico[$1]" -scale "$2x$2" -strip \
        -define png:exclude-chunks=date,time "PNG32:$resources/icons/pares-$2.png"
}

make_icon 1 16
for size in 32 48 256; do
    make_icon 0 "$size"
done
