"""Pictures of the things an artist can buy: vehicles images/veh1..veh17.png (160 x 100 units, side
views facing right) and houses images/house1..house13.png (160 x 120 units), in their own colours on
transparent, each standing on a soft shadow. The picture number is the catalogue's `cat`.

Cars come from one parametric body (length, roof line, hood, nose and tail) with wheels, glass,
lights and trim; the rest (bikes, boats, the jet, every house) are drawn from small shapes.
"""
import math
import pathlib

import svgkit
from svgkit import shade

VW, VH = 160, 100
HW, HH = 160, 120
TYRE, RIM, HUB = "#1b1d24", "#c9cfd8", "#8a93a6"
GLASS, GLASS_HI = "#2c3e5c", "#6f8fbf"



def ground(cx, y, rx, ry=4.0):
    return f'<ellipse cx="{cx}" cy="{y}" rx="{rx}" ry="{ry}" fill="#000" opacity="0.28"/>'


def wheel(cx, cy, r, rim=RIM, spokes=5):
    parts = [f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{TYRE}"/>',
             f'<circle cx="{cx}" cy="{cy}" r="{r * 0.62}" fill="{rim}"/>',
             f'<circle cx="{cx}" cy="{cy}" r="{r * 0.5}" fill="{shade(rim, 0.75)}"/>']
    for k in range(spokes):
        a = math.tau * k / spokes
        parts.append(f'<path d="M{cx} {cy} L{cx + r * 0.55 * math.cos(a):.2f} {cy + r * 0.55 * math.sin(a):.2f}" '
                     f'stroke="{rim}" stroke-width="{r * 0.16:.2f}" stroke-linecap="round"/>')
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.14}" fill="{HUB}"/>')
    return "".join(parts)


def body_gradient(ident, colour):
    return (f'<linearGradient id="{ident}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{shade(colour, 1.25)}"/><stop offset="0.45" stop-color="{colour}"/>'
            f'<stop offset="1" stop-color="{shade(colour, 0.7)}"/></linearGradient>')


def car(colour, x0=14, x1=146, sill=78, wheels=(40, 120), r=13, tail=54, deck=52, rear=(52, 34),
        roof=(70, 98, 30), hood=(118, 52), nose=58, rim=RIM, stripe=None, spoiler=False, extra="",
        bed=None, rails=False):
    """A car in profile. REAR is where the rear window meets the deck and the roof's start x,
    ROOF = (start x, end x, height), HOOD = (x where the windscreen meets the hood, hood height)."""
    rear_x, _ = rear
    roof0, roof1, roof_y = roof
    hood_x, hood_y = hood
    w0, w1 = wheels
    arch = r + 3
    d = (f"M{x0 + 2} {sill} C{x0 - 1} {sill} {x0 - 1} {tail} {x0 + 3} {tail - 2} "
         f"L{rear_x - 6} {deck} Q{rear_x} {deck - 1} {roof0 - 6} {roof_y + 3} "
         f"Q{roof0} {roof_y} {roof0 + 6} {roof_y} L{roof1 - 4} {roof_y} Q{roof1 + 2} {roof_y} {roof1 + 6} {roof_y + 4} "
         f"L{hood_x} {hood_y} L{x1 - 8} {hood_y + 2} Q{x1} {hood_y + 3} {x1} {nose} "
         f"C{x1 + 1} {sill - 4} {x1} {sill} {x1 - 3} {sill} "
         f"L{w1 + arch} {sill} A{arch} {arch} 0 0 0 {w1 - arch} {sill} "
         f"L{w0 + arch} {sill} A{arch} {arch} 0 0 0 {w0 - arch} {sill} Z")
    if bed:  # a pickup: no greenhouse behind the cab, an open bed instead
        d = (f"M{x0 + 2} {sill} L{x0} {deck - 6} L{bed} {deck - 6} L{bed} {deck} "
             f"Q{bed + 2} {roof_y + 6} {roof0 + 4} {roof_y} L{roof1 - 4} {roof_y} Q{roof1 + 2} {roof_y} {roof1 + 6} {roof_y + 4} "
             f"L{hood_x} {hood_y} L{x1 - 8} {hood_y + 2} Q{x1} {hood_y + 3} {x1} {nose} "
             f"C{x1 + 1} {sill - 4} {x1} {sill} {x1 - 3} {sill} "
             f"L{w1 + arch} {sill} A{arch} {arch} 0 0 0 {w1 - arch} {sill} "
             f"L{w0 + arch} {sill} A{arch} {arch} 0 0 0 {w0 - arch} {sill} Z")
    glass_top = roof_y + 3
    glass_bottom = min(deck, hood_y) - 1
    g0 = roof0 - 1 if not bed else roof0 + 3
    glass = (f"M{g0} {glass_top + 1} L{roof1 - 2} {glass_top} L{hood_x - 6} {glass_bottom} "
             f"L{(rear_x + 4) if not bed else bed + 4} {glass_bottom} Z")
    pillar = (roof0 + roof1) / 2 + 2
    parts = [f'<defs>{body_gradient("b", colour)}</defs>', ground((x0 + x1) / 2, sill + r - 1, (x1 - x0) / 2 + 2)]
    parts.append(f'<path d="{d}" fill="url(#b)" stroke="{shade(colour, 0.55)}" stroke-width="1.2" stroke-linejoin="round"/>')
    if stripe:
        parts.append(f'<clipPath id="c"><path d="{d}"/></clipPath>'
                     f'<rect x="0" y="{(hood_y + sill) / 2 - 3}" width="{VW}" height="5" fill="{stripe}" clip-path="url(#c)"/>')
    parts.append(f'<path d="{glass}" fill="{GLASS}" stroke="{shade(colour, 0.5)}" stroke-width="1" stroke-linejoin="round"/>')
    parts.append(f'<path d="M{g0 + 6} {glass_top + 3} L{g0 + 14} {glass_top + 2} L{g0 + 4} {glass_bottom - 1} '
                 f'L{g0 - 2} {glass_bottom - 1} Z" fill="{GLASS_HI}" opacity="0.5"/>')
    parts.append(f'<path d="M{pillar} {glass_top} L{pillar - 1} {glass_bottom}" stroke="{shade(colour, 0.6)}" stroke-width="2.4"/>')
    # Door line and handle, lights front and back.
    parts.append(f'<path d="M{pillar - 1} {glass_bottom + 1} L{pillar - 2} {sill - 3}" stroke="{shade(colour, 0.6)}" '
                 'stroke-width="1" opacity="0.8"/>')
    parts.append(f'<rect x="{pillar - 10}" y="{glass_bottom + 5}" width="6" height="2" rx="1" fill="{shade(colour, 0.55)}"/>')
    parts.append(f'<path d="M{x1 - 7} {hood_y + 4} Q{x1 - 1} {hood_y + 4} {x1} {nose - 1} L{x1 - 6} {nose} Z" fill="#fff6d0"/>')
    parts.append(f'<rect x="{x0}" y="{tail}" width="5" height="4" rx="1.5" fill="#e0303e"/>')
    parts.append(f'<path d="M{x0 + 6} {sill - 4} L{x1 - 6} {sill - 4}" stroke="{shade(colour, 0.5)}" '
                 'stroke-width="1.2" opacity="0.5"/>')
    if spoiler:
        parts.append(f'<path d="M{x0 + 2} {deck - 5} L{x0 + 16} {deck - 5} L{x0 + 14} {deck} L{x0 + 6} {deck}" '
                     f'fill="{shade(colour, 0.6)}"/>')
    if rails:
        parts.append(f'<path d="M{roof0 + 4} {roof_y - 2.5} L{roof1 - 4} {roof_y - 2.5}" stroke="#3a3d46" '
                     'stroke-width="2" stroke-linecap="round"/>')
    if bed:
        parts.append(f'<path d="M{x0 + 2} {deck - 6} L{bed} {deck - 6}" stroke="{shade(colour, 0.5)}" stroke-width="2"/>')
    parts.append(extra)
    parts.append(wheel(w0, sill, r, rim) + wheel(w1, sill, r, rim))
    return "".join(parts)


def supercar(colour="#f2b418"):
    """A mid-engined wedge: low nose, cab far forward, a wing at the back."""
    sill, r = 80, 13
    d = (f"M14 {sill} C10 {sill} 10 70 12 64 L16 58 L58 50 Q70 40 88 40 L98 41 Q108 44 122 55 "
         f"L144 61 Q151 63 151 70 L150 76 Q149 {sill} 144 {sill} L{120 + r + 3} {sill} "
         f"A{r + 3} {r + 3} 0 0 0 {120 - r - 3} {sill} L{40 + r + 3} {sill} A{r + 3} {r + 3} 0 0 0 {40 - r - 3} {sill} Z")
    edge = shade(colour, 0.55)
    return (f'<defs>{body_gradient("b", colour)}</defs>' + ground(80, sill + r - 1, 70) +
            f'<path d="M10 52 L32 52 L30 57 L12 57 Z" fill="{shade(colour, 0.5)}"/>'
            f'<path d="M18 57 L20 62 M26 57 L26 62" stroke="{shade(colour, 0.45)}" stroke-width="2"/>'
            f'<path d="{d}" fill="url(#b)" stroke="{edge}" stroke-width="1.2" stroke-linejoin="round"/>'
            f'<path d="M64 50 Q74 43.5 88 43.5 L97 44.5 Q105 47 113 54.5 L68 55.5 Z" fill="{GLASS}" stroke="{edge}"/>'
            f'<path d="M72 51 Q78 46 86 45.5 L80 54 Z" fill="{GLASS_HI}" opacity="0.5"/>'
            f'<path d="M54 64 L82 60 L86 71 L58 73 Z" fill="#1c1c1f" opacity="0.8"/>'
            f'<path d="M58 66 L80 63 M60 69 L83 66" stroke="#3a3d46" stroke-width="1"/>'
            f'<path d="M134 62 L148 65 L147 67.5 L136 65.5 Z" fill="#fff6d0"/>'
            f'<rect x="11" y="63" width="6" height="3" rx="1.5" fill="#e0303e"/>'
            f'<path d="M18 {sill - 3} L146 {sill - 3}" stroke="{edge}" stroke-width="1.2" opacity="0.5"/>'
            + wheel(40, sill, r, "#2b2f3a") + wheel(120, sill, r, "#2b2f3a"))


def water(y=80):
    return (f'<path d="M6 {y} Q16 {y - 4} 26 {y} T46 {y} T66 {y} T86 {y} T106 {y} T126 {y} T146 {y} T156 {y} '
            f'V{y + 10} H6 Z" fill="#3f8fd6" opacity="0.85"/>'
            f'<path d="M10 {y + 5} Q20 {y + 2} 30 {y + 5} M60 {y + 6} Q70 {y + 3} 80 {y + 6} M110 {y + 5} Q120 {y + 2} 130 {y + 5}" '
            'stroke="#bfe3ff" stroke-width="1.4" fill="none" stroke-linecap="round"/>')


def motorbike():
    c = "#2fbf5b"
    return (ground(80, 90, 62) + wheel(38, 76, 15, spokes=6) + wheel(124, 76, 15, spokes=6) +
            '<path d="M38 76 L62 58 M124 76 L110 46" stroke="#555b66" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M30 58 L58 52 L70 62 L96 64 L112 48 L132 56 L126 70 L100 74 L64 74 Z" '
            f'fill="{c}" stroke="{shade(c, 0.55)}" stroke-width="1.2" stroke-linejoin="round"/>'
            '<path d="M70 48 Q86 40 100 48 L96 60 L72 60 Z" fill="#1f2333"/>'
            '<path d="M28 56 L54 50 L60 54 L32 60 Z" fill="#1f2333"/>'
            '<path d="M108 40 L116 36 L118 40" stroke="#2b2f3a" stroke-width="3" fill="none" stroke-linecap="round"/>'
            '<path d="M114 52 L126 54 L124 58 L112 56 Z" fill="#fff6d0"/>'
            '<path d="M52 72 L22 70" stroke="#9aa3b5" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M78 64 L92 64" stroke="{shade(c, 1.4)}" stroke-width="2"/>')


def bicycle():
    c = "#e0403a"
    spokes = "".join(f'<path d="M{cx} 72 L{cx + 17 * math.cos(a):.1f} {72 + 17 * math.sin(a):.1f}" />'
                     for cx in (40, 120) for a in [math.tau * k / 12 for k in range(12)])
    return (ground(80, 92, 60) +
            f'<g stroke="#9aa3b5" stroke-width="0.7">{spokes}</g>'
            '<circle cx="40" cy="72" r="18" fill="none" stroke="#1b1d24" stroke-width="4"/>'
            '<circle cx="120" cy="72" r="18" fill="none" stroke="#1b1d24" stroke-width="4"/>'
            f'<path d="M40 72 L66 72 L100 44 L58 44 Z M66 72 L54 36 M100 44 L120 72 M100 44 L96 30" fill="none" '
            f'stroke="{c}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"/>'
            '<path d="M46 34 L62 34" stroke="#1f2333" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M90 30 L102 28" stroke="#2b2f3a" stroke-width="3" stroke-linecap="round"/>'
            '<circle cx="66" cy="72" r="5" fill="none" stroke="#555b66" stroke-width="2"/>')


def jetski():
    c = "#ffc94d"
    return (water(78) +
            f'<path d="M18 66 L112 62 Q140 62 148 70 Q140 78 120 80 L30 80 Q18 78 18 66 Z" fill="{c}" '
            f'stroke="{shade(c, 0.55)}" stroke-width="1.2"/>'
            '<path d="M24 70 L140 70" stroke="#1f2333" stroke-width="3"/>'
            '<path d="M44 62 Q60 52 84 56 L88 62 L44 64 Z" fill="#1f2333"/>'
            '<path d="M96 60 L104 42 L112 42" stroke="#2b2f3a" stroke-width="3.4" fill="none" stroke-linecap="round"/>'
            '<path d="M108 58 Q118 50 128 58" fill="#3aa0ff" opacity="0.8"/>'
            '<path d="M8 76 Q4 70 12 66" stroke="#ffffff" stroke-width="2" fill="none" opacity="0.8"/>')


def scooter():
    c = "#7fd6c2"
    return (ground(80, 90, 56) +
            f'<path d="M28 74 Q26 56 44 54 L84 54 Q92 54 94 62 L96 72 L110 72 L112 36 L120 34 Q128 56 130 70 '
            f'Q132 78 122 78 L100 80 L40 80 Q28 80 28 74 Z" fill="{c}" stroke="{shade(c, 0.55)}" stroke-width="1.2"/>'
            '<path d="M40 52 Q56 44 80 50 L80 56 L40 56 Z" fill="#7a4a2a"/>'
            '<path d="M108 34 L126 30" stroke="#2b2f3a" stroke-width="3" stroke-linecap="round"/>'
            '<circle cx="120" cy="40" r="4" fill="#fff6d0" stroke="#9aa3b5"/>'
            '<path d="M28 66 L22 66" stroke="#e0303e" stroke-width="3" stroke-linecap="round"/>'
            + wheel(46, 80, 10) + wheel(118, 80, 10))


def boat(colour, length=1.0, decks=1):
    hull = (f"M{14} 60 L{146} 56 Q{150} 60 {140} 72 Q{120} 82 {40} 82 Q{22} 80 14 60 Z")
    parts = [water(80), f'<path d="{hull}" fill="#f4f6fa" stroke="#9aa3b5" stroke-width="1.2"/>',
             f'<path d="M18 66 L144 62" stroke="{colour}" stroke-width="4"/>']
    cabin = "M44 58 L48 44 L108 44 L124 58 Z"
    parts.append(f'<path d="{cabin}" fill="#ffffff" stroke="#9aa3b5" stroke-width="1.2"/>')
    parts.append('<path d="M54 46 L104 46 L114 56 L52 56 Z" fill="#2c3e5c"/>')
    if decks >= 2:
        parts.append('<path d="M56 44 L60 32 L100 32 L108 44 Z" fill="#ffffff" stroke="#9aa3b5" stroke-width="1.2"/>'
                     '<path d="M64 34 L98 34 L104 42 L62 42 Z" fill="#2c3e5c"/>')
    if decks >= 3:
        parts.append('<path d="M66 32 L70 22 L92 22 L96 32 Z" fill="#ffffff" stroke="#9aa3b5" stroke-width="1.2"/>'
                     '<path d="M80 22 L80 10 M76 14 L86 14" stroke="#9aa3b5" stroke-width="1.6"/>')
    for x in range(26, 44, 6):
        parts.append(f'<circle cx="{x + 14}" cy="70" r="1.6" fill="#2c3e5c"/>')
    return "".join(parts)


def jet():
    return (ground(80, 86, 60) +
            '<path d="M10 56 Q14 46 30 46 L124 46 Q148 48 154 58 Q148 64 124 66 L30 66 Q14 66 10 56 Z" fill="#f4f6fa" '
            'stroke="#9aa3b5" stroke-width="1.2"/>'
            '<path d="M14 58 L150 58" stroke="#3f6fc4" stroke-width="3"/>'
            '<path d="M22 46 L12 22 L24 22 L46 46 Z" fill="#3f6fc4" stroke="#2b4f91" stroke-width="1"/>'
            '<path d="M70 62 L52 80 L66 80 L96 62 Z" fill="#dfe3ea" stroke="#9aa3b5" stroke-width="1"/>'
            '<rect x="30" y="40" width="26" height="9" rx="4.5" fill="#c9cfd8" stroke="#8a93a6"/>'
            + "".join(f'<rect x="{x}" y="50" width="5" height="5" rx="2" fill="#2c3e5c"/>' for x in range(60, 124, 9)) +
            '<path d="M136 50 Q146 51 150 56 L138 56 Z" fill="#2c3e5c"/>'
            '<path d="M62 84 L66 80 M120 84 L120 66" stroke="#555b66" stroke-width="2"/>'
            '<circle cx="62" cy="85" r="3" fill="#1b1d24"/><circle cx="120" cy="85" r="3" fill="#1b1d24"/>')


VEHICLES = {
    1: motorbike,
    2: bicycle,
    3: jetski,
    4: scooter,
    5: lambda: car("#23252d", sill=76, r=15, tail=40, deck=38, rear=(22, 0), roof=(24, 100, 22), hood=(118, 44),
                   nose=50, rim="#dfe3ea", rails=True,
                   extra='<rect x="138" y="46" width="6" height="14" rx="2" fill="#c9cfd8"/>'),
    6: lambda: boat("#3f6fc4", decks=1),
    7: jet,
    8: lambda: car("#e8702a", sill=78, r=14, tail=58, deck=56, rear=(56, 0), roof=(74, 96, 38), hood=(112, 55),
                   nose=60, stripe="#1c1c1f", spoiler=True),
    9: lambda: boat("#1f3f8a", decks=3),
    10: lambda: car("#5fb4e8", x0=24, x1=136, wheels=(46, 114), r=12, sill=78, tail=48, deck=46, rear=(30, 0),
                    roof=(40, 92, 30), hood=(112, 54), nose=60),
    11: supercar,
    12: lambda: car("#1f4fb3", sill=78, r=13, tail=54, deck=52, rear=(50, 0), roof=(62, 98, 32), hood=(118, 53),
                    nose=60, rim="#d9a441", spoiler=True),
    13: lambda: car("#5c6b5a", sill=76, r=14, tail=44, deck=42, rear=(24, 0), roof=(28, 98, 28), hood=(116, 46),
                    nose=54, rails=True),
    14: lambda: car("#f2f4f8", sill=78, r=13, tail=56, deck=54, rear=(48, 0), roof=(64, 94, 38), hood=(120, 57),
                    nose=63, stripe="#2b8cff", rim="#2b2f3a"),
    15: lambda: car("#8a1f2a", sill=76, r=14, tail=50, deck=50, rear=(64, 0), roof=(68, 100, 28), hood=(118, 46),
                    nose=54, bed=64),
    16: lambda: car("#1c1c1f", sill=78, r=14, tail=52, deck=50, rear=(44, 0), roof=(58, 100, 32), hood=(118, 52),
                    nose=58, rim="#9aa3b5"),
    17: lambda: car("#c9c2b0", sill=78, r=13, tail=54, deck=52, rear=(44, 0), roof=(56, 100, 32), hood=(118, 53),
                    nose=60),
}


# --- houses ----------------------------------------------------------------------------------

def windows(x, y, cols, rows, w, h, gap_x, gap_y, lit=(), frame="#f4f6fa"):
    parts = []
    for r in range(rows):
        for c in range(cols):
            colour = "#ffd97a" if (c, r) in lit else GLASS
            parts.append(f'<rect x="{x + c * (w + gap_x)}" y="{y + r * (h + gap_y)}" width="{w}" height="{h}" rx="1" '
                         f'fill="{colour}" stroke="{frame}" stroke-width="1.2"/>')
    return "".join(parts)


def door(x, y, w, h, colour="#7a4a2a"):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="1.5" fill="{colour}" stroke="{shade(colour, 0.6)}"/>'
            f'<circle cx="{x + w - 3}" cy="{y + h / 2}" r="1" fill="#ffc94d"/>')


def gable(x0, x1, wall_y, peak_y, colour):
    mid = (x0 + x1) / 2
    return (f'<path d="M{x0 - 5} {wall_y} L{mid} {peak_y} L{x1 + 5} {wall_y} Z" fill="{colour}" '
            f'stroke="{shade(colour, 0.6)}" stroke-width="1.2" stroke-linejoin="round"/>')


def lawn(y=104, x0=8, x1=152):
    return (f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="8" rx="4" fill="#3e9b56"/>'
            f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="3" rx="1.5" fill="#5cbf6f"/>')


def tree(x, y, s=1.0):
    return (f'<rect x="{x - 2 * s}" y="{y - 12 * s}" width="{4 * s}" height="{12 * s}" fill="#7a4a2a"/>'
            f'<circle cx="{x}" cy="{y - 20 * s}" r="{11 * s}" fill="#3e9b56"/>'
            f'<circle cx="{x - 4 * s}" cy="{y - 24 * s}" r="{5 * s}" fill="#5cbf6f"/>')


def palm(x, y):
    return (f'<path d="M{x} {y} Q{x + 4} {y - 24} {x + 2} {y - 46}" stroke="#8a6a3a" stroke-width="4" fill="none"/>'
            + "".join(f'<path d="M{x + 2} {y - 46} Q{x + 2 + dx} {y - 56} {x + 2 + dx * 1.8} {y - 44}" stroke="#3e9b56" '
                      f'stroke-width="4" fill="none" stroke-linecap="round"/>' for dx in (-12, -6, 6, 12)))


def small_house():
    wall = "#f2e3c6"
    return (ground(80, 108, 60) + lawn() + tree(132, 104, 0.9) +
            '<rect x="40" y="58" width="60" height="46" fill="#f2e3c6" stroke="#b8a582" stroke-width="1.2"/>'
            + gable(40, 100, 60, 30, "#c0483a") +
            '<rect x="84" y="32" width="8" height="16" fill="#8a5a4a"/>' + door(62, 80, 14, 24) +
            windows(46, 70, 1, 1, 12, 12, 0, 0) + windows(84, 70, 1, 1, 12, 12, 0, 0, lit={(0, 0)}))


def family_house():
    return (ground(80, 108, 70) + lawn() +
            '<rect x="22" y="52" width="78" height="52" fill="#e8eef5" stroke="#9aa3b5" stroke-width="1.2"/>'
            + gable(22, 100, 54, 22, "#3f4a5e") +
            '<rect x="100" y="70" width="40" height="34" fill="#dfe6ee" stroke="#9aa3b5" stroke-width="1.2"/>'
            '<path d="M96 70 L120 56 L144 70 Z" fill="#3f4a5e"/>'
            '<rect x="106" y="78" width="28" height="26" fill="#c9cfd8" stroke="#8a93a6"/>'
            + "".join(f'<path d="M106 {y} H134" stroke="#9aa3b5"/>' for y in (84, 90, 96)) +
            door(54, 80, 14, 24, "#2b5fd9") + windows(30, 62, 3, 1, 12, 11, 14, 0, lit={(2, 0)}) +
            windows(30, 84, 1, 1, 14, 12, 0, 0) + windows(76, 84, 1, 1, 14, 12, 0, 0))


def flats():
    return (ground(80, 108, 56) + lawn(104, 20, 140) +
            '<rect x="36" y="16" width="88" height="88" fill="#c97b5a" stroke="#8a4f3a" stroke-width="1.2"/>'
            '<rect x="32" y="12" width="96" height="6" fill="#8a4f3a"/>'
            + windows(44, 24, 4, 4, 14, 12, 6, 7, lit={(1, 1), (3, 2), (0, 3)}) + door(72, 88, 16, 16, "#3a3d46"))


def cabin():
    logs = "".join(f'<path d="M34 {y} H118" stroke="#6b4226" stroke-width="1.2"/>' for y in range(64, 104, 6))
    return (ground(80, 108, 60) + lawn() + tree(136, 104) +
            '<rect x="34" y="60" width="84" height="44" fill="#a0673a"/>' + logs + gable(34, 118, 62, 30, "#5a3a22") +
            door(70, 80, 14, 24, "#5a3a22") + windows(44, 72, 1, 1, 14, 12, 0, 0, lit={(0, 0)}) +
            windows(94, 72, 1, 1, 14, 12, 0, 0))


def farm():
    return (ground(80, 108, 72) + lawn(104, 4, 156) +
            '<rect x="20" y="54" width="64" height="50" fill="#c0392b" stroke="#8a2a20" stroke-width="1.2"/>'
            '<path d="M14 58 L52 26 L90 58 Z" fill="#7a2a20"/>'
            '<path d="M40 104 V76 H64 V104 M40 76 L64 104 M64 76 L40 104" stroke="#f4f6fa" stroke-width="2" fill="none"/>'
            '<rect x="46" y="58" width="12" height="10" fill="#f4f6fa"/>'
            '<rect x="96" y="36" width="22" height="68" rx="2" fill="#c9cfd8" stroke="#8a93a6"/>'
            '<path d="M96 36 Q107 22 118 36 Z" fill="#8a93a6"/>'
            + "".join(f'<path d="M96 {y} H118" stroke="#9aa3b5"/>' for y in range(48, 104, 12)) +
            "".join(f'<path d="M{x} 104 V92 M{x - 6} 96 H{x + 6}" stroke="#f2e3c6" stroke-width="2"/>' for x in range(128, 156, 10)) +
            tree(144, 80, 0.7))


def villa(modern=False):
    if modern:
        return (ground(80, 108, 72) + lawn() +
                '<rect x="12" y="92" width="50" height="12" rx="2" fill="#4fc3ff" stroke="#2b8cc4"/>'
                '<rect x="40" y="44" width="104" height="60" fill="#f4f6fa" stroke="#9aa3b5" stroke-width="1.2"/>'
                '<rect x="36" y="40" width="112" height="6" fill="#3a3d46"/>'
                '<rect x="84" y="20" width="56" height="24" fill="#e8eef5" stroke="#9aa3b5"/>'
                '<rect x="80" y="16" width="64" height="5" fill="#3a3d46"/>'
                '<rect x="48" y="56" width="60" height="36" fill="#2c3e5c" stroke="#f4f6fa" stroke-width="1.5"/>'
                '<path d="M68 56 V92 M88 56 V92" stroke="#f4f6fa" stroke-width="1.5"/>'
                + windows(92, 26, 2, 1, 20, 12, 6, 0, lit={(1, 0)}) + door(118, 76, 16, 28, "#3a3d46") + palm(24, 104))
    return (ground(80, 108, 72) + lawn() + palm(134, 104) +
            '<rect x="20" y="54" width="110" height="50" fill="#f7efe0" stroke="#c2b08a" stroke-width="1.2"/>'
            '<path d="M14 56 L40 36 L110 36 L136 56 Z" fill="#d0683a" stroke="#9a4a2a" stroke-width="1.2"/>'
            + "".join(f'<path d="M{x} 66 a6 6 0 0 1 12 0 V84 H{x} Z" fill="#2c3e5c" stroke="#f7efe0" stroke-width="1.5"/>'
                      for x in (30, 52, 96, 114)) +
            '<path d="M70 104 V80 a8 8 0 0 1 16 0 V104 Z" fill="#7a4a2a"/>'
            '<rect x="24" y="86" width="102" height="3" fill="#c2b08a"/>')


def tower():
    return (ground(80, 112, 40) +
            '<rect x="50" y="6" width="60" height="104" fill="#5b7fa6" stroke="#3a5a80" stroke-width="1.2"/>'
            '<rect x="56" y="10" width="48" height="96" fill="#8fb2d6"/>'
            + "".join(f'<path d="M56 {y} H104" stroke="#3a5a80" stroke-width="1.2"/>' for y in range(18, 106, 8)) +
            "".join(f'<path d="M{x} 10 V106" stroke="#3a5a80" stroke-width="1"/>' for x in range(68, 104, 12)) +
            '<rect x="68" y="42" width="12" height="8" fill="#ffd97a"/><rect x="80" y="74" width="12" height="8" fill="#ffd97a"/>'
            '<path d="M56 10 L104 60" stroke="#ffffff" stroke-width="6" opacity="0.15"/>'
            '<rect x="70" y="98" width="20" height="12" fill="#2c3e5c"/>')


def penthouse():
    return (ground(80, 112, 50) +
            '<rect x="36" y="54" width="88" height="56" fill="#3a4660" stroke="#262e40" stroke-width="1.2"/>'
            + windows(42, 60, 5, 3, 12, 9, 4, 7, lit={(1, 0), (4, 1), (2, 2)}, frame="#262e40") +
            '<rect x="30" y="48" width="100" height="6" fill="#c9cfd8"/>'
            '<rect x="50" y="22" width="66" height="26" fill="#e8eef5" stroke="#9aa3b5"/>'
            '<rect x="54" y="26" width="38" height="18" fill="#2c3e5c"/>'
            '<path d="M66 26 V44 M78 26 V44" stroke="#e8eef5" stroke-width="1.4"/>'
            '<rect x="96" y="40" width="30" height="8" rx="2" fill="#4fc3ff" stroke="#2b8cc4"/>'
            '<path d="M30 40 H48 M30 40 V48" stroke="#c9cfd8" stroke-width="1.6"/>'
            + tree(40, 48, 0.45))


def townhouses(count=3, colours=("#b5523b", "#c97b5a", "#8a4f3a"), storeys=3):
    parts = [ground(80, 108, 70), lawn(104, 6, 154)]
    width = 140 / count
    for i in range(count):
        x = 10 + i * width
        c = colours[i % len(colours)]
        top = 104 - storeys * 24 - 8
        parts.append(f'<rect x="{x}" y="{top}" width="{width}" height="{104 - top}" fill="{c}" stroke="{shade(c, 0.6)}"/>')
        parts.append(f'<rect x="{x - 1}" y="{top - 4}" width="{width + 2}" height="5" fill="{shade(c, 0.6)}"/>')
        parts.append(windows(x + 6, top + 8, 2, storeys - 1, (width - 18) / 2, 13, 6, 11,
                             lit={((i + 1) % 2, i % max(1, storeys - 1))}))
        parts.append(door(x + width / 2 - 6, 84, 12, 20, "#1f3d73" if i % 2 else "#2f6b3a"))
    return "".join(parts)


def grand_townhouse():
    return (ground(80, 108, 66) + lawn() +
            '<rect x="26" y="28" width="108" height="76" fill="#efe6d6" stroke="#b8a582" stroke-width="1.2"/>'
            '<path d="M20 30 L80 10 L140 30 Z" fill="#3f4a5e"/>'
            '<rect x="22" y="60" width="116" height="4" fill="#d8cbb3"/>'
            + windows(36, 36, 4, 1, 14, 16, 12, 0, lit={(2, 0)}) + windows(36, 70, 1, 1, 14, 16, 0, 0) +
            windows(110, 70, 1, 1, 14, 16, 0, 0) +
            '<rect x="66" y="70" width="28" height="34" fill="#efe6d6"/>'
            + door(72, 76, 16, 28, "#1c1c1f") +
            "".join(f'<rect x="{x}" y="64" width="4" height="40" fill="#ffffff" stroke="#b8a582"/>' for x in (64, 92)))


def mansion():
    return (ground(80, 108, 74) + lawn(104, 2, 158) +
            '<rect x="10" y="44" width="140" height="60" fill="#f4f6fa" stroke="#9aa3b5" stroke-width="1.2"/>'
            '<path d="M50 44 L80 20 L110 44 Z" fill="#e8eef5" stroke="#9aa3b5" stroke-width="1.2"/>'
            '<rect x="6" y="40" width="148" height="5" fill="#3f4a5e"/>'
            + "".join(f'<rect x="{x}" y="46" width="5" height="58" fill="#ffffff" stroke="#c9cfd8"/>'
                      for x in (54, 66, 88, 100)) +
            windows(16, 52, 2, 2, 12, 14, 8, 10, lit={(1, 0)}) + windows(116, 52, 2, 2, 12, 14, 8, 10, lit={(0, 1)}) +
            door(74, 76, 12, 28, "#1c1c1f"))


def castle():
    stone = "#a9adb8"

    def tower_at(x, w, top):
        crenels = "".join(f'<rect x="{x + i * w / 4}" y="{top - 6}" width="{w / 8}" height="6" fill="{stone}"/>'
                          for i in range(4))
        return (f'<rect x="{x}" y="{top}" width="{w}" height="{104 - top}" fill="{stone}" stroke="#6e7380" stroke-width="1.2"/>'
                + crenels + f'<rect x="{x + w / 2 - 3}" y="{top + 12}" width="6" height="10" rx="3" fill="#2c3e5c"/>')
    return (ground(80, 108, 74) + lawn(104, 2, 158) +
            f'<rect x="30" y="50" width="100" height="54" fill="{stone}" stroke="#6e7380" stroke-width="1.2"/>'
            + "".join(f'<rect x="{30 + i * 12.5}" y="44" width="6" height="6" fill="{stone}"/>' for i in range(8)) +
            tower_at(10, 26, 34) + tower_at(124, 26, 34) + tower_at(66, 28, 24) +
            '<path d="M80 18 V4" stroke="#6e7380" stroke-width="1.5"/>'
            '<path d="M80 4 L92 8 L80 12 Z" fill="#ff3b4a"/>'
            '<path d="M68 104 V84 a12 12 0 0 1 24 0 V104 Z" fill="#5a3a22"/>'
            + "".join(f'<path d="M{x} 84 V104" stroke="#3a2414" stroke-width="1"/>' for x in (74, 80, 86)) +
            "".join(f'<path d="M30 {y} H130" stroke="#8e939e" stroke-width="0.8"/>' for y in range(60, 104, 10)))


HOUSES = {1: small_house, 2: family_house, 3: flats, 4: cabin, 5: farm, 6: villa, 7: tower, 8: penthouse,
          9: lambda: villa(modern=True), 10: townhouses, 11: grand_townhouse, 12: mansion, 13: castle}


def build(out: pathlib.Path, rasterize) -> None:
    work = svgkit.work_dir(out, "possessions")
    jobs = []
    for number, draw in VEHICLES.items():
        source = work / f"veh{number}.svg"
        svgkit.write_if_changed(source, svgkit.svg(VW, VH, draw()))
        jobs.append((source, out / "images", f"veh{number}"))
    for number, draw in HOUSES.items():
        source = work / f"house{number}.svg"
        svgkit.write_if_changed(source, svgkit.svg(HW, HH, draw()))
        jobs.append((source, out / "images", f"house{number}"))
    svgkit.rasterize_all(jobs, rasterize)
