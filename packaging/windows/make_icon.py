#!/usr/bin/python3
"""Draws the program's icon, a page with three sliders, into an .ico file
of 16, 32 and 48 pixels (32-bit images with their alpha).

Usage: make_icon.py OUT.ico
"""
import struct
import sys

PAGE = (0xFF, 0xFF, 0xFF, 0xFF)
EDGE = (0x8A, 0x4B, 0x1F, 0xFF)  # blue, as B, G, R, A
FOLD = (0xE6, 0xD2, 0xC4, 0xFF)
LINE = (0x99, 0x99, 0x99, 0xFF)
KNOB = (0x1E, 0x6B, 0xD9, 0xFF)  # orange
CLEAR = (0, 0, 0, 0)


def pixel(x, y, size):
    """The colour at (x, y), y from the top, in a square of size pixels."""
    u, v = x / size, y / size
    left, right, top, bottom, fold = 0.16, 0.84, 0.06, 0.94, 0.22
    if not (left <= u <= right and top <= v <= bottom):
        return CLEAR
    if u - (right - fold) > v - top:  # cut off by the folded corner
        return CLEAR
    edge = 1.2 / size
    if (u - left < edge or right - u < edge or bottom - v < edge or
            v - top < edge or abs((u - (right - fold)) - (v - top)) < edge):
        return EDGE
    if u > right - fold and v < top + fold:
        return FOLD
    for row, knob in ((0.40, 0.62), (0.58, 0.36), (0.76, 0.54)):
        if abs(v - row) < 0.055 and abs(u - knob) < 0.07:
            return KNOB
        if abs(v - row) < 0.6 / size + 0.01 and left + 0.1 < u < right - 0.1:
            return LINE
    return PAGE


def image(size):
    rows = []
    for y in reversed(range(size)):  # bottom-up
        rows.append(b"".join(bytes(pixel(x, y, size)) for x in range(size)))
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         size * size * 4 + mask_row * size, 0, 0, 0, 0)
    return header + b"".join(rows) + bytes(mask_row * size)


def main():
    sizes = (16, 32, 48)
    images = [image(size) for size in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data),
                           offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as file:
        file.write(out + b"".join(images))


if __name__ == "__main__":
    main()
