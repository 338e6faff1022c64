#!/usr/bin/env python3
"""Draws the home-screen icon (a pink tile with a white star and a sparkle) as PNG files.

Usage: make-icon.py OUT_FOLDER SIZE...   writes OUT_FOLDER/icon-SIZE.png for each size.
Drawn with the standard library only (zlib for the PNG), so the page build needs nothing more.
"""
import math
import struct
import sys
import zlib


def star_contains(x, y, cx, cy, outer, inner, points=5):
    # Point-in-polygon test against the star's outline.
    verts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        verts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    inside = False
    j = len(verts) - 1
    for i, (xi, yi) in enumerate(verts):
        xj, yj = verts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def pixel(x, y, size):
    u, v = x / size, y / size
    # Background: a soft vertical gradient from pink to violet.
    r = int(247 - 60 * v); g = int(168 - 70 * v); b = int(208 + 20 * v)
    # Supersampled star (4 samples) for smooth edges.
    hits = 0
    for sx in (0.25, 0.75):
        for sy in (0.25, 0.75):
            if star_contains(x + sx, y + sy, size * 0.5, size * 0.53, size * 0.33, size * 0.14):
                hits += 1
    # A small sparkle at the top right.
    d = abs(u - 0.78) + abs(v - 0.2)
    if d < 0.06:
        hits = 4
    a = hits / 4
    return (int(r + (255 - r) * a), int(g + (255 - g) * a), int(b + (255 - b) * a))


def write_png(path, size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x, y, size))

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


if __name__ == '__main__':
    out = sys.argv[1]
    for s in sys.argv[2:]:
        write_png(f'{out}/icon-{s}.png', int(s))
