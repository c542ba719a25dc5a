#!/usr/bin/env python3
"""Compares two folders of screenshots picture by picture: how many pixels differ, and where.

Usage: python3 scripts/compare_screenshots.py BEFORE_DIR AFTER_DIR [--tolerance N] [--jobs N]

Prints one row per picture name found in either folder: the differing pixel count (a pixel
differs when any channel differs by more than the tolerance, 0 by default), the box they lie in,
or why the pictures cannot be compared (missing, other size). Exits 1 when any picture differs.
Reads 8-bit PNG (grey, grey+alpha, RGB, RGBA, palette) with the standard library only.
"""

import argparse
import multiprocessing
import os
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def png_chunks(data):
    """(header fields, palette, transparency, decompressed image data)."""
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG")
    pos = len(PNG_SIGNATURE)
    idat, palette, transparency = [], None, None
    width = height = depth = colour = interlace = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    return (width, height, depth, colour, interlace), palette, transparency, zlib.decompress(b"".join(idat))


def read_png(path, parsed=None):
    """(width, height, rows): each row a bytes object of RGBA pixels."""
    if parsed is None:
        with open(path, "rb") as f:
            parsed = png_chunks(f.read())
    (width, height, depth, colour, interlace), palette, transparency, raw = parsed
    if depth != 8 or interlace != 0 or colour not in CHANNELS:
        raise ValueError("unsupported PNG (depth %s, colour type %s, interlace %s)" % (depth, colour, interlace))
    channels = CHANNELS[colour]
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                corner = previous[i - channels] if i >= channels else 0
                line[i] = (line[i] + paeth(left, previous[i], corner)) & 0xFF
        elif kind != 0:
            raise ValueError("bad filter %d" % kind)
        rows.append(to_rgba(bytes(line), colour, palette, transparency))
        previous = line
    return width, height, rows


def to_rgba(line, colour, palette, transparency):
    if colour == 6:
        return line
    out = bytearray()
    if colour == 2:
        for i in range(0, len(line), 3):
            out += line[i:i + 3] + b"\xff"
    elif colour == 0:
        for v in line:
            out += bytes((v, v, v, 255))
    elif colour == 4:
        for i in range(0, len(line), 2):
            v = line[i]
            out += bytes((v, v, v, line[i + 1]))
    else:
        for index in line:
            alpha = transparency[index] if transparency and index < len(transparency) else 255
            out += palette[3 * index:3 * index + 3] + bytes((alpha,))
    return bytes(out)


def compare(before, after, tolerance=0):
    """(differing pixel count, (left, top, right, bottom) or None), or a text saying why not."""
    with open(before, "rb") as f:
        parsed1 = png_chunks(f.read())
    with open(after, "rb") as f:
        parsed2 = png_chunks(f.read())
    # The same header and filtered data: the same picture, without decoding it.
    if parsed1[0] == parsed2[0] and parsed1[1:] == parsed2[1:]:
        return 0, None
    w1, h1, rows1 = read_png(before, parsed1)
    w2, h2, rows2 = read_png(after, parsed2)
    if (w1, h1) != (w2, h2):
        return "size %dx%d -> %dx%d" % (w1, h1, w2, h2)
    count, box = 0, None
    for y, (a, b) in enumerate(zip(rows1, rows2)):
        if a == b:
            continue
        for x in range(w1):
            i = 4 * x
            if any(abs(a[i + k] - b[i + k]) > tolerance for k in range(4)):
                count += 1
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return count, box


def compare_if_both(before, after, tolerance):
    if not os.path.exists(before) or not os.path.exists(after):
        return None
    try:
        return compare(before, after, tolerance)
    except (OSError, ValueError, IndexError, struct.error, zlib.error) as e:
        # A picture cut short (a full disk, a run stopped while writing) is one row, not the end of the run.
        return "unreadable: %s" % e


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--tolerance", type=int, default=0, help="largest channel difference that still counts as equal")
    parser.add_argument("--jobs", type=int, default=2, help="pictures compared at once")
    args = parser.parse_args()
    names = sorted({n for d in (args.before, args.after) for n in os.listdir(d) if n.lower().endswith(".png")})
    pairs = [(os.path.join(args.before, n), os.path.join(args.after, n), args.tolerance) for n in names]
    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        results = pool.starmap(compare_if_both, pairs)
    any_difference = False
    print("| picture | differing pixels | where (left, top, right, bottom) |")
    print("|---|---|---|")
    for name, result in zip(names, results):
        if result is None:
            after = os.path.join(args.after, name)
            print("| %s | only in %s | |" % (name, args.after if os.path.exists(after) else args.before))
            any_difference = True
            continue
        if isinstance(result, str):
            print("| %s | %s | |" % (name, result))
            any_difference = True
            continue
        count, box = result
        any_difference |= count > 0
        print("| %s | %d | %s |" % (name, count, "" if box is None else "%d, %d, %d, %d" % box))
    return 1 if any_difference else 0


if __name__ == "__main__":
    sys.exit(main())
