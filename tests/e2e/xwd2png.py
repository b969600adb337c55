#!/usr/bin/env python3
"""Converts an X window dump (xwd, 24 or 32 bits per pixel TrueColor, as Xvfb writes it) to a PNG.

    xwd2png.py IN.xwd OUT.png [--crop X,Y,W,H]

Also prints the number of distinct colours, which the end-to-end check uses to
tell a painted window from a blank one.
"""
import struct
import sys
import zlib


def read_xwd(data, crop=None):
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, depth, width, height = fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    step = bits_per_pixel // 8
    if step not in (3, 4):
        raise SystemExit(f"unsupported xwd: {bits_per_pixel} bits per pixel, depth {depth}")
    offset = header_size + ncolors * 12
    x0, y0, w, h = crop if crop else (0, 0, width, height)
    x0, y0 = max(0, min(x0, width)), max(0, min(y0, height))
    w, h = max(0, min(w, width - x0)), max(0, min(h, height - y0))
    rows = []
    for y in range(y0, y0 + h):
        start = offset + y * bytes_per_line + x0 * step
        line = data[start : start + w * step]
        if byte_order == 0:  # LSBFirst: B G R (X)
            rows.append(bytes(b for i in range(0, len(line), step) for b in (line[i + 2], line[i + 1], line[i])))
        else:  # MSBFirst: (X) R G B
            k = step - 3
            rows.append(bytes(b for i in range(0, len(line), step) for b in line[i + k : i + k + 3]))
    return w, h, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    crop = None
    if len(sys.argv) == 5 and sys.argv[3] == "--crop":
        crop = tuple(int(v) for v in sys.argv[4].split(","))
    with open(sys.argv[1], "rb") as f:
        width, height, rows = read_xwd(f.read(), crop)
    write_png(sys.argv[2], width, height, rows)
    colours = {row[i : i + 3] for row in rows for i in range(0, len(row), 3)}
    print(len(colours))


if __name__ == "__main__":
    main()
