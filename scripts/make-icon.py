#!/usr/bin/env python3
"""Draws Kandrel's icon (a yellow K on the overlay's black, rounded) and writes it as a multi-size
Windows .ico with PNG images. Python's standard library only.

    scripts/make-icon.py src/app/kandrel.ico
"""
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 256)
SUPERSAMPLING = 4
BACKGROUND = (24, 24, 24)
LETTER = (255, 214, 0)

# The K as strokes in a unit square: (x0, y0, x1, y1), drawn with round ends.
STROKES = ((0.33, 0.22, 0.33, 0.78), (0.68, 0.22, 0.36, 0.52), (0.45, 0.44, 0.70, 0.78))
STROKE_HALF_WIDTH = 0.075
CORNER_RADIUS = 0.18


def distance_to_segment(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
    return ((px - x0 - t * dx) ** 2 + (py - y0 - t * dy) ** 2) ** 0.5


def inside_rounded_square(px, py):
    # Distance from the nearest corner's centre decides only in the corners.
    cx = min(max(px, CORNER_RADIUS), 1 - CORNER_RADIUS)
    cy = min(max(py, CORNER_RADIUS), 1 - CORNER_RADIUS)
    return (px - cx) ** 2 + (py - cy) ** 2 <= CORNER_RADIUS ** 2


def pixel(size, x, y):
    """Red, green, blue, alpha of one pixel, averaged over SUPERSAMPLING² samples."""
    covered = lettered = 0
    for sy in range(SUPERSAMPLING):
        for sx in range(SUPERSAMPLING):
            px = (x + (sx + 0.5) / SUPERSAMPLING) / size
            py = (y + (sy + 0.5) / SUPERSAMPLING) / size
            if not inside_rounded_square(px, py):
                continue
            covered += 1
            if any(distance_to_segment(px, py, *s) <= STROKE_HALF_WIDTH for s in STROKES):
                lettered += 1
    if covered == 0:
        return (0, 0, 0, 0)
    share = lettered / covered
    colour = tuple(round(b + (l - b) * share) for b, l in zip(BACKGROUND, LETTER))
    return colour + (round(255 * covered / SUPERSAMPLING ** 2),)


def png(size):
    rows = b"".join(
        b"\0" + bytes(channel for x in range(size) for channel in pixel(size, x, y))
        for y in range(size))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def ico(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in images:
        side = 0 if size == 256 else size  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, data in images)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make-icon.py OUTPUT.ico")
    with open(sys.argv[1], "wb") as out:
        out.write(ico([(size, png(size)) for size in SIZES]))
