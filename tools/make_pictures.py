#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
"""Writes resources/background.gif, resources/banner.gif and resources/pares.ico.

Run with Debian's /usr/bin/python3 (it needs python3-pil). The random seed is
fixed, so running it again gives the same bytes.
"""

import math
import random
import struct
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont

RESOURCES = Path(__file__).resolve().parent.parent / "resources"
SEED = 1492

FONT_CANDIDATES = (
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
)


# --- GIF -------------------------------------------------------------------
# Written by hand because Pillow trims the palette and may choose GIF89a;
# the program expects GIF87a with a full 256-entry global colour table.

def lzw_codes(indices):
    """Yields (code, bit width) pairs of GIF LZW for 8-bit indices."""
    clear, end = 256, 257
    width = 9
    table = {}
    next_code = end + 1
    yield clear, width
    prefix = indices[0]
    for value in indices[1:]:
        key = (prefix, value)
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        yield prefix, width
        table[key] = next_code
        next_code += 1
        if next_code > (1 << width) and width < 12:
            width += 1
        if next_code == 4096:
            # Emitting a clear keeps the table from freezing on old patterns.
            yield clear, width
            table.clear()
            next_code = end + 1
            width = 9
        prefix = value
    yield prefix, width
    yield end, width


def lzw_bytes(indices):
    out = bytearray()
    accumulator = 0
    bits = 0
    for code, width in lzw_codes(indices):
        accumulator |= code << bits
        bits += width
        while bits >= 8:
            out.append(accumulator & 0xFF)
            accumulator >>= 8
            bits -= 8
    if bits:
        out.append(accumulator & 0xFF)
    return bytes(out)


def write_gif87a(path, width, height, palette, indices):
    assert len(palette) == 256 and len(indices) == width * height
    data = bytearray(b"GIF87a")
    # Packed: global table present, 8 bits colour resolution, size field 7.
    data += struct.pack("<HHBBB", width, height, 0xF7, 0, 0)
    for r, g, b in palette:
        data += bytes((r, g, b))
    data += b","
    data += struct.pack("<HHHHB", 0, 0, width, height, 0)
    data.append(8)
    compressed = lzw_bytes(indices)
    for start in range(0, len(compressed), 255):
        block = compressed[start:start + 255]
        data.append(len(block))
        data += block
    data += b"\x00;"
    path.write_bytes(bytes(data))


# --- Background: dark stone with light veins --------------------------------

BACKGROUND_SIZE = (800, 650)
GREY_LEVELS = [round(i * 0xD5 / 35) for i in range(36)]


def smooth_noise(rng, size, cells):
    """Value noise: a random grid of cells[0] x cells[1] upscaled bicubically."""
    grid = Image.new("L", cells)
    grid.putdata([rng.randrange(256) for _ in range(cells[0] * cells[1])])
    return list(grid.resize(size, Image.BICUBIC).getdata())


def fractal_noise(rng, size, base_cells, octaves):
    total = [0.0] * (size[0] * size[1])
    amplitude, weight = 1.0, 0.0
    cells = base_cells
    for _ in range(octaves):
        layer = smooth_noise(rng, size, cells)
        for i, v in enumerate(layer):
            total[i] += amplitude * v
        weight += amplitude
        amplitude *= 0.5
        cells = (cells[0] * 2, cells[1] * 2)
    return [v / (255.0 * weight) for v in total]


def random_walk(rng, x, y, heading, steps, stride, wander):
    """The points of a walk that turns a little at every step, and its last heading."""
    points = [(x, y)]
    for _ in range(steps):
        heading += rng.gauss(0, wander)
        x += stride * math.cos(heading)
        y += stride * math.sin(heading)
        points.append((x, y))
    return points, heading


def meandering_veins(rng, size, count):
    """Thin bright random walks, softened a little so they are not jagged."""
    veins = Image.new("L", size, 0)
    draw = ImageDraw.Draw(veins)
    w, h = size
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        heading = rng.uniform(0, 2 * math.pi)
        brightness = rng.randrange(110, 230)
        points, heading = random_walk(rng, x, y, heading, rng.randrange(60, 160), 6, 0.35)
        draw.line(points, fill=brightness, width=1)
        # Short side branches make the veins look cracked rather than drawn.
        for _ in range(rng.randrange(0, 4)):
            bx, by = rng.choice(points)
            branch_heading = heading + rng.choice((-1, 1)) * rng.uniform(0.6, 1.4)
            branch, _ = random_walk(rng, bx, by, branch_heading, rng.randrange(5, 25), 5, 0.4)
            draw.line(branch, fill=brightness * 2 // 3, width=1)
    veins = veins.filter(ImageFilter.GaussianBlur(0.6))
    return [v / 255.0 for v in veins.getdata()]


def make_background(rng):
    size = BACKGROUND_SIZE
    stone = fractal_noise(rng, size, (5, 4), 7)
    grain = fractal_noise(rng, size, (80, 65), 3)
    marble = fractal_noise(rng, size, (4, 3), 6)
    drawn = meandering_veins(rng, size, 9)

    values = []
    for s, g, m, d in zip(stone, grain, marble, drawn):
        # Marble veins follow where the low-frequency noise crosses its middle.
        ridge = max(0.0, 1.0 - abs(m - 0.5) * 18.0) ** 3
        v = 0.02 + 0.30 * (s - 0.25) + 0.10 * (g - 0.5) + 0.35 * ridge + 0.85 * d
        values.append(v)

    low, high = min(values), max(values)
    indices = []
    for v in values:
        t = (v - low) / (high - low)
        indices.append(GREY_LEVELS[round((t ** 0.9) * 35)])
    palette = [(i, i, i) for i in range(256)]
    return palette, indices


# --- Banner -----------------------------------------------------------------

BANNER_SIZE = (150, 50)
BANNER_COLOURS = 241


def load_font(size):
    for candidate in FONT_CANDIDATES:
        if Path(candidate).exists():
            return ImageFont.truetype(candidate, size)
    raise SystemExit("no bold TrueType font found among " + ", ".join(FONT_CANDIDATES))


def make_banner(rng):
    w, h = BANNER_SIZE
    image = Image.new("RGB", BANNER_SIZE)
    pixels = image.load()
    for y in range(h):
        for x in range(w):
            # Red-brown, lighter near the top left, with a little grain.
            shade = 1.0 - 0.45 * (0.6 * y / h + 0.4 * x / w)
            n = rng.uniform(-10, 10)
            pixels[x, y] = (
                max(0, min(255, int(120 * shade + n))),
                max(0, min(255, int(38 * shade + n * 0.5))),
                max(0, min(255, int(22 * shade + n * 0.4))),
            )

    font = load_font(22)
    lines = (("Pares de", (70, 215, 60), 0), ("palabras", (255, 255, 255), 21))
    shadow = Image.new("L", BANNER_SIZE, 0)
    shadow_draw = ImageDraw.Draw(shadow)
    for text, _, top in lines:
        left = (w - font.getlength(text)) / 2
        shadow_draw.text((left + 1, top + 1), text, font=font, fill=200)
    image.paste((25, 6, 4), mask=shadow.filter(ImageFilter.GaussianBlur(0.8)))
    draw = ImageDraw.Draw(image)
    for text, colour, top in lines:
        left = (w - font.getlength(text)) / 2
        draw.text((left, top), text, font=font, fill=colour)

    # Median cut can leave a few boxes empty or equal, so ask for more until
    # exactly the wanted number of distinct colours is used.
    for asked in range(BANNER_COLOURS, 257):
        quantized = image.quantize(asked, method=Image.Quantize.MEDIANCUT,
                                   dither=Image.Dither.NONE)
        flat = quantized.getpalette()
        table = [tuple(flat[i * 3:i * 3 + 3]) for i in range(len(flat) // 3)]
        colours = sorted({table[i] for i in set(quantized.getdata())})
        if len(colours) == BANNER_COLOURS:
            break
    else:
        raise SystemExit(f"banner cannot be quantized to exactly {BANNER_COLOURS} colours")
    position = {c: i for i, c in enumerate(colours)}
    indices = [position[table[i]] for i in quantized.getdata()]
    # The unused entries only fill the table up to the 256 the format wants.
    palette = colours + [(0, 0, 0)] * (256 - len(colours))
    return palette, indices


# --- Icon -------------------------------------------------------------------

WINDOWS_16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
RED, YELLOW, MAROON, GREY = (0xFF, 0, 0), (0xFF, 0xFF, 0), (0x80, 0, 0), (0x80, 0x80, 0x80)
DRAWING_INDICES = [WINDOWS_16.index(c) for c in (RED, YELLOW, MAROON, GREY)]

# Mainland Spain as (longitude, latitude), clockwise from the mouth of the Miño.
SPAIN = [
    (-8.87, 41.87), (-8.90, 42.25), (-8.80, 42.60), (-9.10, 42.75), (-9.30, 42.92),
    (-9.20, 43.17), (-8.70, 43.30), (-8.30, 43.45), (-7.90, 43.75), (-7.70, 43.78),
    (-7.05, 43.55), (-6.20, 43.57), (-5.85, 43.66), (-5.30, 43.53), (-4.50, 43.40),
    (-3.80, 43.47), (-3.20, 43.40), (-2.93, 43.42), (-2.40, 43.33), (-1.79, 43.38),
    (-1.40, 43.05), (-0.70, 42.85), (0.00, 42.70), (0.70, 42.85), (1.45, 42.60),
    (2.00, 42.40), (2.65, 42.35), (3.20, 42.43), (3.32, 42.32), (3.15, 41.90),
    (2.80, 41.65), (2.17, 41.38), (1.65, 41.20), (1.25, 41.10), (0.87, 40.72),
    (0.50, 40.50), (0.10, 40.05), (-0.20, 39.70), (-0.33, 39.40), (-0.05, 38.90),
    (0.23, 38.73), (-0.48, 38.33), (-0.70, 37.85), (-0.80, 37.62), (-1.30, 37.55),
    (-1.90, 37.00), (-2.20, 36.72), (-2.60, 36.72), (-3.40, 36.72), (-4.42, 36.72),
    (-4.90, 36.45), (-5.35, 36.15), (-5.60, 36.01), (-6.05, 36.20), (-6.30, 36.53),
    (-6.40, 36.80), (-6.90, 37.15), (-7.40, 37.18), (-7.50, 37.55), (-7.25, 37.95),
    (-7.00, 38.20), (-7.30, 38.45), (-7.05, 38.90), (-7.30, 39.40), (-7.50, 39.65),
    (-7.00, 39.70), (-6.90, 40.25), (-6.80, 40.85), (-6.90, 41.00), (-6.35, 41.40),
    (-6.20, 41.60), (-6.55, 41.95), (-7.20, 41.88), (-7.90, 41.87), (-8.15, 42.05),
]


def spain_outline(scale, margin, shadow):
    """Projects the outline into an image of side `scale`, leaving room for the shadow."""
    squeeze = math.cos(math.radians(40.0))
    xs = [lon * squeeze for lon, _ in SPAIN]
    ys = [-lat for _, lat in SPAIN]
    span = max(max(xs) - min(xs), max(ys) - min(ys))
    usable = scale - 2 * margin - shadow
    factor = usable / span
    height = (max(ys) - min(ys)) * factor
    top = margin + (usable - height) / 2
    return [(margin + (x - min(xs)) * factor, top + (y - min(ys)) * factor)
            for x, y in zip(xs, ys)]


def render_icon(side):
    supersample = 16
    big = side * supersample
    shadow = max(1, side // 16) * supersample
    outline = spain_outline(big, supersample // 2, shadow)
    top = min(y for _, y in outline)
    bottom = max(y for _, y in outline)
    left = min(x for x, _ in outline)
    right = max(x for x, _ in outline)

    shadow_layer = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    ImageDraw.Draw(shadow_layer).polygon([(x + shadow, y + shadow) for x, y in outline],
                                         fill=GREY + (255,))

    flag = Image.new("RGBA", (big, big), RED + (255,))
    flag_draw = ImageDraw.Draw(flag)
    band = (bottom - top) / 4
    flag_draw.rectangle((0, top + band, big, top + 3 * band), fill=YELLOW + (255,))
    # A tiny crowned shield, left of centre on the yellow band as on the flag.
    cx = left + (right - left) * 0.36
    cy = top + (bottom - top) * 0.52
    unit = band / 3.2
    flag_draw.rectangle((cx - unit, cy - 0.6 * unit, cx + unit, cy + 0.6 * unit), fill=MAROON + (255,))
    flag_draw.pieslice((cx - unit, cy - 0.2 * unit, cx + unit, cy + 1.8 * unit), 0, 180,
                       fill=MAROON + (255,))
    flag_draw.rectangle((cx - 0.8 * unit, cy - 1.3 * unit, cx + 0.8 * unit, cy - 0.8 * unit),
                        fill=MAROON + (255,))
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).polygon(outline, fill=255)
    shadow_layer.paste(flag, mask=mask)

    small = shadow_layer.resize((side, side), Image.BOX)
    pixels = []
    for r, g, b, a in small.getdata():
        if a < 128:
            pixels.append(None)
            continue
        # Only the drawing's own colours, so that blended edges do not turn olive or white.
        pixels.append(min(DRAWING_INDICES, key=lambda i: sum(
            (p - q) ** 2 for p, q in zip(WINDOWS_16[i], (r, g, b)))))
    return pixels


def icon_image_bytes(side, pixels):
    xor_stride = (side * 4 + 31) // 32 * 4
    and_stride = (side + 31) // 32 * 4
    header = struct.pack("<IiiHHIIiiII", 40, side, side * 2, 1, 4, 0,
                         (xor_stride + and_stride) * side, 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in WINDOWS_16)
    xor_rows, and_rows = bytearray(), bytearray()
    for y in reversed(range(side)):
        row = pixels[y * side:(y + 1) * side]
        xor = bytearray(xor_stride)
        mask = bytearray(and_stride)
        for x, index in enumerate(row):
            if index is None:
                mask[x // 8] |= 0x80 >> (x % 8)
                index = 0
            xor[x // 2] |= index << (4 if x % 2 == 0 else 0)
        xor_rows += xor
        and_rows += mask
    return header + palette + bytes(xor_rows) + bytes(and_rows)


def write_icon(path, sides):
    images = [icon_image_bytes(side, render_icon(side)) for side in sides]
    data = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for side, image in zip(sides, images):
        data += struct.pack("<BBBBHHII", side, side, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    for image in images:
        data += image
    path.write_bytes(bytes(data))


def main():
    rng = random.Random(SEED)
    palette, indices = make_background(rng)
    write_gif87a(RESOURCES / "background.gif", *BACKGROUND_SIZE, palette, indices)
    palette, indices = make_banner(rng)
    write_gif87a(RESOURCES / "banner.gif", *BANNER_SIZE, palette, indices)
    write_icon(RESOURCES / "pares.ico", (32, 16))


if __name__ == "__main__":
    main()
