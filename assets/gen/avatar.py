"""The artist's portrait, drawn as layers on one common canvas (200 x 240 content units: head and
shoulders, anchored at the bottom centre), for the men's folder m/ and the women's folder w/:

  face.png                       the head, ears, neck and chest skin    tinted with the skin colour
  m1..m10.png  mouths            own colours
  e1..e10.png  eyes              own colours
  b1..b12.png  eyebrows                                                 tinted with the brow colour
  h1..h19.png  hair styles                                              tinted with the hair colour
  f1..f7.png   beards (m/ only)                                         tinted with the brow colour
  t1..t23.png  tops              own colours

plus images/avatarmask.png, the frame that blends the home card's white square into the card.

Tinting multiplies every pixel by the chosen colour, so the tinted layers are drawn in white with
light greys for their shading (a grey of 0.8 becomes the colour at 80 %), and black at low opacity for
shadows they cast. The drawing order is face, mouth, eyes, eyebrows, hair, beard, top: hair that falls
behind the head is cut around the face and neck here, since it is drawn above them, and the top,
drawn last, covers whatever reaches the shoulders.

Every layer is generated from the parameters below as SVG into the work folder and rasterized at
@1, @2, @3 and @4 by build.py's rasterizer; unchanged SVGs keep their time stamps and are not redone.
"""
import math
import pathlib
import re

import svgkit

W, H = 200, 240


# --- geometry shared by every layer of one folder ---------------------------------------------

class Body:
    """Where the features of one folder's face sit on the canvas."""

    def __init__(self, sex: str):
        self.sex = sex
        if sex == "m":
            self.head = ("M100 36 C131 36 147 56 147 88 L147 112 C147 134 141 148 129 159 "
                         "C119 168 110 171 100 171 C90 171 81 168 71 159 C59 148 53 134 53 112 "
                         "L53 88 C53 56 69 36 100 36 Z")
            self.top, self.chin, self.left, self.right = 36, 171, 53, 147
            self.jaw = ("L147 112 C147 134 141 148 129 159 C119 168 110 171 100 171 C90 171 81 168 71 159 "
                        "C59 148 53 134 53 112")
            # The jaw running into the neck: the outline of face and neck together.
            self.jaw_neck = ("L147 112 C147 134 141 148 129 159 Q124 163.5 120 165.5 L120 240 L80 240 L80 165.5 "
                             "Q76 163.5 71 159 C59 148 53 134 53 112")
            self.ear = (52, 117, 8.5, 13)
            self.neck = (80, 120)
            self.chest = ("M80 182 C77 195 58 199 36 205 C17 210 7 223 5 240 H195 C193 223 183 210 164 205 "
                          "C142 199 123 195 120 182 Z")
            self.eye_y, self.eye_dx, self.brow_y = 114, 19, 99
            self.mouth_y = 148
        else:
            self.head = ("M100 40 C129 40 145 59 145 90 L145 110 C145 131 137 146 125 157 "
                         "C116 165 108 168 100 168 C92 168 84 165 75 157 C63 146 55 131 55 110 "
                         "L55 90 C55 59 71 40 100 40 Z")
            self.top, self.chin, self.left, self.right = 40, 168, 55, 145
            self.jaw = ("L145 110 C145 131 137 146 125 157 C116 165 108 168 100 168 C92 168 84 165 75 157 "
                        "C63 146 55 131 55 110")
            self.jaw_neck = ("L145 110 C145 131 137 146 125 157 Q119.5 161 114 163.5 L114 240 L86 240 L86 163.5 "
                             "Q80.5 161 75 157 C63 146 55 131 55 110")
            self.ear = (54, 117, 7.5, 11.5)
            self.neck = (86, 114)
            self.chest = ("M86 182 C84 195 66 199 46 205 C28 210 19 223 17 240 H183 C181 223 172 210 154 205 "
                          "C134 199 116 195 114 182 Z")
            self.eye_y, self.eye_dx, self.brow_y = 113, 19, 98
            self.mouth_y = 146


class Layer:
    """One picture being drawn: its definitions, its body and a counter for unique ids."""

    def __init__(self):
        self.defs = []
        self.body = []
        self.count = 0

    def uid(self, prefix: str) -> str:
        self.count += 1
        return f"{prefix}{self.count}"

    def add(self, *parts: str) -> None:
        self.body.extend(parts)

    def define(self, *parts: str) -> None:
        self.defs.extend(parts)

    def clip(self, path: str) -> str:
        ident = self.uid("c")
        self.define(f'<clipPath id="{ident}"><path d="{path}"/></clipPath>')
        return ident

    def mask(self, inside: str, cut: str) -> str:
        """A mask that shows INSIDE (SVG elements in white) minus CUT (elements drawn in black)."""
        ident = self.uid("k")
        self.define(f'<mask id="{ident}" maskUnits="userSpaceOnUse" x="0" y="0" width="{W}" height="{H}">'
                    f'{inside}{cut}</mask>')
        return ident

    def blur(self, amount: float) -> str:
        ident = self.uid("f")
        self.define(f'<filter id="{ident}" x="-50%" y="-50%" width="200%" height="200%">'
                    f'<feGaussianBlur stdDeviation="{amount}"/></filter>')
        return ident

    def svg(self) -> str:
        return svgkit.svg(W, H, "\n".join(self.body), "".join(self.defs))


def mirror(path: str) -> str:
    """The same path reflected across the canvas's vertical centre line (x -> 200 - x)."""
    out = []
    tokens = re.findall(r"[A-Za-z]|-?(?:\d+\.?\d*|\.\d+)(?:e-?\d+)?", path)
    cmd = None
    index = 0
    for token in tokens:
        if token[0].isalpha():
            cmd = token
            index = 0
            out.append(token)
            continue
        value = float(token)
        if cmd in ("M", "L", "C", "Q", "S", "T"):
            if index % 2 == 0:
                value = W - value
        elif cmd == "H":
            value = W - value
        elif cmd in ("m", "l", "c", "q", "s", "t", "h"):
            if cmd == "h" or index % 2 == 0:
                value = -value
        elif cmd in ("A", "a"):
            slot = index % 7
            if slot == 4:  # the sweep flag flips
                value = 1 - value
            elif slot == 5:
                value = W - value if cmd == "A" else -value
        out.append(f"{value:g}")
        index += 1
    return " ".join(out)


def both(path: str) -> str:
    """A left-side path together with its mirror image on the right."""
    return f"{path} {mirror(path)}"


def quad(a, c, b, steps=10):
    """Points along the quadratic curve from A through control C to B."""
    pts = []
    for i in range(steps + 1):
        s = i / steps
        pts.append(((1 - s) ** 2 * a[0] + 2 * s * (1 - s) * c[0] + s * s * b[0],
                    (1 - s) ** 2 * a[1] + 2 * s * (1 - s) * c[1] + s * s * b[1]))
    return pts


def ribbon(points, widths) -> str:
    """A closed shape around a centre line whose thickness goes from widths[0] to widths[-1]."""
    top, bottom = [], []
    n = len(points)
    for i, (x, y) in enumerate(points):
        x0, y0 = points[max(0, i - 1)]
        x1, y1 = points[min(n - 1, i + 1)]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1
        nx, ny = -dy / length, dx / length
        t = i / (n - 1)
        if len(widths) == 2:
            w = widths[0] + (widths[1] - widths[0]) * t
        else:  # three widths: start, middle, end
            w = (widths[0] + (widths[1] - widths[0]) * t * 2) if t < 0.5 else \
                (widths[1] + (widths[2] - widths[1]) * (t - 0.5) * 2)
        top.append((x + nx * w / 2, y + ny * w / 2))
        bottom.append((x - nx * w / 2, y - ny * w / 2))
    pts = top + bottom[::-1]
    return "M" + " L".join(f"{x:.2f} {y:.2f}" for x, y in pts) + " Z"


# --- the face --------------------------------------------------------------------------------

def face(b: Body) -> str:
    layer = Layer()
    grad = layer.uid("g")
    layer.define(f'<radialGradient id="{grad}" cx="0.46" cy="0.42" r="0.62">'
                 '<stop offset="0.55" stop-color="#ffffff"/><stop offset="1" stop-color="#e3e3e3"/>'
                 '</radialGradient>')
    soft = layer.blur(3)
    x0, x1 = b.neck
    ex, ey, erx, ery = b.ear
    # Chest and shoulders (mostly under the top), then the neck with the chin's shadow on it.
    layer.add(f'<path d="{b.chest}" fill="#f4f4f4"/>')
    layer.add(f'<path d="M{x0} 140 L{x0} 186 Q100 196 {x1} 186 L{x1} 140 Z" fill="#ececec"/>')
    neck_clip = layer.clip(f"M{x0} 140 L{x0} 186 Q100 196 {x1} 186 L{x1} 140 Z")
    layer.add(f'<g clip-path="url(#{neck_clip})"><ellipse cx="100" cy="{b.chin - 4}" rx="34" ry="20" '
              f'fill="#c9c9c9" filter="url(#{soft})"/></g>')
    layer.add(f'<path d="M{x0 + 6} 190 Q100 199 {x1 - 6} 190" stroke="#d2d2d2" stroke-width="2" '
              'fill="none" stroke-linecap="round"/>')
    # Ears, with their inner fold.
    for side in (-1, 1):
        cx = 100 + side * (100 - ex)
        layer.add(f'<ellipse cx="{cx}" cy="{ey}" rx="{erx}" ry="{ery}" fill="#f1f1f1" stroke="#cbcbcb" '
                  'stroke-width="1.4"/>')
        inner = (f"M{cx + side * 1.5} {ey - ery * 0.55} C{cx - side * erx * 0.7} {ey - ery * 0.5} "
                 f"{cx - side * erx * 0.6} {ey + ery * 0.45} {cx + side * 1.2} {ey + ery * 0.5}")
        layer.add(f'<path d="{inner}" stroke="#c7c7c7" stroke-width="2.2" fill="none" '
                  'stroke-linecap="round"/>')
    # The head with soft shading at its edges and a line of its outline.
    layer.add(f'<path d="{b.head}" fill="url(#{grad})" stroke="#cdcdcd" stroke-width="1.4"/>')
    head_clip = layer.clip(b.head)
    # Cheeks catch a little shadow under the cheekbones; the forehead a little light.
    layer.add(f'<g clip-path="url(#{head_clip})" filter="url(#{soft})">'
              f'<ellipse cx="{b.left + 4}" cy="{b.eye_y + 22}" rx="10" ry="18" fill="#e1e1e1"/>'
              f'<ellipse cx="{b.right - 4}" cy="{b.eye_y + 22}" rx="10" ry="18" fill="#e1e1e1"/></g>')
    # The nose: a soft side shadow, the tip and the nostrils.
    ny = b.eye_y
    if b.sex == "m":
        layer.add(f'<path d="M103 {ny + 4} C104 {ny + 12} 107 {ny + 17} 107 {ny + 20} C107 {ny + 23} 104 {ny + 24} 101 {ny + 23}" '
                  'stroke="#c3c3c3" stroke-width="2.4" fill="none" stroke-linecap="round"/>')
        layer.add(f'<path d="M93 {ny + 22} Q96 {ny + 25} 99 {ny + 24}" stroke="#c3c3c3" stroke-width="2.2" '
                  'fill="none" stroke-linecap="round"/>')
        layer.add(f'<ellipse cx="100" cy="{ny + 19}" rx="4" ry="2.5" fill="#ffffff" opacity="0.8"/>')
    else:
        layer.add(f'<path d="M102.5 {ny + 6} C103.5 {ny + 12} 105.5 {ny + 16} 105 {ny + 19} C104.5 {ny + 21} 102 {ny + 22} 100 {ny + 21.5}" '
                  'stroke="#c6c6c6" stroke-width="2" fill="none" stroke-linecap="round"/>')
        layer.add(f'<path d="M95 {ny + 20.5} Q97 {ny + 22.5} 99 {ny + 22}" stroke="#c6c6c6" stroke-width="1.8" '
                  'fill="none" stroke-linecap="round"/>')
    # The eye sockets are a touch darker than the cheeks.
    for side in (-1, 1):
        cx = 100 + side * b.eye_dx
        layer.add(f'<ellipse cx="{cx}" cy="{b.eye_y - 3}" rx="12" ry="7" fill="#e9e9e9" '
                  f'filter="url(#{soft})"/>')
    return layer.svg()


# --- eyes ------------------------------------------------------------------------------------

IRIS = {
    "brown": ("#6b3f22", "#3d220f"), "dark": ("#3b2616", "#1f120a"), "blue": ("#4f8fd6", "#2a5a96"),
    "hazel": ("#8a6a2c", "#56401a"), "green": ("#4f9a5a", "#2c6135"), "grey": ("#7f93a6", "#4d5e70"),
    "amber": ("#b77a1f", "#7a4c0e"), "teal": ("#2f9aa0", "#1b6266"),
}


def eye(layer: Layer, b: Body, side: int, spec: dict) -> None:
    """One eye: white, iris, pupil, shine and the upper lid line, mirrored for the right side."""
    cx = 100 + side * b.eye_dx + side * spec.get("spread", 0)
    cy = b.eye_y + spec.get("dy", 0)
    w, h = spec.get("w", 10), spec.get("h", 6.6)
    tilt = spec.get("tilt", 0) * side  # outer corner up (+) or down (-)
    ink = "#2b1d1a"
    if spec.get("closed"):
        d = f"M{cx - w} {cy + 1} Q{cx} {cy - h - 2} {cx + w} {cy + 1}"
        layer.add(f'<path d="{d}" stroke="{ink}" stroke-width="2.8" fill="none" stroke-linecap="round"/>')
        if spec.get("lashes"):
            ox = cx + side * w
            layer.add(f'<path d="M{ox} {cy} l{side * 3} -3" stroke="{ink}" stroke-width="2" stroke-linecap="round"/>')
        return
    inner_x, outer_x = cx - side * w, cx + side * w
    inner_y, outer_y = cy + 0.5, cy - tilt
    top = h * spec.get("top", 1.0)
    bottom = h * spec.get("bottom", 0.8)
    white = (f"M{inner_x} {inner_y} C{inner_x + side * w * 0.35} {cy - top * 1.3} "
             f"{outer_x - side * w * 0.45} {cy - top * 1.3 - tilt * 0.5} {outer_x} {outer_y} "
             f"C{outer_x - side * w * 0.4} {cy + bottom * 1.2} {inner_x + side * w * 0.4} {cy + bottom * 1.25} "
             f"{inner_x} {inner_y} Z")
    ident = layer.clip(white)
    iris_main, iris_ring = IRIS[spec.get("iris", "brown")]
    r = spec.get("r", 5.2)
    ix = cx + spec.get("look", 0) + side * spec.get("iris_out", 0)
    iy = cy + spec.get("iris_dy", 0.3)
    # A heavy lid (sleepy, tired, calm looks) hides the top of the eye: nothing is drawn above the
    # lid line, so the tinted skin of the face shows there in whatever colour it has.
    lid = spec.get("lid")
    ly = cy - top * 1.2 + (lid or 0) * top * 1.6
    if lid:
        below = layer.clip(f"M{cx - w - 3} {ly + 1.5} Q{cx} {ly - 1.5} {cx + w + 3} {ly + 1.5} "
                           f"V{cy + h * 3} H{cx - w - 3} Z")
        layer.add(f'<g clip-path="url(#{below})">')
    layer.add(f'<path d="{white}" fill="#fbfbfb"/>')
    layer.add(f'<g clip-path="url(#{ident})">'
              f'<circle cx="{ix}" cy="{iy}" r="{r}" fill="{iris_main}" stroke="{iris_ring}" stroke-width="1.2"/>'
              f'<circle cx="{ix}" cy="{iy}" r="{r * 0.48}" fill="#120b08"/>'
              f'<circle cx="{ix + 1.8}" cy="{iy - 1.9 + (2.2 if lid else 0)}" r="{r * 0.3}" fill="#ffffff"/>'
              f'<circle cx="{ix - 1.6}" cy="{iy + 1.8}" r="{r * 0.13}" fill="#ffffff" opacity="0.8"/>'
              f'<path d="M{cx - w - 2} {cy - top * 1.5} H{cx + w + 2} V{cy - top * 0.55} '
              f'Q{cx} {cy - top * 1.15} {cx - w - 2} {cy - top * 0.55} Z" fill="#000" opacity="0.12"/>'
              '</g>')
    if lid:
        layer.add("</g>")
        layer.add(f'<path d="M{inner_x} {inner_y} Q{cx} {ly - 1.6} {outer_x} {outer_y}" stroke="{ink}" '
                  'stroke-width="2.6" fill="none" stroke-linecap="round"/>')
    else:
        upper = (f"M{inner_x} {inner_y} C{inner_x + side * w * 0.35} {cy - top * 1.3} "
                 f"{outer_x - side * w * 0.45} {cy - top * 1.3 - tilt * 0.5} {outer_x} {outer_y}")
        layer.add(f'<path d="{upper}" stroke="{ink}" stroke-width="{spec.get("line", 2.6)}" fill="none" '
                  'stroke-linecap="round"/>')
    if spec.get("lashes"):
        # Three flicks sweeping out from the outer end of the upper lid.
        for k, (t, dx, dy) in enumerate(((0.0, 3.4, -1.2), (0.18, 3.0, -2.8), (0.36, 2.0, -3.6))):
            base_x = outer_x - side * w * t
            base_y = outer_y - top * 1.1 * (t * 1.6)
            layer.add(f'<path d="M{base_x:.2f} {base_y:.2f} l{side * dx} {dy}" stroke="{ink}" '
                      'stroke-width="1.7" stroke-linecap="round"/>')
    if spec.get("under"):
        layer.add(f'<path d="M{cx - w * 0.6} {cy + bottom * 1.5 + 1.5} Q{cx} {cy + bottom * 1.9 + 2} '
                  f'{cx + w * 0.6} {cy + bottom * 1.5 + 1.5}" stroke="#000" stroke-opacity="0.22" '
                  'stroke-width="1.4" fill="none" stroke-linecap="round"/>')
    if spec.get("crease"):
        layer.add(f'<path d="M{inner_x + side * 2} {cy - top * 1.35} Q{cx} {cy - top * 1.95} '
                  f'{outer_x - side * 1.5} {outer_y - top * 1.0}" stroke="#000" stroke-opacity="0.16" '
                  'stroke-width="1.3" fill="none" stroke-linecap="round"/>')


EYES_M = [
    {"iris": "brown"},
    {"iris": "dark", "h": 5.5, "tilt": 1.2},
    {"iris": "blue", "r": 5, "crease": True},
    {"iris": "hazel", "lid": 0.42},
    {"closed": True},
    {"iris": "green", "h": 5.6, "tilt": 1.6, "w": 10},
    {"iris": "dark", "h": 4.2, "top": 0.9, "bottom": 0.6, "r": 4.6, "w": 10},
    {"iris": "grey", "h": 7.2, "r": 5.6, "crease": True},
    {"iris": "amber", "tilt": 2.2, "h": 5.8},
    {"iris": "brown", "lid": 0.3, "under": True, "look": 1.6},
]

EYES_W = [dict(spec, lashes=True, h=spec.get("h", 6.5) + 0.6, r=spec.get("r", 5.2) + 0.3)
          for spec in [
              {"iris": "brown", "crease": True},
              {"iris": "blue", "tilt": 1.6, "crease": True},
              {"iris": "green", "crease": True},
              {"iris": "hazel", "lid": 0.38},
              {"closed": True},
              {"iris": "dark", "h": 5.8, "tilt": 2.4, "w": 10},
              {"iris": "teal", "crease": True, "h": 7},
              {"iris": "dark", "h": 4.6, "top": 0.9, "bottom": 0.65, "w": 10},
              {"iris": "amber", "tilt": 2.2},
              {"iris": "grey", "lid": 0.25, "look": 1.6},
          ]]


def eyes(b: Body, spec: dict) -> str:
    layer = Layer()
    for side in (-1, 1):
        eye(layer, b, side, spec)
    return layer.svg()


# --- mouths ----------------------------------------------------------------------------------

def lips(cx, cy, w, up, low, colour, line="#5a2626", gloss=False, smile=0.0, opacity=1.0):
    """Closed lips: an upper lip with a cupid's bow, a fuller lower lip and the line between."""
    l, r = cx - w, cx + w
    upper = (f"M{l} {cy - smile} C{l + w * 0.35} {cy - up * 0.9} {cx - w * 0.3} {cy - up * 1.15} {cx} {cy - up * 0.7} "
             f"C{cx + w * 0.3} {cy - up * 1.15} {r - w * 0.35} {cy - up * 0.9} {r} {cy - smile} "
             f"Q{cx} {cy + 1.2 - smile * 0.2} {l} {cy - smile} Z")
    lower = (f"M{l} {cy - smile} Q{cx} {cy + 1.2 - smile * 0.2} {r} {cy - smile} "
             f"C{r - w * 0.25} {cy + low * 1.3} {l + w * 0.25} {cy + low * 1.3} {l} {cy - smile} Z")
    parts = [f'<path d="{upper}" fill="{colour}" opacity="{opacity}"/>',
             f'<path d="{lower}" fill="{colour}" opacity="{opacity}"/>',
             f'<path d="{lower}" fill="#ffffff" opacity="0.12"/>',
             f'<path d="M{l} {cy - smile} Q{cx} {cy + 1.2 - smile * 0.2} {r} {cy - smile}" stroke="{line}" '
             'stroke-width="1.6" fill="none" stroke-linecap="round"/>']
    if gloss:
        parts.append(f'<ellipse cx="{cx + w * 0.25}" cy="{cy + low * 0.55}" rx="{w * 0.22}" ry="1.3" '
                     'fill="#ffffff" opacity="0.55"/>')
    return "".join(parts)


def open_smile(cx, cy, w, depth, lip=None, teeth=True, tongue=True, flat=False):
    """A laughing mouth: dark inside, upper teeth and a tongue, with optional coloured lips."""
    top = f"M{cx - w} {cy} Q{cx} {cy + (1 if flat else 3)} {cx + w} {cy}"
    shape = f"{top} Q{cx + w * 0.6} {cy + depth} {cx} {cy + depth} Q{cx - w * 0.6} {cy + depth} {cx - w} {cy} Z"
    layer_id = f"om{int(cx)}{int(cy)}{int(w)}{int(depth)}"
    parts = [f'<clipPath id="{layer_id}"><path d="{shape}"/></clipPath>',
             f'<path d="{shape}" fill="#4a1b22"/>', f'<g clip-path="url(#{layer_id})">']
    if teeth:
        parts.append(f'<rect x="{cx - w}" y="{cy - 2}" width="{w * 2}" height="{depth * 0.38 + 2}" fill="#fbfaf6"/>')
    if tongue:
        parts.append(f'<ellipse cx="{cx}" cy="{cy + depth + 1}" rx="{w * 0.6}" ry="{depth * 0.45}" fill="#e0707a"/>')
    parts.append("</g>")
    outline = lip or "#4a1b22"
    parts.append(f'<path d="{shape}" fill="none" stroke="{outline}" stroke-width="{2.6 if lip else 1.6}" '
                 'stroke-linejoin="round"/>')
    return "".join(parts)


def line_mouth(d, width=2.6, colour="#4a2422"):
    return f'<path d="{d}" stroke="{colour}" stroke-width="{width}" fill="none" stroke-linecap="round"/>'


def mouths(b: Body) -> list:
    y = b.mouth_y
    natural = "#8a2c2c"  # drawn half see-through, so it darkens whatever skin is under it
    under = f'<path d="M93 {y + 7} Q100 {y + 9.5} 107 {y + 7}" stroke="#000" stroke-opacity="0.2" ' \
            'stroke-width="2" fill="none" stroke-linecap="round"/>'
    if b.sex == "m":
        return [
            line_mouth(f"M88 {y - 2} Q100 {y + 7} 112 {y - 2}") + under,
            open_smile(100, y - 3, 13, 12),
            line_mouth(f"M90 {y} Q100 {y + 1.5} 110 {y}") + under,
            line_mouth(f"M89 {y + 1} Q102 {y + 4} 112 {y - 3}"),
            f'<ellipse cx="100" cy="{y + 1}" rx="5" ry="6" fill="#4a1b22"/>'
            f'<ellipse cx="100" cy="{y + 4}" rx="3" ry="2.2" fill="#d9656f"/>',
            lips(100, y, 11, 4, 5, natural, smile=1.5, opacity=0.5),
            line_mouth(f"M89 {y + 3} Q100 {y - 3} 111 {y + 3}") + under,
            open_smile(100, y - 3, 12, 9, tongue=False, flat=True),
            lips(100, y, 12, 5, 6.5, natural, opacity=0.6),
            open_smile(100, y - 3, 12, 10, teeth=False) +
            f'<path d="M95 {y + 3} Q100 {y + 13} 105 {y + 3} Z" fill="#e0707a"/>',
        ]
    return [
        lips(100, y, 11, 4.5, 5.5, "#d8646e", smile=1.5, gloss=True),
        lips(100, y, 11, 5, 6, "#c4202f", gloss=True),
        open_smile(100, y - 3, 12.5, 11, lip="#d05a68"),
        lips(100, y, 10.5, 4, 5, "#b9706a", smile=-1) + line_mouth(f"M109 {y - 1} q3 -1 4 -3", 1.8, "#6a3430"),
        lips(100, y, 9, 5.5, 7, "#8e2a4e", gloss=True),
        open_smile(100, y - 2, 11, 8, lip="#e07a86", tongue=False),
        lips(100, y, 10.5, 4, 5, "#b86a64"),
        lips(100, y, 11.5, 4.8, 6, "#f07a5a", gloss=True, smile=2),
        lips(100, y, 10.5, 4.5, 5.5, "#5c1e3a"),
        open_smile(100, y - 3, 13, 13, lip="#cc3d55"),
    ]


# --- eyebrows --------------------------------------------------------------------------------

# Each brow: inner end (x, y offset), the control point's lift, outer end offset, thickness
# (inner, middle, outer); the shape is mirrored for the right brow.
BROWS_M = [
    dict(inner=(91, 1), lift=-3, outer=(67, 0), widths=(6, 6, 3.5)),          # natural
    dict(inner=(91, 2), lift=-1, outer=(67, -1), widths=(8, 8, 6)),           # thick straight
    dict(inner=(91, 4), lift=-2, outer=(66, -3), widths=(6.5, 6, 3.5)),       # stern
    dict(inner=(91, -2), lift=-3, outer=(67, 3), widths=(6, 5.5, 3)),         # worried
    dict(inner=(90, 0), lift=-6, outer=(67, 2), widths=(5, 5, 2.5)),          # arched
    dict(inner=(91, 1), lift=-3, outer=(67, 0), widths=(9, 9, 6), bushy=True),
    dict(inner=(91, 1), lift=-3, outer=(67, 0), widths=(6, 6, 3.5), slit=True),
    dict(inner=(90, 1), lift=-2, outer=(69, 0), widths=(3.5, 3.5, 2)),        # thin
    dict(inner=(92, 3), lift=-5, outer=(66, -1), widths=(7, 6.5, 3)),         # angry arch
    dict(inner=(89, 0), lift=-1.5, outer=(72, 0), widths=(7, 7, 6)),          # short block
    dict(inner=(91, 0), lift=-4, outer=(66, 2), widths=(4.5, 6.5, 2.5)),      # tapered curve
    dict(inner=(91, -1), lift=-7, outer=(67, 1), widths=(5.5, 5, 3)),         # raised
]

BROWS_W = [
    dict(inner=(91, 1), lift=-5, outer=(67, 1), widths=(4.5, 4, 1.8)),        # soft arch
    dict(inner=(91, 2), lift=-7, outer=(66, 0), widths=(4, 3.5, 1.5)),        # high arch
    dict(inner=(91, 1), lift=-2.5, outer=(67, 0), widths=(5.5, 5, 2.5)),      # straight full
    dict(inner=(90, 0), lift=-4, outer=(68, 2), widths=(2.8, 2.6, 1.4)),      # thin
    dict(inner=(91, 3), lift=-6, outer=(66, -2), widths=(5, 4.5, 2)),         # fierce
    dict(inner=(91, -1), lift=-4, outer=(67, 3), widths=(4.5, 4, 2)),         # sad
    dict(inner=(91, 1), lift=-5, outer=(67, 1), widths=(6.5, 6, 3), bushy=True),
    dict(inner=(91, 1), lift=-5, outer=(67, 1), widths=(4.5, 4, 1.8), slit=True),
    dict(inner=(90, 0), lift=-3, outer=(70, 1), widths=(5.5, 5.5, 4.5)),      # short soft
    dict(inner=(91, 2), lift=-8, outer=(67, 2), widths=(3.6, 3.4, 1.6)),      # round arch
    dict(inner=(91, 0), lift=-3.5, outer=(65, 1), widths=(3.5, 4.5, 1.5)),    # long tapered
    dict(inner=(91, -2), lift=-8, outer=(67, 0), widths=(4, 3.6, 1.8)),       # surprised
]


def brows(b: Body, spec: dict) -> str:
    layer = Layer()
    y = b.brow_y
    ix, iy = spec["inner"]
    ox, oy = spec["outer"]
    a = (ix, y + iy)
    c2 = (ox, y + oy)
    c = ((ix + ox) / 2, y + (iy + oy) / 2 + spec["lift"])
    left = ribbon(quad(a, c, c2, 12), spec["widths"])
    shape = both(left)
    if spec.get("slit"):
        cut = (f'<path d="M73 {y - 10} l5 0 l-3 22 l-5 0 Z" fill="#000"/>'
               f'<path d="M{W - 73} {y - 10} l-5 0 l3 22 l5 0 Z" fill="#000"/>')
        ident = layer.mask(f'<rect width="{W}" height="{H}" fill="#fff"/>', cut)
        layer.add(f'<g mask="url(#{ident})">')
    layer.add(f'<path d="{shape}" fill="#f2f2f2" stroke="#dadada" stroke-width="0.8" stroke-linejoin="round"/>')
    ident = layer.clip(shape)
    layer.add(f'<g clip-path="url(#{ident})"><path d="{both(ribbon(quad((a[0], a[1] + 2), (c[0], c[1] + 2), (c2[0], c2[1] + 2), 12), (spec["widths"][0] * 0.5, spec["widths"][1] * 0.4, 0.5)))}" '
              'fill="#d0d0d0"/></g>')
    if spec.get("bushy"):
        for i in range(9):
            s = i / 8
            x = a[0] + (c2[0] - a[0]) * s
            yy = a[1] + (c2[1] - a[1]) * s + spec["lift"] * 2 * s * (1 - s) * 1.0
            for side_x in (x, W - x):
                flip = 1 if side_x < 100 else -1
                layer.add(f'<path d="M{side_x:.1f} {yy + 3:.1f} l{-2.5 * flip} {-6}" stroke="#ffffff" '
                          'stroke-width="1.6" stroke-linecap="round"/>')
    if spec.get("slit"):
        layer.add("</g>")
    return layer.svg()


def avatar_layers(sex: str) -> dict:
    """Every picture of one folder as SVG text, by file name without extension."""
    b = Body(sex)
    layers = {"face": face(b)}
    for i, spec in enumerate(EYES_M if sex == "m" else EYES_W, 1):
        layers[f"e{i}"] = eyes(b, spec)
    for i, body in enumerate(mouths(b), 1):
        layer = Layer()
        layer.add(body)
        layers[f"m{i}"] = layer.svg()
    for i, spec in enumerate(BROWS_M if sex == "m" else BROWS_W, 1):
        layers[f"b{i}"] = brows(b, spec)
    import avatar_hair
    import avatar_tops
    layers.update(avatar_hair.hair_layers(b, Layer))
    layers.update(avatar_tops.top_layers(b, Layer))
    if sex == "m":
        layers.update(avatar_hair.beard_layers(b, Layer))
    return layers


def mask_svg() -> str:
    """A white frame over the canvas with a soft-edged rounded hole, so the portrait's white
    square melts into whatever colour the frame is tinted with."""
    layer = Layer()
    soft = layer.blur(5)
    ident = layer.mask(f'<rect width="{W}" height="{H}" fill="#fff"/>',
                       f'<rect x="14" y="14" width="{W - 28}" height="{H - 28}" rx="30" fill="#000" '
                       f'filter="url(#{soft})"/>')
    layer.add(f'<rect width="{W}" height="{H}" fill="#fff" mask="url(#{ident})"/>')
    return layer.svg()


def build(out: pathlib.Path, rasterize) -> None:
    work = svgkit.work_dir(out, "avatar")
    jobs = []
    for sex in ("m", "w"):
        for name, text in avatar_layers(sex).items():
            source = work / sex / f"{name}.svg"
            svgkit.write_if_changed(source, text)
            jobs.append((source, out / sex, name))
    mask = work / "avatarmask.svg"
    svgkit.write_if_changed(mask, mask_svg())
    jobs.append((mask, out / "images", "avatarmask"))
    svgkit.rasterize_all(jobs, rasterize)
