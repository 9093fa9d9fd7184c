"""The portrait's tops (t1..t23 in both folders): tees, hoodies, jackets, jerseys, knits and
more, in their own colours (they are not tinted), drawn over the shoulders at the foot of the canvas.

A top is one garment silhouette with a neckline, optionally an open front showing a shirt under it,
and details: collars, hoods, logos, stripes, patterns and chains. Each is shaded the same way: a
gradient from a touch of light at the shoulders to shadow at the bottom, darker seams and folds.
"""
import math

from avatar import W, H, mirror
from svgkit import shade

GOLD, GOLD_DARK = "#ffc94d", "#b8841f"



class Top:
    """Drawing helpers for one top of one folder."""

    def __init__(self, b, layer):
        self.b = b
        self.layer = layer
        self.ny = 183
        if b.sex == "m":
            self.nl, self.nr = 78, 122
            self.left = "M-2 240 L0 226 C4 211 18 203 40 198 C58 194 72 190 78 183"
            self.right = "C128 190 142 194 160 198 C182 203 196 211 200 226 L202 240 Z"
            self.seams = ["M34 240 C35 226 40 213 50 203", "M166 240 C165 226 160 213 150 203"]
        else:
            self.nl, self.nr = 84, 116
            self.left = "M10 240 C12 222 22 210 42 204 C60 199 76 194 84 183"
            self.right = "C124 194 140 199 158 204 C178 210 188 222 190 240 Z"
            self.seams = ["M40 240 C41 227 45 215 54 207", "M160 240 C159 227 155 215 146 207"]

    def neckline(self, kind: str) -> str:
        ny, nl, nr = self.ny, self.nl, self.nr
        if kind == "v":
            return f"L100 {ny + 30} L{nr} {ny}"
        if kind == "scoop":
            return f"C{nl + 4} {ny + 28} {nr - 4} {ny + 28} {nr} {ny}"
        if kind == "wide":
            return f"C{nl - 2} {ny + 16} {nr + 2} {ny + 16} {nr} {ny}"
        return f"Q100 {ny + 18} {nr} {ny}"

    def outline(self, neck="crew") -> str:
        return f"{self.left} {self.neckline(neck)} {self.right}"

    def body(self, colour, neck="crew", d=None, rib=True):
        """The garment in COLOUR with its shading, seams and (for knit necklines) a ribbed band."""
        d = d or self.outline(neck)
        layer = self.layer
        grad = layer.uid("g")
        layer.define(f'<linearGradient id="{grad}" gradientUnits="userSpaceOnUse" x1="0" y1="183" x2="0" y2="240">'
                     f'<stop offset="0" stop-color="#fff" stop-opacity="0.10"/>'
                     f'<stop offset="1" stop-color="#000" stop-opacity="0.22"/></linearGradient>')
        layer.add(f'<path d="{d}" fill="{colour}" stroke="{shade(colour, 0.7)}" stroke-width="1.4" '
                  'stroke-linejoin="round"/>')
        clip = layer.clip(d)
        self.clip_id = clip
        seams = "".join(f'<path d="{s}"/>' for s in self.seams)
        layer.add(f'<g clip-path="url(#{clip})"><rect width="{W}" height="{H}" fill="url(#{grad})"/>'
                  f'<g fill="none" stroke="{shade(colour, 0.75)}" stroke-width="1.6" opacity="0.8">{seams}</g></g>')
        if rib and neck in ("crew", "v", "scoop", "wide"):
            layer.add(f'<path d="M{self.nl} {self.ny} {self.neckline(neck)}" fill="none" '
                      f'stroke="{shade(colour, 0.8)}" stroke-width="4" stroke-linejoin="round"/>')

    def inside(self, *parts: str) -> None:
        """Draws PARTS clipped to the last garment body."""
        self.layer.add(f'<g clip-path="url(#{self.clip_id})">{"".join(parts)}</g>')

    def open_front(self, jacket, shirt, shirt_neck="crew", gap=14, lapels=True, zip_=False):
        """A jacket worn open over a shirt: the shirt shows in a V down the middle."""
        ny, nl, nr = self.ny, self.nl, self.nr
        self.body(jacket, rib=False, d=f"{self.left} L{nr} {ny} {self.right}")
        shirt_d = f"M{nl + 1} {ny} {self.neckline(shirt_neck)} L{100 + gap} 240 L{100 - gap} 240 Z"
        self.inside(f'<path d="{shirt_d}" fill="{shirt}"/>',
                    f'<path d="M{nl + 1} {ny} {self.neckline(shirt_neck)}" fill="none" '
                    f'stroke="{shade(shirt, 0.8)}" stroke-width="3.5"/>')
        edge = shade(jacket, 0.65)
        if lapels:
            for side in (-1, 1):
                x = nl if side < 0 else nr
                lapel = (f"M{x} {ny - 1} L{100 + side * gap * 0.55} 222 L{100 + side * (gap + 10)} 214 "
                         f"L{x + side * 8} {ny + 10} Z")
                self.inside(f'<path d="{lapel}" fill="{shade(jacket, 0.9)}" stroke="{edge}" stroke-width="1.2"/>')
        for side in (-1, 1):
            self.inside(f'<path d="M{nl if side < 0 else nr} {ny} L{100 + side * gap} 240" stroke="{edge}" '
                        'stroke-width="2" fill="none"/>')
        if zip_:
            for side in (-1, 1):
                self.inside(f'<path d="M{100 + side * (gap + 2)} 200 L{100 + side * (gap + 1)} 240" '
                            f'stroke="#c9c9c9" stroke-width="1.6" stroke-dasharray="1.5 1.5"/>')

    def collar(self, colour, spread=16, height=18):
        """A shirt collar: two points turned down at either side of the neck."""
        ny, nl, nr = self.ny, self.nl, self.nr
        for side in (-1, 1):
            x = nl if side < 0 else nr
            d = (f"M{x + side * 2} {ny - 8} L{100 + side * 3} {ny + height - 2} L{x - side * 2 + side * spread * 0.1} "
                 f"{ny + height + 4} L{x + side * (spread * 0.5)} {ny + 2} Z")
            self.layer.add(f'<path d="{d}" fill="{colour}" stroke="{shade(colour, 0.7)}" stroke-width="1.2" '
                           'stroke-linejoin="round"/>')

    def hood(self, colour):
        """A hood lying bunched behind the neck, with its drawstrings hanging in front."""
        ny, nl, nr = self.ny, self.nl, self.nr
        d = (f"M{nl - 12} {ny + 6} C{nl - 14} {ny - 6} {nl - 4} {ny - 10} {nl + 2} {ny - 8} "
             f"Q100 {ny + 14} {nr - 2} {ny - 8} C{nr + 4} {ny - 10} {nr + 14} {ny - 6} {nr + 12} {ny + 6} "
             f"C{nr + 4} {ny + 22} {nl - 4} {ny + 22} {nl - 12} {ny + 6} Z")
        self.layer.add(f'<path d="{d}" fill="{shade(colour, 0.9)}" stroke="{shade(colour, 0.65)}" stroke-width="1.4"/>')
        self.layer.add(f'<path d="M{nl - 2} {ny + 6} Q100 {ny + 26} {nr + 2} {ny + 6}" fill="none" '
                       f'stroke="{shade(colour, 0.7)}" stroke-width="1.6"/>')
        for x in (92, 108):
            self.layer.add(f'<path d="M{x} {ny + 14} Q{x + (x - 100) * 0.2} {ny + 28} {x - (x - 100) * 0.1} {ny + 40}" '
                           f'stroke="#f2f2f2" stroke-width="2" fill="none" stroke-linecap="round"/>'
                           f'<rect x="{x - (x - 100) * 0.1 - 1.5}" y="{ny + 38}" width="3" height="6" rx="1" '
                           f'fill="#d0d0d0"/>')

    def turtleneck(self, colour):
        x0, x1 = self.b.neck
        d = (f"M{x0 - 3} 168 Q100 172 {x1 + 3} 168 L{x1 + 5} 190 Q100 196 {x0 - 5} 190 Z")
        self.layer.add(f'<path d="{d}" fill="{colour}" stroke="{shade(colour, 0.7)}" stroke-width="1.4"/>')
        ribs = "".join(f'<path d="M{x} 170 L{x} 192"/>' for x in range(x0, x1 + 1, 4))
        clip = self.layer.clip(d)
        self.layer.add(f'<g clip-path="url(#{clip})" stroke="{shade(colour, 0.8)}" stroke-width="1.3">{ribs}</g>')

    def chain(self, depth=210, thick=2.6, pendant=None):
        """A gold chain around the neck, optionally with a pendant at its lowest point."""
        nl, nr, ny = self.nl + 4, self.nr - 4, self.ny - 2
        d = f"M{nl} {ny} C{nl + 2} {depth + 2} {nr - 2} {depth + 2} {nr} {ny}"
        self.layer.add(f'<path d="{d}" fill="none" stroke="{GOLD_DARK}" stroke-width="{thick + 1.4}" '
                       'stroke-linecap="round"/>'
                       f'<path d="{d}" fill="none" stroke="{GOLD}" stroke-width="{thick}" '
                       f'stroke-dasharray="{thick * 1.3} {thick * 0.5}" stroke-linecap="round"/>')
        bottom = ny + (depth + 2 - ny) * 0.75
        if pendant == "disc":
            self.layer.add(f'<circle cx="100" cy="{bottom + 7}" r="7" fill="{GOLD}" stroke="{GOLD_DARK}" '
                           'stroke-width="1.5"/>'
                           f'<circle cx="100" cy="{bottom + 7}" r="3" fill="none" stroke="{GOLD_DARK}" stroke-width="1.2"/>')
        elif pendant == "cross":
            self.layer.add(f'<path d="M100 {bottom} V{bottom + 16} M94 {bottom + 5} H106" stroke="{GOLD_DARK}" '
                           f'stroke-width="5" stroke-linecap="round"/><path d="M100 {bottom} V{bottom + 16} '
                           f'M94 {bottom + 5} H106" stroke="{GOLD}" stroke-width="3" stroke-linecap="round"/>')
        elif pendant == "heart":
            self.layer.add(f'<path d="M100 {bottom + 12} C92 {bottom + 6} 94 {bottom} 100 {bottom + 4} '
                           f'C106 {bottom} 108 {bottom + 6} 100 {bottom + 12} Z" fill="{GOLD}" '
                           f'stroke="{GOLD_DARK}" stroke-width="1.2"/>')

    def text(self, s, x, y, size, colour, font="Bebas Neue", weight="normal", stroke=None):
        extra = f' stroke="{stroke}" stroke-width="1.2" paint-order="stroke"' if stroke else ""
        self.layer.add(f'<text x="{x}" y="{y}" font-family="{font}" font-weight="{weight}" font-size="{size}" '
                       f'text-anchor="middle" fill="{colour}"{extra}>{s}</text>')

    def pattern(self, ident_prefix, size, body, background=None):
        ident = self.layer.uid(ident_prefix)
        bg = f'<rect width="{size}" height="{size}" fill="{background}"/>' if background else ""
        self.layer.define(f'<pattern id="{ident}" patternUnits="userSpaceOnUse" width="{size}" height="{size}">'
                          f'{bg}{body}</pattern>')
        return ident


def star(cx, cy, r, colour):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.2f} {cy + rr * math.sin(a):.2f}")
    return f'<path d="M{" L".join(pts)} Z" fill="{colour}" stroke-linejoin="round"/>'


def bolt(cx, cy, s, colour):
    return (f'<path transform="translate({cx} {cy}) scale({s})" d="M2 -10 L-6 2 H0 L-2 10 L6 -2 H0 Z" '
            f'fill="{colour}" stroke="{colour}" stroke-width="1" stroke-linejoin="round"/>')


def heart(cx, cy, s, colour):
    return (f'<path transform="translate({cx} {cy}) scale({s})" d="M0 8 C-10 1 -8 -7 0 -3 C8 -7 10 1 0 8 Z" '
            f'fill="{colour}"/>')


# --- the garments ----------------------------------------------------------------------------

def tee(colour, neck="crew", logo=None):
    def draw(t: Top):
        t.body(colour, neck)
        if logo:
            logo(t)
    return draw


def hoodie(colour, logo=None, strings=True):
    def draw(t: Top):
        t.body(colour, "crew", rib=False)
        if not logo:
            pocket = "M78 226 L122 226 L128 240 L72 240 Z"
            t.inside(f'<path d="{pocket}" fill="none" stroke="{shade(colour, 0.75)}" stroke-width="1.6"/>')
        if strings:
            t.hood(colour)
        if logo:
            # Below the drawstrings, where a print sits on a hoodie.
            t.layer.add('<g transform="translate(0 12)">')
            logo(t)
            t.layer.add("</g>")
    return draw


def jacket(colour, shirt, shirt_neck="crew", lapels=True, zip_=False, extra=None):
    def draw(t: Top):
        t.open_front(colour, shirt, shirt_neck, lapels=lapels, zip_=zip_)
        if extra:
            extra(t)
    return draw


def logo_star(colour):
    return lambda t: t.inside(star(100, 214, 11, colour))


def logo_text(s, colour, size=16, y=216, font="Bebas Neue"):
    return lambda t: t.text(s, 100, y, size, colour, font)


def logo_bolt(colour):
    return lambda t: t.inside(bolt(100, 214, 1.2, colour))


def logo_heart(colour):
    return lambda t: t.inside(heart(100, 213, 1.3, colour))


def logo_v(colour, ring):
    return lambda t: t.inside(f'<circle cx="100" cy="214" r="11" fill="none" stroke="{ring}" stroke-width="2.2"/>'
                              f'<path d="M94 208 L100 221 L106 208" fill="none" stroke="{colour}" '
                              'stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>')


def jersey(colour, trim, number):
    def draw(t: Top):
        ny = t.ny
        if t.b.sex == "m":
            d = (f"M36 240 C42 224 52 206 62 194 L74 186 L{t.nl} {ny} L100 {ny + 22} L{t.nr} {ny} "
                 f"L126 186 L138 194 C148 206 158 224 164 240 Z")
        else:
            d = (f"M44 240 C50 226 58 210 66 198 L76 188 L{t.nl} {ny} L100 {ny + 22} L{t.nr} {ny} "
                 f"L124 188 L134 198 C142 210 150 226 156 240 Z")
        t.body(colour, d=d, rib=False)
        t.layer.add(f'<path d="M{t.nl} {ny} L100 {ny + 22} L{t.nr} {ny}" fill="none" stroke="{trim}" stroke-width="4"/>')
        for side in (-1, 1):
            edge = "M36 240 C42 224 52 206 62 194 L74 186" if t.b.sex == "m" else "M44 240 C50 226 58 210 66 198 L76 188"
            t.layer.add(f'<path d="{edge if side < 0 else mirror(edge)}" fill="none" stroke="{trim}" stroke-width="4"/>')
        t.text(number, 100, 236, 26, trim, stroke=shade(trim, 0.6))
    return draw


def flannel(colour, line, shirt):
    def draw(t: Top):
        pid = t.pattern("p", 16, f'<rect width="16" height="16" fill="{colour}"/>'
                        f'<rect x="0" y="5" width="16" height="5" fill="{line}" opacity="0.55"/>'
                        f'<rect x="5" y="0" width="5" height="16" fill="{line}" opacity="0.55"/>'
                        f'<rect x="12" y="0" width="1" height="16" fill="#fff" opacity="0.35"/>')
        t.body(colour, rib=False, d=f"{t.left} L{t.nr} {t.ny} {t.right}")
        t.inside(f'<rect width="{W}" height="{H}" fill="url(#{pid})" opacity="0.95"/>')
        shirt_d = f"M{t.nl + 1} {t.ny} {t.neckline('crew')} L114 240 L86 240 Z"
        t.inside(f'<path d="{shirt_d}" fill="{shirt}"/>',
                 f'<path d="M{t.nl + 1} {t.ny} {t.neckline("crew")}" fill="none" stroke="{shade(shirt, 0.8)}" '
                 'stroke-width="3.5"/>',
                 f'<path d="M{t.nl} {t.ny} L86 240 M{t.nr} {t.ny} L114 240" stroke="{shade(colour, 0.6)}" '
                 'stroke-width="2"/>')
        t.collar(colour, 18, 12)
    return draw


def puffer(colour, lining):
    def draw(t: Top):
        t.body(colour, "crew", rib=False)
        lines = "".join(f'<path d="M0 {y} Q100 {y + 6} 200 {y}"/>' for y in (202, 216, 230))
        t.inside(f'<g fill="none" stroke="{shade(colour, 0.72)}" stroke-width="2">{lines}</g>',
                 f'<g fill="none" stroke="{shade(colour, 1.25)}" stroke-width="1.4" opacity="0.6">'
                 + "".join(f'<path d="M0 {y - 5} Q100 {y + 1} 200 {y - 5}"/>' for y in (210, 224, 238)) + "</g>",
                 '<path d="M100 196 V240" stroke="#d8d8d8" stroke-width="2" stroke-dasharray="2 1.5"/>')
        x0, x1 = t.b.neck
        collar = f"M{x0 - 8} 174 Q100 180 {x1 + 8} 174 L{x1 + 12} 194 Q100 204 {x0 - 12} 194 Z"
        t.layer.add(f'<path d="{collar}" fill="{colour}" stroke="{shade(colour, 0.7)}" stroke-width="1.4"/>'
                    f'<path d="M{x0 - 6} 178 Q100 186 {x1 + 6} 178" fill="none" stroke="{lining}" stroke-width="3"/>'
                    f'<path d="M100 184 V200" stroke="#d8d8d8" stroke-width="2"/>')
    return draw


def suit(colour, shirt, tie):
    def draw(t: Top):
        t.open_front(colour, shirt, "v", gap=16)
        ny = t.ny
        t.collar(shirt, 14, 10)
        t.layer.add(f'<path d="M96 {ny + 4} L104 {ny + 4} L102 {ny + 10} L98 {ny + 10} Z" fill="{shade(tie, 0.85)}"/>'
                    f'<path d="M98 {ny + 10} L102 {ny + 10} L106 234 L100 240 L94 234 Z" fill="{tie}" '
                    f'stroke="{shade(tie, 0.6)}" stroke-width="1"/>')
    return draw


def tank(colour, chain=None, straps=False):
    def draw(t: Top):
        if t.b.sex == "m":
            d = "M48 240 C52 222 60 206 66 192 L80 190 Q100 210 120 190 L134 192 C140 206 148 222 152 240 Z"
        elif straps:
            d = ("M58 240 C58 226 62 216 66 210 L70 188 L73 188 L76 207 Q100 214 124 207 L127 188 L130 188 "
                 "L134 210 C138 216 142 226 142 240 Z")
        else:
            d = "M54 240 C56 224 62 210 68 196 L80 192 Q100 212 120 192 L132 196 C138 210 144 224 146 240 Z"
        t.body(colour, d=d, rib=False)
        if not straps:
            t.layer.add(f'<path d="M80 190.5 Q100 210 120 190.5" fill="none" stroke="{shade(colour, 0.8)}" '
                        'stroke-width="3"/>' if t.b.sex == "m" else
                        f'<path d="M80 192.5 Q100 212 120 192.5" fill="none" stroke="{shade(colour, 0.8)}" stroke-width="3"/>')
        if chain:
            t.chain(*chain)
    return draw


def tracksuit(colour, stripe):
    def draw(t: Top):
        t.body(colour, "crew", rib=False)
        x0, x1 = t.b.neck
        collar = f"M{x0 - 4} 176 Q100 180 {x1 + 4} 176 L{x1 + 6} 192 Q100 200 {x0 - 6} 192 Z"
        t.layer.add(f'<path d="{collar}" fill="{colour}" stroke="{shade(colour, 0.65)}" stroke-width="1.4"/>')
        for offset in (0, 5, 10):
            for s in t.seams:
                t.inside(f'<path d="{s}" transform="translate({-offset if s.startswith("M3") or s.startswith("M4") else offset} 0)" '
                         f'fill="none" stroke="{stripe}" stroke-width="2.6"/>')
        t.inside('<path d="M100 192 V240" stroke="#d9d9d9" stroke-width="2"/>',
                 f'<rect x="97" y="206" width="6" height="9" rx="1.5" fill="#cfcfcf"/>')
    return draw


def varsity(body_colour, sleeve, letter):
    def draw(t: Top):
        t.open_front(body_colour, "#f4f4f4", "crew", gap=12, lapels=False)
        sleeves = "".join(f'<path d="{s}" transform="translate({-20 if s.startswith(("M3", "M4")) else 20} 0)" '
                          f'stroke="{sleeve}" stroke-width="44" fill="none"/>' for s in t.seams)
        t.inside(sleeves)
        for s in t.seams:
            t.inside(f'<path d="{s}" fill="none" stroke="{shade(sleeve, 0.75)}" stroke-width="1.6"/>')
        t.inside(f'<path d="M{t.nl} {t.ny} {t.neckline("crew")}" fill="none" stroke="{sleeve}" stroke-width="5"/>',
                 f'<path d="M{t.nl} {t.ny} {t.neckline("crew")}" fill="none" stroke="{shade(body_colour, 0.8)}" '
                 'stroke-width="2" stroke-dasharray="3 2"/>')
        t.text(letter, 72 if t.b.sex == "m" else 76, 224, 22, sleeve, stroke=shade(sleeve, 0.6))
        for y in (206, 218, 230):
            t.inside(f'<circle cx="{100 + 16}" cy="{y}" r="1.8" fill="#e8e8e8"/>')
    return draw


def camo(colours, hood=True):
    def draw(t: Top):
        base = colours[0]
        blobs = (f'<path d="M4 6 C10 0 18 4 16 10 C14 16 6 14 4 6 Z" fill="{colours[1]}"/>'
                 f'<path d="M20 18 C26 12 36 16 32 24 C28 30 18 26 20 18 Z" fill="{colours[2]}"/>'
                 f'<path d="M26 2 C30 0 36 4 34 8 C32 12 24 8 26 2 Z" fill="{colours[3]}"/>'
                 f'<path d="M2 26 C6 22 12 26 10 32 C8 36 0 32 2 26 Z" fill="{colours[3]}"/>')
        pid = t.pattern("p", 36, blobs, base)
        t.body(base, "crew", rib=False)
        t.inside(f'<rect width="{W}" height="{H}" fill="url(#{pid})"/>',
                 f'<rect width="{W}" height="{H}" fill="#000" opacity="0.05"/>')
        if hood:
            t.hood(base)
    return draw


def stripes(colour, stripe, neck="crew"):
    def draw(t: Top):
        t.body(colour, neck)
        lines = "".join(f'<rect x="0" y="{y}" width="{W}" height="4" fill="{stripe}"/>' for y in range(198, 240, 9))
        t.inside(lines)
        t.layer.add(f'<path d="M{t.nl} {t.ny} {t.neckline(neck)}" fill="none" stroke="{shade(colour, 0.85)}" '
                    'stroke-width="4"/>')
    return draw


def tiedye(colours, neck="crew"):
    def draw(t: Top):
        grad = t.layer.uid("g")
        stops = "".join(f'<stop offset="{i / (len(colours) - 1):.2f}" stop-color="{c}"/>' for i, c in enumerate(colours))
        t.layer.define(f'<radialGradient id="{grad}" gradientUnits="userSpaceOnUse" cx="100" cy="226" r="90" '
                       f'spreadMethod="reflect">{stops}</radialGradient>')
        t.body(colours[0], neck)
        t.inside(f'<rect width="{W}" height="{H}" fill="url(#{grad})" opacity="0.95"/>')
        t.layer.add(f'<path d="M{t.nl} {t.ny} {t.neckline(neck)}" fill="none" stroke="#ffffff" stroke-opacity="0.5" '
                    'stroke-width="3.5"/>')
    return draw


def polo(colour, collar):
    def draw(t: Top):
        t.body(colour, "crew", rib=False)
        t.collar(collar, 16, 10)
        t.inside(f'<path d="M100 196 V214" stroke="{shade(colour, 0.7)}" stroke-width="1.6"/>',
                 f'<circle cx="100" cy="202" r="1.6" fill="#f2f2f2"/><circle cx="100" cy="210" r="1.6" fill="#f2f2f2"/>')
    return draw


def knit(colour, neck="crew"):
    def draw(t: Top):
        t.body(colour, neck)
        cables = "".join(f'<path d="M{x} 196 q4 5 0 10 q-4 5 0 10 q4 5 0 10 q-4 5 0 10" />'
                         for x in range(64, 140, 12))
        t.inside(f'<g fill="none" stroke="{shade(colour, 0.78)}" stroke-width="2">{cables}</g>')
        t.layer.add(f'<path d="M{t.nl} {t.ny} {t.neckline(neck)}" fill="none" stroke="{shade(colour, 0.78)}" '
                    'stroke-width="5" stroke-dasharray="1.5 1.5"/>')
    return draw


def sequins(colour, dot, straps=True):
    def draw(t: Top):
        tank(colour, straps=straps)(t)
        pid = t.pattern("p", 6, f'<circle cx="3" cy="3" r="1.4" fill="{dot}"/>'
                        f'<circle cx="0" cy="0" r="1" fill="#ffffff" opacity="0.8"/>')
        t.inside(f'<rect width="{W}" height="{H}" fill="url(#{pid})" opacity="0.9"/>')
    return draw


def florals(colour, flower, centre):
    def draw(t: Top):
        t.body(colour, "v")
        petals = "".join(f'<circle cx="{7 + 3.2 * dx}" cy="{7 + 3.2 * dy}" r="2.6" fill="{flower}"/>'
                         for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        pid = t.pattern("p", 18, petals + f'<circle cx="7" cy="7" r="1.8" fill="{centre}"/>'
                        f'<circle cx="15" cy="15" r="1.4" fill="{centre}" opacity="0.6"/>')
        t.inside(f'<rect width="{W}" height="{H}" fill="url(#{pid})"/>')
        t.layer.add(f'<path d="M{t.nl} {t.ny} {t.neckline("v")}" fill="none" stroke="{shade(colour, 0.8)}" '
                    'stroke-width="3"/>')
    return draw


def bomber(colour, rib, patch=None):
    def draw(t: Top):
        t.body(colour, "crew", rib=False)
        x0, x1 = t.b.neck
        collar = f"M{x0 - 4} 180 Q100 184 {x1 + 4} 180 L{x1 + 6} 193 Q100 201 {x0 - 6} 193 Z"
        t.layer.add(f'<path d="{collar}" fill="{rib}" stroke="{shade(rib, 0.7)}" stroke-width="1.2"/>')
        ribs = "".join(f'<path d="M0 {y} H200"/>' for y in (185, 188, 191))
        clip = t.layer.clip(collar)
        t.layer.add(f'<g clip-path="url(#{clip})" stroke="{shade(rib, 1.3)}" stroke-width="1">{ribs}</g>')
        t.inside('<path d="M100 196 V240" stroke="#d0d0d0" stroke-width="2" stroke-dasharray="2 1.5"/>',
                 f'<path d="M64 228 L78 222" stroke="{shade(colour, 0.7)}" stroke-width="2"/>',
                 f'<path d="M136 228 L122 222" stroke="{shade(colour, 0.7)}" stroke-width="2"/>')
        if patch:
            t.inside(f'<rect x="118" y="204" width="16" height="10" rx="2" fill="{patch}"/>')
    return draw


def raincoat(colour):
    def draw(t: Top):
        t.body(colour, "crew", rib=False)
        x0, x1 = t.b.neck
        collar = f"M{x0 - 6} 176 Q100 182 {x1 + 6} 176 L{x1 + 10} 194 Q100 204 {x0 - 10} 194 Z"
        t.layer.add(f'<path d="{collar}" fill="{colour}" stroke="{shade(colour, 0.7)}" stroke-width="1.4"/>')
        t.inside('<path d="M100 198 V240" stroke="#3a3a3a" stroke-width="2.4" stroke-dasharray="2 1.4"/>',
                 f'<path d="M66 226 L84 226 M116 226 L134 226" stroke="{shade(colour, 0.65)}" stroke-width="2"/>',
                 f'<rect x="97" y="200" width="6" height="8" rx="1.5" fill="#3a3a3a"/>')
    return draw


MEN = [
    tee("#f4f4f4"),
    hoodie("#26272d"),
    tee("#d63b3b", logo=logo_star("#ffffff")),
    hoodie("#9aa0ab", logo=logo_v("#1f2333", "#1f2333")),
    tee("#28365e", logo=logo_text("VERSARIO", "#ffc94d", 15)),
    jacket("#4f77b3", "#f4f4f4", extra=lambda t: t.inside(
        '<path d="M58 212 H80 M120 212 H142" stroke="#3b5f94" stroke-width="2"/>'
        '<path d="M60 212 L60 222 L78 222 L78 212 M122 212 L122 222 L140 222 L140 212" fill="none" '
        'stroke="#d9a441" stroke-width="1" stroke-dasharray="2 1"/>')),
    jacket("#1c1c1f", "#8d929c", zip_=True),
    jersey("#5b2a86", "#ffc94d", "23"),
    flannel("#b32828", "#1a1a1a", "#1f1f1f"),
    bomber("#55603a", "#2b2f22", patch="#d63b3b"),
    puffer("#e8702a", "#1d1d1d"),
    suit("#1f2740", "#f4f4f4", "#b32838"),
    tank("#f4f4f4", chain=(214, 3, "disc")),
    tracksuit("#1f7a4a", "#f4f4f4"),
    camo(("#6b7350", "#3f4a2e", "#8f8a62", "#2b2b22")),
    varsity("#1f3f8a", "#efe6cf", "V"),
    lambda t: (knit("#1c1c1f")(t), t.turtleneck("#1c1c1f"), t.chain(206, 2.2)),
    polo("#1c8f8f", "#1c8f8f"),
    tiedye(["#ff5fa2", "#9b5cff", "#3fb7ff", "#ffd54d"]),
    raincoat("#ffc52e"),
    lambda t: (tee("#141414", logo=logo_text("MONEY", "#f4f4f4", 16, 237))(t), t.chain(212, 3.4, "cross")),
    stripes("#f4f4f4", "#1f2a4a"),
    hoodie("#f48fb1", logo=logo_bolt("#ffffff")),
]

WOMEN = [
    tee("#f4f4f4", "scoop"),
    hoodie("#f48fb1"),
    tank("#1c1c1f", straps=True),
    tee("#c62839", "v", logo=None),
    jacket("#5b86c6", "#f4f4f4", "scoop"),
    jacket("#1c1c1f", "#262626", "scoop", zip_=True),
    jersey("#e2e2e2", "#c62839", "7"),
    lambda t: (knit("#b39ddb")(t), t.turtleneck("#b39ddb")),
    flannel("#2f6b3a", "#111111", "#f4f4f4"),
    puffer("#a98ed8", "#f4f4f4"),
    suit("#f2f0ec", "#1c1c1f", "#1c1c1f"),
    sequins("#d9a92c", "#fff1b8"),
    hoodie("#5fbf7a", logo=logo_text("VIBES", "#ffffff", 15, 216)),
    stripes("#f4f4f4", "#c62839", "scoop"),
    tracksuit("#1c1c1f", "#ff6fa8"),
    varsity("#b3202e", "#efe6cf", "V"),
    florals("#1f3d73", "#f7b2c9", "#ffd54d"),
    camo(("#8c8468", "#5c5a40", "#b3a98a", "#3a3628"), hood=False),
    knit("#f0c23a", "scoop"),
    lambda t: (tank("#177a5c", straps=True)(t), t.chain(206, 1.6, "heart")),
    tee("#f4f4f4", "crew", logo=logo_heart("#e53950")),
    bomber("#f3a6c0", "#2a2a2a"),
    tiedye(["#7ad7ff", "#c77dff", "#ff8fab", "#ffe066"], "scoop"),
]


def top_layers(b, layer_type) -> dict:
    styles = MEN if b.sex == "m" else WOMEN
    assert len(styles) == 23
    out = {}
    for i, style in enumerate(styles, 1):
        layer = layer_type()
        style(Top(b, layer))
        out[f"t{i}"] = layer.svg()
    return out
