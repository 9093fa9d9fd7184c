"""The stand-in cover images/nophoto.jpg (256 x 256 at @1, 512 at @2, 768 at @3, 1024 at @4): a
dark vinyl record on the game's background, shown wherever an album or single has no cover of its own.

The picture is drawn as SVG, rasterized to PNG, then turned into a real JPEG by the small converter
the build makes alongside the game (tools/pngtojpeg.cpp), whose path build.py passes on in
VERSARIO_JPEG_TOOL.
"""
import math
import pathlib

import svgkit

SIZE = 256


def grooves() -> str:
    """Fine concentric grooves with a slightly brighter band every few rings, like a pressed disc."""
    rings = []
    r = 44.0
    i = 0
    while r < 104:
        shade = "#23262f" if i % 6 == 5 else "#181a21"
        rings.append(f'<circle cx="128" cy="128" r="{r:.1f}" stroke="{shade}" stroke-width="0.8"/>')
        r += 2.3
        i += 1
    return f'<g fill="none">{"".join(rings)}</g>'


def sheen(start: float, end: float, opacity: float) -> str:
    """A wedge of reflected light across the disc between two angles (degrees)."""
    a0, a1 = math.radians(start), math.radians(end)
    x0, y0 = 128 + 106 * math.cos(a0), 128 + 106 * math.sin(a0)
    x1, y1 = 128 + 106 * math.cos(a1), 128 + 106 * math.sin(a1)
    return (f'<path d="M128 128 L{x0:.2f} {y0:.2f} A106 106 0 0 1 {x1:.2f} {y1:.2f} Z" '
            f'fill="url(#sheen)" opacity="{opacity}" filter="url(#soft)"/>')


def nophoto_svg() -> str:
    defs = """
<linearGradient id="bg" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="#262b3d"/><stop offset="1" stop-color="#11131b"/></linearGradient>
<radialGradient id="vinyl" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0.3" stop-color="#16171d"/><stop offset="1" stop-color="#0a0b0f"/></radialGradient>
<radialGradient id="sheen" cx="128" cy="128" r="106" gradientUnits="userSpaceOnUse">
  <stop offset="0.3" stop-color="#ffffff" stop-opacity="0"/>
  <stop offset="0.75" stop-color="#ffffff" stop-opacity="1"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0.3"/></radialGradient>
<linearGradient id="label" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#7fb2ff"/><stop offset="1" stop-color="#3f6fc4"/></linearGradient>
<clipPath id="disc"><circle cx="128" cy="128" r="104"/></clipPath>
<filter id="soft" x="-30%" y="-30%" width="160%" height="160%">
  <feGaussianBlur stdDeviation="9"/></filter>
<filter id="shadow" x="-20%" y="-20%" width="140%" height="140%">
  <feGaussianBlur stdDeviation="7"/></filter>
"""
    body = f"""
<rect width="256" height="256" fill="url(#bg)"/>
<circle cx="134" cy="136" r="106" fill="#000" opacity="0.55" filter="url(#shadow)"/>
<circle cx="128" cy="128" r="106" fill="url(#vinyl)"/>
{grooves()}
<g clip-path="url(#disc)">{sheen(-78, -28, 0.22)}{sheen(102, 152, 0.22)}</g>
<circle cx="128" cy="128" r="106" fill="none" stroke="#2a2d38" stroke-width="1.2"/>
<circle cx="128" cy="128" r="38" fill="url(#label)"/>
<circle cx="128" cy="128" r="38" fill="none" stroke="#2b4f91" stroke-width="1.5"/>
<circle cx="128" cy="128" r="31" fill="none" stroke="#ffffff" stroke-opacity="0.18" stroke-width="1"/>
<g transform="translate(128 128)" fill="#f2f4f8">
  <path transform="translate(0 -17) scale(0.62)"
        d="M-3 -14 V5 A6.5 5.2 0 1 0 2.2 10.1 V-3.7 C6.5 -2.9 10.4 -0.5 12 3.1 C12.8 -3.1 7.6 -9.3 2.2 -14 Z"/>
  <rect x="-17" y="10" width="34" height="3.2" rx="1.6" opacity="0.75"/>
  <rect x="-11" y="17" width="22" height="3.2" rx="1.6" opacity="0.45"/>
</g>
<circle cx="128" cy="128" r="3.6" fill="#11131b"/>
"""
    return svgkit.svg(SIZE, SIZE, body, defs)


def build(out: pathlib.Path, rasterize) -> None:
    work = svgkit.work_dir(out, "covers")
    source = work / "nophoto.svg"
    svgkit.write_if_changed(source, nophoto_svg())
    rasterize(source, work, "nophoto")
    images = out / "images"
    for suffix in svgkit.SCALES:
        svgkit.to_jpeg(work / f"nophoto{suffix}.png", images / f"nophoto{suffix}.jpg")
