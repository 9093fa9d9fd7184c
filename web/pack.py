#!/usr/bin/env python3
"""Packs the built assets into the few files the page downloads.

  game.pack              fonts and sounds (the Ogg Vorbis files), read before the game starts
  pictures-S-first.pack  the pictures the first screen draws, in set S (1, 2, 3 or 4)
  pictures-S.pack        every other picture of set S, downloaded after the first frame

A picture made in every set (name.png, name@2.png, name@3.png, name@4.png) goes into the packs of
its set; one made at a single size goes into every set's pictures-S.pack. A device downloads the
packs of one set only: the one its screen draws.

The pictures go into the packs as WebP (cwebp, from Debian's webp package), in about a third of
the bytes: the icons lossless, every pixel as drawn; the portrait layers and the other large
pictures near-lossless, where only pixels at edges move, by a few levels in 255 (about 48 dB,
which the eye cannot tell from the original); the studio's tiles, JPEGs on the desktop, lossy from
the drawings they were made from (see LOSSY). A picture keeps its name (SDL_image tells a WebP
file by its content, whatever its name ends in), and one that WebP would not make smaller stays as
it was. The conversions are kept in a cache folder, by their source's content, so that packing
again converts only the pictures that changed.

A pack is a 4-byte little-endian length, that many bytes of a JSON list of [path, size] (paths
under /assets), then the files' bytes one after the other in that order. game.pack is also written
gzipped (game.pack.gz): a plain static server sends it as it is, and the page unzips it itself. The .gz
files are written by zopfli (Debian's zopfli package), a few percent smaller than gzip's best and
read by any gzip reader, or by Python's gzip where there is no zopfli.

  python3 web/pack.py ASSETS OUT [--cache DIR]   (the conversions' cache, by default OUT/pack-cache)
  python3 web/pack.py --gzip FILE                writes FILE.gz beside FILE (the page's code)
"""
import concurrent.futures
import gzip
import hashlib
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile

# The pictures of the first screens (the welcome screen, the slot menu, the new-career form):
# they come with the first frame.
FIRST_LIST = pathlib.Path(__file__).resolve().parent / "first-pictures.txt"
SCALES = {1: "", 2: "@2", 3: "@3", 4: "@4"}
# Left out: the page's own icons (beside the page) and the build's stamp.
SKIP_DIRS = {"web"}
SKIP_FILES = {".stamp"}
# The WAVs are the sounds' sources; the game plays the Ogg Vorbis files made from them.
SKIP_SUFFIXES = {".wav"}


def first_pictures() -> list:
    """The pictures listed in first-pictures.txt, one a line (blank lines and # comments skipped)."""
    lines = (line.strip() for line in FIRST_LIST.read_text().splitlines())
    return [line for line in lines if line and not line.startswith("#")]


def variant(rel: str, suffix: str) -> str:
    stem, dot, ext = rel.rpartition(".")
    return f"{stem}{suffix}.{ext}" if dot else rel + suffix


# Icons: lossless (every pixel as it was, -exact keeping the colour of the transparent ones too,
# which the renderer's smoothing blends in at the edges), at the most effort cwebp spends on it.
CWEBP_PACKAGE = "webp"
EXACT = ["-lossless", "-z", "9", "-exact", "-metadata", "none"]
# The portrait layers and every picture of more than 256 x 256 pixels: near-lossless.
NEAR = ["-near_lossless", "40", "-z", "9", "-metadata", "none"]
NEAR_DIRS = {"m", "w"}
NEAR_PIXELS = 256 * 256


# The JPEGs the asset build drew from PNGs of its own (the studio's tiles; it keeps the PNGs in
# its work folder beside the assets) are packed from those PNGs as lossy WebP at quality 90: as
# close to the drawing as the JPEG (a little closer, by PSNR) in 40 % of its bytes. The stand-in
# cover stays a JPEG: a cover is always one (the game writes and reads covers as JPEG).
LOSSY = ["-q", "90", "-m", "6", "-sharp_yuv", "-metadata", "none"]
KEEP_JPEG = {"images/nophoto"}


def png_pixels(png: bytes) -> int:
    """Width times height, from a PNG's header (0 when it is not one)."""
    if png[:8] != b"\x89PNG\r\n\x1a\n" or len(png) < 24:
        return 0
    width, height = struct.unpack(">II", png[16:24])
    return width * height


def cwebp_options(rel: str, png: bytes) -> list:
    near = rel.split("/")[0] in NEAR_DIRS or png_pixels(png) > NEAR_PIXELS
    return NEAR if near else EXACT


def cwebp() -> str:
    return os.environ.get("VERSARIO_CWEBP") or shutil.which("cwebp") or ""


class Pictures:
    """The bytes each file goes into a pack with: a picture as WebP where that is smaller."""

    def __init__(self, assets: pathlib.Path, cache: pathlib.Path):
        self.assets, self.cache = assets, cache
        self.tool = cwebp()
        self.used = set()
        cache.mkdir(parents=True, exist_ok=True)
        # The PNGs the asset build drew its JPEGs from, by file name (a name found twice is left
        # out: which one a JPEG came from would be a guess).
        self.drawn = {}
        seen = set()
        for png in sorted((assets.parent / "assets-work").rglob("*.png")):
            if png.name in seen:
                self.drawn.pop(png.name, None)
            else:
                self.drawn[png.name] = png
            seen.add(png.name)

    def _source(self, rel: str):
        """The PNG a file is converted from and how, or None for a file packed as it is."""
        if rel.endswith(".png"):
            png = (self.assets / rel).read_bytes()
            return png, cwebp_options(rel, png)
        stem = rel.rpartition(".")[0]
        if rel.endswith(".jpg") and stem.split("@")[0] not in KEEP_JPEG:
            drawn = self.drawn.get(pathlib.PurePosixPath(stem).name + ".png")
            if drawn:
                return drawn.read_bytes(), LOSSY
        return None

    def _converted(self, png: bytes, options: list) -> pathlib.Path:
        key = hashlib.sha256(" ".join(options).encode() + b"\0" + png).hexdigest()
        target = self.cache / f"{key}.webp"
        self.used.add(target.name)
        if not target.exists():
            with tempfile.TemporaryDirectory(dir=self.cache) as work:
                source, made = pathlib.Path(work) / "in.png", pathlib.Path(work) / "out.webp"
                source.write_bytes(png)
                subprocess.run([self.tool, "-quiet", *options, str(source), "-o", str(made)], check=True)
                made.replace(target)
        return target

    def prepare(self, files: list) -> None:
        """Converts every picture among files (those not in the cache yet), several at a time."""
        def convert(rel):
            source = self._source(rel)
            if source:
                self._converted(*source)
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
            list(pool.map(convert, files))

    def data(self, rel: str) -> bytes:
        raw = (self.assets / rel).read_bytes()
        source = self._source(rel)
        if not source:
            return raw
        webp = self._converted(*source).read_bytes()
        return webp if len(webp) < len(raw) else raw

    def forget_unused(self) -> None:
        """Removes the cached conversions of pictures that are no longer packed."""
        for path in self.cache.glob("*.webp"):
            if path.name not in self.used:
                path.unlink()


def write_pack(out: pathlib.Path, files: list, data) -> None:
    """Writes the pack OUT of files (paths under the assets), each file's bytes given by data(path)."""
    contents = [data(f) for f in files]
    index = [["/assets/" + f, len(c)] for f, c in zip(files, contents)]
    head = json.dumps(index, separators=(",", ":")).encode()
    tmp = out.with_suffix(".tmp")
    with open(tmp, "wb") as o:
        o.write(struct.pack("<I", len(head)))
        o.write(head)
        for c in contents:
            o.write(c)
    tmp.replace(out)


def write_gzip(path: pathlib.Path) -> None:
    tmp = path.with_name(path.name + ".gz.tmp")
    zopfli = shutil.which("zopfli")
    if zopfli:
        # Five iterations: nearly all of what more would win, in seconds for the game's code.
        with open(tmp, "wb") as o:
            subprocess.run([zopfli, "--i5", "-c", str(path)], stdout=o, check=True)
    else:
        # No name or time in the header: the same input makes the same file.
        with open(tmp, "wb") as raw, gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as z:
            z.write(path.read_bytes())
    tmp.replace(path.with_name(path.name + ".gz"))


def main() -> int:
    if sys.argv[1] == "--gzip":
        write_gzip(pathlib.Path(sys.argv[2]))
        return 0
    assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    cache = pathlib.Path(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[3] == "--cache" else out / "pack-cache"
    if not cwebp():
        print(f"pack: cwebp was not found (install the Debian package {CWEBP_PACKAGE}; scripts/setup.sh web does)",
              file=sys.stderr)
        return 1
    out.mkdir(parents=True, exist_ok=True)
    every = sorted(p.relative_to(assets).as_posix() for p in assets.rglob("*")
                   if p.is_file() and p.name not in SKIP_FILES and p.suffix not in SKIP_SUFFIXES
                   and p.relative_to(assets).parts[0] not in SKIP_DIRS)
    have = set(every)
    # Families: the @1 name of every picture made in every set.
    larger = [s for s in SCALES.values() if s]
    families = {f for f in every if all(variant(f, s) in have for s in larger)}
    scaled = families | {variant(f, s) for f in families for s in larger}
    first_list = first_pictures()
    missing = [f for f in first_list if f not in families]
    if missing:
        print(f"pack: the first screen's pictures are not built in every set: {' '.join(missing)}", file=sys.stderr)
        return 1
    game = [f for f in every if f.split("/")[0] in ("fonts", "audio")]
    single = [f for f in every if f not in scaled and f not in game]
    pictures = Pictures(assets, cache)
    try:
        pictures.prepare([f for f in every if f not in game])
    except subprocess.CalledProcessError as e:
        print(f"pack: {' '.join(map(str, e.cmd))} exited with {e.returncode}", file=sys.stderr)
        return 1
    for scale, suffix in SCALES.items():
        first = [variant(f, suffix) for f in first_list]
        rest = sorted([variant(f, suffix) for f in families if f not in first_list] + single)
        write_pack(out / f"pictures-{scale}-first.pack", first, pictures.data)
        write_pack(out / f"pictures-{scale}.pack", rest, pictures.data)
    pictures.forget_unused()
    write_pack(out / "game.pack", game, lambda f: (assets / f).read_bytes())
    write_gzip(out / "game.pack")
    return 0


if __name__ == "__main__":
    sys.exit(main())
