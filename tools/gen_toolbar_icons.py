#!/usr/bin/env python3
"""Generates the toolbar strips, the browse-button bitmaps and the icons in app/resources/images/.

The images are drawn from the Lucide icon set (npm package lucide-static, ISC
licence; its notice is kept in app/resources/images/ICONS-LICENSE.txt). Each of the
27 toolbar buttons gets one icon, stroked in a colour of its own (and the
dragging cursor a pointer with a star); the strips
are rasterised with rsvg-convert (Debian package librsvg2-bin) at 16, 24, 32,
40 and 48 pixels and written as 32-bit bottom-up BMP files with premultiplied
alpha, as image lists draw them. The browse buttons of the Run, Open With and
Favorites dialogs get one folder image at each of those sizes (bitmaps 105 to
109, one per DPI step). The application icon is a rounded square with a
document-and-code glyph, written as an ICO with PNG entries of 16, 24, 32, 48
and 256 pixels; the Run dialog's icon (101) is a square of the same kind with
a terminal glyph.

The Customize Schemes dialog's images need no icon package: the previous and
next arrows (icons 110 and 115) and the colour swatch (bitmap 120) are drawn
here; run `python3 tools/gen_toolbar_icons.py --dialog-images` for them alone.

Run from the repository root:

    mkdir -p /tmp/lucide && cd /tmp/lucide && npm pack lucide-static@0.460.0 && tar xzf lucide-static-*.tgz
    cd -   # back to the repository root
    python3 tools/gen_toolbar_icons.py /tmp/lucide/package
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

# One row per toolbar image, in the order of the toolbar's button table
# (image i belongs to command 40600 + i).
TOOLBAR_ICONS = [
    ("New", "file-plus", "#1F6FC5"),
    ("Open", "folder-open", "#C98A12"),
    ("Browse", "folder-tree", "#B07A10"),
    ("Save", "save", "#1F6FC5"),
    ("Undo", "undo-2", "#3C6E3C"),
    ("Redo", "redo-2", "#3C6E3C"),
    ("Cut", "scissors", "#5A5A5A"),
    ("Copy", "copy", "#5A5A5A"),
    ("Paste", "clipboard-paste", "#8A5A2B"),
    ("Find", "search", "#2B5C8A"),
    ("Replace", "replace", "#2B5C8A"),
    ("Word Wrap", "wrap-text", "#6B4C9A"),
    ("Zoom In", "zoom-in", "#2B7A78"),
    ("Zoom Out", "zoom-out", "#2B7A78"),
    ("Select Scheme", "palette", "#B5472E"),
    ("Customize Schemes", "paintbrush", "#B5472E"),
    ("Exit", "log-out", "#A4262C"),
    ("Save As", "save-all", "#1F6FC5"),
    ("Save Copy", "files", "#1F6FC5"),
    ("Delete", "trash-2", "#A4262C"),
    ("Print", "printer", "#4A4A4A"),
    ("Favorites", "star", "#C98A12"),
    ("Add to Favorites", "bookmark-plus", "#C98A12"),
    ("Toggle Folds", "fold-vertical", "#6B4C9A"),
    ("Execute Document", "play", "#2E7D32"),
    ("Always On Top", "pin", "#A4262C"),
    ("New Window", "app-window", "#1F6FC5"),
]
TOOLBAR_SIZES = [(16, 100), (24, 101), (32, 102), (40, 103), (48, 104)]
ICON_SIZES = [16, 24, 32, 48, 256]
APP_GLYPH = "file-code-2"
# The cursor shown while a scheme is dragged into the favourites (cursor 100):
# a pointer with a star, 32 pixels, its hot spot at the pointer's tip.
DRAG_CURSOR = ("DragScheme.cur", "mouse-pointer-2", "star", (1, 2))
APP_BACKGROUND = "#1F6FC5"
# The browse button's image, one bitmap per DPI step: (size, bitmap id).
BROWSE_ICON = ("folder-open", "#C98A12")
BROWSE_SIZES = [(16, 105), (24, 106), (32, 107), (40, 108), (48, 109)]
RUN_GLYPH = "square-terminal"
RUN_BACKGROUND = "#2E7D32"

OUT_DIR = os.path.join("app", "resources", "images")


def icon_body(icons_dir, name):
    with open(os.path.join(icons_dir, name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    match = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S)
    if not match:
        raise SystemExit(f"{name}: no svg element")
    return match.group(1)


def toolbar_svg(body, colour):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" '
        f'stroke="{colour}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">{body}</svg>'
    )


def app_svg(body, background=APP_BACKGROUND):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'
        f'<rect x="0.5" y="0.5" width="23" height="23" rx="5" fill="{background}"/>'
        '<g transform="translate(3 3) scale(0.75)" fill="none" stroke="#FFFFFF" stroke-width="2.2" '
        f'stroke-linecap="round" stroke-linejoin="round">{body}</g></svg>'
    )


def rasterise(svg, size):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        return subprocess.run(
            ["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png", src], check=True, capture_output=True
        ).stdout


def decode_png(data):
    """RGBA rows of an 8-bit, non-interlaced RGBA PNG (what rsvg-convert writes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        chunk = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or colour != 6 or interlace != 0:
                raise SystemExit("unexpected PNG format")
        elif kind == b"IDAT":
            idat += chunk
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1 : i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def write_strip_bmp(path, size, images):
    width = size * len(images)
    pixels = bytearray()
    for y in range(size - 1, -1, -1):  # bottom-up
        for rows in images:
            line = rows[y]
            for x in range(size):
                r, g, b, a = line[4 * x : 4 * x + 4]
                pixels += bytes((b * a // 255, g * a // 255, r * a // 255, a))
    header = struct.pack("<IiiHHIIiiII", 40, width, size, 1, 32, 0, len(pixels), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0, 14 + len(header))
    with open(path, "wb") as f:
        f.write(file_header + header + pixels)


def write_ico(path, pngs):
    directory = struct.pack("<HHH", 0, 1, len(pngs))
    offset = 6 + 16 * len(pngs)
    entries, blobs = b"", b""
    for size, data in pngs:
        dim = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset + len(blobs))
        blobs += data
    with open(path, "wb") as f:
        f.write(directory + entries + blobs)


# The previous and next buttons' arrows: chevrons pointing up and down.
ARROW_ICONS = [("StylePrevious.ico", 110, -1), ("StyleNext.ico", 115, 1)]
ARROW_SIZES = [16, 20, 24, 32, 48]
ARROW_COLOUR = (0x40, 0x40, 0x40)
# The swatch: a black frame around a white field. The dialog maps black to the
# shadow colour and white to the colour shown (or both to white, the image
# list's transparent colour, when there is none).
SWATCH_FILE, SWATCH_ID, SWATCH_WIDTH, SWATCH_HEIGHT = "ColorSwatch.bmp", 120, 16, 12


def encode_png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return ((px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2) ** 0.5


def chevron_rows(size, direction):
    """RGBA rows of a chevron on a transparent ground, 4 x 4 samples a pixel."""
    half = size * 0.09
    tip = size * (0.5 + 0.17 * direction)
    wing = size * (0.5 - 0.17 * direction)
    points = [(size * 0.2, wing), (size * 0.5, tip), (size * 0.8, wing)]
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            hits = 0
            for sy in range(4):
                for sx in range(4):
                    px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
                    near = min(segment_distance(px, py, *points[i], *points[i + 1]) for i in range(2))
                    hits += near <= half
            row += bytes((*ARROW_COLOUR, hits * 255 // 16))
        rows.append(bytes(row))
    return rows


def write_swatch_bmp(path):
    # 4 bits a pixel with a colour table, as the mapping of colours needs.
    palette = [(0, 0, 0), (255, 255, 255)] + [(128, 128, 128)] * 14
    stride = ((SWATCH_WIDTH * 4 + 31) // 32) * 4
    pixels = bytearray()
    for y in range(SWATCH_HEIGHT - 1, -1, -1):  # bottom-up
        line = bytearray(stride)
        for x in range(SWATCH_WIDTH):
            frame = x in (0, SWATCH_WIDTH - 1) or y in (0, SWATCH_HEIGHT - 1)
            index = 0 if frame else 1
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        pixels += line
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    header = struct.pack("<IiiHHIIiiII", 40, SWATCH_WIDTH, SWATCH_HEIGHT, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    offset = 14 + len(header) + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(file_header + header + table + pixels)


def write_dialog_images():
    for name, icon_id, direction in ARROW_ICONS:
        write_ico(os.path.join(OUT_DIR, name), [(s, encode_png(s, chevron_rows(s, direction))) for s in ARROW_SIZES])
        print(f"icon {icon_id}: {name}")
    write_swatch_bmp(os.path.join(OUT_DIR, SWATCH_FILE))
    print(f"bitmap {SWATCH_ID}: {SWATCH_FILE}")


def drag_cursor_svg(pointer, badge):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32" '
        'stroke-linecap="round" stroke-linejoin="round">'
        f'<g transform="translate(-3 -3)" fill="#FFFFFF" stroke="#000000" stroke-width="1.6">{pointer}</g>'
        f'<g transform="translate(15 15) scale(0.7)" fill="#F2B01E" stroke="#6B4A00" stroke-width="2">{badge}</g></svg>'
    )


def write_cur(path, size, rows, hotspot):
    """A cursor file with one 32-bit image and its mask (clear where fully transparent)."""
    pixels, mask = bytearray(), bytearray()
    mask_stride = (size + 31) // 32 * 4
    for y in range(size - 1, -1, -1):  # bottom-up
        line, bits = rows[y], bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = line[4 * x : 4 * x + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def main():
    if sys.argv[1:] == ["--dialog-images"]:
        write_dialog_images()
        return
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    package = sys.argv[1]
    icons_dir = os.path.join(package, "icons")
    for size, bitmap_id in TOOLBAR_SIZES:
        images = []
        for text, name, colour in TOOLBAR_ICONS:
            w, h, rows = decode_png(rasterise(toolbar_svg(icon_body(icons_dir, name), colour), size))
            if (w, h) != (size, size):
                raise SystemExit(f"{text}: {w}x{h} instead of {size}")
            images.append(rows)
        write_strip_bmp(os.path.join(OUT_DIR, f"Toolbar{size}.bmp"), size, images)
        print(f"bitmap {bitmap_id}: Toolbar{size}.bmp, {len(images)} images of {size} px")
    write_dialog_images()
    name, colour = BROWSE_ICON
    for size, bitmap_id in BROWSE_SIZES:
        w, h, rows = decode_png(rasterise(toolbar_svg(icon_body(icons_dir, name), colour), size))
        if (w, h) != (size, size):
            raise SystemExit(f"browse: {w}x{h} instead of {size}")
        write_strip_bmp(os.path.join(OUT_DIR, f"Browse{size}.bmp"), size, [rows])
        print(f"bitmap {bitmap_id}: Browse{size}.bmp")
    name, pointer, badge, hotspot = DRAG_CURSOR
    svg = drag_cursor_svg(icon_body(icons_dir, pointer), icon_body(icons_dir, badge))
    _, _, rows = decode_png(rasterise(svg, 32))
    write_cur(os.path.join(OUT_DIR, name), 32, rows, hotspot)
    print(f"cursor 100: {name}")
    glyph = icon_body(icons_dir, APP_GLYPH)
    write_ico(os.path.join(OUT_DIR, "Korvelin.ico"), [(s, rasterise(app_svg(glyph), s)) for s in ICON_SIZES])
    run = icon_body(icons_dir, RUN_GLYPH)
    write_ico(os.path.join(OUT_DIR, "Run.ico"), [(s, rasterise(app_svg(run, RUN_BACKGROUND), s)) for s in ICON_SIZES])
    with open(os.path.join(package, "LICENSE"), encoding="utf-8") as f:
        notice = f.read()
    with open(os.path.join(OUT_DIR, "ICONS-LICENSE.txt"), "w", encoding="utf-8") as f:
        f.write("The toolbar images, the browse-button images, the dragging cursor and the icons are drawn from\nthe Lucide icon set ")
        f.write("(npm package lucide-static 0.460.0) by tools/gen_toolbar_icons.py.\n\n")
        f.write(notice)


if __name__ == "__main__":
    main()
