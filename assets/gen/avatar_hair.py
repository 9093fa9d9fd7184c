"""Hair styles (h1..h19 in both folders) and beards (f1..f7, men only) of the portrait.

All of it is tinted with the chosen hair or brow colour, so it is drawn in light greys: a soft
vertical gradient for volume, white for the sheen, darker greys for strands and partings, and
a faint black shadow cast on the forehead. Hair that hangs behind the head is cut around the face
window and the neck, because the hair layer is drawn above the face.
"""
import math

from avatar import W, H, both, mirror, ribbon, quad

LINE = "#9a9a9a"      # outline of every hair shape
SHADE = "#b9b9b9"     # strands, partings
DEEP = "#8f8f8f"      # grooves between braids


class Hair:
    """Drawing helpers for one hair picture of one folder."""

    def __init__(self, b, layer):
        self.b = b
        self.layer = layer

    # -- shapes --

    def cap(self, lift=6, pad=3, hl=64, ty=100, inset=4):
        """The hair over the skull, from temple to temple, with its front edge at the hairline."""
        b = self.b
        left, right, top = b.left - pad, b.right + pad, b.top - lift
        il, ir = b.left + inset, b.right - inset
        return (f"M{left} {ty} C{left} {top + 24} {left + 22} {top} 100 {top} "
                f"C{right - 22} {top} {right} {top + 24} {right} {ty} L{ir} {ty} "
                f"C{ir - 2} {hl + 18} 120 {hl} 100 {hl} C80 {hl} {il + 2} {hl + 18} {il} {ty} Z")

    def window(self, hl=60, ty=100, inset=3):
        """The face window: the part of the head the hair must leave visible, down to the chin."""
        b = self.b
        il, ir = b.left + inset, b.right - inset
        return (f"M{il} {ty} C{il + 2} {hl + 16} 80 {hl} 100 {hl} C120 {hl} {ir - 2} {hl + 16} {ir} {ty} "
                f"{b.jaw} Z")

    def cut(self, hl=60, ty=100, neck=True, ears=False):
        """What hair hanging behind the head may cover: everything but the face window and the
        neck. A clip path (the canvas with the face-and-neck outline taken out) where it can be,
        since clipping rasterizes much faster than masking; a mask when the ears must show too."""
        b = self.b
        il, ir = b.left + 3, b.right - 3
        top = f"M{il} {ty} C{il + 2} {hl + 16} 80 {hl} 100 {hl} C120 {hl} {ir - 2} {hl + 16} {ir} {ty} "
        if neck and not ears:
            ident = self.layer.uid("c")
            self.layer.define(f'<clipPath id="{ident}"><path clip-rule="evenodd" '
                              f'd="M0 0 H{W} V{H} H0 Z {top}{b.jaw_neck} Z"/></clipPath>')
            return ("clip", ident)
        parts = [f'<path d="{top}{b.jaw} Z" fill="#000"/>']
        if neck:
            x0, x1 = b.neck
            parts.append(f'<rect x="{x0}" y="130" width="{x1 - x0}" height="{H}" fill="#000"/>')
        if ears:
            ex, ey, erx, ery = b.ear
            parts.append(f'<ellipse cx="{ex}" cy="{ey}" rx="{erx + 1}" ry="{ery + 1}" fill="#000"/>'
                         f'<ellipse cx="{W - ex}" cy="{ey}" rx="{erx + 1}" ry="{ery + 1}" fill="#000"/>')
        return ("mask", self.layer.mask(f'<rect width="{W}" height="{H}" fill="#fff"/>', "".join(parts)))

    # -- painting --

    @staticmethod
    def hide(cut) -> str:
        """The attribute that applies a cut made by cut()."""
        if cut is None:
            return ""
        kind, ident = cut
        return f' clip-path="url(#{ident})"' if kind == "clip" else f' mask="url(#{ident})"'

    def gradient(self, y0, y1, c0="#e6e6e6", c1="#c6c6c6"):
        ident = self.layer.uid("g")
        self.layer.define(f'<linearGradient id="{ident}" gradientUnits="userSpaceOnUse" x1="0" y1="{y0}" '
                          f'x2="0" y2="{y1}"><stop offset="0" stop-color="{c0}"/>'
                          f'<stop offset="1" stop-color="{c1}"/></linearGradient>')
        return ident

    def paint(self, d, y0=20, y1=120, back=False, mask=None, opacity=1.0, outline=True):
        """Fills a hair shape with its volume gradient; hair behind the head is a shade darker."""
        grad = self.gradient(y0, y1, "#cfcfcf" if back else "#e8e8e8", "#a8a8a8" if back else "#c8c8c8")
        attrs = Hair.hide(mask)
        attrs += f' opacity="{opacity}"' if opacity < 1 else ""
        stroke = f' stroke="{LINE}" stroke-width="1.3" stroke-linejoin="round"' if outline else ""
        self.layer.add(f'<path d="{d}" fill="url(#{grad})"{stroke}{attrs}/>')

    def union(self, shapes, y0=10, y1=120, back=False, mask=None, outline=True):
        """Paints overlapping shapes as one: every outline first, then every fill over them."""
        grad = self.gradient(y0, y1, "#cfcfcf" if back else "#e8e8e8", "#a8a8a8" if back else "#c8c8c8")
        self.layer.add(f"<g{Hair.hide(mask)}>")
        for s in shapes if outline else []:
            self.layer.add(s.replace("/>", f' fill="none" stroke="{LINE}" stroke-width="2.6"/>'))
        for s in shapes:
            self.layer.add(s.replace("/>", f' fill="url(#{grad})"/>'))
        self.layer.add("</g>")

    def shine(self, clip_d, cx, cy, rx, ry, angle=-20, opacity=0.9):
        """A soft highlight where the light catches the hair, kept inside the shape (a radial
        gradient rather than a blur: it looks the same and rasterizes far faster)."""
        clip = self.layer.clip(clip_d)
        grad = self.layer.uid("r")
        self.layer.define(f'<radialGradient id="{grad}"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
                          '<stop offset="0.55" stop-color="#fff" stop-opacity="0.6"/>'
                          '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
        self.layer.add(f'<g clip-path="url(#{clip})"><ellipse cx="{cx}" cy="{cy}" rx="{rx * 1.3}" ry="{ry * 1.5}" '
                       f'transform="rotate({angle} {cx} {cy})" fill="url(#{grad})" opacity="{opacity}"/></g>')

    def strands(self, clip_d, paths, colour=SHADE, width=1.5, opacity=0.9):
        """Strand lines drawn inside a hair shape."""
        clip = self.layer.clip(clip_d)
        body = "".join(f'<path d="{p}"/>' for p in paths)
        self.layer.add(f'<g clip-path="url(#{clip})" fill="none" stroke="{colour}" stroke-width="{width}" '
                       f'stroke-linecap="round" opacity="{opacity}">{body}</g>')

    def shadow(self, d, dy=3.5):
        """The faint shadow a fringe or hairline casts on the forehead."""
        clip = self.layer.clip(self.b.head)
        blur = self.layer.blur(1.6)
        self.layer.add(f'<g clip-path="url(#{clip})"><path d="{d}" transform="translate(0 {dy})" fill="#000" '
                       f'opacity="0.16" filter="url(#{blur})"/></g>')

    def fade(self, d, solid_to=80, faded_at=102, low=0.32):
        """Short hair whose sides fade into the skin below SOLID_TO (a skin fade or a shave)."""
        grad = self.layer.uid("g")
        self.layer.define(f'<linearGradient id="{grad}" gradientUnits="userSpaceOnUse" x1="0" y1="{solid_to}" '
                          f'x2="0" y2="{faded_at}"><stop offset="0" stop-color="#fff"/>'
                          f'<stop offset="1" stop-color="#fff" stop-opacity="{low}"/></linearGradient>')
        ident = self.layer.uid("k")
        self.layer.define(f'<mask id="{ident}" maskUnits="userSpaceOnUse" x="0" y="0" width="{W}" height="{H}">'
                          f'<rect width="{W}" height="{H}" fill="url(#{grad})"/></mask>')
        return ident


def sideburns(b, top, bottom):
    """Both sideburns: a strip in front of each ear that tapers to a soft point."""
    x = b.left
    left = (f"M{x - 1.5} {top} L{x + 8} {top} C{x + 7.5} {top + (bottom - top) * 0.6} {x + 6} {bottom - 2} "
            f"{x + 4} {bottom} C{x + 1.5} {bottom - 1} {x} {bottom - 4} {x - 0.5} {top + (bottom - top) * 0.7} Z")
    return both(left)


def bumps(cx, cy, rx, ry, r, count, start=0, end=360, jitter=0.0):
    """Circles along an ellipse, for curly and afro outlines."""
    shapes = []
    for i in range(count):
        a = math.radians(start + (end - start) * i / max(1, count - 1))
        rr = r * (1 + jitter * math.sin(i * 2.3))
        shapes.append(f'<circle cx="{cx + rx * math.cos(a):.2f}" cy="{cy + ry * math.sin(a):.2f}" r="{rr:.2f}"/>')
    return shapes


def coils(cx, cy, rx, ry, count, r, seed=0):
    """Soft darker tufts scattered inside an ellipse: the fluffy texture of curly and kinky hair."""
    rng = __import__("random").Random(seed)
    tufts = []
    for _ in range(count):
        a = rng.uniform(0, math.tau)
        d = math.sqrt(rng.uniform(0, 1))
        x, y = cx + rx * d * math.cos(a), cy + ry * d * math.sin(a)
        rr = r * rng.uniform(0.8, 1.3)
        tufts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rr:.1f}" fill="{SHADE}"/>'
                     f'<circle cx="{x - rr * 0.3:.1f}" cy="{y - rr * 0.35:.1f}" r="{rr * 0.45:.1f}" fill="#f4f4f4"/>')
    return f'<g opacity="0.55">{"".join(tufts)}</g>'


def braid(x0, y0, x1, y1, width, bend=0.0, links=10):
    """A plait from (x0, y0) to (x1, y1): its outline and the chevrons of its links."""
    c = ((x0 + x1) / 2 + bend, (y0 + y1) / 2)
    pts = quad((x0, y0), c, (x1, y1), 16)
    outline = ribbon(pts, (width, width, width * 0.75))
    chevrons = []
    for i in range(1, links):
        s = i / links
        x = (1 - s) ** 2 * x0 + 2 * s * (1 - s) * c[0] + s * s * x1
        y = (1 - s) ** 2 * y0 + 2 * s * (1 - s) * c[1] + s * s * y1
        hw = width * (1 - 0.25 * s) / 2
        chevrons.append(f"M{x - hw:.1f} {y - 3:.1f} Q{x:.1f} {y + 1.5:.1f} {x + hw:.1f} {y - 3:.1f}")
    return outline, chevrons


def loc(x0, y0, x1, y1, width, bend=0.0, segments=7):
    """A dreadlock: a rounded rope with the marks of its coils."""
    c = ((x0 + x1) / 2 + bend, (y0 + y1) / 2)
    pts = quad((x0, y0), c, (x1, y1), 14)
    outline = ribbon(pts, (width, width * 1.05, width * 0.85))
    marks = []
    for i in range(1, segments):
        s = i / segments
        x = (1 - s) ** 2 * x0 + 2 * s * (1 - s) * c[0] + s * s * x1
        y = (1 - s) ** 2 * y0 + 2 * s * (1 - s) * c[1] + s * s * y1
        hw = width / 2
        marks.append(f"M{x - hw + 1:.1f} {y:.1f} L{x + hw - 1:.1f} {y - 2:.1f}")
    return outline, marks


# --- men's hair ------------------------------------------------------------------------------

def m_crop(h: Hair):
    d = h.cap(lift=8, pad=3, hl=64, ty=104)
    burns = sideburns(h.b, 96, 116)
    h.shadow(d)
    h.paint(d)
    h.paint(burns, 95, 120, outline=False)
    h.shine(d, 84, 44, 24, 7)
    h.strands(d, ["M70 70 Q78 52 96 44", "M88 64 Q98 48 116 44", "M108 64 Q120 52 134 56",
                  "M60 84 Q62 66 74 56"])


def m_fade(h: Hair):
    d = h.cap(lift=13, pad=2, hl=62, ty=102)
    faded = h.fade(d, 76, 100, 0.28)
    h.shadow(d, 2.5)
    h.layer.add(f'<g mask="url(#{faded})">')
    h.paint(d)
    h.shine(d, 88, 40, 22, 6)
    h.strands(d, [f"M{x} {62 + abs(x - 100) * 0.15} l{(x - 100) * 0.05} -22" for x in range(70, 134, 6)],
              width=1.3)
    h.layer.add("</g>")


def m_afro(h: Hair, big=1.0, hl=66):
    cut = h.cut(hl=hl, ty=112, neck=True, ears=False)
    rx, ry = 64 * big, 54 * big
    cy = 72
    shapes = [f'<ellipse cx="100" cy="{cy}" rx="{rx}" ry="{ry}"/>']
    shapes += bumps(100, cy, rx, ry, 11 * big, 22, 150, 390, jitter=0.15)
    h.union(shapes, cy - ry, cy + ry, mask=cut)
    h.layer.add(f"<g{Hair.hide(cut)}>")
    h.layer.add(coils(100, cy - 4, rx * 0.8, ry * 0.7, 40, 3.6, seed=1))
    h.layer.add("</g>")
    h.shine(f"M{100 - rx} {cy} A{rx} {ry} 0 1 1 {100 + rx} {cy} Z", 76, cy - ry * 0.55, 28, 10, -25, 0.7)


def m_cornrows(h: Hair):
    b = h.b
    d = h.cap(lift=3, pad=1.5, hl=62, ty=100)
    h.shadow(d, 2)
    h.paint(d)
    rows = []
    for i in range(-3, 4):
        x = 100 + i * 12
        y = 62 + abs(i) * 3.5
        rows.append(f"M{x} {y + 1} Q{x + i * 1.5} {b.top + 4} {100 + i * 5} {b.top - 3}")
    h.strands(d, rows, DEEP, 1.8)
    ticks = []
    for i in range(-3, 3):
        x = 106 + i * 12
        for k in range(5):
            y = 60 - k * 5 + abs(i + 0.5) * 3
            ticks.append(f"M{x - 3.5 + i * 0.3} {y} l3.5 2.5 l3.5 -2.5")
    h.strands(d, ticks, SHADE, 1.2)
    h.shine(d, 86, 44, 20, 5, -15, 0.6)


def m_dreads(h: Hair):
    cut = h.cut(hl=64, ty=104)
    outlines, marks = [], []
    for side in (-1, 1):
        for k in range(5):
            x0 = 100 + side * (30 + k * 7)
            y0 = 52 + k * 10
            x1 = 100 + side * (40 + k * 9)
            y1 = 160 + k * 7 - abs(k - 2) * 4
            o, m = loc(x0, y0, x1, y1, 8.5, bend=side * 3)
            outlines.append(o)
            marks += m
    h.layer.add(f"<g{Hair.hide(cut)}>")
    for o in outlines:
        h.paint(o, 60, 190, back=True)
    h.strands("M0 0 H200 V240 H0 Z", marks, DEEP, 1.2)
    h.layer.add("</g>")
    d = h.cap(lift=7, pad=4, hl=64, ty=104)
    h.shadow(d)
    h.paint(d)
    tops = []
    for i in range(-3, 4):
        x = 100 + i * 11
        tops.append(f"M{x} {64 + abs(i) * 3} Q{x + i * 2} 46 {100 + i * 6} {h.b.top - 4}")
    h.strands(d, tops, DEEP, 1.6)
    h.shine(d, 86, 44, 20, 6, -15, 0.6)


def m_buzz(h: Hair, opacity=0.55):
    d = h.cap(lift=1.5, pad=1, hl=60, ty=100, inset=2)
    h.layer.add(f'<g opacity="{opacity}">')
    h.paint(d, outline=False)
    h.layer.add("</g>")
    h.layer.add(f'<path d="{d}" fill="none" stroke="{LINE}" stroke-width="0.8" opacity="{opacity}"/>')


def back_long(h: Hair, bottom=188, width=50, hl=58, ty=100, wave=0.0):
    """A hanging mass of hair behind the head, from the crown to BOTTOM, cut around the face."""
    b = h.b
    top = b.top - 8
    lx, rx = 100 - width, 100 + width
    if wave:
        left_edge = " ".join(f"L{lx - 2 + wave * math.sin(k * 1.3):.1f} {100 + k * (bottom - 100) / 6:.1f}"
                             for k in range(7))
        right_edge = " ".join(f"L{rx + 2 - wave * math.sin(k * 1.3):.1f} {bottom - k * (bottom - 100) / 6:.1f}"
                              for k in range(7))
        d = (f"M100 {top} C{lx + 8} {top} {lx} {top + 30} {lx} 100 {left_edge} "
             f"Q{lx + 12} {bottom + 8} {lx + 26} {bottom} L{rx - 26} {bottom} Q{rx - 12} {bottom + 8} {rx} {bottom} "
             f"{right_edge} L{rx} 100 C{rx} {top + 30} {rx - 8} {top} 100 {top} Z")
    else:
        d = (f"M100 {top} C{lx + 8} {top} {lx} {top + 30} {lx} 100 L{lx - 3} {bottom - 6} "
             f"Q{lx + 10} {bottom + 6} {lx + 26} {bottom} L{rx - 26} {bottom} Q{rx - 10} {bottom + 6} {rx + 3} {bottom - 6} "
             f"L{rx} 100 C{rx} {top + 30} {rx - 8} {top} 100 {top} Z")
    cut = h.cut(hl=hl, ty=ty)
    h.paint(d, top, bottom, back=True, mask=cut)
    return d, cut


def panels(h: Hair, part_x=100, reach=150, spread=0, lift=8):
    """The two front curtains of long hair, parted at PART_X and falling to REACH at the sides."""
    b = h.b
    top = b.top - lift
    left = (f"M{part_x} {top + 2} C{part_x - 22} {top + 3} {b.left + 4} {top + 16} {b.left + 1} {top + 44} "
            f"C{b.left - 1} {top + 64} {b.left + 1} {reach - 40} {b.left + 3 - spread} {reach} "
            f"L{b.left - 7 - spread} {reach + 6} C{b.left - 13} {reach - 40} {b.left - 12} {top + 40} "
            f"{b.left + 4} {top + 16} C{b.left + 18} {top + 2} {part_x - 14} {top - 2} {part_x} {top + 2} Z")
    right = mirror(left) if part_x == 100 else \
        (f"M{part_x} {top + 2} C{part_x + 30} {top + 2} {b.right - 2} {top + 14} {b.right - 1} {top + 44} "
         f"C{b.right + 1} {top + 64} {b.right - 1} {reach - 40} {b.right - 3 + spread} {reach} "
         f"L{b.right + 7 + spread} {reach + 6} C{b.right + 13} {reach - 40} {b.right + 12} {top + 40} "
         f"{b.right - 4} {top + 16} C{b.right - 18} {top + 2} {part_x + 14} {top - 2} {part_x} {top + 2} Z")
    return left, right


def crown(h: Hair, lift=8, hl=58):
    """The hair on top of the head between the two front curtains."""
    return h.cap(lift=lift, pad=3, hl=hl, ty=96)


def m_long(h: Hair):
    back_long(h, bottom=186, width=52, hl=56)
    c = crown(h, lift=9, hl=54)
    left, right = panels(h, reach=132, lift=9)
    for d in (c, left, right):
        h.shadow(d, 2)
    h.paint(c)
    h.paint(left, 30, 140)
    h.paint(right, 30, 140)
    h.strands(c, ["M100 28 L100 56"], DEEP, 1.6)
    h.strands(left, ["M92 32 C70 40 60 70 56 120", "M84 32 C66 44 58 80 50 128"])
    h.strands(right, [mirror("M92 32 C70 40 60 70 56 120"), mirror("M84 32 C66 44 58 80 50 128")])
    h.shine(left, 68, 50, 8, 18, 25, 0.7)


def m_bun(h: Hair, bun_y=20, r=15):
    d = h.cap(lift=4, pad=2, hl=62, ty=100)
    h.shadow(d, 2)
    bun = f"M{100 - r} {bun_y} A{r} {r * 0.9} 0 1 1 {100 + r} {bun_y} A{r} {r * 0.9} 0 1 1 {100 - r} {bun_y} Z"
    h.paint(bun, bun_y - r, bun_y + r)
    h.strands(bun, [f"M{100 - r * 0.6} {bun_y - 2} Q100 {bun_y - r * 0.9} {100 + r * 0.6} {bun_y + 2}",
                    f"M{100 - r * 0.7} {bun_y + 5} Q100 {bun_y - 2} {100 + r * 0.7} {bun_y + 6}"])
    h.paint(d)
    h.strands(d, [f"M{x} {62 + abs(x - 100) * 0.2} Q{100 + (x - 100) * 0.6} 45 100 {h.b.top - 2}"
                  for x in range(66, 140, 9)])
    h.layer.add(f'<rect x="{100 - r * 0.55}" y="{bun_y + r * 0.7}" width="{r * 1.1}" height="4" rx="2" '
                f'fill="{DEEP}"/>')
    h.shine(d, 84, 44, 20, 5, -15, 0.7)


def m_ponytail(h: Hair):
    cut = h.cut(hl=62, ty=100, ears=True)
    tail = ribbon(quad((136, 70), (168, 120), (150, 186), 16), (14, 18, 8))
    h.paint(tail, 70, 186, back=True, mask=cut)
    h.layer.add(f"<g{Hair.hide(cut)}>")
    h.strands(tail, ["M140 80 Q162 120 150 180", "M146 80 Q170 124 156 176"], DEEP, 1.3)
    h.layer.add("</g>")
    d = h.cap(lift=4, pad=2.5, hl=62, ty=102)
    h.shadow(d, 2)
    h.paint(d)
    h.strands(d, [f"M{x} {62 + abs(x - 100) * 0.2} Q{100 + (x - 100) * 0.4} 48 {140} {70}"
                  for x in range(62, 134, 9)])
    h.shine(d, 86, 44, 20, 5, -15, 0.7)


def m_mohawk(h: Hair):
    sides = h.cap(lift=1, pad=1, hl=62, ty=100, inset=2)
    h.layer.add('<g opacity="0.35">')
    h.paint(sides, outline=False)
    h.layer.add("</g>")
    crest = ("M86 66 C84 52 84 34 88 16 L94 26 L97 6 L103 20 L108 4 L111 24 L116 12 "
             "C117 30 117 50 114 66 C108 62 92 62 86 66 Z")
    h.shadow(crest, 2)
    h.paint(crest, 4, 66)
    h.strands(crest, ["M92 62 L92 24", "M100 62 L101 14", "M108 62 L110 18"])
    h.shine(crest, 96, 30, 4, 16, 5, 0.7)


def m_curls(h: Hair):
    d = h.cap(lift=8, pad=4, hl=66, ty=102)
    b = h.b
    shapes = [f'<path d="{d}"/>']
    shapes += bumps(100, 72, 50, 40, 9, 15, 195, 345, 0.2)
    shapes += [f'<circle cx="{x}" cy="{66 + abs(x - 100) * 0.12 + (x % 3)}" r="7.5"/>' for x in range(72, 132, 11)]
    h.shadow(d, 4)
    h.union(shapes, b.top - 16, 110)
    h.layer.add(coils(100, 50, 34, 14, 14, 3.2, seed=2))
    h.shine(d, 84, 40, 20, 6, -15, 0.6)


def m_beanie(h: Hair, hair_sides=True):
    b = h.b
    if hair_sides:
        tufts = both(f"M{b.left - 2} 84 L{b.left + 8} 84 L{b.left + 6} 104 Q{b.left + 2} 108 {b.left - 1} 100 Z")
        h.paint(tufts, 84, 108)
    dome = f"M{b.left - 6} 86 C{b.left - 8} 40 {b.left + 16} {b.top - 16} 100 {b.top - 16} " \
           f"C{b.right - 16} {b.top - 16} {b.right + 8} 40 {b.right + 6} 86 Z"
    brim = f"M{b.left - 8} 70 Q100 60 {b.right + 8} 70 L{b.right + 9} 90 Q100 82 {b.left - 9} 90 Z"
    h.shadow(brim, 3)
    h.paint(dome, b.top - 16, 86)
    h.strands(dome, [f"M{x} 70 Q{100 + (x - 100) * 0.7} 40 100 {b.top - 14}" for x in range(50, 152, 10)],
              SHADE, 1.2)
    h.paint(brim, 60, 92)
    h.strands(brim, [f"M{x} 60 L{x} 96" for x in range(46, 156, 5)], SHADE, 1.1)
    h.shine(dome, 80, 36, 20, 7, -20, 0.6)


def m_bald(h: Hair):
    b = h.b
    # Only a shadow of stubble above the ears; the scalp itself shows.
    stubble = both(f"M{b.left - 0.5} 92 C{b.left + 2} 96 {b.left + 4} 104 {b.left + 4} 112 L{b.left} 116 "
                   f"C{b.left - 1} 108 {b.left - 1} 100 {b.left - 0.5} 92 Z")
    h.layer.add(f'<path d="{stubble}" fill="#ffffff" opacity="0.3"/>')


def m_sidepart(h: Hair):
    b = h.b
    d = (f"M{b.left - 3} 102 C{b.left - 3} {b.top + 14} {b.left + 20} {b.top - 10} 104 {b.top - 10} "
         f"C{b.right - 18} {b.top - 10} {b.right + 4} {b.top + 14} {b.right + 3} 102 L{b.right - 4} 102 "
         f"C{b.right - 6} 78 {b.right - 14} 66 118 62 C104 58 92 60 80 56 C72 62 {b.left + 6} 76 {b.left + 4} 102 Z")
    burns = sideburns(h.b, 94, 114)
    h.shadow(d)
    h.paint(burns, 95, 116, outline=False)
    h.paint(d)
    h.strands(d, ["M80 54 C96 40 124 36 146 60", "M82 58 C100 46 126 44 146 70", "M86 60 C104 52 128 52 146 80",
                  "M78 52 C70 48 62 60 56 80"])
    h.strands(d, [f"M80 {b.top - 6} Q82 44 80 56"], DEEP, 1.8)
    h.shine(d, 108, 42, 22, 6, -10, 0.8)


def m_spiky(h: Hair):
    b = h.b
    d = h.cap(lift=6, pad=3, hl=66, ty=102)
    shapes = [f'<path d="{d}"/>']
    for i in range(9):
        a = math.radians(200 + i * 17.5)
        cx, cy = 100 + 44 * math.cos(a), 78 + 40 * math.sin(a)
        tx, ty = 100 + 64 * math.cos(a), 78 + 62 * math.sin(a)
        px, py = -math.sin(a) * 9, math.cos(a) * 9
        shapes.append(f'<path d="M{cx - px:.1f} {cy - py:.1f} L{tx:.1f} {ty:.1f} L{cx + px:.1f} {cy + py:.1f} Z"/>')
    h.shadow(d)
    h.union(shapes, 10, 110)
    h.shine(d, 86, 42, 20, 6, -15, 0.7)


def m_twists(h: Hair):
    b = h.b
    d = h.cap(lift=12, pad=3, hl=64, ty=102)
    shapes = [f'<path d="{d}"/>'] + bumps(100, 70, 47, 44, 6.5, 19, 190, 350, 0.1)
    h.shadow(d)
    h.union(shapes, b.top - 18, 104)
    twists = []
    for row, y in enumerate(range(34, 70, 8)):
        for x in range(62 + (row % 2) * 5, 140, 10):
            if abs(x - 100) < 46 - abs(y - 52) * 0.2:
                twists.append(f"M{x} {y - 3} q2 3 0 6")
    h.strands(d, twists, DEEP, 1.3)
    h.shine(d, 86, 40, 20, 6, -15, 0.5)


def m_cap(h: Hair):
    b = h.b
    burns = sideburns(b, 84, 116)
    h.paint(burns, 86, 116, outline=False)
    crown_d = f"M{b.left - 4} 86 C{b.left - 5} 44 {b.left + 18} {b.top - 12} 100 {b.top - 12} " \
              f"C{b.right - 18} {b.top - 12} {b.right + 5} 44 {b.right + 4} 86 Z"
    visor = f"M{b.left - 6} 84 C{b.left + 10} 74 {b.right - 10} 74 {b.right + 6} 84 " \
            f"C{b.right + 4} 94 {b.left - 4} 94 {b.left - 6} 84 Z"
    h.shadow(visor, 5)
    h.paint(crown_d, b.top - 12, 86)
    h.strands(crown_d, [f"M100 {b.top - 12} L100 80", f"M100 {b.top - 12} Q76 40 70 80",
                        f"M100 {b.top - 12} Q124 40 130 80"], SHADE, 1.3)
    h.layer.add(f'<circle cx="100" cy="{b.top - 11}" r="3" fill="#d4d4d4" stroke="{LINE}"/>')
    h.paint(visor, 74, 94, back=True)
    h.shine(crown_d, 82, 46, 20, 8, -20, 0.6)


def m_hightop(h: Hair):
    b = h.b
    left, right = b.left + 1, b.right - 1
    d = (f"M{left - 2} 102 C{left - 3} 80 {left - 1} 50 {left + 4} 16 C{left + 6} 8 {left + 12} 6 100 6 "
         f"C{right - 12} 6 {right - 6} 8 {right - 4} 16 C{right + 1} 50 {right + 3} 80 {right + 2} 102 "
         f"L{b.right - 4} 102 C{b.right - 6} 80 120 62 100 62 C80 62 {b.left + 6} 80 {b.left + 4} 102 Z")
    faded = h.fade(d, 72, 98, 0.3)
    h.shadow(d, 2)
    h.layer.add(f'<g mask="url(#{faded})">')
    h.paint(d, 6, 100)
    h.strands(d, [f"M{x} 64 C{x + (x - 100) * 0.05} 40 {x + (x - 100) * 0.02} 20 {x} 8" for x in range(62, 140, 8)],
              SHADE, 1.1, 0.6)
    h.layer.add("</g>")
    h.shine(d, 84, 20, 18, 5, 0, 0.7)


def m_curtains(h: Hair):
    back_long(h, bottom=128, width=52, hl=56, ty=100)
    c = crown(h, lift=10, hl=56)
    left, right = panels(h, reach=112, lift=10)
    fringe_l = "M100 30 C88 32 70 44 64 66 C62 76 62 86 64 94 C70 78 84 60 100 40 Z"
    fringe_r = mirror(fringe_l)
    for d in (c, fringe_l, fringe_r):
        h.shadow(d, 2.5)
    h.paint(c)
    h.paint(left, 26, 120)
    h.paint(right, 26, 120)
    h.paint(fringe_l, 30, 96)
    h.paint(fringe_r, 30, 96)
    h.strands(fringe_l, ["M96 36 C84 48 72 62 66 88", "M90 36 C78 46 68 60 64 80"])
    h.strands(fringe_r, [mirror("M96 36 C84 48 72 62 66 88"), mirror("M90 36 C78 46 68 60 64 80")])
    h.shine(fringe_l, 78, 52, 6, 14, 30, 0.7)


MEN = [m_crop, m_fade, m_afro, m_cornrows, m_dreads, m_buzz, m_long, m_bun, m_ponytail, m_mohawk,
       m_curls, m_beanie, m_bald, m_sidepart, m_spiky, m_twists, m_cap, m_hightop, m_curtains]


# --- women's hair ----------------------------------------------------------------------------

def w_long(h: Hair, bottom=214, wave=0.0, reach=168):
    back_long(h, bottom=bottom, width=56, hl=54, wave=wave)
    c = crown(h, lift=8, hl=52)
    left, right = panels(h, reach=reach, lift=8, spread=2)
    for d in (left, right):
        h.shadow(d, 2)
    h.paint(c)
    h.paint(left, 30, reach)
    h.paint(right, 30, reach)
    h.strands(c, ["M100 30 L100 52"], DEEP, 1.6)
    lines = ["M92 34 C72 40 60 80 58 150", "M84 34 C66 46 56 90 52 160", "M96 34 C80 40 64 70 62 120"]
    if wave:
        lines = ["M92 34 C72 40 62 70 56 100 C52 120 62 130 56 160", "M84 34 C66 46 52 80 52 110 C52 130 44 140 50 166"]
    h.strands(left, lines)
    h.strands(right, [mirror(l) for l in lines])
    h.shine(left, 66, 56, 7, 22, 20, 0.8)
    h.shine(right, 134, 56, 7, 22, -20, 0.5)


def w_bob(h: Hair):
    b = h.b
    cut = h.cut(hl=54, ty=100)
    bob = (f"M100 {b.top - 9} C60 {b.top - 9} 42 58 42 100 C42 130 44 150 50 166 C58 174 70 172 76 164 "
           f"L124 164 C130 172 142 174 150 166 C156 150 158 130 158 100 C158 58 140 {b.top - 9} 100 {b.top - 9} Z")
    h.paint(bob, b.top, 170, back=True, mask=cut)
    swoop = (f"M76 {b.top - 2} C110 {b.top - 6} 148 52 150 100 C152 124 150 146 146 164 L138 162 "
             f"C142 140 142 112 136 92 C126 66 104 58 78 60 C70 61 62 64 58 70 C60 56 66 {b.top + 2} 76 {b.top - 2} Z")
    left = (f"M76 {b.top - 2} C62 {b.top + 2} 52 60 52 96 C52 124 52 146 56 164 L50 166 C44 150 42 124 42 100 "
            f"C42 64 56 {b.top - 6} 76 {b.top - 2} Z")
    h.shadow(swoop, 3)
    h.paint(left, 40, 166)
    h.paint(swoop, 36, 166)
    h.strands(swoop, ["M82 50 C110 48 134 66 140 100 C144 124 144 146 142 160", "M90 56 C116 56 132 80 136 110"])
    h.strands(left, ["M70 44 C58 60 54 100 52 150"])
    h.shine(swoop, 108, 52, 22, 7, 12, 0.8)


def w_braids(h: Hair):
    b = h.b
    cut = h.cut(hl=56, ty=100)
    h.layer.add(f"<g{Hair.hide(cut)}>")
    for side in (-1, 1):
        for k in range(6):
            x0 = 100 + side * (34 + k * 5)
            y0 = 60 + k * 8
            x1 = 100 + side * (40 + k * 8)
            o, chev = braid(x0, y0, x1, 206 + (k % 3) * 4, 7, bend=side * 4, links=16)
            h.paint(o, 60, 210, back=True)
            h.strands(o, chev, DEEP, 1.1)
    h.layer.add("</g>")
    d = h.cap(lift=5, pad=3, hl=56, ty=100)
    h.shadow(d, 2)
    h.paint(d)
    h.strands(d, ["M100 32 L100 56"] + [f"M{100 + i * 11} {56 + abs(i) * 3} Q{100 + i * 13} 44 {100 + i * 7} {b.top - 4}"
                                        for i in range(-4, 5) if i], DEEP, 1.4)
    h.shine(d, 84, 48, 18, 5, -15, 0.6)


def w_locs(h: Hair):
    b = h.b
    cut = h.cut(hl=56, ty=100)
    h.layer.add(f"<g{Hair.hide(cut)}>")
    for side in (-1, 1):
        for k in range(6):
            x0 = 100 + side * (30 + k * 6)
            y0 = 56 + k * 9
            x1 = 100 + side * (38 + k * 9)
            o, marks = loc(x0, y0, x1, 196 + (k % 2) * 10, 9, bend=side * 5, segments=10)
            h.paint(o, 60, 210, back=True)
            h.strands(o, marks, DEEP, 1.2)
    h.layer.add("</g>")
    d = h.cap(lift=6, pad=3, hl=56, ty=100)
    h.shadow(d, 2)
    h.paint(d)
    h.strands(d, [f"M{100 + i * 10} {56 + abs(i) * 3} Q{100 + i * 12} 44 {100 + i * 6} {b.top - 5}"
                  for i in range(-4, 5)], DEEP, 1.5)
    h.shine(d, 84, 48, 18, 5, -15, 0.6)


def w_pixie(h: Hair):
    b = h.b
    d = h.cap(lift=8, pad=3, hl=62, ty=108)
    fringe = (f"M{b.left + 1} 96 C{b.left + 2} 62 86 44 144 62 C128 62 104 66 90 80 C80 90 70 96 {b.left + 1} 96 Z")
    nape = both(f"M{b.left - 2} 104 L{b.left + 5} 104 L{b.left + 4} 122 Q{b.left} 120 {b.left - 2} 114 Z")
    h.shadow(fringe, 3)
    h.paint(nape, 100, 124)
    h.paint(d)
    h.paint(fringe, 50, 96)
    h.strands(fringe, ["M62 90 C74 70 100 60 136 62", "M70 86 C84 72 104 66 128 66"])
    h.strands(d, ["M100 36 Q120 40 134 56", "M86 38 Q110 36 128 46"])
    h.shine(d, 96, 44, 22, 6, -10, 0.7)


def w_topbun(h: Hair):
    m_bun(h, bun_y=14, r=21)


def w_ponytail(h: Hair):
    b = h.b
    cut = h.cut(hl=56, ty=100, ears=False)
    tail = ribbon(quad((122, 34), (186, 70), (166, 176), 18), (18, 24, 10))
    h.paint(tail, 34, 176, back=True, mask=cut)
    h.layer.add(f"<g{Hair.hide(cut)}>")
    h.strands(tail, ["M126 36 Q180 72 164 170", "M130 32 Q190 70 170 160"], DEEP, 1.3)
    h.layer.add("</g>")
    d = h.cap(lift=4, pad=2.5, hl=56, ty=100)
    h.shadow(d, 2)
    h.paint(d)
    h.strands(d, [f"M{x} {58 + abs(x - 100) * 0.22} Q{100 + (x - 100) * 0.4} 44 120 {b.top - 2}"
                  for x in range(62, 140, 9)])
    h.layer.add(f'<ellipse cx="122" cy="{b.top - 3}" rx="6" ry="4" fill="{DEEP}"/>')
    h.shine(d, 86, 48, 20, 5, -15, 0.7)


def w_undercut(h: Hair):
    b = h.b
    shaved = h.cap(lift=1, pad=1, hl=60, ty=100, inset=2)
    h.layer.add('<g opacity="0.32">')
    h.paint(shaved, outline=False)
    h.layer.add("</g>")
    swoop = (f"M132 {b.top + 10} C120 {b.top - 12} 70 {b.top - 14} 50 50 C38 72 40 120 44 160 L54 158 "
             f"C52 130 54 100 58 84 C66 66 84 56 112 52 C124 50 132 46 132 {b.top + 10} Z")
    cut = h.cut(hl=54, ty=100)
    back = f"M46 70 C36 100 36 140 42 166 L58 164 C58 130 60 100 64 80 Z"
    h.paint(back, 70, 166, back=True, mask=cut)
    h.shadow(swoop, 3)
    h.paint(swoop, b.top - 10, 160)
    h.strands(swoop, ["M126 44 C100 36 70 44 58 70 C50 90 50 130 50 154", "M118 52 C96 48 72 58 62 80"])
    h.shine(swoop, 88, 40, 22, 7, -15, 0.8)


def w_curly(h: Hair):
    b = h.b
    cut = h.cut(hl=54, ty=100)
    shapes = [f'<ellipse cx="100" cy="112" rx="62" ry="92"/>']
    shapes += bumps(100, 112, 62, 90, 12, 28, 0, 360, 0.2)
    h.union(shapes, 20, 210, back=True, mask=cut)
    h.layer.add(f"<g{Hair.hide(cut)}>")
    h.layer.add(coils(100, 120, 58, 80, 60, 4, seed=3))
    h.layer.add("</g>")
    d = h.cap(lift=8, pad=4, hl=56, ty=98)
    front = [f'<path d="{d}"/>'] + [f'<circle cx="{x}" cy="{58 + abs(x - 100) * 0.25}" r="7"/>'
                                     for x in range(68, 136, 10)]
    h.shadow(d, 3)
    h.union(front, b.top - 10, 100, outline=False)
    h.layer.add(coils(100, 46, 28, 8, 8, 3.2, seed=4))
    h.shine(d, 86, 42, 18, 5, -15, 0.6)


def w_beanie(h: Hair):
    back_long(h, bottom=206, width=54, hl=54)
    b = h.b
    strands_l = (f"M{b.left - 4} 84 L{b.left + 8} 84 C{b.left + 4} 110 {b.left + 4} 140 {b.left + 2} 170 "
                 f"L{b.left - 8} 174 C{b.left - 12} 140 {b.left - 10} 110 {b.left - 4} 84 Z")
    h.paint(both(strands_l), 84, 174)
    h.strands(both(strands_l), ["M50 90 C48 120 48 140 48 168", mirror("M50 90 C48 120 48 140 48 168")])
    m_beanie(h, hair_sides=False)


def w_buzz(h: Hair):
    m_buzz(h, 0.5)


def w_spacebuns(h: Hair):
    b = h.b
    for cx in (64, 136):
        bun = f"M{cx - 17} 42 A17 16 0 1 1 {cx + 17} 42 A17 16 0 1 1 {cx - 17} 42 Z"
        h.paint(bun, 26, 58)
        h.strands(bun, [f"M{cx - 10} 40 Q{cx} 28 {cx + 10} 42", f"M{cx - 12} 48 Q{cx} 38 {cx + 12} 50"])
        h.shine(bun, cx - 4, 34, 7, 3, -15, 0.7)
    d = h.cap(lift=4, pad=2.5, hl=56, ty=100)
    h.shadow(d, 2)
    h.paint(d)
    h.strands(d, ["M100 34 L100 56"], DEEP, 1.6)
    h.strands(d, [f"M{x} {58 + abs(x - 100) * 0.2} Q{(x + (64 if x < 100 else 136)) / 2} 46 {64 if x < 100 else 136} 48"
                  for x in range(62, 140, 9) if abs(x - 100) > 3])


def w_bangs(h: Hair):
    b = h.b
    back_long(h, bottom=190, width=54, hl=54)
    edge = " ".join(f"L{x} {88 + (3 if (x // 8) % 2 else 0) - abs(x - 100) * 0.04:.1f}"
                    for x in range(140, 59, -8))
    fringe = (f"M{b.left + 1} 112 C{b.left - 2} 62 72 {b.top - 6} 100 {b.top - 6} C128 {b.top - 6} "
              f"{b.right + 2} 62 {b.right - 1} 112 L{b.right - 6} 112 L144 92 {edge} L56 92 L{b.left + 6} 112 Z")
    sides = both(f"M{b.left + 6} 100 C{b.left + 2} 130 {b.left + 2} 160 {b.left} 184 L{b.left - 10} 186 "
                 f"C{b.left - 12} 150 {b.left - 10} 120 {b.left - 2} 96 Z")
    h.paint(sides, 90, 186)
    h.shadow(fringe, 3)
    h.paint(fringe, b.top, 96)
    h.strands(fringe, [f"M{x} {b.top} Q{x + (x - 100) * 0.1} 70 {x + (x - 100) * 0.06} 92"
                       for x in range(66, 138, 8)], SHADE, 1.3)
    h.shine(fringe, 84, 52, 24, 6, -10, 0.8)


def w_twobraids(h: Hair):
    b = h.b
    for side in (-1, 1):
        o, chev = braid(100 + side * 40, 118, 100 + side * 54, 214, 14, bend=side * 6, links=10)
        h.paint(o, 118, 214)
        h.strands(o, chev, DEEP, 1.3)
        tie_y = 196
        h.layer.add(f'<rect x="{100 + side * 53 - 6}" y="{tie_y}" width="12" height="4" rx="2" fill="{DEEP}"/>')
    d = h.cap(lift=5, pad=3, hl=56, ty=116)
    h.shadow(d, 2)
    h.paint(d)
    h.strands(d, ["M100 34 L100 56", "M90 36 C70 44 60 70 58 112", mirror("M90 36 C70 44 60 70 58 112")],
              SHADE, 1.4)
    h.shine(d, 84, 48, 18, 6, -15, 0.7)


def w_sideswept(h: Hair):
    b = h.b
    back_long(h, bottom=212, width=56, hl=54)
    left = (f"M72 {b.top - 4} C60 {b.top} {b.left} 60 {b.left - 1} 96 C{b.left - 2} 130 {b.left} 160 {b.left - 2} 184 "
            f"L{b.left - 10} 186 C{b.left - 14} 140 {b.left - 12} 90 {b.left - 2} 64 C{b.left + 6} 46 62 {b.top - 4} 72 {b.top - 4} Z")
    swoop = (f"M72 {b.top - 4} C120 {b.top - 8} {b.right + 6} 60 {b.right + 2} 110 C{b.right} 140 {b.right + 4} 170 "
             f"{b.right + 4} 196 L{b.right - 6} 192 C{b.right - 8} 160 {b.right - 6} 130 {b.right - 10} 106 "
             f"C{b.right - 16} 78 110 60 80 62 C70 63 62 68 58 76 C60 60 64 {b.top} 72 {b.top - 4} Z")
    h.shadow(swoop, 3)
    h.paint(left, 40, 186)
    h.paint(swoop, 34, 196)
    h.strands(swoop, ["M80 46 C120 46 140 76 142 120 C142 150 146 170 146 190",
                      "M90 54 C118 56 134 80 136 112"])
    h.shine(swoop, 110, 52, 24, 7, 15, 0.8)


def w_shortcurly(h: Hair):
    b = h.b
    d = h.cap(lift=12, pad=8, hl=60, ty=110)
    shapes = [f'<path d="{d}"/>'] + bumps(100, 78, 56, 52, 11, 18, 170, 370, 0.2)
    shapes += [f'<circle cx="{x}" cy="{60 + abs(x - 100) * 0.3}" r="8"/>' for x in range(70, 134, 10)]
    h.shadow(d, 3)
    h.union(shapes, b.top - 20, 120)
    h.layer.add(coils(100, 44, 40, 18, 18, 3.6, seed=5))
    h.shine(d, 84, 38, 20, 6, -15, 0.5)


def w_shag(h: Hair):
    b = h.b
    cut = h.cut(hl=54, ty=100)
    jag = []
    for i in range(9):
        y = 110 + i * 9
        jag.append(f"L{38 + (6 if i % 2 else 0) + i * 0.8} {y}")
    left_edge = " ".join(jag)
    right_edge = " ".join(mirror(j) for j in reversed(jag))
    back = (f"M100 {b.top - 8} C60 {b.top - 8} 42 58 42 100 {left_edge} L60 186 L140 186 {right_edge} "
            f"L158 100 C158 58 140 {b.top - 8} 100 {b.top - 8} Z")
    h.paint(back, b.top, 190, back=True, mask=cut)
    c = crown(h, lift=9, hl=54)
    bang_l = "M100 32 C86 34 68 46 62 70 C58 84 58 100 62 112 C66 92 76 70 98 50 Z"
    bang_r = mirror(bang_l)
    for d in (bang_l, bang_r):
        h.shadow(d, 2.5)
    h.paint(c)
    h.paint(bang_l, 30, 112)
    h.paint(bang_r, 30, 112)
    h.strands(bang_l, ["M96 36 C82 48 70 70 64 104", "M90 36 C76 48 66 70 62 96"])
    h.strands(bang_r, [mirror("M96 36 C82 48 70 70 64 104"), mirror("M90 36 C76 48 66 70 62 96")])
    h.shine(c, 90, 38, 18, 5, -10, 0.7)


WOMEN = [w_long, w_bob, lambda h: m_afro(h, 1.07, 60), w_braids, w_locs, w_pixie,
         lambda h: w_long(h, bottom=212, wave=9.0), w_topbun, w_ponytail, w_undercut, w_curly, w_beanie,
         w_buzz, w_spacebuns, w_bangs, w_twobraids, w_sideswept, w_shortcurly, w_shag]


def hair_layers(b, layer_type) -> dict:
    styles = MEN if b.sex == "m" else WOMEN
    assert len(styles) == 19
    out = {}
    for i, style in enumerate(styles, 1):
        layer = layer_type()
        style(Hair(b, layer))
        out[f"h{i}"] = layer.svg()
    return out


# --- beards ----------------------------------------------------------------------------------

def beard_layers(b, layer_type) -> dict:
    """f1 is clean-shaven; then stubble, moustache, goatee, chinstrap, short and full beards."""
    y = b.mouth_y
    full = ("M52 100 L53 112 C53 134 59 148 71 159 C81 168 90 173 100 174 C110 173 119 168 129 159 "
            "C141 148 147 134 147 112 L148 100 L141 100 C141 120 136 132 124 136 C114 139 86 139 76 136 "
            "C64 132 59 120 59 100 Z")
    long_beard = ("M52 100 L53 112 C53 140 62 162 76 178 C86 188 94 192 100 192 C106 192 114 188 124 178 "
                  "C138 162 147 140 147 112 L148 100 L141 100 C141 120 136 132 124 136 C114 139 86 139 76 136 "
                  "C64 132 59 120 59 100 Z")
    moustache = (f"M84 {y - 2} C86 {y - 9} 95 {y - 10} 100 {y - 7} C105 {y - 10} 114 {y - 9} 116 {y - 2} "
                 f"C112 {y - 4} 106 {y - 5} 100 {y - 3} C94 {y - 5} 88 {y - 4} 84 {y - 2} Z")
    goatee = (f"M88 {y + 7} C92 {y + 5} 108 {y + 5} 112 {y + 7} C114 {y + 14} 110 {b.chin + 2} 100 {b.chin + 3} "
              f"C90 {b.chin + 2} 86 {y + 14} 88 {y + 7} Z")
    strap = ("M52 100 L53 112 C53 134 59 148 71 159 C81 168 90 173 100 174 C110 173 119 168 129 159 "
             "C141 148 147 134 147 112 L148 100 L143 100 C143 130 136 146 126 155 C117 163 109 166 100 166 "
             "C91 166 83 163 74 155 C64 146 57 130 57 100 Z")

    def mouth_hole(layer):
        return layer.mask(f'<rect width="{W}" height="{H}" fill="#fff"/>',
                          f'<ellipse cx="100" cy="{y + 3}" rx="14" ry="5.5" fill="#000"/>')

    def hairy(layer, d, y0, y1, opacity=1.0, mask=None, texture=True):
        h = Hair(b, layer)
        grad = h.gradient(y0, y1, "#e6e6e6", "#c4c4c4")
        m = f' mask="url(#{mask})"' if mask else ""
        layer.add(f'<g opacity="{opacity}"{m}><path d="{d}" fill="url(#{grad})" stroke="{LINE}" '
                  'stroke-width="1" stroke-linejoin="round"/>')
        if texture:
            clip = layer.clip(d)
            ticks = "".join(f'<path d="M{x} {yy} l{(x - 100) * 0.02:.2f} 4"/>'
                            for x in range(56, 146, 5) for yy in range(104, 192, 7))
            layer.add(f'<g clip-path="url(#{clip})" stroke="{SHADE}" stroke-width="1.1" '
                      f'stroke-linecap="round">{ticks}</g>')
        layer.add("</g>")

    out = {}
    layers = [layer_type() for _ in range(7)]
    # f1: clean-shaven, nothing drawn.
    stubble = layers[1]
    blur = stubble.blur(1.5)
    stubble.add(f'<g opacity="0.3" filter="url(#{blur})"><path d="{full}" fill="#fff"/>'
                f'<path d="{moustache}" fill="#fff" transform="translate(0 1)"/></g>')
    rng = __import__("random").Random(9)
    dots = "".join(f'<circle cx="{rng.uniform(56, 144):.1f}" cy="{rng.uniform(112, 174):.1f}" '
                   f'r="{rng.uniform(0.4, 0.75):.2f}"/>' for _ in range(520))
    clip = stubble.clip(full)
    stubble.add(f'<g clip-path="url(#{clip})" fill="#fff" opacity="0.35">{dots}</g>')
    hairy(layers[2], moustache, y - 10, y - 2, texture=False)
    hairy(layers[3], f"{moustache} {goatee}", y - 10, b.chin, texture=False)
    hairy(layers[4], strap, 100, 174, texture=False)
    hairy(layers[4], moustache, y - 10, y - 2, opacity=0.0, texture=False)
    hairy(layers[5], f"{full} {moustache}", 100, 174, mask=mouth_hole(layers[5]))
    hairy(layers[6], f"{long_beard} {moustache}", 100, 192, mask=mouth_hole(layers[6]))
    for i, layer in enumerate(layers, 1):
        out[f"f{i}"] = layer.svg()
    return out
