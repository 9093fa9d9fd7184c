#!/usr/bin/env python3
"""Packs the built assets into the few files the page downloads.

  game.pack              fonts and sounds (the Ogg Vorbis files), read before the game starts
  pictures-S-first.pack  the pictures the first screen draws, at scale S (1, 2 or 4)
  pictures-S.pack        every other picture at scale S, downloaded after the first frame

A picture made at three scales (name.png, name@2.png, name@4.png) goes into the packs of its
scale; one made at a single size goes into every scale's pictures-S.pack. A device downloads the
packs of one scale only: the one its pixel ratio draws.

A pack is a 4-byte little-endian length, that many bytes of a JSON list of [path, size] (paths
under /assets), then the files' bytes one after the other in that order. game.pack is also written
gzipped (game.pack.gz): a plain static server sends it as it is, and the page unzips it itself.

  python3 web/pack.py ASSETS OUT
  python3 web/pack.py --gzip FILE     writes FILE.gz beside FILE (the page's code)
"""
import gzip
import json
import pathlib
import struct
import sys

# The pictures the welcome screen draws: they come with the first frame.
FIRST = ["images/play.png", "images/history.png", "images/arrowleft.png", "images/arrowright.png"]
SCALES = {1: "", 2: "@2", 4: "@4"}
# Left out: the page's own icons (beside the page) and the build's stamp.
SKIP_DIRS = {"web"}
SKIP_FILES = {".stamp"}
# The WAVs are the sounds' sources; the game plays the Ogg Vorbis files made from them.
SKIP_SUFFIXES = {".wav"}


def variant(rel: str, suffix: str) -> str:
    stem, dot, ext = rel.rpartition(".")
    return f"{stem}{suffix}.{ext}" if dot else rel + suffix


def write_pack(out: pathlib.Path, assets: pathlib.Path, files: list) -> None:
    index = [["/assets/" + f, (assets / f).stat().st_size] for f in files]
    head = json.dumps(index, separators=(",", ":")).encode()
    tmp = out.with_suffix(".tmp")
    with open(tmp, "wb") as o:
        o.write(struct.pack("<I", len(head)))
        o.write(head)
        for f in files:
            o.write((assets / f).read_bytes())
    tmp.replace(out)


def write_gzip(path: pathlib.Path) -> None:
    tmp = path.with_name(path.name + ".gz.tmp")
    # No name or time in the header: the same input makes the same file.
    with open(tmp, "wb") as raw, gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as z:
        z.write(path.read_bytes())
    tmp.replace(path.with_name(path.name + ".gz"))


def main() -> int:
    if sys.argv[1] == "--gzip":
        write_gzip(pathlib.Path(sys.argv[2]))
        return 0
    assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    every = sorted(p.relative_to(assets).as_posix() for p in assets.rglob("*")
                   if p.is_file() and p.name not in SKIP_FILES and p.suffix not in SKIP_SUFFIXES
                   and p.relative_to(assets).parts[0] not in SKIP_DIRS)
    have = set(every)
    # Families: the @1 name of every picture made at three scales.
    families = {f for f in every if variant(f, "@2") in have and variant(f, "@4") in have}
    scaled = families | {variant(f, s) for f in families for s in ("@2", "@4")}
    missing = [f for f in FIRST if f not in families]
    if missing:
        print(f"pack: the first screen's pictures are not built at three scales: {' '.join(missing)}", file=sys.stderr)
        return 1
    game = [f for f in every if f.split("/")[0] in ("fonts", "audio")]
    single = [f for f in every if f not in scaled and f not in game]
    for scale, suffix in SCALES.items():
        first = [variant(f, suffix) for f in FIRST]
        rest = sorted([variant(f, suffix) for f in families if f not in FIRST] + single)
        write_pack(out / f"pictures-{scale}-first.pack", assets, first)
        write_pack(out / f"pictures-{scale}.pack", assets, rest)
    write_pack(out / "game.pack", assets, game)
    write_gzip(out / "game.pack")
    return 0


if __name__ == "__main__":
    sys.exit(main())
