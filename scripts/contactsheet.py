#!/usr/bin/env python3
"""Tiles screen shots into contact sheets, one PNG per language and size.

    scripts/contactsheet.py SHOTS_DIR OUT_DIR [--state careers] [--width 180] [--only en-1080x2340,de-320x480]
                            [--prefix screens] [--jobs 4]

SHOTS_DIR holds the layout check's shots (VERSARIO_LAYOUT_SHOTS), named
SCREEN-STATE-LANG-WxH.png. Each sheet shows the screens of one state, language and size side by
side in name order, each scaled down to --width pixels, with its name drawn beneath in a small
built-in pixel font. Only Python's standard library is used: PNGs are read and written here.
"""

import argparse
import multiprocessing
import os
import re
import struct
import sys
import zlib

# --- PNG reading and writing (8-bit RGB or RGBA, not interlaced: what the game writes) ---------


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, [], 0, 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA PNGs without interlacing are read")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rgb):
    """rgb: a bytearray of width * height * 3 bytes."""
    raw = bytearray()
    stride = width * 3
    for y in range(height):
        raw.append(0)
        raw += rgb[y * stride:(y + 1) * stride]

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 6)))
        out.write(chunk(b"IEND", b""))


def scaled(width, height, channels, rows, to_width):
    """A box-filtered copy to_width wide, as RGB rows."""
    to_height = max(1, round(height * to_width / width))
    out = []
    for ty in range(to_height):
        y0, y1 = ty * height // to_height, max(ty * height // to_height + 1, (ty + 1) * height // to_height)
        line = bytearray(to_width * 3)
        for tx in range(to_width):
            x0, x1 = tx * width // to_width, max(tx * width // to_width + 1, (tx + 1) * width // to_width)
            # A few samples of the box are enough for a thumbnail.
            sums, n = [0, 0, 0], 0
            for y in range(y0, y1, max(1, (y1 - y0) // 3)):
                row = rows[y]
                for x in range(x0, x1, max(1, (x1 - x0) // 3)):
                    i = x * channels
                    sums[0] += row[i]
                    sums[1] += row[i + 1]
                    sums[2] += row[i + 2]
                    n += 1
            line[tx * 3:tx * 3 + 3] = bytes(s // n for s in sums)
        out.append(line)
    return to_height, out


# --- a 3x5 pixel font for the captions --------------------------------------------------------

GLYPHS = {
    "a": "010101111101101", "b": "110101110101110", "c": "011100100100011", "d": "110101101101110",
    "e": "111100110100111", "f": "111100110100100", "g": "011100101101011", "h": "101101111101101",
    "i": "111010010010111", "j": "001001001101010", "k": "101101110101101", "l": "100100100100111",
    "m": "101111111101101", "n": "110101101101101", "o": "010101101101010", "p": "110101110100100",
    "q": "010101101110011", "r": "110101110101101", "s": "011100010001110", "t": "111010010010010",
    "u": "101101101101111", "v": "101101101101010", "w": "101101111111101", "x": "101101010101101",
    "y": "101101010010010", "z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100111101111", "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    "-": "000000111000000", ">": "100010001010100", "(": "010100100100010", ")": "010001001001010",
    " ": "000000000000000", "_": "000000000000111", ".": "000000000000010",
}


def draw_caption(canvas, canvas_width, x, y, text, scale=2):
    for k, ch in enumerate(text.lower()):
        glyph = GLYPHS.get(ch, GLYPHS["_"])
        for gy in range(5):
            for gx in range(3):
                if glyph[gy * 3 + gx] != "1":
                    continue
                for sy in range(scale):
                    for sx in range(scale):
                        px, py = x + (k * 4 + gx) * scale + sx, y + gy * scale + sy
                        if 0 <= px < canvas_width:
                            i = (py * canvas_width + px) * 3
                            canvas[i:i + 3] = b"\xe0\xe4\xee"


# --- the sheets -------------------------------------------------------------------------------


def thumbnail(job):
    key, screen, path, width = job
    w, h, c, rows = read_png(path)
    th, trows = scaled(w, h, c, rows, width)
    return key, screen, th, trows


NAME = re.compile(r"^(?P<screen>.+)-(?P<state>[a-z_ ]+)-(?P<lang>en|pl|de|es|fr)-(?P<size>\d+x\d+)\.png$")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("shots")
    parser.add_argument("out")
    parser.add_argument("--state", default="careers")
    parser.add_argument("--width", type=int, default=180, help="each screen's width on the sheet, in pixels")
    parser.add_argument("--columns", type=int, default=10)
    parser.add_argument("--only", default="", help="LANG-WxH pairs, comma-separated (all when empty)")
    parser.add_argument("--prefix", default="screens")
    parser.add_argument("--jobs", type=int, default=4, help="pictures read at a time")
    args = parser.parse_args()

    only = {s for s in args.only.split(",") if s}
    groups = {}
    for name in sorted(os.listdir(args.shots)):
        m = NAME.match(name)
        if not m or m["state"] != args.state:
            continue
        key = f"{m['lang']}-{m['size']}"
        if only and key not in only:
            continue
        groups.setdefault(key, []).append((m["screen"], os.path.join(args.shots, name)))
    if not groups:
        sys.exit(f"no shots of the state {args.state!r} in {args.shots}")
    os.makedirs(args.out, exist_ok=True)

    jobs = [(key, screen, path, args.width) for key, shots in sorted(groups.items()) for screen, path in shots]
    with multiprocessing.Pool(args.jobs) as pool:
        made = pool.map(thumbnail, jobs)
    by_key = {}
    for key, screen, th, trows in made:
        by_key.setdefault(key, []).append((screen, th, trows))

    for key, thumbs in sorted(by_key.items()):
        cell_w, caption, pad = args.width, 16, 8
        cell_h = max(t[1] for t in thumbs) + caption
        cols = min(args.columns, len(thumbs))
        lines = (len(thumbs) + cols - 1) // cols
        W, H = pad + cols * (cell_w + pad), pad + lines * (cell_h + pad)
        canvas = bytearray(b"\x08\x09\x0e" * (W * H))
        for k, (screen, th, trows) in enumerate(thumbs):
            x0 = pad + (k % cols) * (cell_w + pad)
            y0 = pad + (k // cols) * (cell_h + pad)
            for ty, line in enumerate(trows):
                i = ((y0 + ty) * W + x0) * 3
                canvas[i:i + len(line)] = line
            draw_caption(canvas, W, x0, y0 + th + 3, screen[: cell_w // 8])
        out = os.path.join(args.out, f"{args.prefix}-{args.state}-{key}.png")
        write_png(out, W, H, canvas)
        print(out)


if __name__ == "__main__":
    main()
