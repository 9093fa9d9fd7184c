"""Larger renderings of the hand-written pictures, for the places that draw one bigger than its size.

A picture is sharp only up to a little over its own pixels, so where a screen draws one larger (a
28-unit icon as a screen's 40-unit title picture, the studio tab's crown at up to 76 units) the
build renders the same SVG again at that width: svg/images/NAME.svg, W units wide, becomes
images/W/NAME.png (and its @2, @3, @4 sets), a picture W units wide. The game draws a picture from
the smallest of its renderings at least as wide as it is drawn (src/ui/canvas.h), so only the
places that need one pay for it, and every rendering comes from the one vector source.

The widths are the ones the game looks for (kRenderingWidths in src/ui/canvas.cpp).
"""
import pathlib
import re

import svgkit

HERE = pathlib.Path(__file__).resolve().parent.parent
WIDTHS = (20, 32, 40, 56, 80, 176, 260)

# What is drawn larger than its size, and how wide it is drawn at most.
RENDERINGS = {
    # Screen titles, list headings and empty notes: 28-unit icons drawn at up to 40.
    **{name: (40,) for name in (
        "addtrack", "album", "albumtitle", "building", "car", "certificate", "chart", "create",
        "feat", "globe", "kept", "label", "move", "news", "nextweek", "photo", "promote", "release",
        "remix", "saves", "song", "songedit", "statistics", "trash", "video")},
    # The tab bar's icons (28), the chosen one drawn at 30 over its glow (the career and options
    # tabs' come from their 40-unit renderings, made for the screen titles).
    **{name: (32,) for name in ("home", "settings", "studio", "actions")},
    "third": (40,),
    "options": (40,),
    # The edit menu's pen (24) as its title, the no-adverts screen's close button (24 at 36).
    "edit": (40,),
    "close": (40,),
    # The tips' arrows (24 at 28), the new-song form's lock (24 at 56).
    "arrowleft": (32,),
    "arrowright": (32,),
    "lock": (56,),
    # The star (16) beside the career tab's figures and as the best songs' title picture.
    "star": (32, 40),
    # The cash coin (14) on the hub's profit panel at 16 and as the promotion tiers' title; the
    # energy bolt (14) on the song forms' cost at 20.
    "cash": (20, 40),
    "energy": (20,),
    # The studio tab's crown (28), drawn at 56 to 76 units over the prestige bar.
    "crown": (80,),
    # The record behind a sleeve (128), as wide as the wiki page's large covers (up to 176); the
    # arrest picture (200 x 120), up to 260 units wide on a tall screen.
    "record": (176,),
    "arrest": (260,),
}


def resized(svg: str, width: int) -> str:
    """SVG with its outer size set to WIDTH units wide (the height in proportion), its drawing
    unchanged: the viewBox scales it."""
    head = re.search(r"<svg\b[^>]*>", svg)
    tag = head.group(0)
    w = float(re.search(r'(?<![-\w])width="([\d.]+)"', tag).group(1))
    h = float(re.search(r'(?<![-\w])height="([\d.]+)"', tag).group(1))
    if "viewBox" not in tag:
        tag = tag.replace("<svg", f'<svg viewBox="0 0 {w:g} {h:g}"', 1)
    height = h * width / w
    tag = re.sub(r'(?<![-\w])width="[\d.]+"', f'width="{width:g}"', tag, count=1)
    tag = re.sub(r'(?<![-\w])height="[\d.]+"', f'height="{height:g}"', tag, count=1)
    return svg[:head.start()] + tag + svg[head.end():]


def build(out: pathlib.Path, rasterize) -> None:
    work = svgkit.work_dir(out, "renderings")
    jobs = []
    for name, widths in sorted(RENDERINGS.items()):
        source = (HERE / "svg" / "images" / f"{name}.svg").read_text()
        for width in widths:
            assert width in WIDTHS, f"{name}: {width} is not one of the rendering widths {WIDTHS}"
            svg = work / str(width) / f"{name}.svg"
            svgkit.write_if_changed(svg, resized(source, width))
            jobs.append((svg, out / "images" / str(width), name))
    svgkit.rasterize_all(jobs, rasterize)
    # The rendering folders are this generator's alone: a rendering taken out of the table goes.
    made = {(str(width), name) for name, widths in RENDERINGS.items() for width in widths}
    for folder in (out / "images").iterdir():
        if folder.is_dir() and folder.name.isdigit():
            for file in folder.iterdir():
                if (folder.name, file.name.split("@")[0].split(".")[0]) not in made:
                    file.unlink()
