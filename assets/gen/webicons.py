"""The page's own icons: the welcome screen's play disc, card blue on the dark ground, as the
installed web app's icon, the browser tab's favicon and the home-screen picture of a phone.

Written to web/ of the built assets; the page copies them beside itself and leaves them out of
the packed game data (the game never draws them).
"""
import os
import pathlib
import subprocess

import svgkit

# Each picture: its file, its side in pixels, and how it is drawn.
#   rounded: a rounded square on a clear ground, for places that show the icon as it is;
#   full: the whole square painted, for places that cut their own shape out of it (a phone's
#   home screen, an adaptive icon), with the disc inside the middle circle they always keep.
ICONS = [
    ("icon-192.png", 192, "rounded"),
    ("icon-512.png", 512, "rounded"),
    ("icon-maskable-512.png", 512, "maskable"),
    ("apple-touch-icon.png", 180, "full"),
    ("favicon-32.png", 32, "rounded"),
]

BACKGROUND_TOP = "#1a1d2b"
BACKGROUND = "#11131b"
CARD = "#65a0fe"
CARD_DARK = "#3f6fc4"


def icon_svg(kind: str) -> str:
    """The icon on a 100-unit square."""
    s = 100.0
    c = s / 2
    # The disc's radius: a maskable icon keeps only the circle of 40% of its side around the
    # middle, so its disc and halo stay well inside that.
    r = {"rounded": 30.0, "full": 29.0, "maskable": 24.0}[kind]
    corner = 22.0 if kind == "rounded" else 0.0
    defs = (
        f'<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{BACKGROUND_TOP}"/><stop offset="1" stop-color="{BACKGROUND}"/>'
        f'</linearGradient>'
        f'<radialGradient id="disc" cx="0.42" cy="0.36" r="0.75">'
        f'<stop offset="0" stop-color="#7db2ff"/><stop offset="0.7" stop-color="{CARD}"/>'
        f'<stop offset="1" stop-color="{CARD_DARK}"/></radialGradient>'
        f'<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">'
        f'<stop offset="0.6" stop-color="{CARD}" stop-opacity="0.30"/>'
        f'<stop offset="1" stop-color="{CARD}" stop-opacity="0"/></radialGradient>'
    )
    # The play mark of the welcome screen: a white ring with the triangle in it, in the disc's units.
    ring = r * 0.56
    stroke = max(r * 0.075, 1.6)
    tri = [(-0.12, -0.225), (0.245, 0.0), (-0.12, 0.225)]
    points = " ".join(f"{c + x * r * 1.02:.2f},{c + y * r * 1.02:.2f}" for x, y in tri)
    body = "\n".join([
        f'<rect width="{s}" height="{s}" rx="{corner}" fill="url(#bg)"/>',
        f'<circle cx="{c}" cy="{c}" r="{r * 1.32:.2f}" fill="url(#halo)"/>',
        f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#disc)"/>',
        f'<circle cx="{c}" cy="{c}" r="{ring:.2f}" fill="none" stroke="#ffffff" stroke-width="{stroke:.2f}"/>',
        f'<polygon points="{points}" fill="#ffffff" stroke="#ffffff" stroke-width="{stroke:.2f}" '
        f'stroke-linejoin="round"/>',
    ])
    return svgkit.svg(s, s, body, defs)


def build(out: pathlib.Path, rasterize) -> None:
    work = svgkit.work_dir(out, "webicons")
    target = out / "web"
    target.mkdir(parents=True, exist_ok=True)
    rsvg = os.environ.get("VERSARIO_RSVG") or "rsvg-convert"
    for name, side, kind in ICONS:
        source = work / f"{kind}.svg"
        svgkit.write_if_changed(source, icon_svg(kind))
        png = target / name
        if png.exists() and png.stat().st_mtime >= source.stat().st_mtime:
            continue
        subprocess.run([rsvg, "--width", str(side), "--height", str(side), "-o", str(png), str(source)],
                       check=True)
