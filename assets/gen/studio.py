"""Pictures of the home studio's equipment, one per level, 96 x 96 units each:

  images/micro-1..13.jpg    microphones          images/monitor-1..9.jpg   monitor speakers
  images/adapt-1..8.jpg     acoustic treatment   images/laptop-1..17.jpg   computers
  images/soft-1..8.png      software (a window on transparent)

and the music tab's seven rating pictures images/1.png..7.png (40 x 16 units): a meter whose lit
bars and colour climb with the grade.

Level 1 of every slot is "none": the tile shows the first piece the artist can buy as a flat, dim
silhouette, a shadow of what is missing. Higher levels get bigger, shinier and more golden. The JPEG tiles sit on the panel colour (JPEG has no
transparency); they are drawn as SVG, rasterized, then converted by the build's JPEG tool.
"""
import math
import pathlib

import svgkit
from svgkit import shade

S = 96
PANEL_TOP, PANEL_BOTTOM = "#262b3d", "#171a26"
GOLD, GOLD_DARK = "#ffc94d", "#b8841f"



# The tile stands in a rounded frame on a panel (the home studio's rows): its corners are the
# panel's colour, and everything it draws stays inside a rounded square of this radius.
PANEL = "#1f2333"
TILE_RADIUS = 10


def tile(body: str, glow: float = 0.0, dim: bool = False) -> str:
    """A rounded tile on the panel gradient, with an optional golden glow behind the equipment; DIM
    draws the equipment as its silhouette (the missing piece). The blue spotlight and the glow fade
    to nothing well inside the tile's edges, so neither is cut off by them."""
    if dim:
        body = ghost(body)
    defs = (f'<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{PANEL_TOP}"/>'
            f'<stop offset="1" stop-color="{PANEL_BOTTOM}"/></linearGradient>'
            '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffc94d" stop-opacity="0.55"/>'
            '<stop offset="0.6" stop-color="#ffc94d" stop-opacity="0.2"/>'
            '<stop offset="1" stop-color="#ffc94d" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="spot" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#65a0fe" stop-opacity="0.22"/>'
            '<stop offset="0.6" stop-color="#65a0fe" stop-opacity="0.08"/>'
            '<stop offset="1" stop-color="#65a0fe" stop-opacity="0"/></radialGradient>'
            f'<clipPath id="inside"><rect width="{S}" height="{S}" rx="{TILE_RADIUS}"/></clipPath>')
    glow_part = f'<circle cx="48" cy="46" r="42" fill="url(#glow)" opacity="{glow}"/>' if glow else ""
    return svgkit.svg(S, S, f'<rect width="{S}" height="{S}" fill="{PANEL}"/>'
                            f'<g clip-path="url(#inside)"><rect width="{S}" height="{S}" fill="url(#bg)"/>'
                            f'<circle cx="48" cy="46" r="40" fill="url(#spot)"/>{glow_part}{body}'
                            '<ellipse cx="48" cy="88" rx="26" ry="3" fill="#000" opacity="0.35"/></g>', defs)


def ghost(body: str, colour: str = "#8a93a6", opacity: float = 0.3) -> str:
    """BODY flattened into one dim shape of COLOUR: the silhouette of a piece the artist does not have."""
    ident = "ghost" + colour.lstrip("#")
    return (f'<defs><filter id="{ident}" filterUnits="userSpaceOnUse" x="0" y="0" width="{S}" height="{S}">'
            f'<feFlood flood-color="{colour}"/><feComposite in2="SourceAlpha" operator="in"/></filter></defs>'
            f'<g filter="url(#{ident})" opacity="{opacity}">{body}</g>')


def metal(ident: str, colour: str) -> str:
    return (f'<linearGradient id="{ident}" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{shade(colour, 0.6)}"/><stop offset="0.35" stop-color="{shade(colour, 1.35)}"/>'
            f'<stop offset="0.6" stop-color="{colour}"/><stop offset="1" stop-color="{shade(colour, 0.55)}"/>'
            '</linearGradient>')


# --- microphones -----------------------------------------------------------------------------

def mic(body: str, head: str, shape: str, stand: str, w=18, h=44, glow=0.0, ring=None, dim=False) -> str:
    """A microphone: a HEAD grille of SHAPE ("round", "long", "ball", "retro") on a BODY, on a
    STAND ("desk", "tripod", "boom", "shock")."""
    cx, top = 48, 14
    parts = [f'<defs>{metal("mb", body)}{metal("mh", head)}</defs>']
    if stand == "tripod":
        parts.append('<path d="M48 66 L34 86 M48 66 L62 86 M48 66 L48 86" stroke="#3a3d46" stroke-width="3" stroke-linecap="round"/>')
    elif stand == "desk":
        parts.append('<path d="M48 64 V82" stroke="#3a3d46" stroke-width="4"/><ellipse cx="48" cy="84" rx="16" ry="4" fill="#2b2f3a"/>')
    elif stand == "boom":
        parts.append('<path d="M48 66 V86 M30 86 H66" stroke="#3a3d46" stroke-width="3.4" stroke-linecap="round"/>')
    if shape == "ball":
        parts.append(f'<circle cx="48" cy="38" r="22" fill="url(#mh)" stroke="{shade(head, 0.5)}" stroke-width="1.4"/>'
                     f'<path d="M32 38 H64" stroke="{shade(head, 0.6)}" stroke-width="2"/>'
                     '<circle cx="48" cy="38" r="4" fill="#2b2f3a"/>'
                     '<path d="M48 60 V66" stroke="#3a3d46" stroke-width="4"/>')
    elif shape == "retro":
        parts.append(f'<rect x="30" y="16" width="36" height="46" rx="16" fill="url(#mh)" stroke="{shade(head, 0.5)}" stroke-width="1.4"/>'
                     + "".join(f'<path d="M{x} 20 V58" stroke="{shade(head, 0.55)}" stroke-width="1.6"/>' for x in range(36, 62, 4)) +
                     f'<rect x="30" y="36" width="36" height="6" fill="{shade(head, 0.8)}"/>'
                     '<path d="M48 62 V66" stroke="#3a3d46" stroke-width="5"/>')
    else:
        head_h = h * (0.38 if shape == "round" else 0.5)
        parts.append(f'<rect x="{cx - w / 2}" y="{top + head_h - 4}" width="{w}" height="{h - head_h + 8}" rx="{w * 0.3}" '
                     f'fill="url(#mb)" stroke="{shade(body, 0.5)}" stroke-width="1.2"/>')
        if ring:
            parts.append(f'<rect x="{cx - w / 2 - 0.5}" y="{top + head_h + 2}" width="{w + 1}" height="4" fill="{ring}"/>')
        parts.append(f'<rect x="{cx - w / 2 - 1}" y="{top}" width="{w + 2}" height="{head_h + 2}" rx="{(w + 2) / 2}" '
                     f'fill="url(#mh)" stroke="{shade(head, 0.5)}" stroke-width="1.2"/>')
        mesh = "".join(f'<path d="M{cx - w / 2 + 2} {y} H{cx + w / 2 - 2}"/>' for y in range(int(top + 5), int(top + head_h), 3))
        parts.append(f'<g stroke="{shade(head, 0.6)}" stroke-width="0.9" opacity="0.8">{mesh}</g>')
        parts.append(f'<path d="M48 {top + h + 4} V66" stroke="#3a3d46" stroke-width="4"/>')
    if stand == "shock":
        parts.append('<circle cx="48" cy="40" r="26" fill="none" stroke="#3a3d46" stroke-width="3"/>'
                     '<path d="M22 40 L30 40 M66 40 L74 40 M48 66 V86 M34 86 H62" stroke="#3a3d46" stroke-width="3" stroke-linecap="round"/>')
    parts.append(f'<path d="M{cx - 4} {top + 6} Q{cx - 6} {top + 14} {cx - 4} {top + 22}" stroke="#ffffff" stroke-width="2" '
                 'fill="none" opacity="0.5" stroke-linecap="round"/>')
    return tile("".join(parts), glow, dim)


MICS = [
    lambda: mic("#2b2f3a", "#6e7380", "round", "desk", w=14, h=46, dim=True),
    lambda: mic("#2b2f3a", "#6e7380", "round", "desk", w=14, h=46),
    lambda: mic("#3a4660", "#9aa3b5", "long", "desk", w=16, h=44),
    lambda: mic("#f2f4f8", "#f2f4f8", "ball", "tripod"),
    lambda: mic("#8a93a6", "#c9cfd8", "long", "desk", w=18, h=40),
    lambda: mic("#b9c0cc", "#dfe3ea", "long", "desk", w=22, h=50),
    lambda: mic("#c9cfd8", "#eef1f5", "retro", "boom"),
    lambda: mic("#cbbf9a", "#b9ad88", "long", "boom", w=20, h=54, ring="#3a3d46"),
    lambda: mic("#c9cfd8", "#dfe3ea", "round", "shock", w=16, h=40),
    lambda: mic("#1c1c1f", "#d9b44a", "long", "shock", w=18, h=46, ring=GOLD),
    lambda: mic("#c9cfd8", "#e8eaee", "long", "shock", w=20, h=50, glow=0.2),
    lambda: mic("#b58a3a", "#e0c070", "long", "shock", w=22, h=52, glow=0.35, ring="#3a3d46"),
    lambda: mic("#d9a92c", "#ffe08a", "long", "shock", w=22, h=54, glow=0.7, ring="#1c1c1f"),
]


# --- monitor speakers ------------------------------------------------------------------------

def speaker(cx, bottom, w, h, body, cone, trim=None, woofers=1):
    parts = [f'<rect x="{cx - w / 2}" y="{bottom - h}" width="{w}" height="{h}" rx="{w * 0.12}" fill="{body}" '
             f'stroke="{shade(body, 0.55)}" stroke-width="1.2"/>',
             f'<rect x="{cx - w / 2 + 2}" y="{bottom - h + 2}" width="{w * 0.3}" height="{h - 4}" rx="{w * 0.1}" '
             'fill="#ffffff" opacity="0.06"/>']
    tw = w * 0.14
    parts.append(f'<circle cx="{cx}" cy="{bottom - h + w * 0.24}" r="{tw}" fill="#1b1d24" stroke="{trim or shade(body, 1.4)}" '
                 'stroke-width="1.2"/>')
    r = w * 0.34 / (1 if woofers == 1 else 1.25)
    for k in range(woofers):
        cy = bottom - r - w * 0.12 - k * (2 * r + 3)
        parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{cone}" stroke="{trim or "#0e0f13"}" stroke-width="{1.6 if trim else 1.2}"/>'
                     f'<circle cx="{cx}" cy="{cy}" r="{r * 0.55}" fill="{shade(cone, 0.75)}"/>'
                     f'<circle cx="{cx}" cy="{cy}" r="{r * 0.25}" fill="{shade(cone, 1.2)}"/>')
    return "".join(parts)


def monitors(w, h, body, cone, trim=None, woofers=1, glow=0.0, dim=False):
    gap = 2
    return tile(speaker(48 - w / 2 - gap, 84, w, h, body, cone, trim, woofers) +
                speaker(48 + w / 2 + gap, 84, w, h, body, cone, trim, woofers), glow, dim)


MONITORS = [
    lambda: monitors(26, 36, "#2b2f3a", "#3a3d46", dim=True),
    lambda: monitors(26, 36, "#2b2f3a", "#3a3d46"),
    lambda: monitors(28, 40, "#1c1c1f", "#454a56", trim="#9aa3b5"),
    lambda: monitors(30, 44, "#1c1c1f", "#3a3d46", trim="#2f9aa0"),
    lambda: monitors(32, 48, "#1c1c1f", "#f2c400"),
    lambda: monitors(34, 54, "#1c1c1f", "#f2c400", trim="#f2c400"),
    lambda: monitors(36, 60, "#e8eaee", "#2b2f3a", trim="#9aa3b5", woofers=1),
    lambda: monitors(38, 66, "#2b2f3a", "#5b86c6", trim="#c9cfd8", woofers=2, glow=0.25),
    lambda: monitors(40, 70, "#c9cfd8", "#2b2f3a", trim=GOLD, woofers=2, glow=0.6),
]


# --- acoustic treatment ----------------------------------------------------------------------

def wall(inner: str, glow=0.0, dim=False) -> str:
    """A bare wall with the treatment on it; DIM leaves the wall bare but for the treatment's silhouette."""
    return tile('<rect x="10" y="10" width="76" height="76" rx="6" fill="#3a3f52"/>' +
                (ghost(inner, "#11131b", 0.45) if dim else inner), glow)


def foam(x, y, n, size, colour):
    parts = []
    for r in range(n):
        for c in range(n):
            px, py = x + c * size, y + r * size
            horizontal = (r + c) % 2 == 0
            lines = "".join((f'<path d="M{px + 1} {py + k} H{px + size - 1}"/>' if horizontal else
                             f'<path d="M{px + k} {py + 1} V{py + size - 1}"/>') for k in range(3, int(size), 3))
            parts.append(f'<rect x="{px}" y="{py}" width="{size - 1}" height="{size - 1}" fill="{colour}"/>'
                         f'<g stroke="{shade(colour, 0.65)}" stroke-width="1.2">{lines}</g>')
    return "".join(parts)


def diffusor(x, y, cols, rows, size, colour, seed=1):
    parts = []
    for r in range(rows):
        for c in range(cols):
            depth = ((r * 7 + c * 3 + seed) % 5) / 4
            parts.append(f'<rect x="{x + c * size}" y="{y + r * size}" width="{size - 1}" height="{size - 1}" '
                         f'fill="{shade(colour, 0.6 + 0.6 * depth)}"/>')
    return "".join(parts)


ADAPT = [
    lambda: wall(foam(18, 18, 4, 15, "#2b2f3a"), dim=True),
    lambda: wall(foam(30, 30, 2, 18, "#3a3d46")),
    lambda: wall(foam(18, 18, 4, 15, "#2b2f3a")),
    lambda: wall("".join(f'<rect x="{x}" y="18" width="18" height="60" rx="3" fill="{c}" stroke="{shade(c, 0.6)}"/>'
                         for x, c in ((16, "#5b6b8a"), (39, "#8a5b6b"), (62, "#5b6b8a")))),
    lambda: wall(diffusor(18, 18, 6, 6, 10, "#a07850")),
    lambda: wall("".join(f'<rect x="{x}" y="14" width="5" height="68" rx="1" fill="#b07a4a" stroke="#7a4a2a" stroke-width="0.6"/>'
                         for x in range(16, 82, 7))),
    lambda: wall('<path d="M10 10 L40 10 L10 40 Z M86 10 L56 10 L86 40 Z" fill="#2b2f3a"/>' +
                 foam(30, 36, 2, 18, "#2b2f3a") +
                 "".join(f'<rect x="{x}" y="14" width="4" height="20" rx="1" fill="#b07a4a"/>' for x in range(40, 58, 6)), 0.2),
    lambda: wall(diffusor(14, 14, 9, 9, 7.6, "#c89a5a", seed=3), 0.5),
]


# --- software --------------------------------------------------------------------------------

def window(inner: str, accent="#65a0fe", glow=0.0, dim=False) -> str:
    glow_part = ('<defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffc94d" '
                 'stop-opacity="0.6"/><stop offset="1" stop-color="#ffc94d" stop-opacity="0"/></radialGradient></defs>'
                 f'<circle cx="48" cy="48" r="44" fill="url(#g)" opacity="{glow}"/>') if glow else ""
    body = ('<rect x="8" y="14" width="80" height="68" rx="6" fill="#1b1e2a" stroke="#3a4058" stroke-width="1.4"/>'
            f'<path d="M8 20 a6 6 0 0 1 6 -6 H82 a6 6 0 0 1 6 6 V24 H8 Z" fill="{accent}"/>'
            '<circle cx="15" cy="19" r="1.8" fill="#ff5f57"/><circle cx="21" cy="19" r="1.8" fill="#febc2e"/>'
            '<circle cx="27" cy="19" r="1.8" fill="#28c840"/>' + inner)
    if dim:
        # The window's silhouette, with what it would show cut out of it in the background's colour.
        return svgkit.svg(S, S, ghost(body) + ghost(inner, "#11131b", 0.5))
    return svgkit.svg(S, S, glow_part + body)


def tracks(n):
    colours = ["#3ddc84", "#4fc3ff", "#ffc94d", "#ff6fa8", "#b39ddb"]
    parts = []
    for i in range(n):
        y = 30 + i * 10
        parts.append(f'<rect x="14" y="{y}" width="12" height="7" rx="1.5" fill="#2b3146"/>')
        for k in range(3):
            x = 30 + k * 18 + (i * 5) % 9
            parts.append(f'<rect x="{x}" y="{y}" width="{10 + (i + k) % 3 * 3}" height="7" rx="1.5" fill="{colours[i % 5]}" opacity="0.85"/>')
    return "".join(parts)


def knobs(n, colour):
    parts = []
    for i in range(n):
        x, y = 22 + (i % 4) * 17, 40 + (i // 4) * 20
        a = math.radians(-220 + (i * 47) % 260)
        parts.append(f'<circle cx="{x}" cy="{y}" r="6.5" fill="#2b3146" stroke="{colour}" stroke-width="1.6"/>'
                     f'<path d="M{x} {y} L{x + 5 * math.cos(a):.1f} {y + 5 * math.sin(a):.1f}" stroke="#f2f4f8" '
                     'stroke-width="1.6" stroke-linecap="round"/>')
    return "".join(parts)


def pads(cols, rows, colours):
    parts = []
    size = 60 / cols
    for r in range(rows):
        for c in range(cols):
            colour = colours[(r * cols + c) % len(colours)]
            parts.append(f'<rect x="{18 + c * size}" y="{30 + r * size * 0.8}" width="{size - 3}" height="{size * 0.8 - 3}" '
                         f'rx="2.5" fill="{colour}"/>')
    return "".join(parts)


def eq_curve(colour):
    return ('<path d="M14 70 H82" stroke="#3a4058" stroke-width="1"/>'
            + "".join(f'<path d="M{x} 30 V76" stroke="#2b3146" stroke-width="1"/>' for x in range(22, 82, 12)) +
            f'<path d="M14 60 C24 60 26 40 36 42 C46 44 48 64 58 62 C68 60 70 36 82 34" stroke="{colour}" '
            'stroke-width="2.6" fill="none" stroke-linecap="round"/>'
            f'<path d="M14 60 C24 60 26 40 36 42 C46 44 48 64 58 62 C68 60 70 36 82 34 V76 H14 Z" fill="{colour}" opacity="0.15"/>')


SOFT = [
    lambda: window(tracks(4), dim=True),
    lambda: window(tracks(4)),
    lambda: window(knobs(4, "#4fc3ff") + '<rect x="16" y="60" width="64" height="14" rx="3" fill="#2b3146"/>'
                   '<path d="M20 67 Q30 60 40 67 T60 67 T80 67" stroke="#4fc3ff" stroke-width="1.6" fill="none"/>'),
    lambda: window(pads(4, 3, ["#ff6fa8", "#ffc94d", "#3ddc84", "#4fc3ff"]), "#ff6fa8"),
    lambda: window(pads(4, 4, ["#ff6fa8", "#ffc94d", "#3ddc84", "#4fc3ff", "#b39ddb"]), "#b39ddb"),
    lambda: window(eq_curve("#3ddc84"), "#3ddc84"),
    lambda: window(pads(5, 4, ["#ff3b4a", "#ff8f3b", "#ffc94d", "#3ddc84", "#4fc3ff", "#b39ddb"]), "#ff8f3b", 0.25),
    lambda: window(knobs(8, GOLD), GOLD, 0.6),
]


# --- computers -------------------------------------------------------------------------------

def laptop(level: int, dim: bool = False) -> str:
    """Level 2 is a chunky beige machine; each level after is thinner, wider, brighter, and the top
    ones are gaming machines with a glowing keyboard."""
    t = (level - 2) / 15
    bodies = ["#c9c2b0", "#b9b4a6", "#8a93a6", "#6e7380", "#3a3d46", "#2b2f3a", "#c9cfd8", "#dfe3ea",
              "#9aa3b5", "#2b2f3a", "#1c1c1f", "#1c1c1f", "#23252d", "#1c1c1f", "#c9a24a", "#d9b44a"]
    body = bodies[level - 2]
    width = 52 + t * 24
    screen_h = 34 + t * 10
    thick = 7 - t * 4.5
    x0 = 48 - width / 2
    base_y = 74
    screens = [("#2b5fd9", "#4fc3ff"), ("#1f3f8a", "#65a0fe"), ("#3a2a6a", "#b39ddb"), ("#0f3a3a", "#3ddc84")]
    top, bottom = screens[level % len(screens)]
    grad = (f'<linearGradient id="scr" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{bottom}"/>'
            f'<stop offset="1" stop-color="{top}"/></linearGradient>')
    parts = [f'<defs>{grad}</defs>',
             f'<rect x="{x0 + 2}" y="{base_y - screen_h - 2}" width="{width - 4}" height="{screen_h}" rx="3" fill="{body}" '
             f'stroke="{shade(body, 0.55)}" stroke-width="1.2"/>',
             f'<rect x="{x0 + 5}" y="{base_y - screen_h + 1}" width="{width - 10}" height="{screen_h - 7}" rx="1.5" fill="url(#scr)"/>']
    # What the screen shows: a DAW's tracks.
    for i in range(3):
        y = base_y - screen_h + 5 + i * (screen_h - 12) / 3
        parts.append(f'<rect x="{x0 + 9}" y="{y:.1f}" width="{(width - 20) * (0.5 + 0.15 * ((i + level) % 3)):.1f}" '
                     f'height="{(screen_h - 16) / 4:.1f}" rx="1" fill="#ffffff" opacity="0.35"/>')
    parts.append(f'<path d="M{x0 + 5} {base_y - screen_h + 1} L{x0 + width * 0.45} {base_y - screen_h + 1} '
                 f'L{x0 + 5} {base_y - 12} Z" fill="#ffffff" opacity="0.08"/>')
    parts.append(f'<path d="M{x0 - 4} {base_y} L{x0 + width + 4} {base_y} L{x0 + width + 1} {base_y + thick} '
                 f'L{x0 - 1} {base_y + thick} Z" fill="{body}" stroke="{shade(body, 0.55)}" stroke-width="1.2"/>'
                 f'<rect x="{48 - 8}" y="{base_y}" width="16" height="{min(2.0, thick / 2)}" fill="{shade(body, 0.7)}"/>')
    if level >= 13:
        colours = ["#ff3b4a", "#ffc94d", "#3ddc84", "#4fc3ff", "#b39ddb"]
        for k, c in enumerate(colours):
            parts.append(f'<rect x="{x0 + k * width / 5}" y="{base_y + thick}" width="{width / 5}" height="1.6" fill="{c}"/>')
    if level >= 16:
        parts.append(f'<path d="M48 {base_y - screen_h / 2 - 6} l2 4 4 .6 -3 3 .8 4.4 -3.8 -2 -3.8 2 .8 -4.4 -3 -3 4 -.6 Z" '
                     f'fill="{GOLD}"/>')
    return tile("".join(parts), 0.6 if level == 17 else (0.3 if level >= 15 else 0.0), dim)


LAPTOPS = [lambda: laptop(2, dim=True)] + \
          [lambda level=level: laptop(level) for level in range(2, 18)]


# --- rating pictures -------------------------------------------------------------------------

GRADE_COLOURS = ["#ff3b4a", "#ff7a3b", "#ffb03b", "#ffd54d", "#b6e04d", "#3ddc84", "#ffc94d"]


def rating(grade: int) -> str:
    """Seven bars rising left to right; the first GRADE are lit in the grade's colour."""
    colour = GRADE_COLOURS[grade - 1]
    parts = []
    for k in range(7):
        h = 5 + k * 1.5
        lit = k < grade
        parts.append(f'<rect x="{1 + k * 5.6:.1f}" y="{15 - h:.1f}" width="4.2" height="{h:.1f}" rx="1.2" '
                     f'fill="{colour if lit else "#3a4058"}"/>')
    if grade == 7:
        parts.append('<path d="M36 1.5 l0.9 1.9 2 .3 -1.5 1.4 .4 2 -1.8 -1 -1.8 1 .4 -2 -1.5 -1.4 2 -.3 Z" fill="#fff6d0"/>')
    return svgkit.svg(40, 16, "".join(parts))


def build(out: pathlib.Path, rasterize) -> None:
    work = svgkit.work_dir(out, "studio")
    images = out / "images"
    jpegs, jobs = [], []
    for prefix, drawings in (("micro-", MICS), ("monitor-", MONITORS), ("adapt-", ADAPT), ("laptop-", LAPTOPS)):
        for level, draw in enumerate(drawings, 1):
            source = work / f"{prefix}{level}.svg"
            svgkit.write_if_changed(source, draw())
            jobs.append((source, work, f"{prefix}{level}"))
            jpegs.append(f"{prefix}{level}")
    for level, draw in enumerate(SOFT, 1):
        source = work / f"soft-{level}.svg"
        svgkit.write_if_changed(source, draw())
        jobs.append((source, images, f"soft-{level}"))
    for grade in range(1, 8):
        source = work / f"rating{grade}.svg"
        svgkit.write_if_changed(source, rating(grade))
        jobs.append((source, images, str(grade)))
    svgkit.rasterize_all(jobs, rasterize)
    conversions = [(work / f"{name}{suffix}.png", images / f"{name}{suffix}.jpg")
                   for name in jpegs for suffix in svgkit.SCALES]
    svgkit.rasterize_all(conversions, svgkit.to_jpeg)
