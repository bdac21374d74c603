#!/usr/bin/env python3
"""Writes a tiny TrueType font of our own for the font fuzz target's seed corpus: a box for
.notdef, a triangle 'A', a bar 'I' and an empty space, each table as small as FreeType takes."""
import struct
import sys

UNITS_PER_EM = 1024


def simple_glyph(contours):
    """glyf data for closed contours of on-curve points, coordinates as 16-bit deltas."""
    points = [p for contour in contours for p in contour]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    data = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for contour in contours:
        end += len(contour)
        data += struct.pack(">H", end)
    data += struct.pack(">H", 0)  # no instructions
    data += bytes([0x01] * len(points))  # on curve, long x and y
    last = 0
    for x in xs:
        data += struct.pack(">h", x - last)
        last = x
    last = 0
    for y in ys:
        data += struct.pack(">h", y - last)
        last = y
    if len(data) % 2:
        data += b"\0"
    return data


GLYPHS = [  # (advance, contours)
    (600, [[(50, 0), (50, 700), (550, 700), (550, 0)], [(100, 50), (500, 50), (500, 650), (100, 650)]]),
    (700, [[(20, 0), (350, 720), (680, 0)]]),
    (300, [[(80, 0), (80, 720), (220, 720), (220, 0)]]),
    (300, []),
]
CHARACTERS = {ord("A"): 1, ord("I"): 2, ord(" "): 3}


def tables():
    glyf = b""
    loca = [0]
    for _, contours in GLYPHS:
        if contours:
            glyf += simple_glyph(contours)
        loca.append(len(glyf))
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B,
                       UNITS_PER_EM, 0, 0, 0, 0, 700, 720, 0, 8, 2, 0, 0)
    hhea = struct.pack(">Ihhh" + "H" + "hhh" + "hhh" + "hhhh" + "hH", 0x00010000, 800, -200, 0,
                       700, 0, 0, 680, 1, 0, 0, 0, 0, 0, 0, 0, len(GLYPHS))
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, len(GLYPHS), 8, 2, 0, 0, 2, 0, 0, 0, 0,
                       0, 0, 0, 0)
    hmtx = b"".join(struct.pack(">Hh", advance, 0) for advance, _ in GLYPHS)
    codes = sorted(CHARACTERS) + [0xFFFF]
    seg_count = len(codes)
    search = 2 * (1 << (seg_count.bit_length() - 1))
    sub = struct.pack(">HHHH", seg_count * 2, search, (search // 2).bit_length() - 1,
                      seg_count * 2 - search)
    sub += b"".join(struct.pack(">H", c) for c in codes) + b"\0\0"
    sub += b"".join(struct.pack(">H", c) for c in codes)
    sub += b"".join(struct.pack(">H", (CHARACTERS.get(c, 1) - c) & 0xFFFF) for c in codes)
    sub += b"\0\0" * seg_count
    sub = struct.pack(">HHH", 4, 6 + len(sub), 0) + sub
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    return {
        b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
        b"loca": b"".join(struct.pack(">H", offset // 2) for offset in loca),
        b"maxp": maxp, b"post": post,
    }


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def font():
    parts = tables()
    count = len(parts)
    search = 16 * (1 << (count.bit_length() - 1))
    out = struct.pack(">IHHHH", 0x00010000, count, search, (search // 16).bit_length() - 1,
                      count * 16 - search)
    offset = 12 + 16 * count
    body = b""
    for tag in sorted(parts):
        data = parts[tag]
        out += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return out + body


if __name__ == "__main__":
    sys.stdout.buffer.write(font())
