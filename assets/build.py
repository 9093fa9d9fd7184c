#!/usr/bin/env python3
"""Builds the packaged assets (images/, m/, w/, fonts/, audio/) from the sources in this folder.

Everything the game draws or plays is made here from our own sources: hand-written SVG under
svg/ rasterized at @1, @2 and @4, generated artwork from gen/, sounds synthesized by gen/audio.py,
and the bundled fonts copied from the Debian font packages. Run by the build; safe to run again.
"""
import argparse
import os
import pathlib
import shutil
import subprocess
import sys

# The build runs the generators straight from the source tree; no bytecode caches in it.
sys.dont_write_bytecode = True

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE / "gen"))

# The bundled faces: body text, bold text, italic text (second lines of list buttons), the display face for titles, the signature hand,
# the icon font, the wide-coverage fallback that fills in any glyph the others lack, and the
# wide signature hand.
FONTS = {
    "text.otf": "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "text-bold.otf": "/usr/share/fonts/opentype/inter/Inter-Bold.otf",
    "text-italic.otf": "/usr/share/fonts/opentype/inter/Inter-Italic.otf",
    "display.otf": "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
    "signature.otf": "/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf",
    "icons.ttf": "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
    "fallback.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    # A second signature hand with the letters the first lacks (Polish ones): a signature that
    # needs one of them is drawn all in this hand.
    "signature-wide.otf": "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf",
}

SCALES = {"": 1, "@2": 2, "@4": 4}


def rasterize(svg: pathlib.Path, out_dir: pathlib.Path, name: str) -> None:
    """Writes NAME.png, NAME@2.png and NAME@4.png from one SVG whose size is in content units."""
    out_dir.mkdir(parents=True, exist_ok=True)
    for suffix, zoom in SCALES.items():
        target = out_dir / f"{name}{suffix}.png"
        if target.exists() and target.stat().st_mtime >= svg.stat().st_mtime:
            continue
        subprocess.run(["rsvg-convert", "--zoom", str(zoom), "-o", str(target), str(svg)], check=True)


def copy_fonts(out: pathlib.Path) -> None:
    fonts = out / "fonts"
    fonts.mkdir(parents=True, exist_ok=True)
    for name, source in FONTS.items():
        shutil.copyfile(source, fonts / name)


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--jpeg-tool", help="the PNG-to-JPEG converter built with the game")
    args = parser.parse_args()
    if args.jpeg_tool:
        os.environ["VERSARIO_JPEG_TOOL"] = args.jpeg_tool
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    copy_fonts(out)
    # Hand-written pictures: svg/<folder>/<name>.svg becomes <folder>/<name>[@2|@4].png.
    for svg in sorted((HERE / "svg").rglob("*.svg")):
        rel = svg.relative_to(HERE / "svg")
        rasterize(svg, out / rel.parent, svg.stem)
    # Generated artwork and sounds: every gen/*.py module with a build(out) function.
    for module_path in sorted((HERE / "gen").glob("*.py")):
        module = __import__(module_path.stem)
        if hasattr(module, "build"):
            module.build(out, rasterize)
    return 0


if __name__ == "__main__":
    sys.exit(main())
