#!/usr/bin/env python3
"""Lays the built artwork out on one PNG so the whole set can be looked at at once.

  tools/contactsheet.py --assets build/test/assets --out sheet.png            # avatar parts
  tools/contactsheet.py --assets build/test/assets --out icons.png --icons    # the icons
  tools/contactsheet.py --assets build/test/assets --out things.png --gallery veh house

The avatar sheet shows, for each of the two folders, every hair style, top, eyebrow, eye, mouth
and beard on a full portrait (so each part is judged in place), tinted with a few sample skin and
hair colours the way the game tints them (the picture's colour multiplied by the colour), followed
by a row of mixed portraits and the portrait under the home card's mask. The icon sheet shows every
picture of images/ on the game's dark background, once in white and once tinted with the accents.

It writes an SVG that references the built PNGs (next to the assets folder, since rsvg-convert
only reads pictures below the SVG's folder) and rasterizes it with rsvg-convert.
"""
import argparse
import pathlib
import subprocess
import sys

BACKGROUND = "#11131b"
PANEL = "#1f2333"
CARD = (0.396, 0.627, 0.996)
TEXT = "#f2f4f8"

# A few entries of the game's skin and hair colour tables, enough to judge the shading.
SKINS = [(0.93, 0.74, 0.713), (1, 0.86, 0.67), (0.78, 0.53, 0.26), (0.63, 0.4, 0.37),
         (0.55, 0.33, 0.14), (0.35, 0.18, 0.16)]
HAIRS = [(0.06, 0.05, 0.03), (0.35, 0.22, 0.15), (1, 0.8, 0.28), (0.65, 0.16, 0.16),
         (0.05, 0.31, 0.55), (0.94, 0.94, 0.94), (0.85, 0.41, 0.06), (0.14, 0.07, 0.04)]

COUNTS = {"m": 10, "e": 10, "b": 12, "h": 19, "t": 23, "f": 7}
CANVAS_W, CANVAS_H = 200, 240


class Sheet:
    """Collects the SVG elements of the sheet and one tint filter per colour."""

    def __init__(self, assets: pathlib.Path, scale: str):
        self.assets = assets
        self.scale = scale
        self.filters = {}
        self.body = []

    def tint(self, colour) -> str:
        key = tuple(round(c, 3) for c in colour)
        if key not in self.filters:
            r, g, b = key
            self.filters[key] = (f'<filter id="t{len(self.filters)}" color-interpolation-filters="sRGB">'
                                 f'<feColorMatrix type="matrix" values="{r} 0 0 0 0 0 {g} 0 0 0 '
                                 f'0 0 {b} 0 0 0 0 0 1 0"/></filter>')
        return f"t{list(self.filters).index(key)}"

    def picture(self, rel: str, x: float, y: float, w: float, h: float, colour=None, ext=".png") -> None:
        href = (self.assets / f"{rel}{self.scale}{ext}").as_uri()
        filt = f' filter="url(#{self.tint(colour)})"' if colour else ""
        self.body.append(f'<image href="{href}" x="{x}" y="{y}" width="{w}" height="{h}"{filt}/>')

    def text(self, x: float, y: float, s: str, size: int = 14, colour: str = TEXT) -> None:
        self.body.append(f'<text x="{x}" y="{y}" font-family="Inter" font-weight="bold" '
                         f'font-size="{size}" fill="{colour}">{s}</text>')

    def rect(self, x, y, w, h, fill, rx=0):
        self.body.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"/>')

    def svg(self, width: float, height: float) -> str:
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
                f'<defs>{"".join(self.filters.values())}</defs>'
                f'<rect width="100%" height="100%" fill="{BACKGROUND}"/>{"".join(self.body)}</svg>')


def portrait(sheet: Sheet, folder: str, x: float, y: float, size: float, look: dict, mask=False):
    """Draws one portrait in the game's layer order, like drawAvatar does."""
    w = size
    h = size * CANVAS_H / CANVAS_W
    skin = SKINS[look.get("skin", 0) % len(SKINS)]
    hair = HAIRS[look.get("hairCol", 0) % len(HAIRS)]
    brow = HAIRS[look.get("browCol", look.get("hairCol", 0)) % len(HAIRS)]
    if mask:
        sheet.rect(x, y, w, h, "#ffffff")
    sheet.picture(f"{folder}/face", x, y, w, h, skin)
    sheet.picture(f"{folder}/m{look.get('m', 1)}", x, y, w, h)
    sheet.picture(f"{folder}/e{look.get('e', 1)}", x, y, w, h)
    sheet.picture(f"{folder}/b{look.get('b', 1)}", x, y, w, h, brow)
    sheet.picture(f"{folder}/h{look.get('h', 1)}", x, y, w, h, hair)
    if folder == "m":
        sheet.picture(f"{folder}/f{look.get('f', 1)}", x, y, w, h, brow)
    sheet.picture(f"{folder}/t{look.get('t', 1)}", x, y, w, h)
    if mask:
        sheet.picture("images/avatarmask", x, y, w, h, CARD)


def avatar_sheet(sheet: Sheet) -> tuple:
    size = 100
    cell_w, cell_h = size + 8, size * CANVAS_H / CANVAS_W + 22
    per_row = 12
    y = 10
    for folder in ("m", "w"):
        for part, count in COUNTS.items():
            if part == "f" and folder == "w":
                continue
            sheet.text(10, y + 16, f"{folder}/{part}1..{count}", 16)
            y += 24
            for i in range(count):
                col, row = i % per_row, i // per_row
                cx, cy = 10 + col * cell_w, y + row * cell_h
                look = {"skin": i, "hairCol": i + (1 if folder == "w" else 0), "browCol": i,
                        part: i + 1, "h": 1 if part != "h" else i + 1,
                        "t": 1 if part != "t" else i + 1}
                if part == "h":
                    look["t"] = (i % 23) + 1
                sheet.rect(cx, cy, size, size * CANVAS_H / CANVAS_W, PANEL, 8)
                portrait(sheet, folder, cx, cy, size, look)
                sheet.text(cx + 4, cy + size * CANVAS_H / CANVAS_W + 15, f"{part}{i + 1}", 12, "#8a93a6")
            y += ((count - 1) // per_row + 1) * cell_h + 6
        # Mixed portraits, and the home card's masked square.
        sheet.text(10, y + 16, f"{folder}: mixed looks, and on the home card", 16)
        y += 24
        for i in range(per_row):
            cx = 10 + i * cell_w
            look = {"skin": i * 5, "hairCol": i * 3, "browCol": i * 3, "m": i % 10 + 1,
                    "e": (i * 3) % 10 + 1, "b": (i * 5) % 12 + 1, "h": (i * 7) % 19 + 1,
                    "t": (i * 5) % 23 + 1, "f": i % 7 + 1}
            if i < 8:
                sheet.rect(cx, y, size, size * CANVAS_H / CANVAS_W, PANEL, 8)
                portrait(sheet, folder, cx, y, size, look)
            else:
                sheet.rect(cx - 4, y - 4, size + 8, size * CANVAS_H / CANVAS_W + 8,
                           "#65a0fe", 10)
                portrait(sheet, folder, cx, y, size, look, mask=True)
        y += cell_h + 10
    return 10 + per_row * cell_w, y


def icon_sheet(sheet: Sheet) -> tuple:
    # The icons: the small pictures, without the rating meters (which have colours of their own).
    names = sorted(p.name[:-4] for p in (sheet.assets / "images").glob("*.png")
                   if "@" not in p.name and png_size(p)[0] <= 84 and not p.stem.isdigit()
                   and p.stem != "logo")
    tints = [None, (0.239, 0.863, 0.518), (0.31, 0.765, 1.0), (1.0, 0.788, 0.302)]
    cell = 76
    per_row = 10
    y = 10
    for row_start in range(0, len(names), per_row):
        for t_index, tint in enumerate(tints):
            for i, name in enumerate(names[row_start:row_start + per_row]):
                x = 10 + i * cell
                sheet.rect(x, y, cell - 8, 56, PANEL, 8)
                sheet.picture(f"images/{name}", x + 6, y + 4, 48, 48, tint)
                if t_index == 0:
                    sheet.text(x + 2, y + 68, name, 10, "#8a93a6")
            y += 78 if t_index == 0 else 62
        y += 10
    return 10 + per_row * cell, y


def png_size(path: pathlib.Path) -> tuple:
    """Width and height from a PNG's header, or from a JPEG's frame header."""
    data = path.read_bytes()
    if data[:2] != b"\xff\xd8":
        return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")
    i = 2
    while i < len(data) - 9:
        marker, length = data[i + 1], int.from_bytes(data[i + 2:i + 4], "big")
        if marker in (0xC0, 0xC1, 0xC2):
            return int.from_bytes(data[i + 7:i + 9], "big"), int.from_bytes(data[i + 5:i + 7], "big")
        i += 2 + length
    return 0, 0


def gallery_sheet(sheet: Sheet, prefixes) -> tuple:
    """Every picture of images/ whose name starts with one of PREFIXES, at twice its size."""
    def number(p):
        digits = "".join(c for c in p.stem if c.isdigit())
        return (p.stem.rstrip("0123456789-"), int(digits) if digits else 0)
    y = 10
    width = 10
    for prefix in prefixes:
        names = sorted((p for p in (sheet.assets / "images").glob(f"{prefix}*")
                        if p.suffix in (".png", ".jpg") and "@" not in p.name
                        and p.stem[len(prefix):].isdigit()), key=number)
        if not names:
            continue
        sheet.text(10, y + 16, f"images/{prefix}*", 16)
        y += 24
        x, row_h = 10, 0
        for p in names:
            w, h = png_size(p)
            w, h = w * 2, h * 2
            if x + w > 1400:
                x, y = 10, y + row_h + 28
                row_h = 0
            sheet.rect(x, y, w, h, PANEL, 10)
            sheet.picture(f"images/{p.stem}", x, y, w, h, ext=p.suffix)
            sheet.text(x + 4, y + h + 15, p.stem, 12, "#8a93a6")
            x += w + 10
            width = max(width, x)
            row_h = max(row_h, h)
        y += row_h + 34
    return width, y


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, help="the built assets folder")
    parser.add_argument("--out", required=True, help="the PNG to write")
    parser.add_argument("--icons", action="store_true", help="show the icons instead of the avatar")
    parser.add_argument("--gallery", nargs="+", metavar="PREFIX",
                        help="show the pictures images/PREFIX<number> (e.g. veh house micro-)")
    parser.add_argument("--scale", default="@2", choices=["", "@2", "@3", "@4"],
                        help="which resolution of the pictures to use")
    parser.add_argument("--zoom", default="1")
    args = parser.parse_args()
    assets = pathlib.Path(args.assets).resolve()
    sheet = Sheet(assets, args.scale)
    if args.gallery:
        width, height = gallery_sheet(sheet, args.gallery)
    elif args.icons:
        width, height = icon_sheet(sheet)
    else:
        width, height = avatar_sheet(sheet)
    out = pathlib.Path(args.out)
    # rsvg-convert only loads pictures from the SVG's own folder and below, so the sheet's SVG
    # goes next to the assets folder rather than next to the output.
    svg_path = assets.parent / "contactsheet.svg"
    svg_path.write_text(sheet.svg(width, height))
    subprocess.run(["rsvg-convert", "--zoom", args.zoom, "-o", str(out), str(svg_path)], check=True)
    print(f"wrote {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
